// The mini-map loader on arbitrary files: the input is the whole local
// "mini.map" file. The map's expected MD5 is the text of the input's own
// MD5 field, so an input long enough passes the head and reaches the image
// loader (the container inflated, its PVR v3 page read, on any device the
// second byte picks); a shorter one asks for a download, which is not run.
// A decoded picture is uploaded and handed to the waiting callback.
// Pages are capped at 1 MiB to keep inputs quick.
#include <unistd.h>

#include <cstring>
#include <deque>
#include <string>

#include "FuzzSupport.h"
#include "Texture/CThreadInstance.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kMapId = "fuzz";

class InputMD5 : public MapMD5Source {
 public:
  std::string getMapMD5(const std::string&) const override { return md5; }
  std::string md5;
};

class Stages : public CThreadQueues {
 public:
  void addThreadInstance(const std::string&, CThreadInstance* job) override { work.push_back(job); }
  void addThreadDownLoadZPK(const std::string&, CThreadInstance*, bool) override { ++downloads; }
  void addThreadPaintInstance(CThreadInstance* job) override { paint.push_back(job); }
  std::deque<CThreadInstance*> work;
  std::deque<CThreadInstance*> paint;
  int downloads = 0;
};

void useDevice(uint8_t flags) {
  engine::Configuration* conf = engine::Configuration::getInstance();
  conf->setSupportsETC(flags & 1);
  conf->setSupportsPVRTC(flags & 2);
  conf->setCompressedTextureFormats(flags & 4 ? std::vector<uint32_t>{0x9274, 0x9278}
                                              : std::vector<uint32_t>{});
  conf->setMaxPageBytes(1u << 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputMD5* md5 = new InputMD5;
  setMapMD5Source(md5);
  useDevice(size > 1 ? data[1] : 0);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->getWritablePath() + "map/" + kMapId + "/mini.map";
  files->createDirectory(files->getWritablePath() + "map/" + kMapId);
  FUZZ_CHECK(files->writeDataToFile(engine::Bytes(data, data + size), path));
  md5->md5.clear();
  if (size > CMiniMapAsyn::kHeadSize) {
    const char* field = reinterpret_cast<const char*>(data + 4);
    md5->md5.assign(field, strnlen(field, 64));
  }

  Stages stages;
  auto* loader = new CMiniMapAsyn(kMapId, stages);
  int calls = 0;
  ZrTexture2D* texture = loader->loadMap([&](ZrTexture2D* t) {
    FUZZ_CHECK(t->isStatusOK());
    ++calls;
  });
  FUZZ_CHECK(stages.work.size() == 1);
  loader->doThreadWork();
  if (size <= CMiniMapAsyn::kHeadSize) FUZZ_CHECK(stages.downloads == 1);
  if (!stages.paint.empty()) {
    FUZZ_CHECK(loader->doThreadPaint());
    FUZZ_CHECK(calls == (texture->isStatusOK() ? 1 : 0));
  } else {
    FUZZ_CHECK(loader->isErrorStatus() || stages.downloads == 1);
  }
  loader->release();
  fuzz::quietLog().endInput();
  return 0;
}
