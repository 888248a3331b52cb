// The cost of the screen bindings' shared road: UI_NodeGetValue(h) called
// from Lua (the reader, the handle check against the live-object set, the
// push) beside a bare C closure that only pushes an integer, and
// UI_SetPostion(h, x, y) (the handle check and two float readings) beside
// a bare closure that reads two numbers, in the same run. Items are calls;
// the time is per batch of kBatch calls made by one Lua loop.
// "getter_over_bare" and "setter_over_bare" are the bindings' times over
// the bare closures'.
#include <benchmark/benchmark.h>

#include <string>

#include "Beside.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr int kBatch = 1000;

int bareGetter(lua_State* L) {
  lua_pushinteger(L, 7);
  return 1;
}

int bareSetter(lua_State* L) {
  benchmark::DoNotOptimize(lua_tonumber(L, 2) + lua_tonumber(L, 3));
  return 0;
}

const char* kLoops = R"(
function Loop(f, h, n) for i = 1, n do f(h) end end
function Loop3(f, h, n) for i = 1, n do f(h, i, 2) end end
)";

// A node handed to Lua, and the loops; the same state for every run.
lua_State* prepared() {
  static lua_State* L = [] {
    engine::Scene* scene = startTestDirector();
    LuaControl* lua = LuaControl::GetInstance();
    CppLua::getInstance();
    RegistLuaUI();
    lua->RegFunc("BareGetter", bareGetter);
    lua->RegFunc("BareSetter", bareSetter);
    lua_State* state = lua->GetLuaState();
    luaL_dostring(state, kLoops);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    lua_push_objcet(state, node);
    lua_setglobal(state, "Handle");
    return state;
  }();
  return L;
}

bool loop(lua_State* L, const char* loop, const char* function) {
  lua_getglobal(L, loop);
  lua_getglobal(L, function);
  lua_getglobal(L, "Handle");
  lua_pushinteger(L, kBatch);
  return lua_pcall(L, 3, 0, 0) == 0;
}

void BM_NodeGetValueBesideBareClosure(benchmark::State& state) {
  lua_State* L = prepared();
  bench::runBeside(
      state, "getter_over_bare", [L] { return loop(L, "Loop", "UI_NodeGetValue"); },
      [L] { return loop(L, "Loop", "BareGetter"); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_NodeGetValueBesideBareClosure)->UseManualTime();

void BM_SetPostionBesideBareClosure(benchmark::State& state) {
  lua_State* L = prepared();
  bench::runBeside(
      state, "setter_over_bare", [L] { return loop(L, "Loop3", "UI_SetPostion"); },
      [L] { return loop(L, "Loop3", "BareSetter"); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SetPostionBesideBareClosure)->UseManualTime();

}  // namespace
