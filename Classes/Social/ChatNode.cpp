/*
 * Turns a chat record or a local string into one coloured, framed line. create runs init, which
 * must succeed first, since it makes the MultiText child that sizing, clicks and text all go
 * through. setData and setString choose the wording and colours, then both end in apply, which
 * hands them to the child. m_bData tells the two apart: after setString the node has no record to
 * give.
 */
#include "Social/ChatNode.h"

#include "GameLogic/ManagerSources.h"
#include "GameLogic/StringMgr.h"
#include "ZrExtend/MultiText.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};

s_receive_chat_info blankRecord() {
  s_receive_chat_info record;
  // 0xFFFFFFFF stands for no sender; setData tests for it when it picks the player-text mode.
  record.send_role_id = record.receive_role_id = 0xFFFFFFFF;
  record.send_channel = ESCC_NULL;
  record.receive_Time = 0xFFFFFFFF;
  record.iJob = -1;
  return record;
}

}  // namespace

// The node is autoreleased, so the caller must add it to a parent or retain it. A failed init
// gives null.
ChatNode* ChatNode::create(float width, uint32_t nodeId) {
  auto* node = new ChatNode();
  if (!node->init(width, nodeId)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

ChatNode::ChatNode() : _chatInfo(blankRecord()) {}

ChatNode::~ChatNode() = default;

bool ChatNode::init(float width, uint32_t nodeId) {
  _vMargin = 0;
  m_bData = false;
  m_fMaxWith = width;
  m_strInfo.clear();
  setAnchorPoint(engine::Vec2(0, 0));
  m_BackColor = kWhite;
  m_iNodeID = nodeId;
  // The width loses its fraction here: 180.7 becomes 180.
  m_MultiText = MultiText::create(kWhite, 12, static_cast<int>(width));
  if (!m_MultiText) return false;
  m_MultiText->SetDir(0, 2);
  m_MultiText->SetLineDis(0);
  m_MultiText->SetAutoDrawBack(false);
  m_MultiText->SetBackFrame(true);
  addChild(m_MultiText);
  return true;
}

void ChatNode::setData(const s_receive_chat_info& record) {
  m_bData = true;
  _chatInfo = record;
  // Only the near channel fills all three texts, so without clearing them a reused node would keep
  // the last line's talk and speech.
  m_strInfo.clear();
  m_TalkInfo.clear();
  m_PlayerSpeakInfo.clear();
  const std::string sep = StringMgr::getInstance()->getString(30);
  const std::string& name = record.send_role_name;
  const std::string& text = record.chat_text;
  // White is the default for both colours; each case sets just what differs.
  m_WordColor = kWhite;
  m_BackColor = kWhite;
  switch (record.send_channel) {
    case ESCC_Near:
      m_WordColor = {0, 0, 0};
      m_strInfo = m_TalkInfo = name + sep + text;
      m_PlayerSpeakInfo = text;
      break;
    case ESCC_Team:
      m_WordColor = {66, 74, 0};
      m_strInfo = "-" + name + sep + text;
      break;
    case ESCC_Guild:
      m_WordColor = {0, 90, 0};
      m_strInfo = name + sep + text;
      break;
    case ESCC_Map:
      m_WordColor = {0, 0, 0};
      m_BackColor = {247, 231, 0};
      m_strInfo = "(!)" + name + sep + text;
      break;
    case ESCC_Qianli:
      m_BackColor = {255, 0, 255};
      m_strInfo = name + sep + text;
      break;
    case ESCC_Decree:
      m_BackColor = {40, 131, 0};
      m_strInfo = name + sep + text;
      break;
    case ESCC_SiLiao: {
      m_WordColor = {0, 0, 255};
      const auto me = managerRoles().localPlayerId();
      // A line the local player sent reads "/Bob hi", a received one "Bob => hi". With no local
      // player it is shown as received.
      if (me && *me == record.send_role_id)
        m_strInfo = "/" + record.receive_role_name + " " + text;
      else
        m_strInfo = name + " => " + text;
      break;
    }
    default:
      m_BackColor = {255, 0, 255};
      m_strInfo = text;
      break;
  }
  // Lines and names other players wrote never run a script's link.
  apply(record.send_role_id != 0xFFFFFFFF);
}

void ChatNode::setString(const std::string& text, const engine::Color3B&, int) {
  m_bData = false;
  // GetChatChannel reads this field even without a record, so a local text reports the near
  // channel.
  _chatInfo.send_channel = ESCC_Near;
  m_strInfo = text;
  m_WordColor = kWhite;
  m_BackColor = {255, 0, 0};
  apply(false);
}

void ChatNode::apply(bool playerText) {
  m_MultiText->SetPlayerText(playerText);
  m_MultiText->setColor(m_WordColor);
  m_MultiText->SetBackFrameColor(m_BackColor);
  m_MultiText->setString(m_strInfo);
}

const engine::Size& ChatNode::getContentSize() const { return m_MultiText->getContentSize(); }

bool ChatNode::onClicked(engine::Touch* touch) { return m_MultiText->onClicked(touch); }
