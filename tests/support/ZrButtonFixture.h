// The buttons' world for their tests: real Lua with the call recorder, a
// package of the buttons' pictures made by the package builder and loaded
// before each test, the voice service over the voice engine of the
// platform (its results arrive at the next poll), the chat manager
// registered for the sends, and a recording indicator that keeps what it
// was told to show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Social/ChatMgr.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/RecordingIndicator.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/voice/VoiceEngine.h"
#include "support/PackageSite.h"
#include "support/SoundEffects.h"
#include "support/UiTest.h"

namespace buttons {

// Package 2001: the button defaults, 12 x 8; a picture whose outline is
// the triangle (0,0)-(8,0)-(0,8) (y down: its upper left half) and one
// without an outline, both 8 x 8; the image button's picture n with its
// variants n + 1 and n + 2, 10 x 10; the cool-down mask, 10 x 10.
constexpr const char* kMesh = "200100010002001";
constexpr const char* kQuad = "200100010002002";
constexpr int64_t kImage = 200100010003000;
constexpr const char* kMask = "200100010004001";
constexpr const char* kUnknown = "200100019999999";

inline packbuilder::Frame sized(int64_t name, int16_t x, int16_t w, int16_t h) {
  packbuilder::Frame f = testpkg::frame(name, x, 0, w, h);
  f.offsetX = 0;
  f.offsetY = 0;
  f.sourceWidth = w;
  f.sourceHeight = h;
  return f;
}

inline CZPKDataElement* element(const std::string& name) {
  return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true);
}

class Indicator : public RecordingIndicator {
 public:
  void showRecording(bool show) override { recording = show; }
  void showStopRecord(bool show) override { stop = show; }
  bool recording = false;
  bool stop = false;
};

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page page = testpkg::page(0, 128, 16);
    page.frames = {sized(200100010001023, 0, 12, 8),  sized(200100010001024, 12, 12, 8),
                   sized(200100010001025, 24, 12, 8), sized(200100010002001, 36, 8, 8),
                   sized(200100010002002, 44, 8, 8),  sized(kImage, 52, 10, 10),
                   sized(kImage + 1, 62, 10, 10),     sized(kImage + 2, 72, 10, 10),
                   sized(200100010004001, 82, 10, 10)};
    page.frames[3].polygon = {{0, 1, 2}, {0, 0, 8, 0, 0, 8}, {0, 0, 4, 0, 0, 3}};
    site->add(testzpk::package(20, 2001, {page}), testzpk::At::Local);
    site->open();
    element(kMesh)->getSpriteFrame();
    queues.runAll();
    ASSERT_TRUE(element(kMesh)->getZPKData()->isStatusOK());

    AppGCVoice::destroyInstance();
    gcloud_voice::VoiceEngine::instance().reset();
    setVoiceAppInfo("1001", "voice-key");
    AppGCVoice::getInstance();
    setRecordingIndicator(&indicator);
    ChatMgr::getInstance()->Init();
    sounds = std::make_unique<TestSoundEffects>(std::initializer_list<int>{169, 7});
  }
  void TearDown() override {
    sounds.reset();
    director()->reset();  // the nodes go before the package they show
    ChatMgr::getInstance()->Destroy();
    setRecordingIndicator(nullptr);
    AppGCVoice::destroyInstance();
    gcloud_voice::VoiceEngine::instance().reset();
    site.reset();
    UiTest::TearDown();
  }

  static void poll() { AppGCVoice::getInstance()->DoPoll(); }
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  std::unique_ptr<TestSoundEffects> sounds;  // the click sounds, played for real
  Indicator indicator;
};

}  // namespace buttons
