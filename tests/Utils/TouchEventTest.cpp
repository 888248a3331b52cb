// The touch component: one engine listener while touches are on, of the
// kind the mode asks for, swallowing as set, gone with its owner.
#include <gtest/gtest.h>

#include "Utils/TouchEvent.h"
#include "support/EngineFixture.h"

namespace {

// A node with the touch component, counting what reaches its handlers.
class Touchy : public engine::Node, public TouchEvent {
 public:
  // onTouchBegan is left alone, so the component's default decides whether a touch is claimed;
  // onTouchEnded is reached only if it was.
  static Touchy* create() { return engine::create<Touchy>(); }
  void onTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) override {
    // Adds up touches, not calls: one call carrying two touches counts 2.
    multi += static_cast<int>(touches.size());
  }
  int ended = 0;
  int multi = 0;
};

class TouchEventTest : public EngineTest {
 protected:
  // A node behind the one under test that claims every touch it sees.
  void addWitness() {
    engine::Node* witness = engine::Node::create();
    // Z order -1 puts the witness behind a Touchy, which is added at 0. Scene graph priority
    // serves the front node first, so the witness hears a touch only if the Touchy let it through.
    scene()->addChild(witness, -1);
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++witnessed;
      return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, witness);
  }
  Touchy* addTouchy() {
    Touchy* t = Touchy::create();
    scene()->addChild(t);
    // Needed before any switch-on: without a touch node setTouchEnabled(true) is refused, as the
    // last test shows.
    t->setTouchNode(t);
    return t;
  }
  static size_t listeners() { return director()->getEventDispatcher()->getListenerCount(); }
  static void tap() { director()->getTouchInput()->tap(1, engine::Vec2(10, 10)); }

  int witnessed = 0;
};

TEST_F(TouchEventTest, SwitchingOnTwiceRegistersOneListener) {
  Touchy* t = addTouchy();
  // The tests compare with a count taken beforehand, so listeners that others have registered do
  // not matter.
  const size_t before = listeners();
  t->setTouchEnabled(true);
  t->setTouchEnabled(true);
  EXPECT_EQ(listeners(), before + 1);
  t->setTouchEnabled(false);
  EXPECT_EQ(listeners(), before);
}

TEST_F(TouchEventTest, DefaultHandlersClaimAndSwallowAsSet) {
  addWitness();
  Touchy* t = addTouchy();
  t->setTouchEnabled(true);
  tap();
  EXPECT_EQ(t->ended, 1) << "the default began claims the touch";
  EXPECT_EQ(witnessed, 1) << "without swallowing the touch goes on";
  // Set while touches are on, the flag must work from the next tap, with no switching off and on
  // by the test. The witness stays at 1 while the Touchy goes to 2.
  t->setSwallowsTouches(true);
  tap();
  EXPECT_EQ(t->ended, 2);
  EXPECT_EQ(witnessed, 1) << "swallowed";
}

TEST_F(TouchEventTest, SwallowFlagWhileOffIsOnlyStored) {
  addWitness();
  Touchy* t = addTouchy();
  const size_t before = listeners();
  t->setSwallowsTouches(true);
  EXPECT_TRUE(t->isSwallowsTouches());
  EXPECT_EQ(listeners(), before);
  t->setTouchEnabled(true);
  tap();
  EXPECT_EQ(witnessed, 0) << "the next switch-on swallows";
}

TEST_F(TouchEventTest, ModeChangeWhileOnReplacesTheListener) {
  Touchy* t = addTouchy();
  t->setTouchEnabled(true);
  // Counted with the listener on, so an equal count after the mode change means the old listener
  // went as the new one came.
  const size_t on = listeners();
  t->setTouchMode(TouchEvent::DispatchMode::ALL_AT_ONCE);
  EXPECT_EQ(listeners(), on);
  // Both touches arrive in one event, which gives multi 2; the single-touch handler must stay
  // silent.
  director()->getTouchInput()->touchesBegan({{1, {5, 5}}, {2, {6, 6}}});
  EXPECT_EQ(t->multi, 2);
  EXPECT_EQ(t->ended, 0);
}

TEST_F(TouchEventTest, OwnerDestroyedWhileOnLeavesNoListener) {
  const size_t before = listeners();
  Touchy* t = addTouchy();
  t->setTouchEnabled(true);
  ASSERT_EQ(listeners(), before + 1);
  // The test holds no reference of its own, so t must not be used from here on. A frame runs
  // before the listeners are counted.
  t->removeFromParent();
  tick(0);
  EXPECT_EQ(listeners(), before);
}

TEST_F(TouchEventTest, SwitchingOnWithoutANodeIsRefused) {
  android::LogCapture log;
  Touchy* t = Touchy::create();
  // Being in the scene is not enough: setTouchNode is left out on purpose, and the refusal must
  // leave the component off, add no listener and log one line.
  scene()->addChild(t);
  const size_t before = listeners();
  t->setTouchEnabled(true);
  EXPECT_FALSE(t->isTouchEnabled());
  EXPECT_EQ(listeners(), before);
  EXPECT_EQ(log.count("no touch node is set"), 1u);
}

}  // namespace
