#include "Script/LuaWidgets.h"

#include <algorithm>
#include <string>

#include "Base/TextEncoding.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"

namespace {

// Alignment 0 anchors at the left middle, 1 at the centre, others at the
// right middle.
engine::Vec2 anchorOf(int alignment) {
  if (alignment == 0) return {0, 0.5f};
  if (alignment == 1) return {0.5f, 0.5f};
  return {1, 0.5f};
}

// A widget of the expected kind, or null.
template <class T>
T* widgetOf(lua_State* L, int index, unsigned char kind) {
  auto* node = lua_get_objcet_as<engine::Node>(L, index);
  return node && node->GetNodeType() == kind ? dynamic_cast<T*>(node) : nullptr;
}

}  // namespace

int cc_UI_TextCreate(lua_State* L) {
  const std::string window = GBKToUTF8(LuaGetString(L, 1));
  const std::string name = GBKToUTF8(LuaGetString(L, 2));
  auto* parent = lua_get_objcet_as<engine::Node>(L, 3);
  if (!parent) {
    lua_pushnumber(L, 0);
    return 1;
  }
  const int alignment = LuaGetInt(L, 4);
  const int fontSize = LuaGetInt(L, 5);
  const std::string text = GBKToUTF8(LuaGetString(L, 6));
  const engine::Color3B colour = LuaGetColor3B(L, 7);
  const std::string outline = LuaGetString(L, 8);
  ZrLabel* label = ZrLabel::create();
  if (!label) {
    lua_pushnumber(L, 0);
    return 1;
  }
  label->setFontSize(static_cast<float>(fontSize));
  label->setAnchorPoint(anchorOf(alignment));
  label->setColor(colour);
  label->setString(text);
  if (outline.size() >= 4) label->setStroke(1, colorOfText(outline));
  parent->addChild(label, 0);
  CppLua::getInstance()->AddNodeInfo(window, name, label);
  lua_push_objcet(L, label);
  return 1;
}

int cc_UI_ProgressCreate(lua_State* L) {
  CppLua* host = CppLua::getInstance();
  const std::string window = GBKToUTF8(LuaGetString(L, 1));
  if (!host->GetUsedLayer(window)) {
    lua_pushnumber(L, 0);
    return 1;
  }
  const std::string name = GBKToUTF8(LuaGetString(L, 2));
  auto* parent = lua_get_objcet_as<engine::Node>(L, 3);
  if (!parent) {
    lua_pushnumber(L, 0);
    return 1;
  }
  const std::string picture = GBKToUTF8(LuaGetString(L, 4));
  const int style = LuaGetInt(L, 5);
  const float width = static_cast<float>(std::max(20, LuaGetInt(L, 6)));
  const float height = static_cast<float>(std::max(5, LuaGetInt(L, 7)));
  LuaProgressNormalUI* bar = LuaProgressNormalUI::create(picture, "", width, height, style);
  if (!bar) {
    lua_pushnumber(L, 0);
    return 1;
  }
  parent->addChild(bar, 0);
  host->AddNodeInfo(window, name, bar);
  lua_push_objcet(L, bar);
  return 1;
}

int cc_UI_BindHPNode(lua_State* L) {
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(GBKToUTF8(LuaGetString(L, 1)));
  auto* bar = widgetOf<LuaProgressFrameUI>(L, 2, NT_Progress);
  if (window && bar) host->AddBindProgressHP(window, bar);
  return 0;
}

int cc_UI_BindHPText(lua_State* L) {
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(GBKToUTF8(LuaGetString(L, 1)));
  auto* label = widgetOf<ZrLabel>(L, 2, NT_Text);
  if (window && label) host->AddBindHpText(window, label, LuaGetInt(L, 3));
  return 0;
}

void RegisterLuaWidgets() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_TextCreate", cc_UI_TextCreate);
  lua->RegFunc("UI_ProgressCreate", cc_UI_ProgressCreate);
  lua->RegFunc("UI_BindHPNode", cc_UI_BindHPNode);
  lua->RegFunc("UI_BindHPText", cc_UI_BindHPText);
}
