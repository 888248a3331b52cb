// The purses and the honour points, as the server reports them.
#include "GameLogic/PackageManager.h"

unsigned PackageManager::onInitStateMoney(s_net_cmd*) { return 0; }
unsigned PackageManager::onMoneyChange(s_net_cmd*) { return 0; }
unsigned PackageManager::onBaibaoYuanbaoChange(s_net_cmd*) { return 0; }
unsigned PackageManager::onBagYuanbaoChanged(s_net_cmd*) { return 0; }
unsigned PackageManager::onRongYuChange(s_net_cmd*) { return 0; }
