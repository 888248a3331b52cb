/*
 * Builds the single StoreMgr on first use and hands out its address.
 */
#include "GameLogic/StoreMgr.h"

StoreMgr* StoreMgr::getInstance() {
  static StoreMgr instance;
  return &instance;
}
