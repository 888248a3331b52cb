// The scroll view: the range its offset keeps, what its listener hears, a
// finger's drag along its directions, animated offsets through frames and
// the zoom.
#include <gtest/gtest.h>

#include "ControlFixtures.h"
#include "platform/engine/extensions/ScrollView.h"

using namespace engine;
using engine::extension::ScrollView;
using engine::extension::ScrollViewDelegate;

namespace {

struct Heard : ScrollViewDelegate {
  void scrollViewDidScroll(ScrollView* view) override {
    ++scrolls;
    // Read from the view during the call, so the tests also see that the offset is already in
    // place when the listener is told.
    last = view->getContentOffset();
  }
  void scrollViewDidZoom(ScrollView*) override { ++zooms; }
  int scrolls = 0;
  int zooms = 0;
  Vec2 last;
};

// A 200 x 300 view with its lower-left corner at (100, 100), over content
// of 400 x 1000.
class ScrollViews : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    view = ScrollView::create(Size(200, 300));
    view->setPosition(100, 100);
    view->setContentSize(Size(400, 1000));
    // Set after the sizing, so nothing that the sizing causes reaches the counters.
    view->setDelegate(&heard);
    scene()->addChild(view);
  }

  // Borrowed: the scene holds the view once the pool has drained.
  ScrollView* view = nullptr;
  Heard heard;
};

TEST_F(ScrollViews, TheOffsetStaysBetweenTheLowestOffsetAndZero) {
  struct Case {
    Size content;
    Vec2 wanted, kept;
  } cases[] = {
      {{400, 1000}, {50, 50}, {0, 0}},
      {{400, 1000}, {-500, -800}, {-200, -700}},
      {{400, 1000}, {-10, -20}, {-10, -20}},
      // Content smaller than the view moves within it.
      {{100, 200}, {150, -5}, {100, 0}},
      {{100, 200}, {50, 50}, {50, 50}},
  };
  // The lowest offset is the view size less the content size. Content of 400 x 1000 gives (-200,
  // -700), so (-500, -800) is cut to that. Content of 100 x 200 gives (100, 100), above zero, so
  // the range turns round to 0 to 100 and (150, -5) becomes (100, 0).
  for (const Case& c : cases) {
    view->setContentSize(c.content);
    EXPECT_EQ(view->getContentSize(), c.content);
    EXPECT_EQ(view->minContainerOffset(), Vec2(200 - c.content.width, 300 - c.content.height));
    view->setContentOffset(c.wanted);
    EXPECT_EQ(view->getContentOffset(), c.kept);
    // The offset is the container's own position, not a separate value.
    EXPECT_EQ(view->getContainer()->getPosition(), c.kept);
    EXPECT_EQ(heard.last, c.kept);
  }
  const int before = heard.scrolls;
  view->setContentOffset(view->getContentOffset());
  EXPECT_EQ(heard.scrolls, before + 1) << "an unchanged offset is told too";
}

TEST_F(ScrollViews, MadeOrGivenContainerIsTheScrolledChild) {
  EXPECT_EQ(view->getContainer()->getParent(), view);
  EXPECT_EQ(view->getViewSize(), Size(200, 300));
  Node* given = Node::create();
  // A container passed in is used as it is, and no other is made.
  ScrollView* other = ScrollView::create(Size(50, 60), given);
  EXPECT_EQ(other->getContainer(), given);
  ScrollView* plain = ScrollView::create(Size(50, 60));
  EXPECT_EQ(plain->getContentSize(), Size(50, 60)) << "a made container starts at the view size";
}

TEST_F(ScrollViews, AFingerDragsTheContentAlongTheViewsDirections) {
  struct Case {
    ScrollView::Direction direction;
    Vec2 moved;
  } cases[] = {
      {ScrollView::Direction::VERTICAL, {0, -40}},
      {ScrollView::Direction::HORIZONTAL, {20, 0}},
      {ScrollView::Direction::BOTH, {20, -40}},
      {ScrollView::Direction::NONE, {0, 0}},
  };
  for (const Case& c : cases) {
    view->setDirection(c.direction);
    // The middle of the range, -200 to 0 across and -700 to 0 upwards, so the drag below is not
    // cut short at either end.
    view->setContentOffset(Vec2(-100, -350));
    controls::input()->touchBegan(1, Vec2(150, 250));
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    // The finger goes 20 right and 40 down; the direction decides which parts of that reach the
    // offset.
    controls::input()->touchMoved(1, Vec2(170, 210));
    // Holds for NONE too: the finger counts as moved even where the content may not follow.
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -350) + c.moved);
    controls::input()->touchEnded(1, Vec2(170, 210));
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
  }
}

TEST_F(ScrollViews, TakesOnlyOneVisibleFingerInsideTheView) {
  view->setContentOffset(Vec2(0, -350));
  // The view spans 100 to 300 across, so x = 90 misses it by ten points.
  controls::input()->touchBegan(1, Vec2(90, 250));  // left of the view
  controls::input()->touchMoved(1, Vec2(90, 200));
  EXPECT_FALSE(view->isDragging());
  controls::input()->touchEnded(1, Vec2(90, 200));

  controls::input()->touchBegan(1, Vec2(150, 250));
  // This finger also lands inside the view, but the first one already has it.
  controls::input()->touchBegan(2, Vec2(160, 250));
  controls::input()->touchMoved(2, Vec2(160, 150));
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -350)) << "the second finger is not the view's";
  // Cancelling ends the drag just as lifting the finger does.
  controls::input()->cancelAll();
  EXPECT_FALSE(view->isDragging());

  Node* parent = Node::create();
  scene()->addChild(parent);
  // The pool's reference from create() is still there, as no tick has come since, and it keeps the
  // view alive between its two parents.
  view->removeFromParent();
  parent->addChild(view);
  // The view's own flag stays visible; only its parent is hidden.
  parent->setVisible(false);
  controls::input()->touchBegan(1, Vec2(150, 250));
  EXPECT_FALSE(view->isDragging()) << "a hidden ancestor hides the view from touches";
  controls::input()->cancelAll();
}

TEST_F(ScrollViews, AnAnimatedOffsetMovesInAStraightLineThroughFrames) {
  view->setContentOffset(Vec2(0, -700));
  // The plain offset above was told to the listener too, so counting starts afresh.
  heard.scrolls = 0;
  view->setContentOffset(Vec2(0, -100), true);
  // An animated offset does not jump: nothing moves before the first frame.
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -700));
  tick(ScrollView::kAnimationDuration / 2);
  // Halfway from -700 to -100 is -400.
  EXPECT_NEAR(view->getContentOffset().y, -400, 0.01);
  tick(ScrollView::kAnimationDuration / 2);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
  tick(0.1f);
  // One call for each of the two frames that moved the content; the extra frame after the end adds
  // none.
  EXPECT_EQ(heard.scrolls, 2);

  view->setContentOffsetInDuration(Vec2(0, -700), 1);
  tick(0.25f);
  // A quarter of the way from -100 to -700, 150 down, is -250.
  EXPECT_NEAR(view->getContentOffset().y, -250, 0.01);
  controls::input()->touchBegan(1, Vec2(150, 250));
  tick(0.25f);
  // Had the animation gone on, half of the way would stand at -400.
  EXPECT_NEAR(view->getContentOffset().y, -250, 0.01) << "a touch stops the animation";
  controls::input()->touchEnded(1, Vec2(150, 250));
}

TEST_F(ScrollViews, ZoomScalesTheContentAndKeepsTheOffsetInRange) {
  // The lowest corner of the range at full size, which the smaller scale no longer allows.
  view->setContentOffset(Vec2(-200, -700));
  view->setZoomScale(0.5f);
  EXPECT_EQ(heard.zooms, 1);
  // At half scale the content measures 200 x 500, so the lowest offset is 200 - 200 = 0 across and
  // 300 - 500 = -200 upwards. The old offset (-200, -700) is pulled up to it.
  EXPECT_EQ(view->minContainerOffset(), Vec2(0, -200));
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
  view->setZoomScale(0.5f);
  EXPECT_EQ(heard.zooms, 1) << "the same scale is no zoom";
}

}  // namespace
