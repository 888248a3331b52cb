#include "Social/ChatMgr.h"

#include "Base/NeighbourCalls.h"

ChatMgr* ChatMgr::getInstance() {
  static ChatMgr instance;
  return &instance;
}

void ChatMgr::Init() { noteNeighbourCall("ChatMgr::Init"); }

void ChatMgr::Destroy() { noteNeighbourCall("ChatMgr::Destroy"); }
