// The drop-down list bindings: hidden pop-up lists of buttons, each
// button with an integer value, opened at a relation button or at the
// last touch, and one Lua function told of the button tapped.
#include <algorithm>
#include <string>

#include "Base/StringHelpers.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrLayer.h"

using namespace bindings;

namespace {

// Builds each list hidden, ties it to its window and registers it by name; the other bindings then
// reach it by its handle, so creation has to come first. The window name stored on the list at
// creation is what later places each added button under the same window. Opening and closing only
// change what is shown and leave the list and its buttons in place. This constant is the floor for
// both sides of a list.
constexpr int kLeastSide = 20;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

ZrGroupBtnUI* listArg(lua_State* L, int index) {
  return widgetArg<ZrGroupBtnUI>(L, index, NT_Menu);
}

// Two globals run this same code, so a change here reaches both.
int setAnchor(lua_State* L) {
  if (ZrGroupBtnUI* list = listArg(L, 1))
    list->setAnchorPoint(engine::Vec2(LuaGetFloat(L, 2), LuaGetFloat(L, 3)));
  return 0;
}

}  // namespace

int cc_LuaEmunBtnFrameCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(windowName);
  if (!window) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  // Each side is raised on its own: a request for 5 by 60 gives 20 by 60.
  ZrGroupBtnUI* list = ZrGroupBtnUI::create(std::max(kLeastSide, LuaGetInt(L, 4)),
                                            std::max(kLeastSide, LuaGetInt(L, 5)));
  if (!list) return pushCreated(L, nullptr);
  // The list stays out of sight until cc_LuaEmunBtnFrameOpen is called.
  list->setVisible(false);
  parent->addChild(list, 0);
  // cc_LuaEmunBtnFrameAdd reads this tag back to find the window; without it, added buttons would
  // have no window to be registered under.
  list->SetLayerTag(windowName);
  // The main frame may be null; the list is then still created, but no touch node is added for it.
  if (CCLuaScale9Sprite* frame = list->GetMainFrame()) window->AddTouchNode(frame);
  window->AddGroupBtnUI(list);
  host->AddNodeInfo(windowName, name, list);
  return pushCreated(L, list);
}

int cc_LuaEmunBtnSetPic(lua_State* L) {
  if (ZrGroupBtnUI* list = listArg(L, 1)) {
    const std::string button = nameArg(L, 3);
    // The script names one button picture, and two more names are derived from it with the indexes
    // 1 and 2.
    list->SetMenuPic(nameArg(L, 2), button, getZPKImageName(button, 1), getZPKImageName(button, 2),
                     LuaGetInt(L, 4), LuaGetInt(L, 5));
  }
  return 0;
}

int cc_LuaEmunBtnSetAchPoint(lua_State* L) { return setAnchor(L); }

int cc_LuaEmunBtnFrameSetAch(lua_State* L) { return setAnchor(L); }

int cc_LuaEmunBtnSetBtn(lua_State* L) {
  // Each of the four colours has its own fallback: white for the first three, black for the last.
  if (ZrGroupBtnUI* list = listArg(L, 1))
    list->SetMenuWorld(LuaGetInt(L, 2), colourOr(L, 3, kWhite), colourOr(L, 4, kWhite),
                       colourOr(L, 5, kWhite), colourOr(L, 6, kBlack));
  return 0;
}

int cc_LuaEmunBtnSetEvent(lua_State* L) {
  if (ZrGroupBtnUI* list = listArg(L, 1)) list->setSingleClickLua(nameArg(L, 2));
  return 0;
}

int cc_LuaEmunBtnFrameRelationBtn(lua_State* L) {
  ZrGroupBtnUI* list = listArg(L, 1);
  engine::Node* button = nodeArg(L, 2);
  if (list && button)
    list->SetRelationBtn(button, engine::Vec2(static_cast<float>(LuaGetInt(L, 3)),
                                              static_cast<float>(LuaGetInt(L, 4))));
  return 0;
}

int cc_LuaEmunBtnFrameOpen(lua_State* L) {
  if (ZrGroupBtnUI* list = listArg(L, 1)) list->Open();
  return 0;
}

int cc_LuaEmunBtnFrameClose(lua_State* L) {
  // Only hides the list. Its buttons, its relation button and its registration remain, so it can
  // be opened again.
  if (ZrGroupBtnUI* list = listArg(L, 1)) list->setVisible(false);
  return 0;
}

int cc_LuaEmunBtnFrameAdd(lua_State* L) {
  ZrGroupBtnUI* list = listArg(L, 1);
  if (!list) return pushCreated(L, nullptr);
  CppLua* host = CppLua::getInstance();
  // The window comes from the list, not from the script, so a button is registered where its list
  // was. The lookup is repeated because the window may no longer be registered by now.
  const std::string windowName = list->GetLayerTag();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  ZrButton* button = list->AddBtn(nameArg(L, 3), LuaGetInt(L, 4));
  if (!button) return pushCreated(L, nullptr);
  host->AddNodeInfo(windowName, name, button);
  return pushCreated(L, button);
}
