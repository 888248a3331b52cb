// The map-view globals of RegistLuaUI through the real host: the rows of
// Script/RegistLuaUI_Maps.lua, which read the views' state through the
// natives below. Their behaviour on a real map, with roles, taps and the
// landmark trail, is tested with the views themselves.
#include <gtest/gtest.h>

#include "BindingsFixture.h"
#include "ZrExtend/ZrBigMap.h"
#include "ZrExtend/ZrMiniMapNodeUI.h"

namespace {

// Shows Lua the state of the map views, so that table rows written in Lua can check what the
// bindings set. Each native takes a node handle as argument 1, casts it through viewArg to the
// view class it needs and returns a number or a table; for a node of another class the cast gives
// null and the native returns no value. The fixture registers the natives under T_ names on top of
// those of BindingsTest, before a row script runs.
template <class T>
T* viewArg(lua_State* L) {
  return dynamic_cast<T*>(lua_get_objcet_as<engine::Node>(L, 1));
}

// Expects the table on top of the stack. Pushing the value moves the table to -2, and lua_setfield
// pops the value again, so calls can follow one another without any cleanup.
void setNumber(lua_State* L, const char* key, double value) {
  lua_pushnumber(L, value);
  lua_setfield(L, -2, key);
}

// Same stack rule as setNumber. The length is passed along, so a text with a zero byte inside is
// not cut short.
void setText(lua_State* L, const char* key, const std::string& value) {
  lua_pushlstring(L, value.data(), value.size());
  lua_setfield(L, -2, key);
}

int mapId(lua_State* L) {
  // Cast to the base class, so it also accepts map views that longPress and boundLabels turn away.
  auto* view = viewArg<ZrBigMapBase>(L);
  if (!view) return 0;
  lua_pushnumber(L, view->getMapID());
  return 1;
}

int longPress(lua_State* L) {
  auto* view = viewArg<ZrBigMap>(L);
  if (!view) return 0;
  lua_newtable(L);
  setText(L, "func", view->getTouchLongFunc());
  setNumber(L, "time", view->getTouchLongTime());
  return 1;
}

int boundLabels(lua_State* L) {
  auto* view = viewArg<ZrBigMap>(L);
  if (!view) return 0;
  // A label that was not bound becomes 0 instead of a missing field, so a row can compare it with
  // a number. The handle is turned into a double because setNumber pushes Lua numbers.
  auto handle = [](const ZrLabel* label) {
    return label ? static_cast<double>(lua_objcet_handle(label)) : 0.0;
  };
  lua_newtable(L);
  setNumber(L, "name", handle(view->getBoundMapName()));
  setNumber(L, "pos", handle(view->getBoundRolePos()));
  setNumber(L, "touch", handle(view->getBoundMousePos()));
  return 1;
}

int miniMapPictures(lua_State* L) {
  auto* view = viewArg<ZrMiniMapNodeUI>(L);
  if (!view) return 0;
  // Eight picture names are copied out one by one under the keys the rows read; a new picture
  // needs its own line here.
  const sMapPointPic pictures = view->getPictures();
  lua_newtable(L);
  setText(L, "Pic_My", pictures.strPic_My);
  setText(L, "Pic_Monster", pictures.strPic_Monster);
  setText(L, "Pic_Npc", pictures.strPic_Npc);
  setText(L, "Pic_Guild", pictures.strPic_Guild);
  setText(L, "Pic_Player", pictures.strPic_Player);
  setText(L, "Pic_Team", pictures.strPic_Team);
  setText(L, "Pic_Resource", pictures.strPic_Resource);
  setText(L, "Pic_Teleport", pictures.strPic_Teleport);
  return 1;
}

int miniMapLabels(lua_State* L) {
  auto* view = viewArg<ZrMiniMapNodeUI>(L);
  if (!view) return 0;
  lua_newtable(L);
  setNumber(L, "nameX", view->getNameLabel()->getPositionX());
  setNumber(L, "nameY", view->getNameLabel()->getPositionY());
  setNumber(L, "posX", view->getPositionLabel()->getPositionX());
  setNumber(L, "posY", view->getPositionLabel()->getPositionY());
  return 1;
}

class MapBindingsTest : public screens::BindingsTest {
 protected:
  // The base SetUp creates the Lua host that lua refers to, so the natives can only be added after
  // it.
  void SetUp() override {
    BindingsTest::SetUp();
    lua->RegFunc("T_MapID", mapId);
    lua->RegFunc("T_LongPress", longPress);
    lua->RegFunc("T_BoundLabels", boundLabels);
    lua->RegFunc("T_MiniMapPictures", miniMapPictures);
    lua->RegFunc("T_MiniMapLabels", miniMapLabels);
  }
};

TEST_F(MapBindingsTest, EveryRowOfTheMapViewBindingsTable) {
  runRows("Script/RegistLuaUI_Maps.lua");
}

// The sample tree's mini map on the HUD and its world map window.
TEST_F(MapBindingsTest, TheSampleScriptsPutTheMapViewsInTheirWindows) {
  // The original list is kept, and the sample's folder is added to a copy, so that the last line
  // can put the search paths back.
  const std::vector<std::string> paths = files()->getSearchPaths();
  std::vector<std::string> withSample = paths;
  withSample.push_back(std::string(build_settings::kBinaryDir) + "/sample/resources/");
  files()->setSearchPaths(withSample);
  // MiniMap.lua places its view in this window under the name miniMap, so the window has to exist
  // before the script runs.
  run("UI_WndCreate('MainUI', 10, 1)");
  ASSERT_EQ(lua->ToExeFile("Script/MiniMap.lua"), 1);
  EXPECT_EQ(eval("T_Node(MiniMap.view).kind"), "15");
  EXPECT_EQ(eval("UI_GetNode('MainUI', 'miniMap') == MiniMap.view"), "true");
  ASSERT_EQ(lua->ToExeFile("Script/WorldMap.lua"), 1);
  run("WorldMap.Open()");
  EXPECT_EQ(eval("T_Node(WorldMap.view).kind"), "30");
  EXPECT_EQ(eval("T_LongPress(WorldMap.view).func"), "WorldMap.OnLongPress");
  // boundLabels reports 0 for an unbound label, so any other number means that the script did bind
  // one.
  EXPECT_NE(eval("T_BoundLabels(WorldMap.view).touch"), "0");
  files()->setSearchPaths(paths);
}

}  // namespace
