// The client's in-memory item record and the container ids, as far as the
// widgets and the script host read them. The item manager owns the records;
// slots and bindings only point at them.
#pragma once

#include <cstdint>

// Container ids: the server's containers and the client's own views.
enum EItemConType {
  EICT_Bag = 1,
  EICT_RoleWare = 4,  // storage
  EICT_Equip = 5,
  EICT_SKILL = 1015,
  EICT_OtherPlayerEquip = 1018,
  EICT_LUA = 1035,
};

// What a record shows.
enum EGoodsType {
  GoodsType_Item = 0,
  GoodsType_Equip = 1,
  GoodsType_Skill = 2,
  GoodsType_Buff = 3,
};

struct tagStallGoodsInfo {
  int64_t n64_Serial = 0;  // 0 for anything the server did not issue
  uint32_t typeID = 0;     // item, skill or buff type id; 0 for none
  EGoodsType eGoodsType = GoodsType_Item;
  int16_t byIndex = 0;  // the slot in its container
  int goodsNum = 0;     // the count of a stack
  bool m_bLock = false;
  bool m_bTrade = false;            // offered in a trade
  int m_iUseTimes = 0;              // uses so far, which wear equipment down
  uint32_t unOwnerID = 0xFFFFFFFF;  // the role it belongs to; none by default

  // Neither a server item nor a type: nothing to show or drag.
  bool isEmpty() const { return n64_Serial == 0 && typeID == 0; }
};
