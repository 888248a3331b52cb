// The 22 action globals on a node of a running scene, driven by tick: what
// each builds and does, the composites' argument rules, the two Lua-callback
// actions, and the fate of actions nobody runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Script/LuaAction.h"
#include "Script/LuaCallFunc.h"
#include "Script/LuaDefine.h"
#include "Script/LuaRemoveSelf.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/LuaTest.h"

namespace {

using engine::Node;
using engine::Ref;

// A node in a running scene, handed to Lua as the global `node`; the test
// holds its own reference, so the node outlives a removal from the scene.
class ScriptActions : public LuaTest {
 protected:
  // The director is started before the node is added, so the node sits in a running scene and
  // ticks reach its actions. The handle is pushed and then popped into the global, which leaves
  // the Lua stack as it was.
  void SetUp() override {
    LuaTest::SetUp();
    engine::Scene* scene = startTestDirector();
    node = Node::create();
    node->retain();
    scene->addChild(node);
    RegisterLuaAction();
    lua_push_objcet(L, node);
    lua_setglobal(L, "node");
    // Lets a Lua callback ask, at the moment it runs, whether a node still has a parent. A handle
    // that gives no node answers false.
    lua->RegFunc("inTree", [](lua_State* L) {
      Node* n = lua_get_objcet_as<Node>(L, 1);
      lua_pushboolean(L, n && n->getParent());
      return 1;
    });
  }
  // Undoes SetUp in reverse: the test's own reference goes first, then the director with its
  // scene, and the Lua state last.
  void TearDown() override {
    node->release();
    director()->reset();
    LuaTest::TearDown();
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  // Four default frames make one second. 0.25 is exact in binary, so the sums carry no rounding
  // error and an action of one second ends exactly on the fourth tick.
  static void ticks(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) director()->tick(dt);
  }

  // Runs the expression and gives the action its handle designates.
  Ref* build(const std::string& expression) {
    // The handle stays in the Lua global act, so a following run can use the same action; the next
    // build overwrites it. The returned pointer is borrowed: unless a node runs the action or the
    // test retains it, it is gone once the frame ends.
    run("act = " + expression);
    lua_getglobal(L, "act");
    Ref* action = lua_get_objcet(L, -1);
    lua_pop(L, 1);
    return action;
  }

  Node* node = nullptr;
};

// Makes a type test that can be stored in a table of cases. It is also true for classes derived
// from T, and false for null.
template <class T>
std::function<bool(Ref*)> is() {
  return [](Ref* r) { return dynamic_cast<T*>(r) != nullptr; };
}

}  // namespace

TEST_F(ScriptActions, EachBuilderMakesItsEngineActionAndItRunsThroughTick) {
  // One row per way of building an action: prepare sets a start that differs from the expected
  // end, and check looks at the node one second later; either may be null. Move coordinates are
  // cut toward zero: from (50, 50), a move by (-5.9, 4.9) goes by (-5, 4) and ends at (45, 54).
  struct Case {
    const char* expression;
    std::function<bool(Ref*)> isKind;
    std::function<void(Node*)> prepare;
    std::function<void(Node*)> check;
  } cases[] = {
      {"UI_ActionShowCreate()", is<engine::Show>(), [](Node* n) { n->setVisible(false); },
       [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
      {"UI_ActionHideCreate()", is<engine::Hide>(), nullptr,
       [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
      {"UI_ActionMoveToCreate(1, 10.7, 3.2)", is<engine::MoveTo>(),
       [](Node* n) { n->setPosition(50, 50); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), engine::Vec2(10, 3)); }},
      {"UI_ActionMoveByCreate(1, -5.9, 4.9)", is<engine::MoveBy>(),
       [](Node* n) { n->setPosition(50, 50); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), engine::Vec2(45, 54)); }},
      {"UI_ActionRotateToCreate(1, 90)", is<engine::RotateTo>(),
       [](Node* n) { n->setRotation(30); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 90); }},
      {"UI_ActionRotateByCreate(1, 45)", is<engine::RotateBy>(),
       [](Node* n) { n->setRotation(30); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 75); }},
      {"UI_ActionDelayTimeCreate(0.5)", is<engine::DelayTime>(), nullptr,
       [](Node* n) { EXPECT_EQ(n->getNumberOfRunningActions(), 0u); }},
      {"UI_ActionFadeInCreate(1)", is<engine::FadeIn>(), [](Node* n) { n->setOpacity(0); },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
      {"UI_ActionFadeOutCreate(1)", is<engine::FadeOut>(), nullptr,
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
      {"UI_ActionScaleToCreate(1, 2)", is<engine::ScaleTo>(), nullptr,
       [](Node* n) {
         // A single scale argument applies to both axes; the next row shows that an explicit nil
         // for the third one does the same.
         EXPECT_FLOAT_EQ(n->getScaleX(), 2);
         EXPECT_FLOAT_EQ(n->getScaleY(), 2);
       }},
      {"UI_ActionScaleToCreate(1, 2, nil)", is<engine::ScaleTo>(), nullptr,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleY(), 2); }},
      {"UI_ActionScaleToCreate(1, 2, 3)", is<engine::ScaleTo>(), nullptr,
       [](Node* n) {
         // With a third argument, the second scales x and the third scales y.
         EXPECT_FLOAT_EQ(n->getScaleX(), 2);
         EXPECT_FLOAT_EQ(n->getScaleY(), 3);
       }},
      {"UI_ActionOrbitCameraCreate(1, 30, 60)", is<engine::OrbitCamera>(), nullptr, nullptr},
      {"UI_ActionSequenceCreate(UI_ActionMoveByCreate(0.5, 10, 0), UI_ActionMoveByCreate(0.5, 0, "
       "10))",
       is<engine::Sequence>(), nullptr,
       [](Node* n) { EXPECT_EQ(n->getPosition(), engine::Vec2(10, 10)); }},
      {"UI_ActionSpawnCreate(UI_ActionMoveByCreate(1, 10, 0), UI_ActionRotateByCreate(1, 20))",
       is<engine::Spawn>(), nullptr,
       [](Node* n) {
         // Both parts are finished after the same second, so they ran side by side. In the
         // sequence above, two halves of 0.5 seconds fill that time one after the other.
         EXPECT_EQ(n->getPosition(), engine::Vec2(10, 0));
         EXPECT_FLOAT_EQ(n->getRotation(), 20);
       }},
      {"UI_ActionForeverCreate(UI_ActionRotateByCreate(0.5, 90))", is<engine::RepeatForever>(),
       nullptr,
       [](Node* n) {
         // Each round turns 90 degrees in 0.5 seconds, so one second gives two rounds and 180
         // degrees. The action must still be running, which tells it apart from the finite ones.
         EXPECT_FLOAT_EQ(n->getRotation(), 180);
         EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
       }},
      {"UI_EaseSineInCreate(UI_ActionMoveByCreate(1, 100, 0))", is<engine::EaseSineIn>(), nullptr,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 100); }},
      {"UI_EaseSineOutCreate(UI_ActionMoveByCreate(1, 100, 0))", is<engine::EaseSineOut>(), nullptr,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 100); }},
      {"UI_EaseExponentialInCreate(UI_ActionMoveByCreate(1, 100, 0))",
       is<engine::EaseExponentialIn>(), nullptr,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 100); }},
      {"UI_EaseExponentialOutCreate(UI_ActionMoveByCreate(1, 100, 0))",
       is<engine::EaseExponentialOut>(), nullptr,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // The cases share one node. Without this, the endless rotation would run on into the easing
    // cases and break the count of one running action.
    node->stopAllActions();
    node->setPosition(0, 0);
    node->setRotation(0);
    node->setScale(1);
    node->setVisible(true);
    node->setOpacity(255);
    // Runs after the neutral values are set, because it replaces some of them.
    if (c.prepare) c.prepare(node);
    Ref* action = build(c.expression);
    ASSERT_NE(action, nullptr);
    // Checked before the ticks: the pointer is borrowed, and a finished action may no longer
    // exist.
    EXPECT_TRUE(c.isKind(action));
    run("UI_RunAction(node, act)");
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // One second in all, enough for each finite case to end.
    ticks(4);
    if (c.check) c.check(node);
  }
}

TEST_F(ScriptActions, EasingsBendTheProgressOfTheirAction) {
  // aheadOfLinear tells whether the eased move should be past the middle at half time.
  struct Case {
    const char* ease;
    bool aheadOfLinear;
  } cases[] = {{"UI_EaseSineInCreate", false},
               {"UI_EaseSineOutCreate", true},
               {"UI_EaseExponentialInCreate", false},
               {"UI_EaseExponentialOutCreate", true}};
  for (const Case& c : cases) {
    node->stopAllActions();
    node->setPosition(0, 0);
    run(std::string("UI_RunAction(node, ") + c.ease + "(UI_ActionMoveByCreate(1, 100, 0)))");
    // Half of the one-second move: without easing x would be exactly 50. A sine ease-in has
    // covered 1 - cos(45 degrees), about 29, and the ease-out sin(45 degrees), about 71.
    ticks(2);
    EXPECT_EQ(node->getPositionX() > 50, c.aheadOfLinear) << c.ease;
    // The comparison above counts exactly 50 as not ahead, so an ease-in that did nothing would
    // pass it; this line rules that out.
    EXPECT_NE(node->getPositionX(), 50) << c.ease;
  }
}

TEST_F(ScriptActions, OrbitCameraTurnsOnlyAroundZWithRadiusOne) {
  // The three arguments are the duration, the start angle and the change of angle. The action is
  // only inspected, never run, and no tick comes before the checks, so the borrowed pointer stays
  // valid.
  auto* orbit = dynamic_cast<engine::OrbitCamera*>(build("UI_ActionOrbitCameraCreate(2, 30, 60)"));
  ASSERT_NE(orbit, nullptr);
  EXPECT_FLOAT_EQ(orbit->getDuration(), 2);
  EXPECT_EQ(orbit->getRadius(), 1);
  EXPECT_EQ(orbit->getDeltaRadius(), 0);
  EXPECT_EQ(orbit->getAngleZ(), 30);
  EXPECT_EQ(orbit->getDeltaAngleZ(), 60);
  EXPECT_EQ(orbit->getAngleX(), 0);
  EXPECT_EQ(orbit->getDeltaAngleX(), 0);
}

TEST_F(ScriptActions, StopActionStopsEveryActionOfTheNode) {
  run("UI_RunAction(node, UI_ActionMoveByCreate(1, 100, 0))");
  run("UI_RunAction(node, UI_ActionRotateByCreate(1, 100))");
  // Half a second of the one-second move brings x to 50. After the stop another half second
  // passes, and x must still be 50.
  ticks(2);
  run("UI_StopAction(node)");
  ticks(2);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ScriptActions, CallFuncCallsItsFunctionWithTheNodeHandle) {
  // calls stays nil until the first call, so the test can tell a function not yet called from one
  // called once.
  run("function called(h) calls = (calls or 0) + 1; calledWith = h end");
  run("UI_RunAction(node, UI_ActionSequenceCreate(UI_ActionDelayTimeCreate(0.5), "
      "UI_ActionCallFuncCreate('called')))");
  // The first tick covers 0.25 of the 0.5 seconds of delay, so nothing is called. The second one
  // ends the delay and makes the call within the same frame.
  ticks(1);
  EXPECT_EQ(eval("calls"), "nil");
  ticks(1);
  EXPECT_EQ(eval("calls"), "1");
  EXPECT_EQ(eval("calledWith == node"), "true");
  // Without a name the action is still built and can be run, but it calls nothing, so the count
  // stays at 1.
  auto* unnamed = dynamic_cast<LuaCallFunc*>(build("UI_ActionCallFuncCreate()"));
  EXPECT_NE(unnamed, nullptr);
  run("UI_RunAction(node, act)");
  ticks(1);
  EXPECT_EQ(eval("calls"), "1");
}

TEST_F(ScriptActions, RemoveCallsItsFunctionWhileTheNodeIsStillInTheTree) {
  run("function removing(h) wasInTree = inTree(h); removedWith = h end");
  Ref* action = build("UI_ActioRemoveCreate('removing')");
  EXPECT_NE(dynamic_cast<LuaRemoveSelf*>(action), nullptr);
  run("UI_RunAction(node, act)");
  ticks(1);
  EXPECT_EQ(eval("wasInTree"), "true");
  EXPECT_EQ(eval("removedWith == node"), "true");
  // The node can still be read here only because the fixture holds its own reference.
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);  // removed with cleanup
}

TEST_F(ScriptActions, RemoveWithoutANameIsThePlainRemoveSelf) {
  run("function removing() called = true end");
  Ref* action = build("UI_ActioRemoveCreate()");
  ASSERT_NE(action, nullptr);
  // An exact type comparison, since a dynamic_cast would also accept a class derived from
  // RemoveSelf. The null check above is needed because typeid of a dereferenced null pointer
  // throws.
  EXPECT_EQ(typeid(*action), typeid(engine::RemoveSelf));
  run("UI_RunAction(node, act)");
  ticks(1);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(eval("called"), "nil");
}

TEST_F(ScriptActions, ARemoveFunctionMayStopTheActionsOfItsNode) {
  // The callback stops the very sequence that is calling it. The sequence has to survive until the
  // call returns and must not go on to its next action: had the hide run, the node would be
  // invisible.
  run("function stopping(h) UI_StopAction(h) end");
  run("UI_RunAction(node, UI_ActionSequenceCreate(UI_ActioRemoveCreate('stopping'), "
      "UI_ActionHideCreate()))");
  ticks(2);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ScriptActions, ACompositeNeedsTwoValidActions) {
  run("a = UI_ActionShowCreate()");
  lua_getglobal(L, "a");
  Ref* a = lua_get_objcet(L, -1);
  lua_pop(L, 1);
  // Taken before the failing calls, so that a composite which retained its one valid part and then
  // gave up would show as a higher count.
  unsigned int references = a->getReferenceCount();
  // select('#', ...) counts returned values, so 0 means that nothing is returned, not even nil.
  // Among the ten arguments only a is an action; node is a valid handle, but of the wrong kind.
  EXPECT_EQ(eval("select('#', UI_ActionSequenceCreate(a, 0, nil, 'x', {}, node, 7, 8, 9, 10))"),
            "0");
  EXPECT_EQ(eval("select('#', UI_ActionSpawnCreate(a))"), "0");
  EXPECT_EQ(a->getReferenceCount(), references);
  // The eleventh argument of a sequence and the ninth of a spawn are not read.
  EXPECT_EQ(eval("select('#', UI_ActionSequenceCreate(a, 0, 0, 0, 0, 0, 0, 0, 0, 0, a))"), "0");
  EXPECT_EQ(eval("select('#', UI_ActionSpawnCreate(a, 0, 0, 0, 0, 0, 0, 0, a))"), "0");
  // The tenth argument is read, so a counts twice and a sequence is made. The same action in two
  // places is enough for the minimum of two.
  EXPECT_EQ(eval("select('#', UI_ActionSequenceCreate(a, 0, 0, 0, 0, 0, 0, 0, 0, a))"), "1");
}

TEST_F(ScriptActions, CompositesSkipDeadAndInvalidArguments) {
  // The handles stay in these globals after the frame has destroyed their actions, which makes
  // them dead arguments for the sequence below.
  run("dead1 = UI_ActionHideCreate(); dead3 = UI_ActionHideCreate()");
  Ref* two = build("UI_ActionMoveByCreate(1, 1, 0)");
  run("two = act");
  Ref* four = build("UI_ActionMoveByCreate(1, 0, 1)");
  run("four = act");
  // Held here through the frame's end, which destroys the two nobody holds.
  two->retain();
  four->retain();
  ticks(1);
  auto* sequence =
      dynamic_cast<engine::Sequence*>(build("UI_ActionSequenceCreate(dead1, two, dead3, four)"));
  ASSERT_NE(sequence, nullptr);
  // The dead handles leave no gaps: the two live actions move up and keep their order.
  ASSERT_EQ(sequence->getActions().size(), 2u);
  EXPECT_EQ(sequence->getActions()[0], two);
  EXPECT_EQ(sequence->getActions()[1], four);
  two->release();
  four->release();
}

TEST_F(ScriptActions, WrappersTakeOnlyIntervalActions) {
  // Show is an action but an instant one, with no duration to stretch or repeat; node is no action
  // at all, and 0 and nil are no handles. In each case the wrapper returns no value.
  for (const char* wrapper :
       {"UI_ActionForeverCreate", "UI_EaseSineInCreate", "UI_EaseSineOutCreate",
        "UI_EaseExponentialInCreate", "UI_EaseExponentialOutCreate"}) {
    for (const char* inner : {"UI_ActionShowCreate()", "node", "0", "nil"})
      EXPECT_EQ(eval("select('#', " + std::string(wrapper) + "(" + inner + "))"), "0")
          << wrapper << " " << inner;
  }
}

// A script's action lives only until the frame ends unless a node runs it.
TEST_F(ScriptActions, AnActionNobodyRanIsGoneAfterTheFrame) {
  // The number of handles before the test adds its own, since the fixture's node already has one.
  const size_t before = engine::LuaObjcet::size();
  run("kept = UI_ActionMoveByCreate(1, 10, 0)");
  EXPECT_EQ(engine::LuaObjcet::size(), before + 1);
  // The end of the frame destroys the action, and its handle leaves the table with it. The Lua
  // variable kept still holds the old value, which the run below must recognise as dead.
  ticks(1);
  EXPECT_EQ(engine::LuaObjcet::size(), before);
  run("UI_RunAction(node, kept)");
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ScriptActions, RunAndStopIgnoreInvalidHandles) {
  // In turn: no node, a node in place of the action, no action, an action in place of the node,
  // and no argument. None may raise an error or start anything.
  run("UI_RunAction(0, UI_ActionHideCreate())");
  run("UI_RunAction(node, node)");
  run("UI_RunAction(node)");
  run("UI_StopAction(UI_ActionHideCreate())");
  run("UI_StopAction()");
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // Gives a wrongly started hide the chance to act before the node's visibility is checked.
  ticks(1);
  EXPECT_TRUE(node->isVisible());
}
