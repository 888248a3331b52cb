#include "GameLogic/AutoGameSetMgr.h"

AutoGameSetMgr* AutoGameSetMgr::getInstance() {
  static AutoGameSetMgr instance;
  return &instance;
}
