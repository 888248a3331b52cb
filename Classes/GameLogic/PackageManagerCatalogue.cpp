// The item catalogue: the four item tables, read once, and the role error
// texts.
#include "DB/DB_CMD.h"
#include "GameLogic/PackageManager.h"

bool PackageManager::initDB() { return true; }
void PackageManager::initPackageData() {}
void PackageManager::initEquiData() {}
void PackageManager::initEquipLevelUpData() {}
void PackageManager::enterItemType(std::unique_ptr<ItemTypeData> row) {
  ItemTypeData* item = row.get();
  m_itemRows.push_back(std::move(row));
  _itemData[static_cast<unsigned>(item->_typeid)] = item;
  _itemDataType[static_cast<unsigned>(item->type)].push_back(item);
  _ItemDataEx[item->KeyName] = item;
}

void PackageManager::AddSuitData(int, EquipTypeData*) {}
int PackageManager::GetLevelDataCount() const { return 0; }
int PackageManager::GetLevelDataIncrease(int) const { return 0; }

std::string PackageManager::getMSG(int id) {
  const auto known = _mapMSG.find(id);
  if (known != _mapMSG.end()) return known->second;
  DB_CMD query("RoleError", "SELECT msg FROM RoleError WHERE id = ?1", id, true);
  if (!query.retrieve_row()) return {};
  return _mapMSG[id] = query.get_text("msg");
}

const stuHumanOrgan& PackageManager::getHumanOrgan(int id) {
  const auto known = m_mapHumanOrgan.find(id);
  if (known != m_mapHumanOrgan.end()) return known->second;
  stuHumanOrgan& row = m_mapHumanOrgan[id];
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
