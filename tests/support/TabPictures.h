// The world of the tab strip, the pop-up group and the turntable tests:
// real Lua with the call recorder (UiTest) and one package of their
// pictures, made by the package builder and loaded before each test, so
// that every widget knows its pictures' sizes at once. Touches go through
// the engine's touch input, frames through tick.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/Engine.h"
#include "support/PackageSite.h"
#include "support/UiTest.h"

namespace tabs {

// Package 2001: the strip's frame, 50 x 20; a tab picture n (80 x 30) and
// an odd one (81 x 31), each with n + 2 and n + 3; the group's frame, nine
// pieces of 4 x 4 from "200100010001064"; the group's button picture
// (100 x 30) with + 1 and + 2; the button defaults (12 x 8); a group button
// picture without variants (100 x 30); the dial's button picture, 40 x 40.
constexpr int64_t kStripFrame = 200100010001005;
constexpr int64_t kTab = 200100010005000;
constexpr int64_t kOddTab = 200100010005010;
constexpr int64_t kGroupFrame = 200100010001064;
constexpr int64_t kGroupButton = 200100010001056;
constexpr int64_t kBareButton = 200100010006000;
constexpr int64_t kDialButton = 200100010007000;
constexpr int64_t kButtonDefault = 200100010001023;

inline std::string id(int64_t picture, int offset = 0) { return std::to_string(picture + offset); }

inline ZrSpriteFrame* frameOf(int64_t picture) {
  return ZrAnimationCache::getInstance()->searchZPKDataElement(id(picture), true)->getSpriteFrame();
}

class PictureTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page page = testpkg::page(0, 1024, 40);
    int16_t x = 0;
    auto add = [&](int64_t name, int16_t w, int16_t h) {
      packbuilder::Frame f = testpkg::frame(name, x, 0, w, h);
      f.offsetX = 0;
      f.offsetY = 0;
      f.sourceWidth = w;
      f.sourceHeight = h;
      page.frames.push_back(f);
      x = static_cast<int16_t>(x + w);
    };
    add(kStripFrame, 50, 20);
    for (int offset : {0, 2, 3}) add(kTab + offset, 80, 30);
    for (int offset : {0, 2, 3}) add(kOddTab + offset, 81, 31);
    for (int piece = 0; piece < 9; ++piece) add(kGroupFrame + piece, 4, 4);
    for (int offset : {0, 1, 2}) add(kGroupButton + offset, 100, 30);
    for (int offset : {0, 1, 2}) add(kButtonDefault + offset, 12, 8);
    add(kBareButton, 100, 30);
    add(kDialButton, 40, 40);
    site->add(testzpk::package(20, 2001, {page}), testzpk::At::Local);
    site->open();
    frameOf(kStripFrame);
    queues.runAll();
    ASSERT_TRUE(ZrAnimationCache::getInstance()
                    ->searchZPKDataElement(id(kStripFrame), true)
                    ->getZPKData()
                    ->isStatusOK());
  }
  void TearDown() override {
    director()->reset();  // the widgets go before the package they show
    site.reset();
    UiTest::TearDown();
  }

  // `text` with every "{name}" replaced by the handle of that object.
  static std::string with(std::string text, const char* name, const engine::Ref* object) {
    const std::string key = std::string("{") + name + "}";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
      text.replace(at, key.size(), handle(object));
    return text;
  }

  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

}  // namespace tabs
