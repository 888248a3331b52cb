// The tab strip and slider bindings: rows of check-box tabs, each may be
// bound to a window shown while it is selected, and sliders over five
// package pictures; one Lua function of each widget hears its changes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Base/StringHelpers.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrPageBtnUI.h"
#include "ZrExtend/ZrSlider.h"

using namespace bindings;

namespace {

constexpr int kSliderZ = 10;
constexpr int kLeastSliderSide = 10;
constexpr int kStyles = 3;

ZrPageBtnUI* stripArg(lua_State* L, int index) { return widgetArg<ZrPageBtnUI>(L, index, NT_Page); }
ZrSlider* sliderArg(lua_State* L, int index) { return widgetArg<ZrSlider>(L, index, NT_Slider); }

// A tab at the end of the strip, registered with the strip's window; 0
// when the strip or its window is gone, or `bind` is asked for and the
// window to bind is not open.
int addTab(lua_State* L, bool bind) {
  ZrPageBtnUI* strip = stripArg(L, 1);
  if (!strip) return pushCreated(L, nullptr);
  CppLua* host = CppLua::getInstance();
  const std::string windowName = strip->GetLayerTag();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  const std::string picture = nameArg(L, 3);
  const std::string caption = nameArg(L, 4);
  ZrCheckBox* tab = nullptr;
  if (bind) {
    ZrLayer* page = host->GetUsedLayer(nameArg(L, 5));
    if (!page) return pushCreated(L, nullptr);
    tab = strip->AddBtnAndLayer(caption, page, picture);
  } else {
    tab = strip->AddBtn(caption, picture);
  }
  if (!tab) return pushCreated(L, nullptr);
  host->AddNodeInfo(windowName, name, tab);
  return pushCreated(L, tab);
}

}  // namespace

engine::Color3B bindings::colourOr(lua_State* L, int index, const engine::Color3B& fallback) {
  const std::string text = nameArg(L, index);
  int parts[3] = {fallback.r, fallback.g, fallback.b};
  if (!text.empty()) std::sscanf(text.c_str(), "(%d,%d,%d)", &parts[0], &parts[1], &parts[2]);
  return engine::Color3B(static_cast<uint8_t>(parts[0] & 0xff),
                         static_cast<uint8_t>(parts[1] & 0xff),
                         static_cast<uint8_t>(parts[2] & 0xff));
}

int cc_LuaPageBtnFrameCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(windowName);
  if (!window) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const std::string picture = nameArg(L, 4);
  const int spacing = std::max(0, LuaGetInt(L, 5));
  int style = LuaGetInt(L, 6);
  if (style < 0 || style >= kStyles) style = 0;
  ZrPageBtnUI* strip = ZrPageBtnUI::create(picture, spacing, style);
  if (!strip) return pushCreated(L, nullptr);
  parent->addChild(strip, 0);
  strip->SetLayerTag(windowName);
  if (CLuaNode* frame = strip->GetMainFrame()) window->AddTouchNode(frame);
  host->AddNodeInfo(windowName, name, strip);
  return pushCreated(L, strip);
}

int cc_LuaPageBtnSetWord(lua_State* L) {
  if (ZrPageBtnUI* strip = stripArg(L, 1))
    strip->SetBtnWorld(LuaGetInt(L, 2), colourOr(L, 3, engine::Color3B(255, 255, 255)),
                       colourOr(L, 4, engine::Color3B(0, 0, 0)));
  return 0;
}

int cc_LuaPageBtnSetEvent(lua_State* L) {
  if (ZrPageBtnUI* strip = stripArg(L, 1)) strip->setSingleClickLua(nameArg(L, 2));
  return 0;
}

int cc_LuaPageBtnAdd(lua_State* L) { return addTab(L, false); }

int cc_LuaPageBtnAddBindLayer(lua_State* L) { return addTab(L, true); }

int cc_LuaPageTurnToPage(lua_State* L) {
  if (ZrPageBtnUI* strip = stripArg(L, 1)) strip->TurnToPage(LuaGetInt(L, 2), true);
  return 0;
}

int cc_LuaSliderCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  // The sizes are read and not used: the slider goes by its pictures.
  (void)std::max(kLeastSliderSide, LuaGetInt(L, 4));
  (void)std::max(kLeastSliderSide, LuaGetInt(L, 5));
  const std::string picture = nameArg(L, 6);
  const std::string function = nameArg(L, 7);
  ZrSlider* slider = ZrSlider::create();
  if (!slider) return pushCreated(L, nullptr);
  slider->loadBarTexture(picture);
  slider->loadProgressBarTexture(getZPKImageName(picture, 1));
  slider->loadSlidBallTextures(getZPKImageName(picture, 2), getZPKImageName(picture, 3),
                               getZPKImageName(picture, 4));
  slider->SetSliderChangeLuaEvent(function);
  parent->addChild(slider, kSliderZ);
  host->AddNodeInfo(windowName, name, slider);
  return pushCreated(L, slider);
}

int cc_LuaSliderSetPercent(lua_State* L) {
  if (ZrSlider* slider = sliderArg(L, 1)) slider->setPercent(std::clamp(LuaGetInt(L, 2), 0, 100));
  return 0;
}

int cc_LuaSliderGetPercent(lua_State* L) {
  ZrSlider* slider = sliderArg(L, 1);
  lua_pushinteger(L, slider ? slider->getPercent() : 0);
  return 1;
}
