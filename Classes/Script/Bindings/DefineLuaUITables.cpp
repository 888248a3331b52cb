// The table view bindings: scrolling tables of equal cells that a Lua
// function fills whenever a cell is given a row.
#include <string>

#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrTableView.h"

using namespace bindings;

namespace {

ZrTableView* tableArg(lua_State* L, int index) {
  return widgetArg<ZrTableView>(L, index, NT_TableView);
}

}  // namespace

int cc_LuaTabelViewCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  ZrTableView* table = ZrTableView::create(engine::Size(LuaGetFloat(L, 4), LuaGetFloat(L, 5)));
  if (!table) return pushCreated(L, nullptr);
  parent->addChild(table);
  host->AddNodeInfo(windowName, name, table);
  return pushCreated(L, table);
}

int cc_LuaTabelViewUpdate(lua_State* L) {
  if (ZrTableView* table = tableArg(L, 1)) table->updateView();
  return 0;
}

int cc_LuaTabelViewSetItemSize(lua_State* L) {
  if (ZrTableView* table = tableArg(L, 1))
    table->setItemSize(engine::Size(LuaGetFloat(L, 2), LuaGetFloat(L, 3)));
  return 0;
}

int cc_LuaTabelViewSetItemNumber(lua_State* L) {
  if (ZrTableView* table = tableArg(L, 1)) table->setItemNumber(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaTabelViewSetItemCallBack(lua_State* L) {
  if (ZrTableView* table = tableArg(L, 1)) table->setItemCallBack(LuaGetString(L, 2));
  return 0;
}

int cc_LuaTabelViewSetLayoutType(lua_State* L) {
  if (ZrTableView* table = tableArg(L, 1)) table->setLayoutType(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaTabelViewShowIndex(lua_State* L) {
  if (ZrTableView* table = tableArg(L, 1)) table->setShowIndex(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaTabelViewCurIndex(lua_State* L) {
  ZrTableView* table = tableArg(L, 1);
  lua_pushinteger(L, table ? table->getShowIndex() : 0);
  return 1;
}
