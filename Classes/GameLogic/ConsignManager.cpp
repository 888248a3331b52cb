#include "GameLogic/ConsignManager.h"

#include <string>

#include "Base/NeighbourCalls.h"

ConsignManager* ConsignManager::getInstance() {
  static ConsignManager instance;
  return &instance;
}

void ConsignManager::Init() { noteNeighbourCall("ConsignManager::Init"); }

void ConsignManager::Destroy() { noteNeighbourCall("ConsignManager::Destroy"); }

void ConsignManager::Reset() { noteNeighbourCall("ConsignManager::Reset"); }

void ConsignManager::AddItemMsg(const tagItem& item) {
  noteNeighbourCall("ConsignManager::AddItemMsg " + std::to_string(item.n64_serial));
}

void ConsignManager::AddItemMsg(const tagItem64& item) {
  noteNeighbourCall("ConsignManager::AddItemMsg " + std::to_string(item.n64_serial));
}

void ConsignManager::AddEquipMsg(const tagEquip& equip) {
  noteNeighbourCall("ConsignManager::AddEquipMsg " + std::to_string(equip.n64_serial));
}

void ConsignManager::AddEquipMsg(const tagEquip64& equip) {
  noteNeighbourCall("ConsignManager::AddEquipMsg " + std::to_string(equip.n64_serial));
}

void ConsignManager::DelGoods(int64_t serial, int leftCount, bool bUpdate) {
  noteNeighbourCall("ConsignManager::DelGoods " + std::to_string(serial) + " " +
                    std::to_string(leftCount) + " " + (bUpdate ? "true" : "false"));
}
