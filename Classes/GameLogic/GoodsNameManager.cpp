/*
 * Turns an item type id into a display record: equipment takes its class and position from its
 * prototype, other types get the any-class and no-position texts. A lookup runs the adding call
 * first, which builds only what the map lacks, so repeated requests return the same entry.
 */
#include "GameLogic/GoodsNameManager.h"

#include "GameLogic/ItemRules.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"

namespace {

// Texts 8 to 10 are the class names the equipment prototypes use.
constexpr int kFirstClassText = 8;
constexpr int kClassCount = 3;
constexpr int kAnyClassText = 10078;
constexpr int kNoPositionText = 13207;

GoodsNameInfo buildInfo(unsigned typeId) {
  GoodsNameInfo info;
  const PackageManager* items = PackageManager::getInstance();
  StringMgr* texts = StringMgr::getInstance();
  if (isBeEquipItem(typeId)) {
    const EquipTypeData& equip = items->getEquipTypeData(typeId);
    info.strName = equip.name;
    info.JobName = equip.profession;
    info.PartName = equip.pos;
    info.nPos = equip.posIndex;
    info.nJob = GoodsNameManager::kAny;
    // The prototype gives the class as text, so its number is found by comparison: a match with
    // text 9 gives nJob 1. A name matching none of the three keeps kAny.
    for (int job = 0; job < kClassCount; ++job) {
      if (info.JobName == texts->getString(kFirstClassText + job)) {
        info.nJob = job;
        break;
      }
    }
  } else {
    info.strName = items->getItemTypeData(typeId).name;
    info.nJob = GoodsNameManager::kAny;
    info.JobName = texts->getString(kAnyClassText);
    info.nPos = GoodsNameManager::kAny;
    info.PartName = texts->getString(kNoPositionText);
  }
  return info;
}

}  // namespace

GoodsNameManager* GoodsNameManager::getInstance() {
  static GoodsNameManager instance;
  return &instance;
}

void GoodsNameManager::AddGoodsNameInfo(unsigned int typeId) {
  if (m_mapItemNameInfo.contains(typeId)) return;
  m_mapItemNameInfo.emplace(typeId, buildInfo(typeId));
}

const GoodsNameInfo* GoodsNameManager::GetGoodsNameInfo(unsigned int typeId) {
  AddGoodsNameInfo(typeId);
  const auto found = m_mapItemNameInfo.find(typeId);
  // The address stays valid while other types are added, since std::map does not move its
  // elements.
  return found == m_mapItemNameInfo.end() ? nullptr : &found->second;
}
