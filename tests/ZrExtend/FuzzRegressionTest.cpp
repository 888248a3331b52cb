// Inputs the fuzz targets (tests/fuzz) found faults with, reduced, kept as
// ordinary cases so the faults stay fixed in every build.
#include <gtest/gtest.h>

#include <string>

#include "ZrExtend/CMiniMapAsyn.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

namespace {

using FuzzRegression = EngineTest;

class OneMD5 : public MapMD5Source {
 public:
  std::string getMapMD5(const std::string&) const override { return "abc"; }
};

// A file whose container is shorter than its signature once had the
// signature written past its end.
TEST_F(FuzzRegression, AMiniMapWhoseContainerIsShorterThanItsSignatureFails) {
  TempFolder writable{"zpk-fuzz"};
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string oldWritable = files->getWritablePath();
  files->setWritablePath(writable.path());
  OneMD5 maps;
  setMapMD5Source(&maps);
  const std::string head = "mini" + std::string("abc") + std::string(61, '\0');
  for (const std::string& container : {std::string("C"), std::string("CC")}) {
    writable.write("map/short/mini.map", head + container);
    testzpk::ManualQueues queues;
    auto* loader = new CMiniMapAsyn("short", queues);
    android::LogCapture log;
    loader->loadMap(nullptr);
    queues.runAll();
    EXPECT_EQ(queues.takeRan(), std::vector<testzpk::Stage>{testzpk::Stage::Work});
    EXPECT_TRUE(loader->isErrorStatus());
    EXPECT_TRUE(log.contains("the picture does not decode"));
    loader->release();
  }
  setMapMD5Source(nullptr);
  files->setWritablePath(oldWritable);
}

}  // namespace
