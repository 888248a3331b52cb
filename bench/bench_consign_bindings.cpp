// What the consignment bindings add over the market manager: a script's
// screening of 10,000 consigned goods (`UI_ConsignScreenItem`, with no
// filter, argument 0, or with a part, a class and a word together, 1) and
// its read of the shown list (`UI_ConsignGetAllCount`, then
// `UI_ConsignGetItemID` for every place) per second, beside, in the same
// run, the same screening by `SearchAllGoods` called natively and a native
// loop over the list. "bindings_over_native" is the script's time over the
// native one's; items per second counts the goods screened.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Beside.h"
#include "ConsignMarket.h"
#include "GameLogic/ConsignManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

namespace {

constexpr const char* kScript = R"lua(
function Screen(part, job, word)
  UI_ConsignScreenItem(0, part, job, 0, word)
  local sum = 0
  for i = 1, UI_ConsignGetAllCount(0) do sum = sum + UI_ConsignGetItemID(0, i) end
  return sum
end
)lua";

lua_State* scriptState() {
  static lua_State* L = [] {
    RegisterLuaConsign();
    lua_State* state = LuaControl::GetInstance()->GetLuaState();
    if (luaL_dostring(state, kScript) != 0) {
      std::fprintf(stderr, "bench_consign_bindings: %s\n", lua_tostring(state, -1));
      std::exit(1);
    }
    return state;
  }();
  return L;
}

void BM_ScreenThroughBindings(benchmark::State& state) {
  bench::market();
  lua_State* L = scriptState();
  ConsignManager* consign = ConsignManager::getInstance();
  const bool filtered = state.range(0) == 1;
  const int part = filtered ? 2 : ConsignManager::kAnyPosition;  // Iron Swords of two classes
  const int job = filtered ? 1 : ConsignManager::kAnyJob;
  const std::string word = filtered ? "Iron" : "";
  double scripted = 0;
  double native = 0;
  bench::runBeside(
      state, "bindings_over_native",
      [&] {
        lua_getglobal(L, "Screen");
        lua_pushinteger(L, part);
        lua_pushinteger(L, job);
        lua_pushlstring(L, word.data(), word.size());
        if (lua_pcall(L, 3, 1, 0) != 0) return false;
        scripted = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return true;
      },
      [&] {
        consign->SearchAllGoods(part, job, 0, word);
        double sum = 0;
        const int count = consign->GetAllGoodsCount(0);
        for (int i = 0; i < count; ++i)
          sum += static_cast<double>(consign->GetConsignGoodsID(0, i));
        native = sum;
        benchmark::DoNotOptimize(native);
        return true;
      });
  if (scripted != native) state.SkipWithError("the script read another list");
  state.counters["shown"] = consign->GetAllGoodsCount(0);
  state.SetItemsProcessed(state.iterations() * bench::kGoods);
}

BENCHMARK(BM_ScreenThroughBindings)
    ->ArgName("filtered")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
