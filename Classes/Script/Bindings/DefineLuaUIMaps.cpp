// The map-view bindings. The three creators register the new view with
// its window by name without looking the window up first (a window that
// is not open leaves the view working and unregistered) and answer a bad
// parent handle with 0. The mini map's marker table must be the last
// argument: anything else raises a Lua error before anything is made.
#include "Script/Bindings/DefineLuaUIMaps.h"

#include <cmath>
#include <string>

#include "Map/MapManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrBigMap.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrMiniMapNodeUI.h"

using namespace bindings;

namespace {

constexpr int kViewZ = 10;
constexpr int kMarkerTable = 7;

// A view added to its parent and registered under its name; its handle.
int placeView(lua_State* L, engine::Node* parent, const std::string& window,
              const std::string& name, engine::Node* view) {
  if (!view) return pushCreated(L, nullptr);
  parent->addChild(view, kViewZ);
  CppLua::getInstance()->AddNodeInfo(window, name, view);
  return pushCreated(L, view);
}

// A plain map picture or a world map: both show a map by its id.
ZrBigMapBase* mapViewArg(lua_State* L, int index) {
  engine::Node* node = nodeArg(L, index);
  if (!node) return nullptr;
  const unsigned char kind = node->GetNodeType();
  return kind == NT_BigMapBase || kind == NT_ZrBigMap ? dynamic_cast<ZrBigMapBase*>(node) : nullptr;
}

ZrBigMap* bigMapArg(lua_State* L, int index) { return widgetArg<ZrBigMap>(L, index, NT_ZrBigMap); }

ZrMiniMapNodeUI* miniMapArg(lua_State* L, int index) {
  return widgetArg<ZrMiniMapNodeUI>(L, index, NT_GameMap);
}

std::string field(lua_State* L, int table, const char* key) {
  lua_getfield(L, table, key);
  std::string value = LuaGetString(L, -1);
  lua_pop(L, 1);
  return value;
}

float sizeArg(lua_State* L, int index) { return static_cast<float>(LuaGetInt(L, index)); }

}  // namespace

int cc_LuaMapNodeCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const auto mapId = static_cast<unsigned>(LuaGetInt(L, 4));
  return placeView(L, parent, window, name,
                   ZrBigMapBase::create(sizeArg(L, 5), sizeArg(L, 6), mapId));
}

int cc_LuaSetMapNodeID(lua_State* L) {
  if (ZrBigMapBase* view = mapViewArg(L, 1)) view->ResetMap(static_cast<unsigned>(LuaGetInt(L, 2)));
  return 0;
}

int cc_LuaBigMapCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  ZrBigMap* view = ZrBigMap::create(sizeArg(L, 7), sizeArg(L, 8));
  if (view) view->setPosition(engine::Vec2(sizeArg(L, 5), sizeArg(L, 6)));
  return placeView(L, parent, window, name, view);
}

int cc_LuaBigMapShowArea(lua_State* L) {
  if (ZrBigMap* view = bigMapArg(L, 1)) view->ShowArea(LuaGetInt(L, 2), LuaGetNumber(L, 3) != 0);
  return 0;
}

int cc_LuaBigMapSetTouchLongFunc(lua_State* L) {
  ZrBigMap* view = bigMapArg(L, 1);
  if (!view) return 0;
  const double seconds = LuaGetNumber(L, 3);
  // A hold of 0 or less, or one that is no finite number, lasts a second.
  view->SetTouchLongFunc(LuaGetString(L, 2), std::isfinite(seconds) && seconds > 0
                                                 ? static_cast<float>(seconds)
                                                 : 1.0f);
  return 0;
}

int cc_LuaBigMapBindLabel(lua_State* L) {
  if (ZrBigMap* view = bigMapArg(L, 1)) {
    view->BindUILabel(widgetArg<ZrLabel>(L, 2, NT_Text), widgetArg<ZrLabel>(L, 3, NT_Text),
                      widgetArg<ZrLabel>(L, 4, NT_Text));
  }
  return 0;
}

int cc_LuaAddMapLandMark(lua_State* L) {
  const CCMapPoint to(LuaGetInt(L, 1), LuaGetInt(L, 2));
  const CCMapPoint from(LuaGetInt(L, 3), LuaGetInt(L, 4));
  MapManager::getInstance()->AddMapLandMark(from, to, LuaGetString(L, 5), LuaGetInt(L, 6));
  return 0;
}

int cc_LuaDoMapLandMark(lua_State*) {
  MapManager::getInstance()->DoMapLandMark();
  return 0;
}

int cc_LuaClearMapLandMark(lua_State*) {
  MapManager::getInstance()->ClearMapLandMark();
  return 0;
}

int cc_LuaMiniMapCreate(lua_State* L) {
  if (lua_gettop(L) != kMarkerTable || !lua_istable(L, kMarkerTable)) {
    return LuaArgumentError(L, "UI_MiniMapCreate", kMarkerTable,
                            "the table of marker pictures, as the last argument");
  }
  const std::string window = nameArg(L, 1);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const std::string clip = nameArg(L, 4);
  const engine::Vec2 at(sizeArg(L, 5), sizeArg(L, 6));
  const sMapPointPic pictures{
      field(L, kMarkerTable, "Pic_My"),       field(L, kMarkerTable, "Pic_Monster"),
      field(L, kMarkerTable, "Pic_Npc"),      field(L, kMarkerTable, "Pic_Guild"),
      field(L, kMarkerTable, "Pic_Player"),   field(L, kMarkerTable, "Pic_Team"),
      field(L, kMarkerTable, "Pic_Resource"), field(L, kMarkerTable, "Pic_Teleport")};
  ZrMiniMapNodeUI* view = ZrMiniMapNodeUI::create(clip, &pictures);
  if (view) view->setPosition(at);
  return placeView(L, parent, window, name, view);
}

int cc_LuaMiniMapChangeNamePos(lua_State* L) {
  if (ZrMiniMapNodeUI* view = miniMapArg(L, 1))
    view->ChangeNamePos(LuaGetInt(L, 2), LuaGetInt(L, 3));
  return 0;
}

int cc_LuaMiniMapChangePostionPos(lua_State* L) {
  if (ZrMiniMapNodeUI* view = miniMapArg(L, 1)) {
    view->ChangePostionPos(LuaGetInt(L, 2), LuaGetInt(L, 3));
  }
  return 0;
}
