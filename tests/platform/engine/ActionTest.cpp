// Actions and easings: exact end frames, known curve values, composites,
// re-entrant callbacks and subclassed actions.
#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Actions = EngineTest;

// An interval action of the system's own kind: start and update overridden.
class PercentTo : public ActionInterval {
 public:
  // The end value and the log are set after creation, since engine::create is given the duration
  // alone. The action keeps the bare pointer to seen, so the vector must outlive it.
  static PercentTo* make(float duration, float to, std::vector<float>* seen) {
    auto* a = engine::create<PercentTo>(duration);
    a->m_to = to;
    a->m_seen = seen;
    return a;
  }
  // The start position is read here and not in make, because the target is known only once the
  // action starts. The base class is started first so that its own state is ready before the first
  // update.
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    m_from = target->getPositionX();
  }
  // t is the progress from 0 to 1. Going from 0 to 100, a t of 0.25 puts the node at 25, and a t
  // of 1 puts it exactly at 100.
  void update(float t) override {
    m_seen->push_back(t);
    m_target->setPositionX(m_from + (m_to - m_from) * t);
  }

 private:
  float m_from = 0, m_to = 0;
  std::vector<float>* m_seen = nullptr;
};

// An instant action of the system's own kind: it reads the node first.
class Announce : public ActionInstant {
 public:
  static Announce* make(std::vector<std::string>* log) {
    auto* a = engine::create<Announce>();
    a->m_log = log;
    return a;
  }
  // Logs the x position cut to a whole number and whether the node has a parent: a node at x 42 in
  // the scene gives "42 in".
  void update(float t) override {
    ActionInstant::update(t);
    Node* n = getTarget();
    m_log->push_back(std::to_string(int(n->getPositionX())) + (n->getParent() ? " in" : " out"));
  }

 private:
  std::vector<std::string>* m_log = nullptr;
};

// The node joins the scene at once, because actions of a node outside the running tree do not
// advance.
Node* runner(Scene* scene) {
  Node* n = Node::create();
  scene->addChild(n);
  return n;
}

}  // namespace

TEST_F(Actions, AnIntervalActionEndsExactlyOnTheFrameItsTimeIsUp) {
  Node* n = runner(scene());
  n->runAction(MoveBy::create(1.0f, Vec2(100, -50)));
  // Nine frames make 0.9 s of the 1 s move, so the action must still be running after each of
  // them; the tenth completes it. On the way the position is checked with a tolerance, at the end
  // exactly.
  for (int i = 1; i <= 9; ++i) {
    tick(0.1f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << i;
  }
  EXPECT_NEAR(n->getPositionX(), 90, 1e-3);
  tick(0.1f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(n->getPosition(), Vec2(100, -50));
}

TEST_F(Actions, UnevenFramesStillEndAtTheEndValue) {
  Node* n = runner(scene());
  n->setPosition(10, 10);
  n->runAction(MoveTo::create(0.5f, Vec2(20, 30)));
  tick(0.2f);
  // 0.2 s of 0.5 s is 40 percent of the way: 10 + 10 * 0.4 = 14.
  EXPECT_NEAR(n->getPositionX(), 14, 1e-3);
  // This brings the time to 0.9 s, well past the 0.5 s duration; the surplus must not carry the
  // node beyond its target.
  tick(0.7f);
  EXPECT_EQ(n->getPosition(), Vec2(20, 30));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, EasingsGiveTheirKnownValues) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing. Their written return
    // type makes each one fit this signature whatever type the easing's create returns.
    ActionInterval* (*make)(ActionInterval*);
    // The share of the way covered at a quarter and at half of the time. Sine in at half time is 1
    // - cos(45 degrees) = 0.2929, and exponential in is 2^-5 = 0.03125. The back curves leave the
    // 0 to 1 range: back in is at -0.0877 at half time, and back out at 1.0877.
    float at25, at50;
  } cases[] = {
      {"sine in", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); },
       0.0761205f, 0.2928932f},
      {"sine out", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); },
       0.3826834f, 0.7071068f},
      {"sine in-out", [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); },
       0.1464466f, 0.5f},
      {"exponential in",
       [](ActionInterval* a) -> ActionInterval* { return EaseExponentialIn::create(a); },
       0.0055243f, 0.03125f},
      {"exponential out",
       [](ActionInterval* a) -> ActionInterval* { return EaseExponentialOut::create(a); },
       0.8232233f, 0.96875f},
      {"exponential in-out",
       [](ActionInterval* a) -> ActionInterval* { return EaseExponentialInOut::create(a); },
       0.015625f, 0.5f},
      {"back in", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); },
       -0.0641366f, -0.0876975f},
      {"back out", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); },
       0.8174021f, 1.0876975f},
      {"back in-out", [](ActionInterval* a) -> ActionInterval* { return EaseBackInOut::create(a); },
       -0.0996813f, 0.5f},
  };
  for (const auto& c : cases) {
    Node* n = runner(scene());
    n->runAction(c.make(MoveBy::create(1.0f, Vec2(1000, 0))));
    tick(0.25f);
    // Over a distance of 1000, a tolerance of 0.01 checks the curve itself to 0.00001.
    EXPECT_NEAR(n->getPositionX(), 1000 * c.at25, 1e-2) << c.name;
    tick(0.25f);
    EXPECT_NEAR(n->getPositionX(), 1000 * c.at50, 1e-2) << c.name;
    tick(0.5f);
    // Whatever the curve did on the way, it must finish at exactly 1000.
    EXPECT_EQ(n->getPositionX(), 1000) << c.name;
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(Actions, SequencesRunStepsInTurnAndCallbacksOnTheFrameTheStepBefore) {
  Node* n = runner(scene());
  std::vector<std::string> log;
  // The callback and Hide take no time, so the length is 0.3 + 0.2 + 0.5 = 1.0 s. The nested
  // sequence counts as a single step of 0.2 s.
  auto* seq = Sequence::create(
      MoveBy::create(0.3f, Vec2(30, 0)), CallFunc::create([&] { log.push_back("moved"); }),
      Sequence::create(DelayTime::create(0.2f), Hide::create()), FadeOut::create(0.5f));
  EXPECT_NEAR(seq->getDuration(), 1.0f, 1e-6);
  n->runAction(seq);
  // The move is over at 0.3 s, and the callback after it runs in that same frame instead of
  // waiting for the next.
  ticks(3, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
  EXPECT_TRUE(n->isVisible());
  // At 0.5 s the delay ends and Hide follows at once; the fade begins but has not yet changed the
  // opacity.
  ticks(2, 0.1f);
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getOpacity(), 255);  // the fade starts from the current opacity
  tick(0.25f);
  // Halfway through the fade the opacity is 127.5, cut to 127.
  EXPECT_EQ(n->getOpacity(), 127);
  tick(0.25f);
  EXPECT_EQ(n->getOpacity(), 0);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ASpawnRunsAllAtOnceAndLastsAsLongAsTheLongest) {
  Node* n = runner(scene());
  n->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(50, 0)), ScaleTo::create(1.0f, 2.0f, 3.0f),
                             Show::create()));
  // At 0.5 s the move is complete and Show is long done, but the scaling is only halfway, 1 + (2 -
  // 1) * 0.5 = 1.5, so the spawn as a whole still counts as running.
  tick(0.5f);
  EXPECT_EQ(n->getPositionX(), 50);
  EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  tick(0.5f);
  EXPECT_FLOAT_EQ(n->getScaleX(), 2);
  EXPECT_FLOAT_EQ(n->getScaleY(), 3);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, AJumpRisesToItsHeightOncePerJump) {
  Node* n = runner(scene());
  n->setPosition(10, 5);
  n->runAction(JumpBy::create(1.0f, Vec2(80, 0), 20, 2));
  // Each hop is a parabola over half the time: peaks at a quarter and three
  // quarters, back on the line at the half.
  const struct {
    // x runs evenly, 10 + 80 * t. y is 5 + 20 * 4 * f * (1 - f), where f is the progress within
    // the current hop: after 0.125 s f is 0.25, which adds 15 and gives 20.
    float x, y;
  } seen[] = {{20, 20}, {30, 25}, {40, 20}, {50, 5}, {60, 20}, {70, 25}, {80, 20}, {90, 5}};
  for (const auto& s : seen) {
    tick(0.125f);
    EXPECT_NEAR(n->getPositionX(), s.x, 1e-3) << s.x;
    EXPECT_NEAR(n->getPositionY(), s.y, 1e-3) << s.x;
  }
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, AJumpEndsExactlyAtItsTargetOnTheFrameItsTimeIsUp) {
  Node* n = runner(scene());
  n->setPosition(10, 10);
  n->runAction(JumpTo::create(0.2f, Vec2(130.3f, 40.7f), 20, 1));
  // The two frames reach 0.12 s, or 60 percent. The straight line is then at 10 + 30.7 * 0.6 =
  // 28.42 and the arc adds 19.2, so the node is at about 47.6, above its target height.
  tick(0.07f);
  tick(0.05f);
  EXPECT_GT(n->getPositionY(), 40.7f) << "in the air";
  // 0.19 s is just short of the 0.2 s duration, so the jump must not have ended yet; the next
  // frame overshoots it.
  tick(0.07f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  tick(0.09f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(n->getPosition(), Vec2(130.3f, 40.7f)) << "exactly, not nearly";
}

TEST_F(Actions, JumpByMovesFromWhereTheNodeStandsAndJumpToToAPlace) {
  const struct {
    bool to;
    // With JumpBy the end is the start plus (30, 20), so it differs from case to case; with JumpTo
    // both cases end at (30, 20).
    Vec2 start, end;
  } cases[] = {{false, Vec2(10, 10), Vec2(40, 30)},
               {false, Vec2(-5, 0), Vec2(25, 20)},
               {true, Vec2(10, 10), Vec2(30, 20)},
               {true, Vec2(-5, 0), Vec2(30, 20)}};
  for (const auto& c : cases) {
    Node* n = runner(scene());
    n->setPosition(c.start);
    n->runAction(c.to ? JumpTo::create(0.5f, Vec2(30, 20), 10, 3)
                      : JumpBy::create(0.5f, Vec2(30, 20), 10, 3));
    tick(0.25f);
    const Vec2 half = c.start + (c.end - c.start) * 0.5f;
    EXPECT_NEAR(n->getPositionX(), half.x, 1e-3) << c.to;
    // Half of three hops is the middle hop's peak.
    EXPECT_NEAR(n->getPositionY(), half.y + 10, 1e-3) << c.to;
    tick(0.25f);
    EXPECT_EQ(n->getPosition(), c.end) << c.to << " from " << c.start.x;
  }
}

TEST_F(Actions, RepeatsKeepExactRoundsAcrossUnevenFrames) {
  Node* n = runner(scene());
  int calls = 0;
  n->runAction(Repeat::create(
      Sequence::create(MoveBy::create(0.4f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })), 3));
  // The first round ends at 0.4 s, and the 0.1 s left over already belongs to the second.
  tick(0.5f);
  EXPECT_EQ(calls, 1);
  // The total is now 1.2 s, exactly three rounds, so this one frame must complete the second and
  // third rounds and make a call for each.
  tick(0.7f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(n->getPositionX(), 30);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

  Node* m = runner(scene());
  int blinks = 0;
  m->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++blinks; }))));
  // Rounds of 0.25 s do not line up with frames of 0.1 s. If the time left over were dropped, each
  // round would take three frames and only three would fit into ten.
  ticks(10, 0.1f);  // 1.0 s: four whole rounds
  EXPECT_EQ(blinks, 4);
  EXPECT_EQ(m->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, InstantActionsShowHidePlaceAndRemove) {
  Node* n = runner(scene());
  n->setVisible(false);
  // Show and Place take no time, so both have run by the first frame, while the delay holds Hide
  // back until the second.
  n->runAction(Sequence::create(Show::create(), Place::create(Vec2(5, 6)), DelayTime::create(0.1f),
                                Hide::create()));
  tick(0.05f);
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->getPosition(), Vec2(5, 6));
  tick(0.05f);
  EXPECT_FALSE(n->isVisible());
}

TEST_F(Actions, RemoveSelfSubclassSeesTheNodeInTheTreeThenItIsGone) {
  int deaths = 0;
  std::vector<std::string> log;
  Probe* n = Probe::create(&deaths);
  // A position of its own lets the log prove that the action read this node before it was removed.
  n->setPosition(42, 0);
  scene()->addChild(n);
  int lateTicks = 0;
  n->schedule([&](float) { ++lateTicks; }, "late");
  n->runAction(Sequence::create(Announce::make(&log), RemoveSelf::create()));
  tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"42 in"}));
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  EXPECT_EQ(deaths, 1);  // cleanup stopped everything that held it
}

TEST_F(Actions, ACallbackThatStopsAllActionsEndsItsOwnSequence) {
  Node* n = runner(scene());
  std::vector<std::string> log;
  // A second action runs beside the sequence, so the count of 0 below proves that stopping reached
  // more than the sequence the callback belongs to.
  n->runAction(RotateBy::create(1.0f, 90));
  n->runAction(Sequence::create(CallFunc::create([&] {
                                  log.push_back("stand");
                                  n->stopAllActions();
                                }),
                                CallFunc::create([&] { log.push_back("never"); })));
  tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"stand"}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // A further frame shows that the stopped sequence does not come back for its second callback.
  tick(0.1f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Actions, ACallbackMayRemoveItsNodeAndStartNewActions) {
  int deaths = 0;
  Probe* n = Probe::create(&deaths);
  scene()->addChild(n);
  Node* other = runner(scene());
  // The second callback would raise deaths to 2, so a final value of 1 checks two things at once:
  // the node was destroyed, and the rest of its sequence was dropped.
  n->runAction(Sequence::create(CallFunc::create([&] { n->removeFromParent(); }),
                                CallFunc::create([&] { ++deaths; })));
  other->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(0.1f, Vec2(5, 0))); }));
  tick(0.1f);
  EXPECT_EQ(deaths, 1);                 // removed with cleanup: the second call never ran
  EXPECT_EQ(other->getPositionX(), 0);  // started during the pass: moves from the next frame
  tick(0.1f);
  EXPECT_EQ(other->getPositionX(), 5);
}

TEST_F(Actions, SubclassedIntervalActionsSeeEveryFramesProgress) {
  Node* n = runner(scene());
  std::vector<float> seen;
  n->runAction(PercentTo::make(0.4f, 100, &seen));
  ticks(4, 0.1f);
  // One update for each frame and no extra one at the start, so the first value seen is 0.25 and
  // not 0.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.25f, 1e-5);
  EXPECT_EQ(seen[3], 1.0f);
  EXPECT_EQ(n->getPositionX(), 100);
}

TEST_F(Actions, RotationsScalesFadesAndProgress) {
  Node* n = runner(scene());
  n->setRotation(-45);
  n->runAction(RotateTo::create(0.1f, 270));  // the short way: -45 to -90
  n->runAction(ScaleBy::create(0.1f, 2));
  n->setOpacity(100);
  n->runAction(FadeIn::create(0.1f));
  tick(0.1f);
  // 270 and -90 are the same heading; from -45 it is 45 degrees away one way and 315 the other.
  EXPECT_FLOAT_EQ(n->getRotation(), -90);
  EXPECT_FLOAT_EQ(n->getScale(), 2);
  EXPECT_EQ(n->getOpacity(), 255);

  auto* bar = ProgressTimer::create();
  scene()->addChild(bar);
  bar->setPercentage(20);
  bar->runAction(
      Sequence::create(ProgressTo::create(0.2f, 60), ProgressFromTo::create(0.1f, 90, 150)));
  // Half of the 0.2 s step from 20 to 60 gives 40.
  tick(0.1f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
  tick(0.1f);  // the first step ends at 60 and the second starts, at 90
  EXPECT_FLOAT_EQ(bar->getPercentage(), 90);
  tick(0.1f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);  // clamped
}

TEST_F(Actions, OrbitCameraRecordsItsAngles) {
  Node* n = runner(scene());
  // The Z angle starts at 0 and turns by 180 over one second, so it is 90 at half time. The radius
  // starts at 1 with a change of 0.
  auto* orbit = OrbitCamera::create(1.0f, 1, 0, 0, 180, 0, 0);
  n->runAction(orbit);
  // The test reads the action after it has finished, when the node no longer keeps it, so it holds
  // a reference of its own until the release below.
  orbit->retain();
  tick(0.5f);
  EXPECT_FLOAT_EQ(orbit->getCurrentAngleZ(), 90);
  EXPECT_FLOAT_EQ(orbit->getRadius(), 1);
  tick(0.5f);
  EXPECT_FLOAT_EQ(orbit->getCurrentAngleZ(), 180);
  orbit->release();
}

TEST_F(Actions, TypeTestsTellFiniteAndIntervalActions) {
  Action* move = MoveBy::create(1, Vec2());
  Action* show = Show::create();
  // An endless repeat has no duration, which is why it must not pass as a FiniteTimeAction; the
  // instant Show does, though it is no interval.
  Action* forever = RepeatForever::create(DelayTime::create(1));
  EXPECT_NE(dynamic_cast<ActionInterval*>(move), nullptr);
  EXPECT_NE(dynamic_cast<FiniteTimeAction*>(show), nullptr);
  EXPECT_EQ(dynamic_cast<ActionInterval*>(show), nullptr);
  EXPECT_EQ(dynamic_cast<FiniteTimeAction*>(forever), nullptr);
  android::LogCapture cap;
  // An empty list and a list with a null entry are both refused: the result is nullptr and a line
  // in the log, so callers have to check what they get.
  EXPECT_EQ(Sequence::createWithVector({}), nullptr);
  EXPECT_EQ(Spawn::createWithVector({MoveBy::create(1, Vec2()), nullptr}), nullptr);
  EXPECT_TRUE(cap.contains("Sequence: needs one or more actions and no null one"));
  EXPECT_TRUE(cap.contains("Spawn: needs one or more actions and no null one"));
}

TEST_F(Actions, ActionsOfANodeOffTheTreeWaitUntilItRuns) {
  Node* n = Node::create();
  // No parent holds the node yet, so the test keeps its own reference across the frame and gives
  // it up at the end.
  n->retain();
  n->runAction(MoveBy::create(0.2f, Vec2(20, 0)));
  tick(0.1f);
  EXPECT_EQ(n->getPositionX(), 0);
  scene()->addChild(n);
  // The frame spent outside the tree used up none of the action's time: the full 0.2 s and all 20
  // units are still to come.
  ticks(2, 0.1f);
  EXPECT_EQ(n->getPositionX(), 20);
  n->release();
}

TEST_F(Actions, TaggedActionsCanBeFoundAndStopped) {
  Node* n = runner(scene());
  // runAction returns the action it was given, so the tag can be set while the action is already
  // running.
  Action* a = n->runAction(MoveBy::create(1, Vec2(10, 0)));
  a->setTag(7);
  EXPECT_EQ(n->getActionByTag(7), a);
  n->stopActionByTag(7);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}
