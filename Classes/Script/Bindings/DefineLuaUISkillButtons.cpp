// The skill button bindings: image buttons with one picture or derived
// pictures, a radial cool-down mask, dragging, and linked buttons that a
// drag ending away from the button clicks. The button globals serve these
// buttons too.
//
// Window names and picture ids are used as given here.
#include <string>

#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrButtonEx.h"
#include "platform/engine/base/Ref.h"

using namespace bindings;

namespace {

constexpr int kButtonTag = 1;

ZrButtonEx* imageButtonArg(lua_State* L, int index) {
  return widgetArg<ZrButtonEx>(L, index, NT_ExBtn);
}

}  // namespace

int cc_LuaSkillBtnCreate(lua_State* L) {
  const std::string windowName = LuaGetString(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const std::string picture = LuaGetString(L, 4);
  // Any fifth argument, false and 0 included, asks for derived pictures.
  ZrButtonEx* button = nullptr;
  if (lua_isnoneornil(L, 5)) {
    button = ZrButtonEx::create(picture);
  } else {
    button = engine::createWith<ZrButtonEx>([](ZrButtonEx* b) { return b->init(); });
    if (button) button->setImage(picture, false);
  }
  if (!button) return pushCreated(L, nullptr);
  parent->addChild(button, 0, kButtonTag);
  host->AddNodeInfo(windowName, name, button);
  return pushCreated(L, button);
}

int cc_LuaSkillBtnSetMask(lua_State* L) {
  if (ZrButtonEx* button = imageButtonArg(L, 1)) button->setCDTimeMask(LuaGetString(L, 2));
  return 0;
}

int cc_LuaSkillBtnSetCDTime(lua_State* L) {
  if (ZrButtonEx* button = imageButtonArg(L, 1))
    button->setCDTime(LuaGetFloat(L, 2), LuaGetFloat(L, 3));
  return 0;
}

int cc_LuaSkillBtnRunCDTime(lua_State* L) {
  if (ZrButtonEx* button = imageButtonArg(L, 1)) button->runCDTime(LuaGetFloat(L, 2));
  return 0;
}

int cc_LuaSkillBtnSetMove(lua_State* L) {
  if (ZrButtonEx* button = imageButtonArg(L, 1)) button->setTouchMove(LuaGetTruth(L, 2));
  return 0;
}

int cc_LuaSkillBtnLinkBtn(lua_State* L) {
  ZrButtonEx* button = imageButtonArg(L, 1);
  ZrButton* linked = widgetArg<ZrButton>(L, 2, NT_NorBtn);
  if (button && linked) button->addLinkBtn(linked);
  return 0;
}
