// The cost of a table view's cells filled from Lua: a table of 10,000 rows
// scrolled from its top to its end through frames, its cell function a
// Lua function that clears the cell and adds a label and a picture with
// UI_TextCreate and UI_ImageCreate, beside the same scroll whose cell
// function is a native one making the same nodes, in the same run. Items
// are cells filled; "lua_over_native" is the Lua cells' scroll time over
// the native cells'.
#include <benchmark/benchmark.h>

#include <string>

#include "Beside.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrTableView.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr int kRows = 10000;
constexpr int kRowHeight = 40;
constexpr int kViewRows = 6;
constexpr const char* kPicture = "200100010007001";

int g_cells = 0;

// The native filler: what LuaCell makes, without Lua.
int nativeCell(lua_State* L) {
  auto* cell = lua_get_objcet_as<engine::Node>(L, 1);
  if (!cell) return 0;
  cell->removeAllChildren();
  ZrLabel* label = ZrLabel::create();
  label->setFontSize(14);
  label->setString("row " + std::to_string(static_cast<int>(lua_tonumber(L, 3))));
  cell->addChild(label);
  CLuaNode* picture = CLuaNode::create();
  picture->loadZPK(kPicture, 0, 0, 0, {});
  picture->setSizeEx(engine::Size(32, 32));
  cell->addChild(picture);
  ++g_cells;
  return 0;
}

int counted(lua_State*) {
  ++g_cells;
  return 0;
}

const char* kScript = R"(
UI_WndCreate("Bench", 5, 0)
Frame = UI_MainFrameCreate("Bench", "main", 0, "200100010007001", 400, 300)
UI_WndShow("Bench", 0)
function LuaCell(cell, tag, row)
  UI_NodeClear(cell)
  UI_TextCreate("Bench", "", cell, 0, 14, "row " .. row, "", "")
  UI_ImageCreate("Bench", "", cell, "200100010007001", 0, 32, 32, 0, 0)
  Counted()
end
function Table(name, fill)
  local t = UI_TabelViewCreate("Bench", name, Frame, 200, 240)
  UI_TabelViewSetItemSize(t, 200, 40)
  UI_TabelViewSetItemNumber(t, 10000)
  UI_TabelViewSetItemCallBack(t, fill)
  UI_TabelViewUpdate(t)
  return t
end
)";

struct Tables {
  ZrTableView* lua = nullptr;
  ZrTableView* native = nullptr;
};

ZrTableView* table(lua_State* L, const char* name, const char* fill) {
  lua_getglobal(L, "Table");
  lua_pushstring(L, name);
  lua_pushstring(L, fill);
  if (lua_pcall(L, 2, 1, 0) != 0) return nullptr;
  auto* view = lua_get_objcet_as<ZrTableView>(L, -1);
  lua_pop(L, 1);
  return view;
}

Tables& prepared() {
  static Tables tables = [] {
    startTestDirector();
    LuaControl* lua = LuaControl::GetInstance();
    CppLua::getInstance();
    RegistLuaUI();
    lua->RegFunc("NativeCell", nativeCell);
    lua->RegFunc("Counted", counted);
    lua_State* L = lua->GetLuaState();
    Tables out;
    if (luaL_dostring(L, kScript) != 0) return out;
    out.lua = table(L, "lua", "LuaCell");
    out.native = table(L, "native", "NativeCell");
    return out;
  }();
  return tables;
}

// From the top to the last row, a view's height per frame; true when every
// row was filled once on the way.
bool scroll(ZrTableView* view) {
  if (!view) return false;
  view->setShowIndex(0);
  const int before = g_cells;
  for (int row = 0; row < kRows; row += kViewRows) {
    view->setShowIndex(row);
    engine::Director::getInstance()->tick(1.0f / 60);
  }
  view->setShowIndex(kRows - 1);
  engine::Director::getInstance()->tick(1.0f / 60);
  return g_cells - before >= kRows - kViewRows;
}

void BM_TableViewScrollLuaCellsBesideNativeCells(benchmark::State& state) {
  Tables& tables = prepared();
  bench::runBeside(
      state, "lua_over_native", [&] { return scroll(tables.lua); },
      [&] { return scroll(tables.native); });
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TableViewScrollLuaCellsBesideNativeCells)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
