// The item records: the prototypes of an item and of a piece of equipment
// (one row each of the item and equipment tables), and the equipment's
// extra properties as the server sends them.
//
// The prototypes are plain values, copied member by member wherever a
// prototype is looked up: every text is its own copy. A fresh record holds
// the tables' defaults. The wire records are packed; a fresh one is all
// zero bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// One piece of equipment's extra properties. Records are cleared by
// constructing a new one: every byte is 0, the attribute ids too.
struct tagEquipSpec {
  tagRoleAttEffect EquipAttitionalAtt[25]{};
  int32_t EquipAttitional[5]{};
  int8_t byLuck = 0;
  uint8_t byQuality = 0;
  int32_t nRating = 0;
  uint8_t byHoleNum = 0;
  uint8_t byConsolidateLevel = 0;  // the enhancement (star) level
  uint32_t dwHoleGemID[5]{};
  tagRoleAttEffectEx EquipAttitionalAttEX[100]{};
};
static_assert(sizeof(tagEquipSpec) == 1248);
static_assert(offsetof(tagEquipSpec, byLuck) == 220);
static_assert(offsetof(tagEquipSpec, dwHoleGemID) == 228);
static_assert(offsetof(tagEquipSpec, EquipAttitionalAttEX) == 248);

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

  // What lookups give for an unknown type id.
  static const ItemTypeData INVALID_TYPE_DATA;
};

inline const ItemTypeData ItemTypeData::INVALID_TYPE_DATA{};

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
