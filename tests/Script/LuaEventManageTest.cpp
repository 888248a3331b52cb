// Named UI events with real Lua listeners: order by window name, one
// function per window and event, dispatch over a copy, clearing.
#include <gtest/gtest.h>

#include <string>

#include "Script/LuaEvent.h"
#include "Script/LuaEventManage.h"
#include "support/LuaTest.h"

namespace {

// Fetched anew for each use and never stored, because destroyInstance, which a listener may call
// in the middle of a dispatch, would leave a kept pointer dangling.
LuaEventManage* events() { return LuaEventManage::getInstance(); }

// lua_tostring gives null for a missing argument or a value that is neither string nor number, and
// a std::string must not be built from null.
std::string text(lua_State* L, int index) {
  const char* s = lua_tostring(L, index);
  return s ? s : "";
}

// Each listener appends "window:argument" to the global `heard`.
const char* kListeners = R"(
heard = ''
function hear(who, arg) heard = heard .. who .. ':' .. tostring(arg) .. ' ' end
function onA(arg) hear('A', arg) end
function onB(arg) hear('B', arg) end
function onC(arg) hear('C', arg) end
function onB2(arg) hear('B2', arg) end
function onAUnlistensB(arg) hear('A', arg); unlisten('B'); listen('AA', 'EV', 'onC') end
function onAClears(arg) hear('A', arg); clearAll() end
function onANested(arg) hear('A', arg); dispatch('OTHER', 'inner') end
)";

// Offers the registry to Lua as listen, unlisten, clearAll and dispatch, so that a listener can
// change it while a dispatch is under way. What was called, and in which order, is read back from
// the global heard.
class NamedEvents : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    // The registry is shared by the whole process, so each test first drops whatever is left in
    // it.
    LuaEventManage::destroyInstance();
    lua->RegFunc("listen", [](lua_State* L) {
      events()->Register(text(L, 1), text(L, 2), text(L, 3));
      return 0;
    });
    lua->RegFunc("unlisten", [](lua_State* L) {
      events()->Unregister(text(L, 1));
      return 0;
    });
    lua->RegFunc("clearAll", [](lua_State*) {
      LuaEventManage::destroyInstance();
      return 0;
    });
    lua->RegFunc("dispatch", [](lua_State* L) {
      dispatch(text(L, 1), text(L, 2));
      return 0;
    });
    run(kListeners);
  }
  void TearDown() override {
    LuaEventManage::destroyInstance();
    LuaTest::TearDown();
  }

  // What a raiser does: every listener gets the event's own argument.
  static void dispatch(const std::string& event, const std::string& argument) {
    // Dispatch only hands over function names; the callback makes the Lua call and supplies the
    // argument. This keeps the registry free of argument types.
    events()->Dispatch(event, [&](const std::string& function) {
      LuaControl::GetInstance()->CallFunc(function, "%s", argument.c_str());
    });
  }

  std::string heardAfter(const std::string& event, const std::string& argument) {
    // Emptied first, so the result shows this one dispatch alone.
    run("heard = ''");
    dispatch(event, argument);
    return eval("heard");
  }
};

}  // namespace

TEST_F(NamedEvents, ListenersAreCalledInTheOrderOfTheirWindowNames) {
  // B is registered before A but called after it: the window name sets the order, not the time of
  // registration.
  events()->Register("B", LuaEvent::UPDATE_TEAM_LIST, "onB");
  events()->Register("A", LuaEvent::UPDATE_TEAM_LIST, "onA");
  events()->Register("C", LuaEvent::UPDATE_SKILL_CD, "onC");
  EXPECT_EQ(heardAfter("UPDATE_TEAM_LIST", "x"), "A:x B:x ");
  EXPECT_EQ(heardAfter("UPDATE_SKILL_CD", "y"), "C:y ");
}

TEST_F(NamedEvents, AWindowHasOneFunctionPerEvent) {
  events()->Register("B", "EV", "onB");
  // The same window and event again: the second function replaces the first instead of joining it.
  events()->Register("B", "EV", "onB2");
  EXPECT_EQ(heardAfter("EV", "1"), "B2:1 ");
}

TEST_F(NamedEvents, UnregisteringRemovesTheWindowFromEveryEvent) {
  events()->Register("A", "EV", "onA");
  events()->Register("A", "OTHER", "onA");
  events()->Register("B", "EV", "onB");
  events()->Unregister("A");
  EXPECT_EQ(heardAfter("EV", "1"), "B:1 ");
  EXPECT_EQ(heardAfter("OTHER", "1"), "");
}

TEST_F(NamedEvents, ADispatchRunsOverACopyOfTheListeners) {
  events()->Register("A", "EV", "onAUnlistensB");
  events()->Register("B", "EV", "onB");
  // B, unregistered by A, is still called; AA (with onC), registered by A,
  // waits for the next dispatch.
  EXPECT_EQ(heardAfter("EV", "1"), "A:1 B:1 ");
  // A is still registered. AA, added during the first dispatch, sorts after A and now has its
  // turn, while B stays gone.
  EXPECT_EQ(heardAfter("EV", "2"), "A:2 C:2 ");
}

TEST_F(NamedEvents, AListenerMayDispatchAnotherEvent) {
  events()->Register("A", "EV", "onANested");
  events()->Register("B", "EV", "onB");
  events()->Register("C", "OTHER", "onC");
  // The inner dispatch runs to its end before the outer one goes on, so C is heard between A and
  // B.
  EXPECT_EQ(heardAfter("EV", "1"), "A:1 C:inner B:1 ");
}

TEST_F(NamedEvents, ClearingDropsTheRegistryEvenDuringADispatch) {
  // A destroys the registry while its own dispatch is running. B is still called from the copy,
  // and the second dispatch meets a new, empty registry.
  events()->Register("A", "EV", "onAClears");
  events()->Register("B", "EV", "onB");
  EXPECT_EQ(heardAfter("EV", "1"), "A:1 B:1 ");
  EXPECT_EQ(heardAfter("EV", "2"), "");
}

TEST_F(NamedEvents, UnknownEventsAndEmptyCallbacksCallNothing) {
  events()->Register("A", "EV", "onA");
  EXPECT_EQ(heardAfter("NOBODY", "1"), "");
  run("heard = ''");
  // EV has a listener, so an empty callback would really be reached here; calling an empty
  // std::function throws, so it has to be checked for first.
  events()->Dispatch("EV", nullptr);
  EXPECT_EQ(eval("heard"), "");
}

TEST(LuaEventNames, EachNameIsItsOwnValue) {
  // Scripts name events by plain text, so each constant must match its own spelling letter for
  // letter, odd capitals included.
  EXPECT_STREQ(LuaEvent::UPDATE_ROLE_LEVEl, "UPDATE_ROLE_LEVEl");
  EXPECT_STREQ(LuaEvent::UPDATE_EmailUI_updateUI, "UPDATE_EmailUI_updateUI");
  EXPECT_STREQ(LuaEvent::EVENT_HANDUP_TIP, "EVENT_HANDUP_TIP");
}
