// The bag, equipment and storage window bindings: signing windows, binding
// their boxes and labels to the inventory, and handing the player's
// actions (use, equip, take off, move, drop, sort, stall) to the inventory
// manager, which asks the server. Nothing here waits for an answer.
//
// Serials come as signed decimal text; one that does not read (or does not
// fit) is 0 and does nothing. Slots are checked against their container's
// capacity before a request is made of them.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "Framework/World.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StallMgr.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaOtherUIItems.h"
#include "Script/CppLua.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/ZrLayer.h"

using namespace bindings;

namespace {

CppLua* host() { return CppLua::getInstance(); }
PackageManager* items() { return PackageManager::getInstance(); }
ZrLayer* windowArg(lua_State* L, int index) { return host()->GetUsedLayer(nameArg(L, index)); }
ItemNode* boxArg(lua_State* L, int index) { return widgetArg<ItemNode>(L, index, NT_ItemNode); }

int64_t serialArg(lua_State* L, int index) {
  const std::string text = LuaGetString(L, index);
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str()) return 0;
  return value;
}

bool given(lua_State* L, int index) { return lua_gettop(L) >= index && !lua_isnil(L, index); }

bool slotOf(EItemConType con, int slot) { return slot >= 0 && slot < items()->_conSize[con]; }

// The bag slot a move goes to: argument `index` when given (-1 there means
// none), else the first free one; -1 for none.
int bagTarget(lua_State* L, int index) {
  if (given(L, index)) {
    const int slot = LuaGetInt(L, index);
    return slotOf(EICT_Bag, slot) ? slot : -1;
  }
  return items()->getBlankSpace(EICT_Bag);
}

void move(EItemConType from, EItemConType to, int src, int dst) {
  if (slotOf(from, src) && slotOf(to, dst))
    items()->changeItemPosition(from, to, static_cast<int16_t>(src), static_cast<int16_t>(dst), 0);
}

}  // namespace

int cc_LuaBagSignThisLayer(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  if (!window) return 0;
  host()->SetBagLayer(window);
  window->SetConType(EICT_Bag);
  return 0;
}

int cc_LuaBagSignSpace(lua_State* L) {
  BindLable(L, 0);
  return 0;
}
int cc_LuaBagSignGold(lua_State* L) {
  BindLable(L, 1);
  return 0;
}
int cc_LuaBagSignYuanBao(lua_State* L) {
  BindLable(L, 2);
  return 0;
}
int cc_LuaBagSignBindGold(lua_State* L) {
  BindLable(L, 3);
  return 0;
}
int cc_LuaBagSignBindYuanBao(lua_State* L) {
  BindLable(L, 4);
  return 0;
}

int cc_LuaBagSignBindItem(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  ItemNode* box = boxArg(L, 2);
  if (window && box) host()->AddBindBagNode(window, box);
  return 0;
}

int cc_LuaBagGetOpenCount(lua_State* L) {
  lua_pushinteger(L, items()->_conSize[EICT_Bag]);
  lua_pushinteger(L, items()->getBlankCount(EICT_Bag));
  lua_pushinteger(L, items()->_conSize[EICT_RoleWare]);
  lua_pushinteger(L, items()->getBlankCount(EICT_RoleWare));
  return 4;
}

int cc_LuaBagUpdateItem(lua_State* L) {
  ItemNode* box = boxArg(L, 1);
  const int slot = LuaGetInt(L, 2);
  if (!box || slot < 0) return 0;
  if (slot >= items()->_conSize[EICT_Bag]) {
    box->setBlock();
    return 0;
  }
  tagStallGoodsInfo* item = items()->getItem(EICT_Bag, static_cast<int16_t>(slot));
  if (item)
    box->initWithItem(item, false);
  else
    box->setBlank();
  return 0;
}

int cc_LuaBagUpdatePage(lua_State*) {
  host()->UpdateBagNode(0);
  host()->UpdateBagSpace();
  items()->UpdatePlayerCapital();
  return 0;
}

int cc_LuaBagUpdateSpace(lua_State*) {
  host()->UpdateBagSpace();
  return 0;
}

int cc_LuaBagUpdateCapital(lua_State*) {
  items()->UpdatePlayerCapital();
  return 0;
}

int cc_LuaBagSortOut(lua_State*) {
  items()->reorderPackage(EICT_Bag);
  return 0;
}

int cc_LuaBagStall(lua_State*) {
  StallMgr* stall = StallMgr::getInstance();
  if (stall->IsBeginStalling()) {
    World::getInstance()->ShowSellUI();
    return 0;
  }
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (player && !player->isInRoleStateAny(ERA_Exchange)) stall->PrepareBaitan();
  return 0;
}

int cc_LuaBagSetChangeEvent(lua_State* L) {
  items()->SetBagChangeEvent(nameArg(L, 1));
  return 0;
}

int cc_LuaBagUseItem(lua_State* L) {
  const int64_t serial = serialArg(L, 1);
  tagStallGoodsInfo* item = serial != 0 ? items()->getItem(serial) : nullptr;
  if (!item) return 0;
  if (item->isEquip()) {
    items()->changEquip(serial);
    return 0;
  }
  const uint32_t typeId = item->typeID;
  if (items()->getItemTypeData(typeId).iQuickUse == 0) return 0;
  // A slot index names a bag slot only for an item in the bag: one in the
  // storage or worn must not use whatever lies in the bag slot of its number.
  if (items()->getItem(EICT_Bag, serial) != item) return 0;
  items()->useBagItem(item->byIndex);
  AutoActionMgr* auto_ = AutoActionMgr::getInstance();
  if (auto_->b_auto_action && !AutoActionMgr::CanItemUse(typeId)) auto_->Set_Auto_Action(false);
  return 0;
}

int cc_LuaBagUseItemByType(lua_State* L) {
  lua_pushboolean(L, items()->useBagItem(static_cast<unsigned>(LuaGetUInt(L, 1))));
  return 1;
}

int cc_LuaBagPutInStorage(lua_State* L) {
  const int64_t serial = serialArg(L, 1);
  if (serial == 0) return 0;
  int slot = -1;
  if (given(L, 2)) {
    slot = LuaGetInt(L, 2);
  } else {
    // Only a bag item has a bag slot to move.
    const tagStallGoodsInfo* item = items()->getItem(EICT_Bag, serial);
    if (!item) return 0;
    slot = item->byIndex;
  }
  const int target = items()->getBlankSpace(EICT_RoleWare);
  if (target < 0) return 0;
  move(EICT_Bag, EICT_RoleWare, slot, target);
  return 0;
}

int cc_LuaPutDownBagItem(lua_State* L) {
  const int64_t serial = serialArg(L, 1);
  if (serial != 0) items()->putDownBagItem(serial);
  return 0;
}

int cc_LuaEquipSignThisLayer(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) host()->AddEquipLayer(window);
  return 0;
}

int cc_LuaEquipLayerUpdate(lua_State*) {
  items()->UpdateLuaEquip();
  return 0;
}

int cc_LuaEquipSignOnEvent(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) host()->AddEquipOnEvent(window, LuaGetString(L, 2));
  return 0;
}

int cc_LuaEquipSignOffEvent(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) host()->AddEquipOffEvent(window, LuaGetString(L, 2));
  return 0;
}

int cc_LuaEquipTakeOff(lua_State* L) {
  const int64_t serial = serialArg(L, 1);
  const int slot = LuaGetInt(L, 2);
  if (serial == 0 || !items()->getItem(serial)) return 0;
  const int target = bagTarget(L, 3);
  if (target < 0) return 0;
  move(EICT_Equip, EICT_Bag, slot, target);
  return 0;
}

int cc_LuaStorageSignThisLayer(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  if (!window) return 0;
  host()->SetStorageLayer(window);
  window->SetConType(EICT_RoleWare);
  return 0;
}

int cc_LuaStorageSignSpace(lua_State* L) {
  BindLable(L, 5);
  return 0;
}

int cc_LuaStorageUpdatePage(lua_State*) {
  host()->UpdateListenItemNode();
  host()->UpdateStoneNode(0);
  host()->UpdateStorageSpace();
  return 0;
}

int cc_LuaStorageSortOut(lua_State*) {
  items()->reorderPackage(EICT_RoleWare);
  return 0;
}

int cc_LuaStoragePutInBag(lua_State* L) {
  if (serialArg(L, 1) == 0) return 0;
  const int slot = LuaGetInt(L, 2);
  const int target = bagTarget(L, 3);
  if (target < 0) return 0;
  move(EICT_RoleWare, EICT_Bag, slot, target);
  return 0;
}
