// One world frame of the windows' Lua timers: DoTimeEvent with 32 due
// timers (32 windows, one small Lua function), against 32 bare lua_pcall of
// the same function in the same run. The frame's time is the benchmark's
// (an item is a timer call); the counter timers_over_pcall is how many
// times longer the frame takes than the 32 bare calls, which skip the name
// lookup, the format and the full collection that ends every CallFunc.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Beside.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrLayer.h"

namespace {

constexpr int kTimers = 32;

void barePcalls(lua_State* L) {
  for (int i = 0; i < kTimers; ++i) {
    lua_getglobal(L, "small");
    lua_pcall(L, 0, 1, 0);
    lua_pop(L, 1);
  }
}

void BM_TimerFrame(benchmark::State& state) {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  luaL_dostring(L, "ticks = 0 function small() ticks = ticks + 1 return ticks end");
  CppLua* host = CppLua::getInstance();
  std::vector<ZrLayer*> windows;
  for (int i = 0; i < kTimers; ++i) {
    windows.push_back(ZrLayer::create(false));
    windows.back()->retain();
    host->RegistTimeEvent(windows.back(), "small", 0);
  }
  using clock = std::chrono::steady_clock;
  clock::duration frames{}, bare{};
  for (auto _ : state) {
    auto start = clock::now();
    host->DoTimeEvent(1.0f / 60);
    auto middle = clock::now();
    barePcalls(L);
    auto end = clock::now();
    frames += middle - start;
    bare += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  state.SetItemsProcessed(state.iterations() * kTimers);
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(frames).count() / n;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
  bench::reportBeside(state, "timers_over_pcall", std::chrono::duration<double>(frames).count(),
                      std::chrono::duration<double>(bare).count());
  CppLua::destroyInstance();
  for (ZrLayer* window : windows) window->release();
}
BENCHMARK(BM_TimerFrame)->UseManualTime();

}  // namespace
