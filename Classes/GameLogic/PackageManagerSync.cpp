// Following the server: the bindings, the per-login reset, and the
// inventory messages.
#include "Base/NeighbourCalls.h"
#include "GameLogic/PackageManager.h"

bool PackageManager::init() {
  noteNeighbourCall("PackageManager::init");
  initData();
  return true;
}

void PackageManager::initData() { noteNeighbourCall("PackageManager::initData"); }

bool PackageManager::destroy() {
  noteNeighbourCall("PackageManager::destroy");
  return true;
}

unsigned PackageManager::onInitLocalPlayerItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onAddNewItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onUpdateNewItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onAddNewEquitItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onUpdateNewEquitItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onAddStackItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onItemRemove(s_net_cmd*) { return 0; }
unsigned PackageManager::onItemPutDown(s_net_cmd*) { return 0; }
unsigned PackageManager::onItemUsed(s_net_cmd*) { return 0; }
unsigned PackageManager::onBagExtend(s_net_cmd*) { return 0; }
unsigned PackageManager::onLeranSkillInfo(s_net_cmd*) { return 0; }
unsigned PackageManager::onKeyInfo(s_net_cmd*) { return 0; }
