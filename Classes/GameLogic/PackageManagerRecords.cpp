// Wire records, and bare type ids, into the client's item record.
#include <cstring>

#include "Base/utf_text.h"
#include "GameLogic/PackageManager.h"

namespace {

constexpr int kExtensionUnits = 32;
// Room for the longest text and its closing zero: a UTF-16 unit takes at most 3 bytes in UTF-8, so
// 32 units need at most 96.
constexpr int kExtensionBuffer = 512;

// The role attribute of each base value row (EquipBaseAttr's order).
constexpr int32_t kBaseAttribute[EquipBaseAttr::kValues] = {
    33,  // ERA_ExAttackMin
    34,  // ERA_ExAttackMax
    35,  // ERA_InAttackMin
    36,  // ERA_InAttackMax
    37,  // ERA_ArAttackMin
    38,  // ERA_ArAttackMax
    13,  // ERA_ExMaxDefense
    12,  // ERA_ExMinDefense
    15,  // ERA_InMaxDefense
    14,  // ERA_InMinDefense
    8,   // ERA_MaxHP
    10,  // ERA_MaxMP
    16,  // ERA_HitRate
    17,  // ERA_Dodge
    19,  // ERA_Crit_Rate
    21,  // ERA_UnCrit_Rate
    20,  // ERA_Crit_Amount
    23,  // ERA_HPRegainRate
    30,  // ERA_Speed_Y
};

// The 100 extension entries: values (a 32-bit one unsigned) and texts,
// each text up to its first zero unit and never past its 32 units. The
// entries are packed, so the units are copied out before they are read.
template <class Ext>
void copyExtensions(const Ext* ext, tagStallGoodsInfo* out) {
  for (int i = 0; i < tagStallGoodsInfo::kExtensions; ++i) {
    out->m_iExterndData[i] = static_cast<int64_t>(ext[i].dw_value);
    char16_t units[kExtensionUnits];
    static_assert(sizeof units == sizeof ext[i].str_value);
    std::memcpy(units, &ext[i], sizeof units);  // the text leads the entry
    // Zeroed for each entry, so a text that fills all 32 units is still followed by a zero byte
    // where the assignment below stops.
    char text[kExtensionBuffer] = {};
    Utf16ToUtf8(std::u16string_view(units, kExtensionUnits), text, kExtensionBuffer);
    out->m_strExterndData[i] = text;
  }
}

// The 25 added attributes, 32-bit values sign-extended.
template <class Att>
void copyAttributes(const Att* att, tagStallGoodsInfo* out) {
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i) {
    out->equipAtt[i].eRoleAtt = att[i].eRoleAtt;
    out->equipAtt[i].nValue = static_cast<int64_t>(att[i].nValue);
  }
}

// Record is whatever struct holds the gem array: the equipSpec part in TranslationEquipData, the
// view record itself in TranslationThereEquipData.
template <class Record>
void copyGems(const Record* src, tagStallGoodsInfo* out) {
  for (int i = 0; i < tagStallGoodsInfo::kHoles; ++i) out->dwHoleGemID[i] = src->dwHoleGemID[i];
}

// Fills the fields that items and equipment share. Taking tagItemOf<Ext> lets one body serve the
// 32-bit and 64-bit extension layouts, equipment records included. It writes no attributes, gems
// or quality, so the caller must clear the record first or values from its last use would stay.
template <class Ext>
void translateItemPart(const tagItemOf<Ext>* src, tagStallGoodsInfo* out) {
  out->n64_Serial = src->n64_serial;
  out->nPrice = 0;
  out->typeID = src->dw_data_id;
  out->eGoodsType = GoodsType_Item;
  out->byIndex = src->n16Index;
  out->goodsNum = src->n16Num;
  out->m_bLock = false;  // the server's lock bit is its own
  // Here a byBind of 1 still counts as unbound and 2 is the first bound value; the view record in
  // TranslationThereEquipData counts 1 as bound.
  out->m_bBind = src->byBind >= 2;
  out->m_iUseTimes = src->nUseTimes;
  out->dwGainTime = src->dw1stGainTime;
  out->iContainerType = src->eConType;
  out->iCreateMode = src->eCreateMode;
  out->dwFromID = src->dwFromID;
  out->dwCreateTime2 = src->dwCreateTime2;
  out->dwMapID = src->dwMapID;
  out->dwRoleID = src->dwRoleID;
  copyExtensions(&src->m_strdwExterndData[0], out);
  out->m_iAllData = 1;
}

}  // namespace

// A null source leaves the record cleared, and a null target does nothing. An equipment record
// passed here comes out as GoodsType_Item without attributes or gems; TranslationEquipData is the
// one that adds them.
template <class Item>
void PackageManager::TranslationItemData(const Item* src, tagStallGoodsInfo* out) const {
  if (!out) return;
  out->Clear();
  if (src) translateItemPart(src, out);
}

// The shared part goes first because it marks the record as an item and copies the wire count;
// both are then overwritten, so a piece whose n16Num is 0 still ends up as GoodsType_Equip with a
// count of 1.
template <class Equip>
void PackageManager::TranslationEquipData(const Equip* src, tagStallGoodsInfo* out) const {
  if (!out) return;
  out->Clear();
  if (!src) return;
  translateItemPart(src, out);
  const auto& props = src->equipSpec;
  out->eGoodsType = GoodsType_Equip;
  out->goodsNum = 1;
  out->byConsolidateLevel = props.byConsolidateLevel;
  out->byQuality = props.byQuality;
  out->Power = props.nRating;
  out->byLuck = props.byLuck;
  out->tLeftTime = 0;
  copyAttributes(&props.EquipAttitionalAtt[0], out);
  copyGems(&props, out);
  out->m_iAllData = 1;
}

// Does not go through translateItemPart, since the view record has its own layout. The result has
// serial 0, so it cannot be told from another such record by serial.
template <class View>
void PackageManager::TranslationThereEquipData(const View* src, tagStallGoodsInfo* out,
                                               uint32_t ownerId) const {
  if (!out) return;
  out->Clear();
  if (!src) return;
  out->n64_Serial = 0;
  out->nPrice = 0;
  out->typeID = src->dw_data_id;
  out->eGoodsType = GoodsType_Equip;
  out->goodsNum = 1;
  // The slot comes from the type's prototype, not from the wire, and is negative for a type of no
  // known slot.
  out->byIndex = static_cast<int16_t>(getEquipTypeData(src->dw_data_id).posIndex);
  out->m_bLock = false;
  out->m_bBind = src->byBind != 0;
  out->m_iUseTimes = src->nUseTimes;
  out->byConsolidateLevel = src->byConsolidateLevel;
  // The view record has no quality, rating or luck of its own: the
  // position byte, the level and the minimum damage field carry them.
  out->byQuality = src->nEquipPos;
  out->Power = src->nLevel;
  out->byLuck = src->n16MinDmg;
  out->dwGainTime = src->dw1stGainTime;
  out->tLeftTime = 0;
  out->iMoneyType = 0;
  out->unOwnerID = ownerId;
  out->iContainerType = 0;
  copyAttributes(&src->EquipAttitionalAtt[0], out);
  copyGems(src, out);
  copyExtensions(&src->m_strdwExterndData[0], out);
  out->iCreateMode = 0;
  out->m_iAllData = 1;
}

// Builds a record from the prototype alone, with serial 0, a count of 1 and the slot the caller
// gives. Type 0 yields a cleared record. Anything but equipment returns before the luck and
// attributes are filled.
void PackageManager::TranslationGoodsDataWithTypeID(int typeId, tagStallGoodsInfo* out,
                                                    int16_t slot) const {
  if (!out) return;
  out->Clear();
  if (typeId == 0) return;
  const unsigned type = static_cast<unsigned>(typeId);
  out->n64_Serial = 0;
  out->nPrice = 0;
  out->typeID = type;
  out->byIndex = slot;
  out->goodsNum = 1;
  out->m_iAllData = 1;
  if (getItemTypeData(type).type != PIT_Equip) {
    out->eGoodsType = GoodsType_Item;
    return;
  }
  out->eGoodsType = GoodsType_Equip;
  const EquipTypeData& equip = getEquipTypeData(type);
  out->byLuck = equip.luck;
  const EquipBaseAttr& attr = equip.equipAttr;
  size_t next = 0;
  // The prototype's own attribute list wins when it has entries; the fixed base rows are used only
  // when that list is empty.
  if (attr.arrData.empty()) {
    for (int row = 0; row < EquipBaseAttr::kValues; ++row) {
      // A negative row is absent, while a zero row is kept. Kept rows close up: with 50 and 80 in
      // rows 0 and 1, -1 in rows 2 to 9 and 200 in row 10, the first three attributes become 33 =
      // 50, 34 = 80 and 8 = 200.
      if (attr.data[row] < 0) continue;
      out->equipAtt[next++] = {kBaseAttribute[row], attr.data[row]};
    }
  } else {
    for (const tagRoleAttEffect64& entry : attr.arrData) {
      // The list can be of any length, so it is cut off once the record's attribute array is full.
      if (next == out->equipAtt.size()) break;
      out->equipAtt[next++] = entry;
    }
  }
}

// The template bodies live in this source file, so other sources can link only against the record
// types instantiated here. A new wire layout needs its own line.
template void PackageManager::TranslationItemData(const tagItem*, tagStallGoodsInfo*) const;
template void PackageManager::TranslationItemData(const tagItem64*, tagStallGoodsInfo*) const;
template void PackageManager::TranslationItemData(const tagEquip*, tagStallGoodsInfo*) const;
template void PackageManager::TranslationItemData(const tagEquip64*, tagStallGoodsInfo*) const;
template void PackageManager::TranslationEquipData(const tagEquip*, tagStallGoodsInfo*) const;
template void PackageManager::TranslationEquipData(const tagEquip64*, tagStallGoodsInfo*) const;
template void PackageManager::TranslationThereEquipData(const tagEquipViewInfo*, tagStallGoodsInfo*,
                                                        uint32_t) const;
template void PackageManager::TranslationThereEquipData(const tagEquipViewInfoEx*,
                                                        tagStallGoodsInfo*, uint32_t) const;
