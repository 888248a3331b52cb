/*
 * Hands callers the registered chat, or else one shared object whose sends do nothing, so they
 * need no null check; registering null brings that object back.
 */
#include "ZrExtend/VoiceChat.h"

#include "Base/MissingSource.h"

namespace {

class NoChat : public VoiceChat {
 public:
  void Send_Chat(const std::string&, int, uint32_t) override {}
  void Send_Private_Chat(const std::string&, int, const std::string&, uint32_t) override {}
};

VoiceChat* g_chat = nullptr;

MissingSource g_missingChat("VoiceChat", "no chat: voice messages are sent nowhere");

}  // namespace

void setVoiceChat(VoiceChat* chat) {
  g_chat = chat;
  g_missingChat.rearm();
}

VoiceChat& voiceChat() {
  static NoChat none;
  if (g_chat) return *g_chat;
  g_missingChat.note();
  return none;
}
