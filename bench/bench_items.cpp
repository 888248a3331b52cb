// The cost of handing item records to scripts, in the same run as plain Lua
// doing the same work: UI_GetItemData(box) (the part form, 30 keys) beside a
// Lua function that builds a table of the same keys from constants; the
// full form (the part form and its five numbered sub-tables, 255 entries)
// called from Lua beside a Lua function building the same table; and
// UI_GetBagAllItem on a full bag of 40 beside a bare C closure pushing the
// same 40 serials into a table of the same shape. Items are calls; the time
// is per batch of kBatch calls made by one Lua loop.
// "part_over_lua_table", "full_over_lua_table" and "bag_all_over_bare" are
// the bindings' times over their baselines'.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Beside.h"
#include "GameLogic/PackageManager.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/LuaItemData.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/ItemNode.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr int kBatch = 1000;
constexpr int kBag = 40;

const tagStallGoodsInfo* g_record = nullptr;
std::vector<int64_t> g_serials;

// The full form from Lua, as the rich-text getter hands it.
int fullForm(lua_State* L) {
  MakeItemDataToLua(L, g_record, 1);
  return 1;
}

// The bag's serials in the getter's table shape, without the inventory.
int bareSerials(lua_State* L) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "ItemCount", static_cast<int64_t>(g_serials.size()));
  LUA_PUSH_TABLE_BEGIN(L, "ItemID");
  for (size_t i = 0; i < g_serials.size(); ++i)
    LUA_PUSH_N_NUMBER(L, static_cast<int>(i + 1), g_serials[i]);
  LUA_PUSH_TABLE_END(L);
  return 1;
}

const char* kScript = R"(
function Loop(f, h, n) for i = 1, n do f(h) end end
function BagAll() return UI_GetBagAllItem(0, 2) end
function Bare() return BareSerials(0, 2) end
function PartTable()
  return {SerialHigh = 1, SerialLow = 2, strServerID = "4294967298", PriceHigh = 0, PriceLow = 0,
    ItemType = 1001001, eGoodsType = 0, Index = 3, Num = 5, Bind = 1, Lock = 0, UseTimes = 0,
    CLevel = 0, quality = 0, Power = 0, Luck = 0, ItemGetTime = 0, LeftTimeHigh = 0,
    LeftTimeLow = 0, OwnerID = 4294967295, MoneyType = 0, ContainerType = 1, CreateMode = 0,
    dwFromID = 0, MonsterName = "", dwCreateTime2 = 0, dwMapID = 0, MapName = "", dwRoleID = 0,
    _Addresses = 123456789}
end
function FullTable()
  local t = PartTable()
  local holes, types, values, ext, texts = {}, {}, {}, {}, {}
  for i = 0, 4 do holes[i] = 4294967295 end
  for i = 0, 24 do types[i] = -1 values[i] = -1 end
  for i = 0, 99 do ext[i] = 0 texts[i] = "" end
  t.HoleGemID, t.EquipAttriType, t.EquipAttriValue, t.ExterndValue, t.ExterndString =
    holes, types, values, ext, texts
  return t
end
)";

lua_State* prepared() {
  static lua_State* L = [] {
    engine::Scene* scene = startTestDirector();
    LuaControl* lua = LuaControl::GetInstance();
    CppLua::getInstance();
    RegistLuaUI();
    lua->RegFunc("FullForm", fullForm);
    lua->RegFunc("BareSerials", bareSerials);
    lua_State* state = lua->GetLuaState();
    luaL_dostring(state, kScript);
    PackageManager* items = PackageManager::getInstance();
    items->_conSize[EICT_Bag] = kBag;
    for (int16_t slot = 0; slot < kBag; ++slot) {
      tagStallGoodsInfo record;
      record.iContainerType = EICT_Bag;
      record.byIndex = slot;
      record.n64_Serial = (int64_t{1} << 32) + 100 + slot;
      record.typeID = 1001001;
      record.goodsNum = 5;
      items->addNewItem(record);
      g_serials.push_back(record.n64_Serial);
    }
    g_record = items->getItem(EICT_Bag, int16_t{3});
    ItemNode* box = ItemNode::create(nullptr, nullptr);
    scene->addChild(box);
    box->initWithItem(const_cast<tagStallGoodsInfo*>(g_record), false);
    lua_push_objcet(state, box);
    lua_setglobal(state, "Box");
    return state;
  }();
  return L;
}

bool loop(lua_State* L, const char* function) {
  lua_getglobal(L, "Loop");
  lua_getglobal(L, function);
  lua_getglobal(L, "Box");
  lua_pushinteger(L, kBatch);
  return lua_pcall(L, 3, 0, 0) == 0;
}

void BM_PartFormBesideLuaTable(benchmark::State& state) {
  lua_State* L = prepared();
  bench::runBeside(
      state, "part_over_lua_table", [L] { return loop(L, "UI_GetItemData"); },
      [L] { return loop(L, "PartTable"); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PartFormBesideLuaTable)->UseManualTime();

void BM_FullFormBesideLuaTable(benchmark::State& state) {
  lua_State* L = prepared();
  bench::runBeside(
      state, "full_over_lua_table", [L] { return loop(L, "FullForm"); },
      [L] { return loop(L, "FullTable"); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_FullFormBesideLuaTable)->UseManualTime();

void BM_BagAllItemBesideBareSerials(benchmark::State& state) {
  lua_State* L = prepared();
  bench::runBeside(
      state, "bag_all_over_bare", [L] { return loop(L, "BagAll"); },
      [L] { return loop(L, "Bare"); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BagAllItemBesideBareSerials)->UseManualTime();

}  // namespace
