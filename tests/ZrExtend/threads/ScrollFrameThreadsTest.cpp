// Scroll lists whose frames and selection boxes download and decode on the
// real loader threads while the main thread drags and taps them. Run under
// the tsan preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/UIScrollFrame.h"
#include "support/Eventually.h"
#include "support/LoaderThreadsTest.h"

namespace {

// Each list draws on a package of its own, so a higher count here also adds a package, a list 120
// further right and another touch id.
constexpr int kLists = 2;

// Package p holds a frame's nine pictures from 72p0000001000 and the
// selection box's nine after them.
int64_t baseOf(int p) { return 720000001000 + 1000000LL * p; }

class ListThreads : public testzpk::LoaderThreadsTest {
 protected:
  void addPackages() override {
    for (int p = 0; p < kLists; ++p) {
      std::vector<int64_t> names;
      for (int i = 0; i < 18; ++i) names.push_back(baseOf(p) + i);
      site->add(testzpk::package(72, 7200 + p, {testzpk::pageWith(0, 128, 8, names)}),
                alternating(p));
    }
  }
  static engine::TouchInput* input() { return director()->getTouchInput(); }
};

TEST_F(ListThreads, ListsScrollAndSelectWhileTheirPicturesArrive) {
  std::vector<CCScrollFrame*> lists;
  for (int p = 0; p < kLists; ++p) {
    CCScrollFrameCtrlData skin;
    // The skin names just the first picture of each run of nine, so the box's run has to start at
    // +9, right after the frame's 0 to 8.
    skin.strMainFramePic = std::to_string(baseOf(p));
    skin.strSelPic = std::to_string(baseOf(p) + 9);
    CCScrollFrame* list = CCScrollFrame::create(engine::Size(100, 100), false, &skin);
    list->setPosition(120.0f * static_cast<float>(p), 0);
    scene()->addChild(list);
    for (int i = 0; i < 10; ++i) {
      engine::ui::Widget* item = engine::ui::Widget::create();
      item->setAnchorPoint(engine::Vec2::ZERO);
      item->setContentSize(engine::Size(100, 30));
      list->AddItem(item, i);
    }
    lists.push_back(list);
  }
  // The drags start before anything has waited for the pictures, with one tick a step, so that
  // scrolling and loading overlap. Each drag moves up by 12, and 20 of them make 240, more than
  // the 200 by which ten items of 30 overrun the view of 100, so the list must stop at its end.
  for (int step = 0; step < 20; ++step) {
    for (int p = 0; p < kLists; ++p) {
      const float x = 120.0f * static_cast<float>(p) + 50;
      input()->touchBegan(p + 1, {x, 20});
      input()->touchMoved(p + 1, {x, 32});
      input()->touchEnded(p + 1, {x, 32});
    }
    tick(0.016f);
  }
  for (int p = 0; p < kLists; ++p) input()->tap(p + 1, {120.0f * static_cast<float>(p) + 50, 95});
  ASSERT_TRUE(tickUntil([&] {
    if (!painted()) return false;
    for (CCScrollFrame* list : lists)
      if (list->GetSelBox()->getPicNode()->getChildrenCount() == 0) return false;
    return true;
  })) << "the pictures did not all arrive";
  for (CCScrollFrame* list : lists) {
    EXPECT_EQ(list->GetMoveCurPos(), 0) << "dragged to the end";
    // At the end the view covers 200 to 300 of the content. The tap at height 95 is 5 below the
    // view's top, so it falls at 205, inside item 6, which spans 180 to 210.
    EXPECT_EQ(list->GetCurSelKey(), 6) << "the item at the top of the view";
    EXPECT_TRUE(list->GetSelBox()->isVisible());
  }
  EXPECT_GT(queues.downloads.load(), 0);
}

}  // namespace
