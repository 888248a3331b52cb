/*
 * Scrolls queued messages one at a time from right to left through a clipped strip, and hides the
 * board when nothing is left. runMsg() queues a text, PlayMsgStart() picks the next by priority,
 * and startMsg() and PlayFlash() place it at the right edge. A timer then moves it until PlayEnd()
 * goes back to PlayMsgStart(). `m_bPlaying` tells that a message is on the board, `m_bPlayAction`
 * that the timer is scheduled; the timer runs on from one message to the next.
 */
#include "ZrExtend/HorizontalMsgBoardUI.h"

#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/ui/Layout.h"

namespace {

constexpr const char* kDefaultBackground = "200200010014025";
constexpr const char* kMoveKey = "UpdateMove";
// One unit per tick makes about 50 units a second.
constexpr float kMoveInterval = 0.02f;
constexpr int kFontSize = 24;
const engine::Color3B kWhite{255, 255, 255};

}  // namespace

HorizontalMsgBoardUI* HorizontalMsgBoardUI::create(int width, int height,
                                                   const std::string& pictureId) {
  return engine::createWith<HorizontalMsgBoardUI>(
      [&](HorizontalMsgBoardUI* board) { return board->init(width, height, pictureId); });
}

HorizontalMsgBoardUI::HorizontalMsgBoardUI() { Node::SetNodeType(NT_MsgBoard_H); }

bool HorizontalMsgBoardUI::init(int width, int height, const std::string& pictureId) {
  if (!Node::init()) return false;
  m_fBroadLenth = width;
  m_iHeight = height;
  m_strPic = pictureId;
  m_pBackground = CLuaNode::create();
  m_Panel = engine::ui::Layout::create();
  m_pBoardInfo = MultiText::create(kWhite, kFontSize, width);
  if (!m_pBackground || !m_Panel || !m_pBoardInfo) return false;
  m_pBackground->loadZPK(pictureId.empty() ? kDefaultBackground : pictureId);
  if (pictureId.empty()) m_pBackground->setVisible(false);
  m_pBackground->setPosition(0, 0);
  addChild(m_pBackground, 0, 0);
  m_Panel->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  m_Panel->setTouchEnabled(false);
  m_Panel->setClippingEnabled(true);
  m_Panel->setAnchorPoint(engine::Vec2(0, 0));
  // Centres the panel on the board's origin; the halves are whole numbers, so a width of 401 gives
  // -200.
  m_Panel->setPosition(static_cast<float>(-(width / 2)), static_cast<float>(-(height / 2)));
  addChild(m_Panel, 1);
  m_pBoardInfo->SetDir(0, 0);
  m_pBoardInfo->SetLimitLenth(false);
  m_pBoardInfo->SetLineDis(0);
  m_pBoardInfo->setPosition(static_cast<float>(width), static_cast<float>(height));
  m_Panel->addChild(m_pBoardInfo, 1);
  return true;
}

// Any type other than the first two lands in the player queue.
std::deque<std::string>& HorizontalMsgBoardUI::queueOf(int type) {
  if (type == MT_Sys1) return m_deqSysMsg;
  if (type == MT_Sys2) return m_deqGameMsg;
  return m_deqPlayerMsg;
}

const std::deque<std::string>& HorizontalMsgBoardUI::queueOf(int type) const {
  return const_cast<HorizontalMsgBoardUI*>(this)->queueOf(type);
}

void HorizontalMsgBoardUI::runMsg(const std::string& text, int type) {
  queueOf(type).push_back(text);
  setVisible(true);
  PlayMsgStart();
}

void HorizontalMsgBoardUI::PlayMsgStart() {
  // A waiting MT_Sys1 message interrupts the other channels, and MT_Sys2 only MT_Sys3; a message
  // of the same channel waits its turn. The interrupted text has already left its queue and is not
  // resumed.
  if (m_bPlaying) {
    if (!m_deqSysMsg.empty() && m_eCurChannel != MT_Sys1)
      startMsg(MT_Sys1);
    else if (!m_deqGameMsg.empty() && m_eCurChannel == MT_Sys3)
      startMsg(MT_Sys2);
    return;
  }
  for (eMsgType type : {MT_Sys1, MT_Sys2, MT_Sys3}) {
    if (queueOf(type).empty()) continue;
    startMsg(type);
    return;
  }
  // Clearing the flag along with the timer lets the next PlayFlash() schedule it again.
  if (m_bPlayAction) unschedule(kMoveKey);
  m_bPlayAction = false;
  setVisible(false);
}

// The queue of `type` must not be empty, since front() is read without a test.
void HorizontalMsgBoardUI::startMsg(eMsgType type) {
  m_bPlaying = true;
  m_iPlayTimes = 0;
  m_iMaxPlayTimes = 1;
  m_eCurChannel = type;
  std::deque<std::string>& queue = queueOf(type);
  m_pBoardInfo->setColor(kWhite);
  m_pBoardInfo->setString(queue.front());
  queue.pop_front();
  PlayFlash();
}

void HorizontalMsgBoardUI::PlayFlash() {
  // The text must be set before this, as its length decides where the run ends. On a board 400
  // wide, a text 200 long runs from 400 until it passes -200, which takes 601 ticks or about 12
  // seconds.
  m_iMovePosEndX = -static_cast<int>(m_pBoardInfo->GetTruthLenth());
  m_iMovePosStartX = m_fBroadLenth;
  m_iCurMovePosX = m_iMovePosStartX;
  m_iCurMovePosY = static_cast<int>((m_pBoardInfo->getContentSize().height + m_iHeight) / 2);
  m_pBoardInfo->setPosition(static_cast<float>(m_iCurMovePosX), static_cast<float>(m_iCurMovePosY));
  if (m_bPlayAction) return;
  schedule([this](float dt) { UpdateMove(dt); }, kMoveInterval, kMoveKey);
  m_bPlayAction = true;
}

void HorizontalMsgBoardUI::UpdateMove(float) {
  --m_iCurMovePosX;
  m_pBoardInfo->setPosition(static_cast<float>(m_iCurMovePosX), static_cast<float>(m_iCurMovePosY));
  if (m_iCurMovePosX < m_iMovePosEndX) PlayEnd();
}

void HorizontalMsgBoardUI::PlayEnd() {
  if (++m_iPlayTimes < m_iMaxPlayTimes) {
    PlayFlash();
    return;
  }
  // Cleared first, or PlayMsgStart() would take its branch for a running message and not move on
  // to the next one.
  m_bPlaying = false;
  PlayMsgStart();
}
