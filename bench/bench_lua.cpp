// The cost of calling Lua by name: CallFunc of a small function with "%i%s"
// (lookup, format parsing, the call and the full collection that ends every
// call), against a bare lua_pcall of the same function, with and without
// that same full collection. Items are calls.
#include <benchmark/benchmark.h>

#include "Script/LuaControl.h"

namespace {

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

void BM_CallFunc(benchmark::State& state) {
  preparedState();
  LuaControl* lua = LuaControl::GetInstance();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(lua->CallFunc("small", "%i%s", ++i, "text"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallFunc);

void BM_BarePcall(benchmark::State& state) {
  lua_State* L = preparedState();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(barePcall(L, ++i));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarePcall);

void BM_BarePcallWithFullCollection(benchmark::State& state) {
  lua_State* L = preparedState();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(barePcall(L, ++i));
    lua_gc(L, LUA_GCCOLLECT, 0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarePcallWithFullCollection);

}  // namespace
