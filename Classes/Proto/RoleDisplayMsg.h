// The look of a role as the game server sends it in role records: the
// avatar attributes, the eight display slots of the equipment and the
// display switches. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

struct tagAvatarAtt {
  uint16_t wHairMdlID;
  uint16_t wHairTexID;
  uint16_t wFaceMdlID;
  uint16_t wFaceDetailTexID;
  uint16_t wDressMdlID;
  uint8_t bySex;  // 1 male, 0 female
  uint8_t byClass;
  uint8_t byVisualize;
};
static_assert(sizeof(tagAvatarAtt) == 13);

struct tagEquipDisplay {
  uint32_t dw_data_id;   // item type id
  uint8_t byDisplayPos;  // ePlayerDisplayAttr
  uint8_t byFlareVal;
  uint8_t byEquipEffect;
  int8_t n8ColorID;
};
static_assert(sizeof(tagEquipDisplay) == 8);

constexpr int kEquipDisplays = 8;

struct tagAvatarEquip {
  tagEquipDisplay EquipDisplay[kEquipDisplays];
  uint32_t dwSuitEffectID;
};
static_assert(sizeof(tagAvatarEquip) == 68);

struct tagDisplaySet {
  uint8_t bFashionDisplay : 1;
  uint8_t bHideHead : 1;
  uint8_t bHideFace : 1;
  uint8_t bHideBack : 1;
  uint8_t bFlyBack : 1;
  uint8_t bFashionWeapon : 1;
  uint8_t reserved : 2;
};
static_assert(sizeof(tagDisplaySet) == 1);

#pragma pack(pop)
