#include "Social/ChatMgr.h"

#include <string>

#include "Base/NeighbourCalls.h"

ChatMgr* ChatMgr::getInstance() {
  static ChatMgr instance;
  return &instance;
}

void ChatMgr::Init() { noteNeighbourCall("ChatMgr::Init"); }

void ChatMgr::Destroy() { noteNeighbourCall("ChatMgr::Destroy"); }

void ChatMgr::ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip) {
  noteNeighbourCall("ChatMgr::ShowInfoByChatChannel " + record.chat_text +
                    (bLeftTip ? " 1" : " 0"));
}
