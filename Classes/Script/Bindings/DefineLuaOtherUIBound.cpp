// The bound-value bindings: widgets handed once to the script host, which
// redraws them when the player's HP, MP, experience, level, name, power,
// money or bag space change; the storage slots; per-window Lua timers;
// the low-HP threshold and the main-screen window.
#include <string>

#include "Framework/World.h"
#include "GameLogic/PackageManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaOtherUIItems.h"
#include "Script/CppLua.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrPicNumber.h"

using namespace bindings;

namespace {

CppLua* host() { return CppLua::getInstance(); }
// Null when no window of that name is open. The bindings below test for it and then do nothing, so
// a script that outlives its window causes no call into the host.
ZrLayer* windowArg(lua_State* L, int index) { return host()->GetUsedLayer(nameArg(L, index)); }
ZrLabel* labelArg(lua_State* L, int index) { return widgetArg<ZrLabel>(L, index, NT_Text); }
LuaProgressFrameUI* barArg(lua_State* L, int index) {
  return widgetArg<LuaProgressFrameUI>(L, index, NT_Progress);
}
ItemNode* boxArg(lua_State* L, int index) { return widgetArg<ItemNode>(L, index, NT_ItemNode); }

// The host method is a template argument, so HP, MP and experience share this one body and each
// binding below is a single line. A bar that does not resolve registers nothing, and the script
// gets no result to tell it so.
template <void (CppLua::*Bind)(ZrLayer*, LuaProgressFrameUI*)>
int bindBar(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  LuaProgressFrameUI* bar = barArg(L, 2);
  if (window && bar) (host()->*Bind)(window, bar);
  return 0;
}

// As bindBar, for texts that also carry a number from the script's third argument, handed to the
// host unchanged.
template <void (CppLua::*Bind)(ZrLayer*, ZrLabel*, int)>
int bindText(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  ZrLabel* label = labelArg(L, 2);
  if (window && label) (host()->*Bind)(window, label, LuaGetInt(L, 3));
  return 0;
}

template <void (CppLua::*Bind)(ZrLayer*, ZrLabel*)>
int bindLabel(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  ZrLabel* label = labelArg(L, 2);
  if (window && label) (host()->*Bind)(window, label);
  return 0;
}

}  // namespace

// Shared with the bag file, whose signing bindings pass 0 to 4 for the bag space and the four
// money labels, and 5 for the storage space. The numbers are plain ints on both sides, so a case
// renumbered here must be renumbered in those callers too; an unlisted kind binds nothing.
void BindLable(lua_State* L, int kind) {
  ZrLayer* window = windowArg(L, 1);
  // Any text node; the host itself draws the storage space only on a text.
  auto* label = lua_get_objcet_as<ZrLabel>(L, 2);
  if (!window || !label) return;
  const int showType = LuaGetInt(L, 3);
  switch (kind) {
    case 0:
      host()->AddBagSpace(window, label, showType);
      break;
    case 1:
      host()->AddBagGold(window, label, showType);
      break;
    case 2:
      host()->AddBagYuanbao(window, label, showType);
      break;
    case 3:
      host()->AddBagBindGold(window, label, showType);
      break;
    case 4:
      host()->AddBagBindYuanbao(window, label, showType);
      break;
    case 5:
      host()->AddStorageSpace(window, label, showType);
      break;
    default:
      break;
  }
}

int cc_LuaBindHPNode(lua_State* L) { return bindBar<&CppLua::AddBindProgressHP>(L); }
int cc_LuaBindMPNode(lua_State* L) { return bindBar<&CppLua::AddBindProgressMP>(L); }
int cc_LuaBindExpNode(lua_State* L) { return bindBar<&CppLua::AddBindProgressEXP>(L); }
int cc_LuaBindHPText(lua_State* L) { return bindText<&CppLua::AddBindHpText>(L); }
int cc_LuaBindMPText(lua_State* L) { return bindText<&CppLua::AddBindMpText>(L); }
int cc_LuaBindExpText(lua_State* L) { return bindText<&CppLua::AddBindExpText>(L); }
int cc_LuaBindLevel(lua_State* L) { return bindLabel<&CppLua::AddBindLevel>(L); }
int cc_LuaBindName(lua_State* L) { return bindLabel<&CppLua::AddBindName>(L); }

// Power can be drawn by a text or by a picture number. The node is tried as each in turn, and the
// pointer type picks the AddBindMyPower overload; a node of another kind is left unbound.
int cc_LuaBindMyPower(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  engine::Node* node = nodeArg(L, 2);
  if (!window || !node) return 0;
  if (auto* label = widgetArg<ZrLabel>(L, 2, NT_Text))
    host()->AddBindMyPower(window, label);
  else if (auto* number = widgetArg<ZrPicNumber>(L, 2, NT_PicNumber))
    host()->AddBindMyPower(window, number);
  return 0;
}

int cc_LuaStorageSignBindItem(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  ItemNode* box = boxArg(L, 2);
  if (window && box) host()->AddBindStoneNode(window, box);
  return 0;
}

// Draws one storage slot in one of three ways: blocked from the capacity upwards, blank when the
// slot holds nothing, otherwise with its item. With a capacity of 40, position 39 is the last that
// can show an item and 40 is blocked.
int cc_LuaStorageUpdateItem(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  const int position = LuaGetInt(L, 2);
  if (!box || position < 0) return 0;
  PackageManager* items = PackageManager::getInstance();
  // Tested before the cast to int16_t below, which would wrap a large position round to a low
  // slot: 65536 would become 0 and show the first slot's item.
  if (position >= items->_conSize[EICT_RoleWare]) {
    box->setBlock();
    return 0;
  }
  tagStallGoodsInfo* item = items->getItem(EICT_RoleWare, static_cast<int16_t>(position));
  if (item)
    box->initWithItem(item, false);
  else
    box->setBlank();
  return 0;
}

int cc_LuaStorageUpdateSpace(lua_State*) {
  host()->UpdateStorageSpace();
  return 0;
}

// The window becomes the host's main layer, whatever the binding's name suggests.
int cc_LuaChatSignThisLayer(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) host()->SetMainLayer(window);
  return 0;
}

// A timer is addressed by its window and name together, so the removing and asking bindings below
// must be given the same pair.
int cc_LuaRegistTimeEvent(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1))
    host()->RegistTimeEvent(window, nameArg(L, 2), LuaGetFloat(L, 3));
  return 0;
}

int cc_LuaUnRegistTimeEvent(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) host()->UnRegistTimeEvent(window, nameArg(L, 2));
  return 0;
}

int cc_LuaHasTimeEvent(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  // No value at all is returned here, not false. A condition in the script treats both alike, but
  // a comparison with false does not.
  if (!window) return 0;
  lua_pushboolean(L, host()->HasTimeEvent(window, nameArg(L, 2)));
  return 1;
}

int cc_LuaSetHPTipsValue(lua_State* L) {
  World::getInstance()->setShowHpTipsValue(static_cast<uint8_t>(LuaGetInt(L, 1)));
  return 0;
}
