// The screen bindings' world with the item families: every RegistLuaUI and
// RegistLuaOtherUI global, the inventory emptied before and after, a few
// item prototypes, and test natives through which scripts place records
// and read what the boxes and the inventory hold:
//
//   T_Clear()       every container empty and without capacity
//   T_Put(con, slot, serial, type, count, bind)  a record in a container
//   T_Size(con, n)                               a container's capacity
//   T_Remove(con, serial)                        a record leaves, as the
//                                                server's removal does
//   T_Box(box)      the box's state (nil for a dead one)
//   T_Refs(key)     references held on the scratch record of the key
//   T_Temps()       the number of scratch records
//   T_Hp(cur, max)  the host's HP update
//   T_Power(n)      the host's power update
//   T_EquipEvent(on, position)  the host's equip (1) or unequip event
//   T_EquipWindows(name)        how often the window is an equipment window
//   T_Tick(seconds)             the host's timers run on
#pragma once

#include <algorithm>
#include <string>

#include "BindingsFixture.h"
#include "GameLogic/PackageManager.h"
#include "Script/Bindings/Registrations.h"
#include "ZrExtend/ItemNode.h"
#include "support/ContainerRecords.h"
#include "support/ItemCatalogue.h"

namespace screens {

constexpr unsigned kPotion = 1001001;
constexpr unsigned kStone = 1001002;  // no quick use
constexpr unsigned kRing = 2009001;

class ItemBindingsTest : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    testitems::emptyContainers(items());
    RegistLuaOtherUI();
    ItemTypeData potion = testitems::typeRow(kPotion, PIT_YaoPin, "Small HP Potion");
    potion.iQuickUse = 1;
    potion.stackNumber = 20;
    testitems::addItemType(potion);
    testitems::addItemType(testitems::typeRow(kStone, PIT_OTHER, "Stone"));
    ItemTypeData ring = testitems::typeRow(kRing, PIT_Equip, "Silver Ring");
    ring.KeyName = "SilverRing";
    testitems::addItemType(ring);
    lua->RegFunc("T_Clear", clear);
    lua->RegFunc("T_Put", put);
    lua->RegFunc("T_Size", size);
    lua->RegFunc("T_Remove", remove);
    lua->RegFunc("T_Box", boxState);
    lua->RegFunc("T_Refs", refs);
    lua->RegFunc("T_Temps", temps);
    lua->RegFunc("T_Hp", hp);
    lua->RegFunc("T_Power", power);
    lua->RegFunc("T_EquipEvent", equipEvent);
    lua->RegFunc("T_EquipWindows", equipWindows);
    lua->RegFunc("T_Tick", timers);
  }
  void TearDown() override {
    BindingsTest::TearDown();
    testitems::emptyContainers(items());
    testitems::clearCatalogue();
  }

  static PackageManager* items() { return PackageManager::getInstance(); }

 private:
  static void setNumber(lua_State* L, const char* key, double value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
  }
  static void setText(lua_State* L, const char* key, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
  }

  static int clear(lua_State*) {
    testitems::emptyContainers(items());
    return 0;
  }
  static int put(lua_State* L) {
    const auto con = static_cast<EItemConType>(LuaGetInt(L, 1));
    const auto typeId = LuaGetUInt(L, 4);
    tagStallGoodsInfo r = testitems::containerRecord(
        con, static_cast<int16_t>(LuaGetInt(L, 2)), static_cast<int64_t>(LuaGetInt64(L, 3)), typeId,
        lua_isnoneornil(L, 5) ? 1 : LuaGetInt(L, 5), LuaGetFlag(L, 6));
    r.eGoodsType =
        items()->isValidItem(typeId) && items()->getItemTypeData(typeId).type == PIT_Equip
            ? GoodsType_Equip
            : GoodsType_Item;
    items()->addNewItem(r);
    return 0;
  }
  static int size(lua_State* L) {
    items()->_conSize[LuaGetInt(L, 1)] = LuaGetInt(L, 2);
    return 0;
  }
  static int remove(lua_State* L) {
    PackageManager::ItemMap* map = items()->getItemMap(static_cast<EItemConType>(LuaGetInt(L, 1)));
    if (map) items()->removeItem(*map, static_cast<int64_t>(LuaGetInt64(L, 2)));
    return 0;
  }
  static int refs(lua_State* L) {
    lua_pushinteger(L, items()->tempItemRefs(static_cast<int64_t>(LuaGetInt64(L, 1))));
    return 1;
  }
  static int temps(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(items()->tempItemCount()));
    return 1;
  }
  static int hp(lua_State* L) {
    CppLua::getInstance()->UpdateUIMyHp(static_cast<int64_t>(LuaGetNumber(L, 1)),
                                        static_cast<int64_t>(LuaGetNumber(L, 2)));
    return 0;
  }
  static int power(lua_State* L) {
    CppLua::getInstance()->UpdateMyPower(LuaGetInt(L, 1));
    return 0;
  }
  static int equipEvent(lua_State* L) {
    if (LuaGetInt(L, 1) == 1)
      CppLua::getInstance()->DoEquipOnEvent(LuaGetInt(L, 2));
    else
      CppLua::getInstance()->DoEquipOffEvent(LuaGetInt(L, 2));
    return 0;
  }
  static int equipWindows(lua_State* L) {
    ZrLayer* window = CppLua::getInstance()->GetUsedLayer(LuaGetString(L, 1));
    const auto& windows = CppLua::getInstance()->GetEquipLayer();
    lua_pushinteger(L, std::count(windows.begin(), windows.end(), window));
    return 1;
  }
  static int timers(lua_State* L) {
    CppLua::getInstance()->DoTimeEvent(LuaGetFloat(L, 1));
    return 0;
  }
  static int boxState(lua_State* L) {
    auto* box = lua_get_objcet_as<ItemNode>(L, 1);
    if (!box) return 0;
    lua_newtable(L);
    setNumber(L, "con", box->_ConType);
    setNumber(L, "id", box->m_iBoxID);
    setNumber(L, "icon", box->m_bIconVisible ? 1 : 0);
    setNumber(L, "count", box->m_bTextNumVisible ? 1 : 0);
    setNumber(L, "tip", box->m_bCanShowTip ? 1 : 0);
    setNumber(L, "float", box->m_bShowMouseFloat ? 1 : 0);
    setNumber(L, "touch", box->_EnableTouch ? 1 : 0);
    setNumber(L, "take", box->_EnableTake ? 1 : 0);
    setNumber(L, "block", box->m_bBlock ? 1 : 0);
    setNumber(L, "back", box->m_bBackVisible ? 1 : 0);
    setNumber(L, "sex", box->m_iBoxSex);
    setNumber(L, "role", box->m_OtherRoleID);
    setNumber(L, "need", box->m_iNeedItem);
    setNumber(L, "needBind", box->m_iNeedBind);
    setNumber(L, "view", box->m_iEquipViewType);
    setNumber(L, "viewScale", box->m_fEquipViewScale);
    setNumber(L, "rx", box->m_ItemRect.origin.x);
    setNumber(L, "ry", box->m_ItemRect.origin.y);
    setNumber(L, "rw", box->m_ItemRect.size.width);
    setNumber(L, "rh", box->m_ItemRect.size.height);
    setText(L, "single", box->m_strSingleClickLua);
    setText(L, "double", box->m_strDoubleClickLua);
    setText(L, "change", box->m_strItemChangeLua);
    setText(L, "put", box->m_strPutItemLua);
    setText(L, "empty", box->GetEmptyInfo());
    const tagStallGoodsInfo* item = box->GetCurItemData();
    setText(L, "serial", std::to_string(item ? item->n64_Serial : 0));
    setNumber(L, "type", item ? item->typeID : 0);
    setNumber(L, "num", item ? item->goodsNum : 0);
    setNumber(L, "held", item && !box->m_TempGoods ? 1 : 0);
    return 1;
  }
};

}  // namespace screens
