// The native server list built, loaded and rebuilt while its pictures
// decode on the real loader threads (one package in the writable folder,
// one on the content server), the main thread ticking and tapping a zone
// meanwhile. Run under the tsan preset.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "GameUI/FrontEnd/SelectServerUI.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "platform/engine/FileUtils.h"
#include "support/Deadline.h"
#include "support/LoaderThreads.h"
#include "support/LoaderThreadsTest.h"

namespace {

constexpr const char* kList = R"(<list>
  <zone name="A" version="1"><s name="a1" cnname="A one" ip="10.0.0.1" port="1" status="256" id="1"/>
    <s name="a2" cnname="A two" ip="10.0.0.2" port="1" status="4096" id="2"/></zone>
  <zone name="B" version="1"><s name="b1" cnname="B one" ip="10.0.0.3" port="1" status="16" id="3"/></zone>
</list>)";

class FrontEndThreads : public testzpk::LoaderThreadsTest {
 protected:
  // Frames of 50 ms, so the list's delays pass, until the condition holds.
  template <class Condition>
  static bool framesUntil(Condition done) {
    const auto deadline = testwait::deadline();
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      tick(0.05f);
      std::this_thread::yield();
    }
    return true;
  }
  void addPackages() override {
    using testzpk::pageWith;
    // The frame, the items with their selected looks, the icons and the
    // buttons with their + 1 and + 2.
    site->add(testzpk::package(20, 2002,
                               {pageWith(0, 16, 8,
                                         {200200010003020, 200200010003021, 200200010003024,
                                          200200010003025, 200200010003028})}),
              testzpk::At::Local);
    site->add(testzpk::package(
                  20, 2005,
                  {pageWith(0, 16, 8,
                            {200200010003029, 200200010003030, 200200010003031, 200200010003032,
                             200200010003041, 200200010003042, 200200010003033, 200200010003034,
                             200200010003035, 200200010003037, 200200010003038, 200200010003039})}),
              testzpk::At::Remote);
  }
};

TEST_F(FrontEndThreads, TheServerListShowsEveryPictureOnceTheThreadsDecodedThem) {
  std::ofstream(engine::FileUtils::getInstance()->getWritablePath() + "serverlist.xml") << kList;
  SelectServerUI* first = SelectServerUI::create();
  scene()->addChild(first);
  ticks(10, 0.05f);
  first->removeFromParent();
  SelectServerUI* screen = SelectServerUI::create();
  scene()->addChild(screen);
  ASSERT_TRUE(framesUntil([&] { return screen->zoneItems().size() == 4; })) << "the list loaded";
  ASSERT_TRUE(framesUntil([&] {
    if (!screen->zoneItems()[3].pNode->getContentSize().width) return false;
    engine::Director::getInstance()->getTouchInput()->tap(
        1, screen->zoneItems()[3].pNode->convertToWorldSpace({10, 10}));
    return true;
  }));
  ASSERT_TRUE(framesUntil([&] {
    return screen->selectedZone() == 3 && painted() && picturesShown(screen);
  })) << "the pictures did not all arrive";
  EXPECT_GT(screen->okButton()->getContentSize().width, 0);
  EXPECT_GT(screen->backButton()->getContentSize().width, 0);
  ASSERT_EQ(screen->serverItems().size(), 1u);
  EXPECT_TRUE(screen->serverItems()[0].pSelect->isVisible());
  EXPECT_GT(queues.works.load(), 0);
  EXPECT_GT(queues.downloads.load(), 0);
}

}  // namespace
