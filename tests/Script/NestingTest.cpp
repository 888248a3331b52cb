// Scripts that require each other and handlers whose native calls call Lua
// again nest native frames without end: the host stops them at its bound
// with one log line, on the main thread and on a thread with a phone's
// 4 MiB stack alike.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "platform/android/Log.h"
#include "support/LuaTest.h"

namespace {

constexpr int kBound = 200;
constexpr size_t kPhoneStack = 4 << 20;

// Calls the Lua function named by its argument, as a binding does.
int callBack(lua_State* L) {
  lua_pushnumber(L, LuaControl::GetInstance()->CallFunc(lua_tostring(L, 1), ""));
  return 1;
}

// Runs work on a thread of its own with the given stack size and waits
// for it to end.
void onThreadWithStack(size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

class Nesting : public LuaTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    lua->RegFunc("callBack", callBack);
  }

  // On the test's own thread, or on one with a phone's stack.
  void inPlace(const std::function<void()>& work) {
    if (GetParam())
      onThreadWithStack(kPhoneStack, work);
    else
      work();
  }
};

}  // namespace

TEST_P(Nesting, AScriptThatRequiresItselfStopsAtTheBound) {
  android::LogCapture log;
  int result = -1;
  inPlace([&] { result = lua->ToExeFile("Script/RequiresItself.lua"); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(eval("selfDepth"), std::to_string(kBound));
  EXPECT_EQ(log.count("ToExeFile: Script/RequiresItself.lua: refused: scripts and calls nested "
                      "more than 200 deep"),
            1u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_P(Nesting, TwoScriptsThatRequireEachOtherStopAtTheBound) {
  android::LogCapture log;
  int result = -1;
  inPlace([&] { result = lua->ToExeFile("Script/PingA.lua"); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(eval("pings"), std::to_string(kBound));
  EXPECT_EQ(log.count("nested more than 200 deep"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
}

// The innermost call fails as a missing function does; every outer one
// completes.
TEST_P(Nesting, AHandlerThatCallsItselfThroughNativeCodeStopsAtTheBound) {
  ASSERT_EQ(lua->ToExeFile("Script/Bounce.lua"), 1);
  android::LogCapture log;
  int result = 0;
  inPlace([&] { result = lua->CallFunc("bounce", ""); });
  EXPECT_EQ(result, kBound);
  EXPECT_EQ(log.count("CallFunc: bounce: refused: scripts and calls nested more than 200 deep"),
            1u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(lua_gettop(L), 0);
}

// Scripts and calls count together: a script run from a handler, which
// calls the handler again, shares one bound.
TEST_P(Nesting, ScriptsAndCallsShareOneBound) {
  folder.write("Script/Both.lua", "both = (both or 0) + 1\ncallBack('again')");
  run("function again() require('Script/Both') end");
  android::LogCapture log;
  inPlace([&] { lua->CallFunc("again", ""); });
  EXPECT_EQ(eval("both"), std::to_string(kBound / 2));
  EXPECT_EQ(log.count("nested more than 200 deep"), 1u);
}

// Below the bound, nothing is refused and the depth comes back to zero.
TEST_P(Nesting, AfterARefusalTheNextCallsRunInFull) {
  ASSERT_EQ(lua->ToExeFile("Script/Bounce.lua"), 1);
  inPlace([&] { lua->CallFunc("bounce", ""); });
  run("function shallow(n) if n > 1 then callBack('step') end return n end "
      "steps = 0 function step() steps = steps + 1 end");
  android::LogCapture log;
  EXPECT_EQ(lua->CallFunc("shallow", "%i", 2), 2);
  EXPECT_EQ(eval("steps"), "1");
  EXPECT_EQ(lua->ToExeFile("Script/RequiresItself.lua"), 1);
  EXPECT_EQ(eval("selfDepth"), std::to_string(kBound));
  EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Threads, Nesting, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PhoneStack" : "MainThread"; });
