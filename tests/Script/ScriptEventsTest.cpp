// The windows' Lua timers, driven one DoTimeEvent per frame as the world
// update does, and the two message keys that hand role speech and bag
// values to the scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/CppLua.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/ZrLayer.h"
#include "support/UiTest.h"

namespace {

using engine::Rect;

// Binds script functions to the host, fires them through its native entry points and compares what
// the recorder functions noted. The timer tests register functions on two windows that scripts
// also know as W1 and W2, and DoTimeEvent takes the place of the frame update. The speech and bag
// tests bind a function to a message key instead, and there the function's return value decides
// the host's answer. Bindings and recorded calls outlast a single step, so the tests clear them
// wherever a later check counts on an empty start.
struct Registration {
  int window;  // 1 or 2
  const char* function;
  float interval;
};

class ScriptEvents : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Lets a script remove a timer while DoTimeEvent is still running, which RemoveB needs.
    lua->RegFunc("TestUnregister", unregister);
    windows[1] = makeWindow("W1", Rect());
    windows[2] = makeWindow("W2", Rect());
    for (int i : {1, 2}) {
      lua_push_objcet(L, windows[i]);
      lua_setglobal(L, std::string("W").append(std::to_string(i)).c_str());
    }
    run("Recorders('T', 'U', 'B')");
    run("function RemoveB() Record('RemoveB') TestUnregister(W2, 'B') end");
  }

  static int unregister(lua_State* L) {
    CppLua::getInstance()->UnRegistTimeEvent(lua_get_objcet_as<ZrLayer>(L, 1), LuaGetString(L, 2));
    return 0;
  }

  // Slot 0 stays null so that the indexes 1 and 2 match the names W1 and W2.
  ZrLayer* windows[3] = {};
};

TEST_F(ScriptEvents, TimersFireOnceAnIntervalHasMoreThanPassed) {
  const struct {
    const char* what;
    std::vector<Registration> timers;
    std::vector<float> frames;
    std::vector<std::string> calls;  // "frame:call"
  } cases[] = {
      {"1.0 s at 0.4 s frames fires on the third and the sixth",
       {{1, "T", 1.0f}},
       {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
       {"3:T()", "6:T()"}},
      {"0 s fires every frame", {{1, "T", 0}}, {0.1f, 0.1f, 0.1f}, {"1:T()", "2:T()", "3:T()"}},
      {"a frame of 0 s never fires a timer with exactly 0 s left",
       {{1, "T", 0}, {1, "U", 0.5f}},
       {0, 0.5f, 0, 0.01f},
       {"2:T()", "4:T()", "4:U()"}},
      {"a long frame fires a timer once, and the overshoot is dropped",
       {{1, "T", 1.0f}},
       {5.0f, 0.5f, 0.6f},
       {"1:T()", "3:T()"}},
      {"a second registration keeps the first interval",
       {{1, "T", 1.0f}, {1, "T", 0.1f}},
       {0.4f, 0.4f, 0.4f},
       {"3:T()"}},
      {"a timer removed by an earlier call of the same frame is still called in it",
       {{1, "RemoveB", 0}, {2, "B", 0}},
       {0.1f, 0.1f},
       {"1:RemoveB()", "1:B()", "2:RemoveB()"}},
      {"two windows with one function cause two calls",
       {{1, "T", 0}, {2, "T", 0}},
       {0.1f},
       {"1:T()", "1:T()"}},
  };
  for (const auto& c : cases) {
    // Timers left from the case before would add their calls to this one, and a repeated window
    // and function would keep the old interval.
    host->ClearAllData();
    for (const Registration& r : c.timers)
      host->RegistTimeEvent(windows[r.window], r.function, r.interval);
    std::vector<std::string> got;
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
      // Clearing before each frame ties the recorded calls to that frame's number, which counts
      // from 1.
      clearCalls();
      host->DoTimeEvent(c.frames[frame]);
      for (const std::string& call : calls()) got.push_back(std::to_string(frame + 1) + ":" + call);
    }
    EXPECT_EQ(got, c.calls) << c.what;
  }
}

TEST_F(ScriptEvents, TimersAreFoundAndRemovedByWindowAndFunction) {
  host->RegistTimeEvent(windows[1], "T", 1);
  host->RegistTimeEvent(windows[2], "T", 1);
  host->RegistTimeEvent(nullptr, "T", 1);
  host->RegistTimeEvent(windows[1], "", 1);
  EXPECT_TRUE(host->HasTimeEvent(windows[1], "T"));
  EXPECT_FALSE(host->HasTimeEvent(windows[1], "U"));
  host->UnRegistTimeEvent(windows[1], "T");
  EXPECT_FALSE(host->HasTimeEvent(windows[1], "T"));
  EXPECT_TRUE(host->HasTimeEvent(windows[2], "T"));
  // A window's timers go with it: no UnRegistTimeEvent call is made for this one.
  windows[2]->removeFromParent();
  tick(0);
  EXPECT_FALSE(host->HasTimeEvent(windows[2], "T"));
}

// DoLuaSay is true only when a bound function returns a true result: OnSay returns 1, Quiet is
// called but returns nothing, and before binding or after DeleteLua there is nothing to call.
TEST_F(ScriptEvents, RoleSpeechGoesToTheBoundScriptWithTheNodeAndGbkText) {
  engine::Node* node = engine::Node::create();
  EXPECT_FALSE(host->DoLuaSay(7, "hi", node));
  run("function OnSay(node, id, text) Record('OnSay', node, id, text) return 1 end");
  run("function Quiet(node, id, text) Record('Quiet', id) end");
  host->RegisterLua("MSG_LUA_ROLESAY", "OnSay");
  EXPECT_TRUE(host->DoLuaSay(7, "hi \xE4\xBD\xA0", node));  // 你 in UTF-8
  EXPECT_EQ(calls(), std::vector<std::string>{"OnSay(" + handle(node) + ",7,hi \xC4\xE3)"});
  EXPECT_FALSE(engine::LuaObjcet::isNull(node));
  host->RegisterLua("MSG_LUA_ROLESAY", "Quiet");
  EXPECT_FALSE(host->DoLuaSay(8, "x", node));
  host->DeleteLua("MSG_LUA_ROLESAY");
  clearCalls();
  EXPECT_FALSE(host->DoLuaSay(9, "x", node));
  EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(ScriptEvents, BagValuesGoToTheBoundScript) {
  EXPECT_FALSE(host->DoLuaBagAttr(1, 2));
  run("function OnBag(weight, load) Record('OnBag', weight, load) return weight end");
  host->RegisterLua("MSG_LUA_BAG_ATTAR", "OnBag");
  EXPECT_TRUE(host->DoLuaBagAttr(120, 300));
  // OnBag returns the weight, so 0 gives false although the function was called, as the second
  // recorded line shows.
  EXPECT_FALSE(host->DoLuaBagAttr(0, 300));
  EXPECT_EQ(calls(), (std::vector<std::string>{"OnBag(120,300)", "OnBag(0,300)"}));
}

}  // namespace
