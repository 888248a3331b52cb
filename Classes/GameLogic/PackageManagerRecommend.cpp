// The better-equipment recommendation: each new bag piece is weighed by
// its prototype's rank against what is worn in its slot and against what
// is already recommended there; a winner becomes the slot's
// recommendation, the newest of the list, and the world's prompt shows.
// Wrists and fingers are pairs: the lower slot fills first, and a third
// piece pushes out the weaker of the two recommended.
//
// A recommendation is a serial, never a record: the bag may have let the
// piece go, so every read looks it up in the bag again.
#include <algorithm>
#include <utility>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StallMgr.h"

namespace {

// Role attributes that keep the player busy: paired practice, a stall, a
// trade.
constexpr int kBusyAttributes[] = {10010, 10011, 10012};

constexpr int16_t kExtraSlots = 100;  // window slots from 100 address the extra equipment

bool playerBusy() {
  ManagerRoles& roles = managerRoles();
  if (!roles.localPlayer()) return true;
  for (int attribute : kBusyAttributes)
    if (roles.localAttribute(attribute).value_or(0) > 0) return true;
  return StallMgr::getInstance()->IsBeginStalling();
}

bool isPaired(int slot) {
  return slot == EEP_Wrist1 || slot == EEP_Wrist2 || slot == EEP_Finger1 || slot == EEP_Finger2;
}

}  // namespace

void PackageManager::AddNewEquipInfo(int64_t serial) {
  if (playerBusy()) return;
  const tagStallGoodsInfo* piece = getItem(EICT_Bag, serial);
  if (!piece) return;
  const int slot = getEquipTypeData(piece->typeID).posIndex;
  // A piece of no known slot has nothing to be better than.
  if (slot < 0) return;
  const auto at = static_cast<int16_t>(slot);
  const bool better = isPaired(slot) ? DoBetterMyEquip2(piece, at) : DoBetterMyEquip1(piece, at);
  if (!better) return;
  AddNewEquip(serial);
  managerWorld().ShowNewEquip(serial);
}

int PackageManager::IsBetterEquip(const tagStallGoodsInfo* mine,
                                  const tagStallGoodsInfo* candidate) const {
  if (!candidate) return -1;
  if (!mine) return 1;
  const int have = getEquipTypeData(mine->typeID).rankIndex;
  const int offered = getEquipTypeData(candidate->typeID).rankIndex;
  return offered > have ? 1 : offered == have ? 0 : -1;
}

tagStallGoodsInfo* PackageManager::recommendedInBag(int16_t slot) {
  const auto at = m_mapBestEquipRecommend.find(slot);
  if (at == m_mapBestEquipRecommend.end()) return nullptr;
  return getItem(EICT_Bag, at->second);
}

void PackageManager::recommend(const tagStallGoodsInfo* piece, int16_t slot) {
  m_mapBestEquipRecommend[slot] = piece->n64_Serial;
}

bool PackageManager::DoBetterMyEquip1(const tagStallGoodsInfo* candidate, int16_t slot) {
  if (!candidate) return false;
  // Slot 100 itself is read as a worn slot, as the window numbers it.
  const tagStallGoodsInfo* worn =
      slot <= kExtraSlots ? getItem(EICT_Equip, slot)
                          : getItem(EICT_EquipEx, static_cast<int16_t>(slot - kExtraSlots));
  if (worn && IsBetterEquip(worn, candidate) != 1) return false;
  const tagStallGoodsInfo* held = recommendedInBag(slot);
  if (held && IsBetterEquip(held, candidate) != 1) return false;
  recommend(candidate, slot);
  return true;
}

bool PackageManager::DoBetterMyEquip2(const tagStallGoodsInfo* candidate, int16_t slot) {
  if (!candidate) return false;
  const bool fingers = slot == EEP_Finger1 || slot == EEP_Finger2;
  const auto low = static_cast<int16_t>(fingers ? EEP_Finger1 : EEP_Wrist1);
  const auto high = static_cast<int16_t>(fingers ? EEP_Finger2 : EEP_Wrist2);
  const tagStallGoodsInfo* wornLow = getItem(EICT_Equip, low);
  const tagStallGoodsInfo* wornHigh = getItem(EICT_Equip, high);
  const bool beatsLow = !wornLow || IsBetterEquip(wornLow, candidate) == 1;
  const bool beatsHigh = !wornHigh || IsBetterEquip(wornHigh, candidate) == 1;
  if (!beatsLow && !beatsHigh) return false;
  if (beatsLow && beatsHigh) {
    const tagStallGoodsInfo* recLow = recommendedInBag(low);
    if (!recLow) {
      recommend(candidate, low);
      return true;
    }
    const tagStallGoodsInfo* recHigh = recommendedInBag(high);
    if (!recHigh) {
      recommend(candidate, high);
      return true;
    }
    const bool lowWeaker = IsBetterEquip(recLow, recHigh) == 1;
    const tagStallGoodsInfo* weaker = lowWeaker ? recLow : recHigh;
    const tagStallGoodsInfo* stronger = lowWeaker ? recHigh : recLow;
    if (IsBetterEquip(weaker, candidate) != 1) return false;
    recommend(stronger, low);
    recommend(candidate, high);
    return true;
  }
  const int16_t target = beatsLow ? low : high;
  const tagStallGoodsInfo* held = recommendedInBag(target);
  if (held && IsBetterEquip(held, candidate) != 1) return false;
  recommend(candidate, target);
  return true;
}

void PackageManager::AddNewEquip(int64_t serial) {
  DelNewEquip(serial);
  m_deqBestEquip.push_back(serial);
}

void PackageManager::DelNewEquip(int64_t serial) {
  m_deqBestEquip.erase(std::remove(m_deqBestEquip.begin(), m_deqBestEquip.end(), serial),
                       m_deqBestEquip.end());
}

bool PackageManager::DelBestEquipRecommend(int64_t serial) {
  for (auto& [slot, held] : m_mapBestEquipRecommend) {
    if (held <= 0 || held != serial) continue;
    DelNewEquip(serial);
    held = 0;
    return true;
  }
  return false;
}

void PackageManager::DelBestEquipRecommend(int16_t slot) {
  const auto at = m_mapBestEquipRecommend.find(slot);
  if (at == m_mapBestEquipRecommend.end()) return;
  DelNewEquip(at->second);
  at->second = 0;
}

void PackageManager::ClearAllEquipRecommend() {
  m_mapBestEquipRecommend.clear();
  m_deqBestEquip.clear();
}

bool PackageManager::CompairEquip(EquipBaseAttr* candidate, const EquipBaseAttr* mine) {
  if (!mine) return true;
  if (!candidate) return false;
  auto& offered = candidate->data;
  const auto& have = mine->data;
  constexpr int kPairedRows = 10;
  for (int row = 0; row < EquipBaseAttr::kValues; ++row) {
    if (offered[row] <= 0) continue;
    if (row < kPairedRows) {
      const int first = row - row % 2;
      // Attack pairs list the minimum first, defence pairs the maximum.
      const bool minFirst = first < 6;
      const int lo = minFirst ? first : first + 1;
      const int hi = minFirst ? first + 1 : first;
      if (offered[lo] == have[lo] && offered[hi] == have[hi]) {
        offered[lo] = offered[hi] = -1;
        continue;
      }
      if (offered[hi] != have[hi]) return offered[hi] > have[hi];
      return offered[lo] > have[lo];
    }
    if (offered[row] != have[row]) return offered[row] > have[row];
    offered[row] = -1;
  }
  return false;
}

bool PackageManager::IsSameAttri(const tagStallGoodsInfo* a, const tagStallGoodsInfo* b) {
  if (!a || !b) return false;
  if (a->typeID != b->typeID || a->byConsolidateLevel != b->byConsolidateLevel ||
      a->byQuality != b->byQuality || a->Power != b->Power || a->byLuck != b->byLuck)
    return false;
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i)
    if (a->equipAtt[i].eRoleAtt != b->equipAtt[i].eRoleAtt ||
        a->equipAtt[i].nValue != b->equipAtt[i].nValue)
      return false;
  if (a->dwHoleGemID != b->dwHoleGemID) return false;
  constexpr int kUncompared = 5;  // the one extension value left out
  for (int i = 0; i < tagStallGoodsInfo::kExtensions; ++i)
    if (i != kUncompared && a->m_iExterndData[i] != b->m_iExterndData[i]) return false;
  return true;
}
