/*
 * Keeps one QuickKeyMgr, built on first use, whose init notes the call.
 */
#include "GameLogic/QuickKeyMgr.h"

#include "Base/NeighbourCalls.h"

QuickKeyMgr* QuickKeyMgr::getInstance() {
  static QuickKeyMgr instance;
  return &instance;
}

void QuickKeyMgr::init() { noteNeighbourCall("QuickKeyMgr::init"); }
