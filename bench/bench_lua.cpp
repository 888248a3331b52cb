// The cost of calling Lua by name: CallFunc of a small function with "%i%s"
// (lookup, format parsing, the call and the full collection that ends every
// call), beside a bare lua_pcall of the same function, with and without that
// same full collection, in the same run. Items are calls; the time is per
// batch of kBatch calls through CallFunc. "callfunc_over_pcall" and
// "callfunc_over_pcall_gc" are CallFunc's time over the bare call's.
#include <benchmark/benchmark.h>

#include "Beside.h"
#include "Script/LuaControl.h"

namespace {

// Calls per timed batch, so the clock's own cost stays out of a 60 ns call.
constexpr int kBatch = 100;

const char* kSmall = "function small(i, s) return i + #s end";

lua_State* preparedState() {
  LuaControl* lua = LuaControl::GetInstance();
  lua_State* L = lua->GetLuaState();
  luaL_dostring(L, kSmall);
  return L;
}

int barePcall(lua_State* L, int i) {
  lua_getglobal(L, "small");
  lua_pushnumber(L, i);
  lua_pushstring(L, "text");
  lua_pcall(L, 2, 1, 0);
  int result = static_cast<int>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return result;
}

bool callFuncBatch() {
  LuaControl* lua = LuaControl::GetInstance();
  for (int i = 0; i < kBatch; ++i)
    benchmark::DoNotOptimize(lua->CallFunc("small", "%i%s", i, "text"));
  return true;
}

bool barePcallBatch(lua_State* L, bool collect) {
  for (int i = 0; i < kBatch; ++i) {
    benchmark::DoNotOptimize(barePcall(L, i));
    if (collect) lua_gc(L, LUA_GCCOLLECT, 0);
  }
  return true;
}

void BM_CallFuncBesideBarePcall(benchmark::State& state) {
  lua_State* L = preparedState();
  bench::runBeside(state, "callfunc_over_pcall", callFuncBatch,
                   [L] { return barePcallBatch(L, false); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CallFuncBesideBarePcall)->UseManualTime();

void BM_CallFuncBesideBarePcallWithFullCollection(benchmark::State& state) {
  lua_State* L = preparedState();
  bench::runBeside(state, "callfunc_over_pcall_gc", callFuncBatch,
                   [L] { return barePcallBatch(L, true); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CallFuncBesideBarePcallWithFullCollection)->UseManualTime();

}  // namespace
