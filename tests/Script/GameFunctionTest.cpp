// The resolution of Lua function names that come from outside: only the
// game's own script functions pass.
#include <gtest/gtest.h>

#include "support/LuaTest.h"

namespace {

using GameFunctions = LuaTest;

TEST_F(GameFunctions, OnlyLuaFunctionsOfTheGamesOwnGlobalsAndTablesPass) {
  run("function OnOpen() end");
  // Native holds a C function under the game's own table. It is refused for what it is, whatever
  // name leads to it.
  run("Bag = {Refresh = function() end, Native = print, Value = 3}");
  run("Bag['b.c'] = function() end");
  // Util is the string library's own table under another name. Util.rep is refused as a C function
  // and Util.mine passes as a Lua one, yet the same function asked for as string.mine is refused
  // because of the library's name.
  run("Util = string; Util.mine = function() end");
  run("function loadfile() end");  // a loader's name, even as Lua
  run("Count = 3");
  const struct {
    const char* name;
    bool game;
  } cases[] = {
      {"OnOpen", true},          {"Bag.Refresh", true},  {"Bag.b.c", true},
      {"Bag.Native", false},     {"Bag.Value", false},   {"Bag.Missing", false},
      {"Missing", false},        {"Count.x", false},     {"", false},
      {"os.execute", false},     {"io.open", false},     {"debug.getinfo", false},
      {"package.loaded", false}, {"jit.off", false},     {"string.rep", false},
      {"table.insert", false},   {"math.floor", false},  {"coroutine.wrap", false},
      {"bit.band", false},       {"loadstring", false},  {"load", false},
      {"dofile", false},         {"require", false},     {"loadfile", false},
      {"Bag.require", false},    {"print", false},       {"Util.rep", false},
      {"Util.mine", true},       {"string.mine", false},
  };
  for (const auto& c : cases) EXPECT_EQ(lua->IsGameFunction(c.name), c.game) << c.name;
  // Lookups that stop halfway, such as "Count.x", must also leave the Lua stack empty.
  EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
