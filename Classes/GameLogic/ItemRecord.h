// The client's in-memory item record and the container ids, as far as the
// widgets and the script host read them. The item manager owns the records;
// slots and bindings only point at them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Base/ItemDefine.h"

// Container ids: the server's containers and the client's own views.
enum EItemConType {
  EICT_Bag = 1,
  EICT_RoleWare = 4,  // storage
  EICT_Equip = 5,
  EICT_SKILL = 1015,
  EICT_OtherPlayerEquip = 1018,
  EICT_LUA = 1035,
};

// The kind of a record.
enum eGoodsInfoType : int32_t {
  GoodsType_Item = 0,
  GoodsType_Equip = 1,
  GoodsType_Skill = 2,
  GoodsType_Buff = 3,
};

struct tagStallGoodsInfo {
  static constexpr int kAttributes = 25;
  static constexpr int kExtensions = 100;
  static constexpr int kHoles = 5;

  int64_t n64_Serial = 0;  // 0 for anything the server did not issue
  uint32_t typeID = 0;     // item, skill or buff type id; 0 for none
  eGoodsInfoType eGoodsType = GoodsType_Item;
  int16_t byIndex = 0;   // the slot in its container
  int32_t goodsNum = 0;  // the count of a stack
  uint8_t iMoneyType = 0;
  bool m_bBind = false;
  bool m_bLock = false;
  bool m_bTrade = false;  // offered in a trade
  int32_t m_iUseTimes = 0;
  int32_t byConsolidateLevel = 0;
  int32_t byQuality = 0;
  int32_t Power = 0;
  int32_t byLuck = 0;
  uint32_t dwGainTime = 0;  // packed date
  int64_t tLeftTime = 0;
  uint32_t unOwnerID = 0xFFFFFFFF;  // the role it belongs to; none by default
  int32_t iContainerType = 0;
  uint32_t dwFromID = 0;
  uint32_t dwCreateTime2 = 0;
  uint32_t dwMapID = 0;
  uint32_t dwRoleID = 0;
  std::array<int64_t, kExtensions> m_iExterndData{};
  std::array<std::string, kExtensions> m_strExterndData{};
  std::array<tagRoleAttEffect64, kAttributes> equipAtt = unusedAttributes();
  std::array<uint32_t, kHoles> dwHoleGemID{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                           0xFFFFFFFF};
  int32_t iCreateMode = 0;

  // Every added attribute unused: {-1, -1}.
  static constexpr std::array<tagRoleAttEffect64, kAttributes> unusedAttributes() {
    std::array<tagRoleAttEffect64, kAttributes> out{};
    for (tagRoleAttEffect64& entry : out) {
      entry.eRoleAtt = -1;
      entry.nValue = -1;
    }
    return out;
  }

  // Neither a server item nor a type: nothing to show or drag.
  bool isEmpty() const { return n64_Serial == 0 && typeID == 0; }
};
