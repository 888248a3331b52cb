// The chat sends of the voice button: one narrow interface the chat
// manager registers in its Init. Until one is registered a recorded
// message is sent nowhere. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class VoiceChat {
 public:
  virtual ~VoiceChat() = default;
  // The text on a chat channel; `privateTargetId` 0xFFFFFFFF for none.
  virtual void Send_Chat(const std::string& text, int channel, uint32_t privateTargetId) = 0;
  // The text as a private line to a role.
  virtual void Send_Private_Chat(const std::string& text, int channel, const std::string& name,
                                 uint32_t roleId) = 0;
};

// Registration; none unregisters. The registered object must outlive its
// use.
void setVoiceChat(VoiceChat* chat);
// Never none: without a registration, a stand-in that sends nothing.
VoiceChat& voiceChat();
