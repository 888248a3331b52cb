// The item records: the prototypes of an item and of a piece of equipment
// (one row each of the item and equipment tables), the wire records the
// server sends, and the client's own item record with the container ids.
//
// The prototypes are plain values, copied member by member wherever a
// prototype is looked up: every text is its own copy. A fresh record holds
// the tables' defaults. The wire records are packed; a fresh one is all
// zero bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"

// The item kinds.
enum ePackageItemType {
  PIT_INVALID = -1,
  PIT_OTHER = 0,
  PIT_YaoPin = 1,
  PIT_SuiJiShi = 2,
  PIT_XiangQianMat = 3,
  PIT_QiangHuaMat = 4,
  PIT_Equip = 5,
  PIT_IndentifyMat = 6,
  PIT_UpLevelMat1 = 7,
  PIT_UpLevelMat3 = 8,
  PIT_UpLevelMat2 = 9,
  PIT_BagExtand = 10,
  PIT_SKILLBOOK = 11,
  PIT_Repair = 12,
  PIT_LuckYou = 13,
  PIT_OpenHole = 15,
  PIT_TASK = 16,
  PIT_InlaySuccess = 17,
  PIT_Piece = 18,
  PIT_Success = 44,
};

// The equipment slots; a worn item's slot number is its value.
enum EEquipPos {
  EEP_Null = -1,
  EEP_Start = -1,
  EEP_RightHand = 0,
  EEP_Equip_Start = 0,
  EEP_Head = 1,
  EEP_Body = 2,
  EEP_Feet = 3,
  EEP_Body1 = 4,
  EEP_Wrist1 = 5,
  EEP_Wrist2 = 6,
  EEP_Waist = 7,
  EEP_Neck = 8,
  EEP_Dress_End = 8,
  EEP_Finger1 = 9,
  EEP_Finger2 = 10,
  EEP_Shipin1 = 11,
  EEP_Fashion = 12,
  EEP_Equip_End = 12,
  EEP_Ride = 13,
  EEP_End = 13,
  EEP_DongHuanZhong = 14,
  EEP_HaoTianTa = 15,
  EEP_PangGuFu = 16,
  EEP_SageSword = 17,
  EEP_ShenNongDing = 18,
  EEP_MOUNT_1 = 19,
  EEP_MaxEquip = 19,
  EEP_MOUNT_2 = 20,
  EEP_MOUNT_3 = 21,
  EEP_MOUNT_4 = 22,
  EEP_MOUNT_5 = 23,
  EEP_BAMBOO_HAT = 24,
  EEP_CLOAK = 25,
  EEP_Ride_New = 26,
  EEP_MoneyWrist1 = 105,
  EEP_MoneyWrist2 = 106,
  EEP_MoneyFinger1 = 107,
  EEP_MoneyFinger2 = 108,
};

// How an item came into being (the record's create mode).
enum EItemCreateMode : int32_t {
  EICM_Null = 0,
  EICM_GM = 1,
  EICM_Loot = 2,
  EICM_Task = 3,
  EICM_Product = 4,
  EICM_ShopNPC = 5,
  EICM_AcceptTask = 6,
  EICM_Mall = 7,
  EICM_Gift = 8,
  EICM_ActTreasure = 9,
  EICM_GMTool = 10,
  EICM_PetSkill = 11,
  EICM_VipNetBar = 12,
  EICM_ReGet = 13,
  EICM_Activity = 14,
  EICM_Unbeset = 15,
  EICM_Guild = 16,
  EICM_Mail = 17,
  EICM_NewRoleGift = 18,
  EICM_Fishing = 19,
  EICM_Product_picture = 20,
  EICM_Lottery = 21,  // no gain notice
  EICM_Sign = 22,
  EICM_DAMO = 23,
};

#pragma pack(push, 1)

// `eRoleAtt` is a role attribute id (ERoleAttribute of the roles), 32 bits
// on the wire.
struct tagRoleAttEffect {
  int32_t eRoleAtt = 0;
  int32_t nValue = 0;
};
static_assert(sizeof(tagRoleAttEffect) == 8);

struct tagRoleAttEffect64 {
  int32_t eRoleAtt = 0;
  int64_t nValue = 0;
};
static_assert(sizeof(tagRoleAttEffect64) == 12);

struct tagRoleAttEffectEx {
  int16_t iAttrSource = 0;
  int32_t eRoleAtt = 0;
  int32_t nValue = 0;
};
static_assert(sizeof(tagRoleAttEffectEx) == 10);

struct tagRoleAttEffectEx64 {
  int16_t iAttrSource = 0;
  int32_t eRoleAtt = 0;
  int64_t nValue = 0;
};
static_assert(sizeof(tagRoleAttEffectEx64) == 14);

// One extension entry of an item: a text and a value.
struct tagExtendData {
  uint16_t str_value[32]{};  // UTF-16, zero-terminated unless full
  uint32_t dw_value = 0;
};
static_assert(sizeof(tagExtendData) == 68);

struct tagExtendDataEx {
  uint16_t str_value[32]{};
  int64_t dw_value = 0;
};
static_assert(sizeof(tagExtendDataEx) == 72);

// The item part of a wire record; `Ext` is the extension entry of the
// layout (32-bit values, or 64-bit in the _ex layouts).
template <class Ext>
struct tagItemOf {
  int64_t n64_serial = 0;  // 0: no item
  uint32_t dw_data_id = 0;
  int16_t n16Num = 0;
  uint8_t lockBits = 0;  // bLock (bit 0), bUsing (bit 1); not read
  uint8_t bCreateBind = 0;
  uint8_t byBind = 0;  // 2 and above: bound
  int32_t nUseTimes = 0;
  uint32_t dw_account_id = 0;
  uint32_t dwOwnerID = 0;
  int32_t eConType = 0;
  int16_t n16Index = 0;
  int16_t n16Dummy = 0;
  int32_t eCreateMode = 0;
  uint32_t dwCreateID = 0;
  uint32_t dwCreatorID = 0;
  uint32_t dwCreateTime = 0;
  uint32_t dwNameID = 0;
  uint32_t dw1stGainTime = 0;
  uint32_t dwBindTime = 0;
  int32_t eStatus = 0;
  uint32_t dwFromID = 0;
  uint32_t dwCreateTime2 = 0;
  uint32_t dwMapID = 0;
  uint32_t dwRoleID = 0;
  Ext m_strdwExterndData[100]{};
  int32_t _tmp = 0;
  int32_t pScript = 0;
  uint32_t dw_script_data[2]{};
};
using tagItem = tagItemOf<tagExtendData>;
using tagItem64 = tagItemOf<tagExtendDataEx>;
static_assert(sizeof(tagItem) == 6901);
static_assert(sizeof(tagItem64) == 7301);
static_assert(offsetof(tagItem, dw_data_id) == 8);
static_assert(offsetof(tagItem, nUseTimes) == 17);
static_assert(offsetof(tagItem, eConType) == 29);
static_assert(offsetof(tagItem, eCreateMode) == 37);
static_assert(offsetof(tagItem, dwRoleID) == 81);
static_assert(offsetof(tagItem, m_strdwExterndData) == 85);
static_assert(offsetof(tagItem64, _tmp) == 7285);

// One piece of equipment's extra properties, in the layout of `Att`
// (32-bit values) or the 64-bit one. Records are cleared by constructing a
// new one: every byte is 0, the attribute ids too.
template <class Att, class AttEx>
struct tagEquipSpecOf {
  Att EquipAttitionalAtt[25]{};
  int32_t EquipAttitional[5]{};
  int8_t byLuck = 0;
  uint8_t byQuality = 0;
  int32_t nRating = 0;
  uint8_t byHoleNum = 0;
  uint8_t byConsolidateLevel = 0;  // the enhancement (star) level
  uint32_t dwHoleGemID[5]{};
  AttEx EquipAttitionalAttEX[100]{};
};
using tagEquipSpec = tagEquipSpecOf<tagRoleAttEffect, tagRoleAttEffectEx>;
using tagEquipSpec64 = tagEquipSpecOf<tagRoleAttEffect64, tagRoleAttEffectEx64>;
static_assert(sizeof(tagEquipSpec) == 1248);
static_assert(offsetof(tagEquipSpec, byLuck) == 220);
static_assert(offsetof(tagEquipSpec, dwHoleGemID) == 228);
static_assert(offsetof(tagEquipSpec, EquipAttitionalAttEX) == 248);
static_assert(sizeof(tagEquipSpec64) == 1748);
static_assert(offsetof(tagEquipSpec64, byLuck) == 320);
static_assert(offsetof(tagEquipSpec64, EquipAttitionalAttEX) == 348);

// A piece of equipment: the item part, then its properties.
template <class Item, class Spec>
struct tagEquipOf : Item {
  Spec equipSpec;
};
using tagEquip = tagEquipOf<tagItem, tagEquipSpec>;
using tagEquip64 = tagEquipOf<tagItem64, tagEquipSpec64>;
static_assert(sizeof(tagEquip) == 8149);
static_assert(sizeof(tagEquip64) == 9049);

// Another player's worn piece, as inspection shows it.
template <class Att, class Ext>
struct tagEquipViewInfoOf {
  uint32_t dw_data_id = 0;
  int32_t nLevel = 0;
  uint8_t byConsolidateLevel = 0;
  uint8_t nEquipPos = 0;
  uint8_t byBind = 0;  // any non-zero value: bound
  uint8_t byHoldNum = 0;
  int32_t nUseTimes = 0;
  Att EquipAttitionalAtt[25]{};
  uint32_t dwHoleGemID[5]{};
  int16_t n16MinDmg = 0;
  int16_t n16MaxDmg = 0;
  int16_t n16Armor = 0;
  uint32_t dw1stGainTime = 0;
  Ext m_strdwExterndData[100]{};
};
using tagEquipViewInfo = tagEquipViewInfoOf<tagRoleAttEffect, tagExtendData>;
using tagEquipViewInfoEx = tagEquipViewInfoOf<tagRoleAttEffect64, tagExtendDataEx>;
static_assert(sizeof(tagEquipViewInfo) == 7046);
static_assert(sizeof(tagEquipViewInfoEx) == 7546);
static_assert(offsetof(tagEquipViewInfoEx, n16MinDmg) == 336);
static_assert(offsetof(tagEquipViewInfoEx, m_strdwExterndData) == 346);

#pragma pack(pop)

// An item prototype.
struct ItemTypeData {
  std::string KeyName;
  engine::Color3B crClr{255, 255, 255};  // the name's colour
  engine::Color3B crClrStroke{0, 0, 0};  // the name's outline
  ePackageItemType type = PIT_INVALID;
  int _typeid = 0;
  std::string name;
  std::string desc;
  std::string icon;
  std::string DropIcon;
  std::string TipIcon;
  int iWeight = 0;
  int cdTime = 3000;  // milliseconds
  int bAutoSell = 0;
  int useTime = 0;
  int level = 0;  // to use it
  int16_t spcialType = -1;
  int16_t stackNumber = 1;
  int canSell = 0;
  int period = -1;  // lifetime in seconds; -1 none
  unsigned special_value_1 = 0xFFFFFFFF;
  int iCDGroup = 0;
  std::string desc2;
  int iPrice = 0;
  unsigned special_value_2 = 0xFFFFFFFF;
  int iItemQuality = 0;
  int iClass = 0;
  int bIsInterruptFinding = 0;
  int bIsInterruptAttack = 0;
  int iQuickPut = 0;
  int iQuickUse = 0;
  std::string lightbeam;
  int pickUpSound = 0;
  int pickSound = 0;
  int placeSound = 0;
  int useSound = 0;
  int attackSound = 0;
  int hitSound = 0;
  int dropSound = 0;
  int iAutoScale = 1;
  bool IsShowIn = false;
};

// An equipment prototype's base attributes: 19 values (-1 where unset), or
// a list of attributes in their place.
struct EquipBaseAttr {
  static constexpr int kValues = 19;
  EquipBaseAttr() { data.fill(-1); }

  std::array<int32_t, kValues> data;
  std::vector<tagRoleAttEffect64> arrData;
};

// An equipment prototype.
struct EquipTypeData {
  std::string name;
  int _typeid = 0;
  std::string profession;
  int level = 0;
  int durability = 0;
  std::string pos;
  EEquipPos posIndex = EEP_Null;
  int bySex = 0;
  unsigned levelUpId = 0xFFFFFFFF;
  std::array<unsigned, 3> stuffId{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  std::array<int, 3> stuffNum{};
  int iWeight = 0;
  int luck = -1;
  int AttackSpeedType = 0;
  int AttackSpeed = 0;
  std::string MaleView;
  std::string FemaleView;
  EquipBaseAttr equipAttr;
  int iSuitID = -1;  // below 1: no suit
  int rankIndex = 0;
  int iNewnessUseTimes = 1;
};

// One row of the enhancement table "EquipLevelUp".
struct EquipLevelUpData {
  int32_t iLevel = 0;
  int32_t iBaoShiID = 0;   // the gem's type id
  int32_t iFangBaoID = 0;  // the protection item's type id
  int32_t iGoldCost = 0;
  int32_t iSuccess = 0;
  int32_t iYuanBaoCost = 0;
  int32_t iZengFu = 0;  // the attribute increase
};

// One row of the socket table "SculptureData".
struct SculptureData {
  int32_t iIndex = 0;
  int32_t iGemID = 0;
  int32_t iOpenCost = 0;
  int32_t iInlayCost = 0;
  int32_t iYuanBaoCost = 0;
  int32_t iOpenSuccess = 0;
  int32_t iInlaySuccess = 0;
};

// A suit: its pieces' prototypes in table row order (not owned).
struct sSuitData {
  int32_t iSuitID = 0;
  std::vector<EquipTypeData*> vEquips;
};

struct SuitArr {
  int32_t iArrType = 0;  // an attribute id
  int32_t iValue = 0;
};

// A suit's bonuses, by the number of pieces they need.
struct sEquipSuitAttriData {
  int32_t iSuitID = 0;
  std::string strSuitName;
  std::map<int, std::vector<SuitArr>> suitArrData;
};

// Container ids: the server's containers, then the client's own views,
// which have no slots of their own (EICT_MailItem stands for the bag).
enum EItemConType : int32_t {
  EICT_Null = 0,
  EICT_Start = 0,
  EICT_Bag = 1,
  EICT_Task = 2,
  EICT_Baibao = 3,
  EICT_RoleWare = 4,  // storage
  EICT_Equip = 5,
  EICT_Ground = 7,
  EICT_PetEquip = 8,
  EICT_GuildWare = 9,
  EICT_RewardTask = 10,
  EICT_PaiMai = 12,
  EICT_JiMai = 13,  // consignment
  EICT_Horse = 14,
  EICT_HorseEquip = 15,
  EICT_EquipEx = 16,
  EICT_End = 17,
  EICT_CLIENT = 1014,
  EICT_SKILL = 1015,
  EICT_STORE = 1016,
  EICT_CHAT = 1017,
  EICT_OtherPlayerEquip = 1018,
  EICT_Shop = 1019,
  EICT_BigMap = 1020,
  EICT_NPC_TALK = 1021,
  EICT_Trade = 1022,
  EICT_MailItem = 1023,
  EICT_Email = 1024,
  EICT_STALL = 1025,
  EICT_Consign = 1026,
  EICT_SoundSetting = 1027,
  EICT_DisplaySetting = 1028,
  EICT_Sell = 1029,
  EICT_Buff = 1030,
  EICT_EqupLevelUp = 1031,
  EICT_EqupOpenHole = 1032,
  EICT_EqupInlay = 1033,
  EICT_MyEquip = 1034,
  EICT_LUA = 1035,
};

// The kind of a record.
enum eGoodsInfoType : int32_t {
  GoodsType_Item = 0,
  GoodsType_Equip = 1,
  GoodsType_Skill = 2,
  GoodsType_Buff = 3,
};

// The client's one item record, whatever the item's origin. Wire records
// are converted into it at once and never kept. Copies copy every field.
struct tagStallGoodsInfo {
  static constexpr int kAttributes = 25;
  static constexpr int kExtensions = 100;
  static constexpr int kHoles = 5;

  int64_t n64_Serial = 0;  // 0 for anything the server did not issue
  int64_t nPrice = 0;      // set by the selling features
  uint8_t iMoneyType = 0;
  uint32_t typeID = 0;  // item, skill or buff type id; 0 for none
  eGoodsInfoType eGoodsType = GoodsType_Item;
  int16_t byIndex = 0;   // the slot in its container
  int32_t goodsNum = 0;  // the count of a stack; 1 for equipment
  bool m_bBind = false;
  bool m_bLock = false;   // a request on it is pending
  bool m_bTrade = false;  // offered in a trade or on a stall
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
  int32_t m_iAllData = 0;  // 1 when filled from a complete record

  // Every added attribute unused: {-1, -1}.
  static constexpr std::array<tagRoleAttEffect64, kAttributes> unusedAttributes() {
    std::array<tagRoleAttEffect64, kAttributes> out{};
    for (tagRoleAttEffect64& entry : out) {
      entry.eRoleAtt = -1;
      entry.nValue = -1;
    }
    return out;
  }

  // The empty state of a fresh record.
  void Clear() { *this = tagStallGoodsInfo{}; }
  void CopyGoodsInfo(const tagStallGoodsInfo* src) {
    if (src && src != this) *this = *src;
  }

  bool isItem() const { return eGoodsType == GoodsType_Item; }
  bool isEquip() const { return eGoodsType == GoodsType_Equip; }
  bool isSkill() const { return eGoodsType == GoodsType_Skill; }
  bool isBuff() const { return eGoodsType == GoodsType_Buff; }
  // Neither a server item nor a type: nothing to show or drag.
  bool isEmpty() const { return n64_Serial == 0 && typeID == 0; }
};
