// The catalogue's read-only lookups for the roles, the slot widgets and
// the scripts: appearance rows ("HumanOrgan"), suit bonuses
// ("EquipSuitData") and members, the enhancement and socket rows, the
// material lists and the equipment window's slots.
//
// A table row is read the first time its id is asked and kept for the
// process; an id without a row is kept too, so a miss costs one query.
#include <string>

#include "DB/DB_CMD.h"
#include "GameLogic/ItemTableTexts.h"
#include "GameLogic/PackageManager.h"

namespace {

constexpr int kNumberedBonuses = 20;

// The bonuses of the numbered columns, i from 1: a value of -1 is none.
void numberedBonuses(const DB_CMD& row, std::map<int, std::vector<SuitArr>>& out) {
  for (int i = 1; i <= kNumberedBonuses; ++i) {
    const std::string n = std::to_string(i);
    const int32_t value = row.get_integer32("SuitAttriValue_" + n);
    if (value == -1) continue;
    out[row.get_integer32("SuitNeedCount_" + n)].push_back(
        {row.get_integer32("SuitAttriName_" + n), value});
  }
}

// The type ids of the kind's prototypes whose special values hold the
// level, in table order.
std::vector<unsigned> materialsFor(const PackageManager& items, ePackageItemType kind, int level) {
  std::vector<unsigned> out;
  const auto rows = items._itemDataType.find(static_cast<unsigned>(kind));
  if (rows == items._itemDataType.end()) return out;
  // The special values are unsigned in the table; a negative level is
  // below every one of them.
  if (level < 0) return out;
  const auto at = static_cast<unsigned>(level);
  for (const ItemTypeData* item : rows->second)
    if (item->special_value_1 <= at && at <= item->special_value_2)
      out.push_back(static_cast<unsigned>(item->_typeid));
  return out;
}

}  // namespace

const stuHumanOrgan& PackageManager::getHumanOrgan(int id) {
  const auto known = _mapHumanOrgam.find(id);
  if (known != _mapHumanOrgam.end()) return known->second;
  stuHumanOrgan& row = _mapHumanOrgam[id];
  row.id = id;
  DB_CMD query("HumanOrgan", "SELECT * FROM HumanOrgan WHERE id = ?1", id, true);
  if (query.retrieve_row()) {
    row.view = query.get_text("View");
    row.Nview = query.get_text("NView");
    row.RideView = query.get_text("RideView");
    row.sex = query.get_integer32("Sex");
  }
  return row;
}

std::string PackageManager::GetHair(int id, bool) { return getHumanOrgan(id).Nview; }

const sSuitData* PackageManager::FindOutSuitData(int suitId) const {
  const auto at = m_mapEquipSuitData.find(suitId);
  return at == m_mapEquipSuitData.end() ? nullptr : at->second.get();
}

const sEquipSuitAttriData* PackageManager::GetSuitAttri(int suitId) {
  const auto known = m_mapSuitAttriData.find(suitId);
  if (known != m_mapSuitAttriData.end()) return known->second.get();
  std::unique_ptr<sEquipSuitAttriData>& kept = m_mapSuitAttriData[suitId];
  DB_CMD row("EquipSuitData", "SELECT * FROM EquipSuitData WHERE SuitID = ?1", suitId, true);
  if (!row.retrieve_row()) return nullptr;
  kept = std::make_unique<sEquipSuitAttriData>();
  kept->iSuitID = suitId;
  kept->strSuitName = row.get_text("SuitName");
  const std::string text = row.get_text("SuitAttr");
  if (text.empty()) {
    numberedBonuses(row, kept->suitArrData);
  } else {
    kept->suitArrData = suitBonusList(text);
  }
  return kept.get();
}

const EquipLevelUpData* PackageManager::GetNextEquipLevelData(int level) const {
  if (level < 0 || level >= GetLevelDataCount()) return nullptr;
  return &m_vecEquipLevelUpData[static_cast<size_t>(level)];
}

const SculptureData* PackageManager::GetNextSculptureData(int index) const {
  if (index < 1 || index > GetSculptureCount()) return nullptr;
  return &m_vecEquipSculptureData[static_cast<size_t>(index - 1)];
}

int PackageManager::GetSculptureCount() const {
  return static_cast<int>(m_vecEquipSculptureData.size());
}

std::vector<unsigned> PackageManager::GetLevelUpGemID(int level) const {
  return materialsFor(*this, PIT_QiangHuaMat, level);
}

std::vector<unsigned> PackageManager::GetSafeGemID(int level) const {
  return materialsFor(*this, PIT_UpLevelMat3, level);
}

const std::vector<int32_t>& PackageManager::GetAllEquipPos() {
  if (m_vecEquipPartPos.empty()) {
    for (int32_t slot = 0; slot <= 11; ++slot) m_vecEquipPartPos.push_back(slot);
    // The last two are the first extra-equipment slots in window numbers.
    for (int32_t slot : {24, 25, 100, 101}) m_vecEquipPartPos.push_back(slot);
  }
  return m_vecEquipPartPos;
}
