#include "Social/ChatMgr.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "GameLogic/ManagerSources.h"
#include "ZrExtend/VoiceChat.h"

namespace {

class ChatSends : public VoiceChat {
 public:
  void Send_Chat(const std::string& text, int channel, uint32_t privateTargetId) override {
    ChatMgr::getInstance()->Send_Chat(text, channel, privateTargetId);
  }
  void Send_Private_Chat(const std::string& text, int channel, const std::string& name,
                         uint32_t roleId) override {
    ChatMgr::getInstance()->Send_Private_Chat(text, channel, name, roleId);
  }
};

// The chat as the managers write system lines into it.
class ChatLines : public ManagerChat {
 public:
  void ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip) override {
    ChatMgr::getInstance()->ShowInfoByChatChannel(record, bLeftTip);
  }
  void DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind) override {
    ChatMgr::DoLuaAddTempMsg(text, r, g, b, kind);
  }
  void Send_Chat(const std::string& text, int channel, uint32_t targetId) override {
    ChatMgr::getInstance()->Send_Chat(text, channel, targetId);
  }
  void BackLoginAsk() override { ChatMgr::getInstance()->BackLoginAsk(); }
  void ExitGameAsk() override { ChatMgr::getInstance()->ExitGameAsk(); }
  void ChangeToNextChannel() override { ChatMgr::getInstance()->ChangeToNextChannel(); }
};

}  // namespace

ChatMgr* ChatMgr::getInstance() {
  static ChatMgr instance;
  return &instance;
}

void ChatMgr::Init() {
  noteNeighbourCall("ChatMgr::Init");
  static ChatSends sends;
  setVoiceChat(&sends);
  static ChatLines lines;
  setManagerChat(&lines);
}

void ChatMgr::Destroy() {
  noteNeighbourCall("ChatMgr::Destroy");
  setVoiceChat(nullptr);
  setManagerChat(nullptr);
}

void ChatMgr::ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip) {
  m_shown.push_back(record);
  if (m_shown.size() > kShownKept) m_shown.pop_front();
  ++m_shownTotal;
  noteNeighbourCall("ChatMgr::ShowInfoByChatChannel " + record.chat_text +
                    (bLeftTip ? " 1" : " 0"));
}

void ChatMgr::Send_Chat(const std::string& text, int channel, uint32_t privateTargetId) {
  noteNeighbourCall("ChatMgr::Send_Chat " + text + " " + std::to_string(channel) + " " +
                    std::to_string(privateTargetId));
}

void ChatMgr::Send_Private_Chat(const std::string& text, int channel, const std::string& name,
                                uint32_t roleId) {
  noteNeighbourCall("ChatMgr::Send_Private_Chat " + text + " " + std::to_string(channel) + " [" +
                    name + "] " + std::to_string(roleId));
}

void ChatMgr::BackLoginAsk() { noteNeighbourCall("ChatMgr::BackLoginAsk"); }

void ChatMgr::ExitGameAsk() { noteNeighbourCall("ChatMgr::ExitGameAsk"); }

void ChatMgr::DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind) {
  noteNeighbourCall("ChatMgr::DoLuaAddTempMsg " + text + " " + std::to_string(r) + "," +
                    std::to_string(g) + "," + std::to_string(b) + " " + std::to_string(kind));
}
