// Wire records, and bare type ids, into the client's item record.
#include "GameLogic/PackageManager.h"

template <class Item>
void PackageManager::TranslationItemData(const Item*, tagStallGoodsInfo* out) const {
  if (out) out->Clear();
}

template <class Equip>
void PackageManager::TranslationEquipData(const Equip*, tagStallGoodsInfo* out) const {
  if (out) out->Clear();
}

template <class View>
void PackageManager::TranslationThereEquipData(const View*, tagStallGoodsInfo* out,
                                               uint32_t) const {
  if (out) out->Clear();
}

void PackageManager::TranslationGoodsDataWithTypeID(int typeId, tagStallGoodsInfo* out,
                                                    int16_t slot) const {
  if (!out) return;
  out->Clear();
  if (typeId == 0) return;
  out->typeID = static_cast<uint32_t>(typeId);
  out->byIndex = slot;
  out->goodsNum = 1;
  out->m_iAllData = 1;
  out->eGoodsType = getItemTypeData(static_cast<unsigned>(typeId)).type == PIT_Equip
                        ? GoodsType_Equip
                        : GoodsType_Item;
}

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
