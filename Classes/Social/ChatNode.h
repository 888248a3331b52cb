// One chat line as a node: a received record (or a local text) formatted by
// its channel into a coloured line on a framed background, inside a rich
// text of a fixed width, with the record kept so that a tap can prefill a
// reply. Lines with a sender are laid out in player-text mode. Nothing of
// the system builds one yet; a native chat list can. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Base/ChatInfo.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/nodes/Node.h"

class MultiText;
namespace engine {
class Touch;
}

class ChatNode : public engine::Node {
 public:
  static ChatNode* create(float width, uint32_t nodeId);
  ChatNode();
  ~ChatNode() override;
  bool init(float width, uint32_t nodeId);

  void setData(const s_receive_chat_info& record);
  // A local text, white on red whatever the colour; the count is unused.
  void setString(const std::string& text, const engine::Color3B& colour, int n);
  const s_receive_chat_info* getData() const { return m_bData ? &_chatInfo : nullptr; }
  int GetChatChannel() const { return _chatInfo.send_channel; }
  bool IsServerData() const { return m_bData; }
  uint32_t GetNodeID() const { return m_iNodeID; }
  std::string GetInfo() const { return m_strInfo; }
  std::string GetTalk() const { return m_TalkInfo; }
  std::string GetSpeak() const { return m_PlayerSpeakInfo; }
  const engine::Size& getContentSize() const override;
  virtual bool onClicked(engine::Touch* touch);
  MultiText* text() const { return m_MultiText; }

 private:
  void apply(bool playerText);

  s_receive_chat_info _chatInfo;
  float _vMargin = 0;
  std::string m_strInfo;
  std::string m_TalkInfo;
  std::string m_PlayerSpeakInfo;
  engine::Color3B m_WordColor{255, 255, 255};
  engine::Color3B m_BackColor{255, 255, 255};
  float m_fMaxWith = 0;
  bool m_bData = false;
  uint32_t m_iNodeID = 0;
  MultiText* m_MultiText = nullptr;
};
