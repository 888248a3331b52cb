// Touch and custom events: claim and swallow across overlapping listeners,
// priority order, changes during dispatch, and custom events by name.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Touches = EngineTest;

TouchInput* input() { return Director::getInstance()->getTouchInput(); }

// A layer that logs what it is offered and answers began as told.
class Box : public Layer {
 public:
  static Box* make(std::vector<std::string>* log, const std::string& name, bool claims,
                   bool swallows) {
    auto* b = engine::create<Box>();
    b->m_log = log;
    b->setName(name);
    b->m_claims = claims;
    b->setSwallowsTouches(swallows);
    b->setTouchEnabled(true);
    return b;
  }
  bool onTouchBegan(Touch*, Event*) override {
    m_log->push_back(getName() + " began");
    if (onBegan) onBegan();
    return m_claims;
  }
  void onTouchMoved(Touch*, Event*) override { m_log->push_back(getName() + " moved"); }
  void onTouchEnded(Touch*, Event*) override { m_log->push_back(getName() + " ended"); }
  void onTouchCancelled(Touch*, Event*) override { m_log->push_back(getName() + " cancelled"); }

  std::function<void()> onBegan;

 private:
  std::vector<std::string>* m_log = nullptr;
  bool m_claims = true;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Touches, TheTopmostClaimerThatSwallowsTakesTheTouchAlone) {
  Log log;
  scene()->addChild(Box::make(&log, "back", true, true), 0);
  scene()->addChild(Box::make(&log, "modal", true, true), 5);
  scene()->addChild(Box::make(&log, "hud", false, true), 1);
  input()->touchBegan(1, Vec2(10, 10));
  input()->touchMoved(1, Vec2(12, 10));
  input()->touchEnded(1, Vec2(12, 10));
  EXPECT_EQ(log, (Log{"modal began", "modal moved", "modal ended"}));
}

TEST_F(Touches, ARefusingListenerSeesNothingMoreAndLowerOnesAreOffered) {
  Log log;
  scene()->addChild(Box::make(&log, "map", true, false), 0);
  scene()->addChild(Box::make(&log, "watch", false, true), 2);
  scene()->addChild(Box::make(&log, "joystick", true, false), 1);
  input()->touchBegan(1, Vec2(10, 10));
  input()->touchMoved(1, Vec2(20, 10));
  input()->touchCancelled(1, Vec2(20, 10));
  // A claimer that does not swallow lets the touch go on to lower listeners.
  EXPECT_EQ(log, (Log{"watch began", "joystick began", "map began", "joystick moved", "map moved",
                      "joystick cancelled", "map cancelled"}));
}

TEST_F(Touches, AtEqualZTheLaterChildIsOnTopAndNestingFollowsDrawingOrder) {
  Log log;
  Node* window = Node::create();
  scene()->addChild(window, 3);
  window->addChild(Box::make(&log, "first", false, true));
  window->addChild(Box::make(&log, "second", false, true));
  window->addChild(Box::make(&log, "below", false, true), -1);
  scene()->addChild(Box::make(&log, "under window", false, true), 2);
  input()->tap(1, Vec2(5, 5));
  EXPECT_EQ(log, (Log{"second began", "first began", "below began", "under window began"}));
}

TEST_F(Touches, TouchesKnowWhereTheyStartedAndWhereTheyWere) {
  Vec2 start, prev, delta;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    prev = t->getPreviousLocation();
    delta = t->getDelta();
  };
  director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene());
  input()->touchBegan(4, Vec2(100, 100));
  input()->touchMoved(4, Vec2(110, 95));
  input()->touchMoved(4, Vec2(130, 90));
  EXPECT_EQ(start, Vec2(100, 100));
  EXPECT_EQ(prev, Vec2(110, 95));
  EXPECT_EQ(delta, Vec2(20, -5));
  input()->touchEnded(4, Vec2(130, 90));
  EXPECT_EQ(input()->activeTouches(), 0u);
}

TEST_F(Touches, ListenersMayBeRemovedAndAddedDuringDispatch) {
  Log log;
  Box* top = Box::make(&log, "top", false, true);
  Box* low = Box::make(&log, "low", true, true);
  scene()->addChild(low, 0);
  scene()->addChild(top, 1);
  top->onBegan = [&] {
    top->removeFromParent();  // a box that closes itself on a press
    low->setTouchEnabled(false);
    scene()->addChild(Box::make(&log, "new", true, true), 9);
  };
  input()->tap(1, Vec2(1, 1));
  EXPECT_EQ(log, (Log{"top began"}));
  log.clear();
  input()->tap(2, Vec2(1, 1));
  EXPECT_EQ(log, (Log{"new began", "new ended"}));
}

TEST_F(Touches, ListenersOfNodesNotRunningWaitAndOutsideNodesRankLowest) {
  Log log;
  Box* receiver = Box::make(&log, "map receiver", true, false);  // never added to the tree
  input()->tap(1, Vec2(1, 1));
  EXPECT_TRUE(log.empty());
  receiver->onEnter();  // entered by hand: now live
  scene()->addChild(Box::make(&log, "window", false, true), -100);
  input()->tap(2, Vec2(1, 1));
  EXPECT_EQ(log, (Log{"window began", "map receiver began", "map receiver ended"}));
  receiver->onExit();
  receiver->retain();
  tick(0);
  receiver->release();
  EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 1u);
}

TEST_F(Touches, LayerTouchSwitchingKeepsOneListener) {
  Log log;
  Box* box = Box::make(&log, "box", true, true);
  scene()->addChild(box);
  EventDispatcher* d = director()->getEventDispatcher();
  EXPECT_EQ(d->getListenerCount(), 1u);
  box->setTouchEnabled(true);
  EXPECT_EQ(d->getListenerCount(), 1u);
  box->setSwallowsTouches(false);
  box->setTouchMode(Touch::DispatchMode::ALL_AT_ONCE);
  EXPECT_EQ(d->getListenerCount(), 1u);
  box->setTouchEnabled(false);
  EXPECT_EQ(d->getListenerCount(), 0u);
  box->setTouchEnabled(true);
  box->removeFromParent();
  tick(0);
  EXPECT_EQ(d->getListenerCount(), 0u);  // the destroyed layer left nothing behind
}

TEST_F(Touches, AllAtOnceListenersGetTheTouchesNoOneSwallowed) {
  Log log;
  scene()->addChild(Box::make(&log, "box", true, true), 1);
  std::vector<size_t> counts;
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { counts.push_back(t.size()); };
  director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, scene());
  input()->touchesBegan({{1, Vec2(1, 1)}, {2, Vec2(5, 5)}});
  EXPECT_TRUE(counts.empty());  // the box swallowed both
  scene()->removeAllChildren();
  input()->touchesBegan({{3, Vec2(1, 1)}, {4, Vec2(5, 5)}});
  EXPECT_EQ(counts, (std::vector<size_t>{2}));
  input()->cancelAll();
}

TEST_F(Touches, CustomEventsReachTheirListenersByNameWithTheUserPointer) {
  EventDispatcher* d = director()->getEventDispatcher();
  std::vector<std::string> got;
  int payload = 5;
  d->addCustomEventListener("view_resized", [&](EventCustom* e) {
    got.push_back("fixed " +
                  std::to_string(e->getUserData() ? *static_cast<int*>(e->getUserData()) : 0));
  });
  Node* screen = Node::create();
  scene()->addChild(screen);
  auto* bound =
      EventListenerCustom::create("view_resized", [&](EventCustom*) { got.push_back("bound"); });
  d->addEventListenerWithSceneGraphPriority(bound, screen);
  d->addCustomEventListener("other", [&](EventCustom*) { got.push_back("other"); });
  d->dispatchCustomEvent("view_resized", &payload);
  EXPECT_EQ(got, (std::vector<std::string>{"bound", "fixed 5"}));
  got.clear();
  screen->removeFromParent();
  tick(0);  // the screen is destroyed, and its listener with it
  d->dispatchCustomEvent("view_resized");
  EXPECT_EQ(got, (std::vector<std::string>{"fixed 0"}));
  d->removeCustomEventListeners("view_resized");
  d->dispatchCustomEvent("view_resized");
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(Touches, FixedPrioritiesBracketTheSceneGraph) {
  Log log;
  EventDispatcher* d = director()->getEventDispatcher();
  auto make = [&log](const std::string& name) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&log, name](Touch*, Event*) {
      log.push_back(name);
      return false;
    };
    return l;
  };
  d->addEventListenerWithFixedPriority(make("after"), 1);
  d->addEventListenerWithFixedPriority(make("before"), -1);
  d->addEventListenerWithSceneGraphPriority(make("scene"), scene());
  input()->tap(1, Vec2());
  EXPECT_EQ(log, (Log{"before", "scene", "after"}));
}
