// The answers to moves and sorting, and the new order sent back.
#include "GameLogic/PackageManager.h"

unsigned PackageManager::onItemPositionChanged(s_net_cmd*) { return 0; }
unsigned PackageManager::onItemPositionChangedEx(s_net_cmd*) { return 0; }
unsigned PackageManager::onItemStack(s_net_cmd*) { return 0; }
unsigned PackageManager::onReorderItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onReorderItemEx(s_net_cmd*) { return 0; }
