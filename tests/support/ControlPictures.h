// The fixture of the check box, slider and edit box tests: real Lua with
// the recorder (UiTest) and one package of their pictures, made by the
// package builder and loaded before each test, so that every widget shows
// its pictures at once. Touches go through the engine's touch input.
#pragma once

#include <memory>
#include <string>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/Engine.h"
#include "support/PackageSite.h"
#include "support/UiTest.h"

namespace controls {

// Package 5900, one page: the check box's five looks (20 x 20 each), the
// slider's bar and progress part (100 x 10, the progress one with a
// triangle outline), its ball and pressed ball (16 x 16), and an edit box
// background (12 x 12). Package 5901 holds another bar and progress part
// of the same sizes that no test loads before it shows them.
inline std::string look(int i) { return std::to_string(590000001000 + i); }
constexpr const char* kBar = "590000002000";
constexpr const char* kProgress = "590000002001";
constexpr const char* kBall = "590000002002";
constexpr const char* kBallPressed = "590000002003";
constexpr const char* kEdit = "590000003000";
constexpr const char* kLateBar = "590100002000";
constexpr const char* kLateProgress = "590100002001";
constexpr const char* kUnknown = "590099999999";

inline packbuilder::Frame sized(const std::string& name, int16_t x, int16_t w, int16_t h) {
  packbuilder::Frame f = testpkg::frame(std::stoll(name), x, 0, w, h);
  f.offsetX = 0;
  f.offsetY = 0;
  f.sourceWidth = w;
  f.sourceHeight = h;
  return f;
}

inline ZrSpriteFrame* frameOf(const std::string& name) {
  return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true)->getSpriteFrame();
}

class ControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page page = testpkg::page(0, 512, 32);
    int16_t x = 0;
    auto add = [&](const std::string& name, int16_t w, int16_t h) {
      page.frames.push_back(sized(name, x, w, h));
      x = static_cast<int16_t>(x + w);
    };
    for (int i = 0; i < 5; ++i) add(look(i), 20, 20);
    add(kBar, 100, 10);
    add(kProgress, 100, 10);
    page.frames.back().polygon = {{0, 1, 2}, {0, 0, 100, 0, 0, 10}, {0, 0, 100, 0, 0, 10}};
    add(kBall, 16, 16);
    add(kBallPressed, 16, 16);
    add(kEdit, 12, 12);
    site->add(testzpk::package(59, 5900, {page}), testzpk::At::Local);
    packbuilder::Page late = testpkg::page(0, 256, 16);
    late.frames = {sized(kLateBar, 0, 100, 10), sized(kLateProgress, 100, 100, 10)};
    site->add(testzpk::package(59, 5901, {late}), testzpk::At::Local);
    site->open();
    frameOf(kBar);
    queues.runAll();
    ASSERT_TRUE(ZrAnimationCache::getInstance()
                    ->searchZPKDataElement(kBar, true)
                    ->getZPKData()
                    ->isStatusOK());
  }
  void TearDown() override {
    director()->reset();  // the widgets go before the package they show
    site.reset();
    UiTest::TearDown();
  }

  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

}  // namespace controls
