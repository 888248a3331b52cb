/*
 * Shows queued texts as lines climbing through a clipped panel, using a fixed pool of text nodes
 * built once in init. A slot's visible flag is the pool's whole state: hidden means free.
 * AddShowString only queues a text and wakes the board; UpdateShow launches the front text into a
 * free slot, then moves the shown lines and hides those past the top. Once nothing is queued or
 * shown the board sleeps, and UpdateShow returns at once until the next text.
 */
#include "ZrExtend/VerticalMsgBoardUI.h"

#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/Layout.h"

namespace {

constexpr int kFontSize = 24;
constexpr int kLineGap = 10;
constexpr int kSkippedFrame = 4;
constexpr float kIdleTime = 5.0f;  // so that the next message launches at once
const engine::Color3B kWhite{255, 255, 255};

}  // namespace

VerticalMsgBoardUI* VerticalMsgBoardUI::create(int bandHeight, int lineCount) {
  return engine::createWith<VerticalMsgBoardUI>(
      [&](VerticalMsgBoardUI* board) { return board->init(bandHeight, lineCount); });
}

VerticalMsgBoardUI::VerticalMsgBoardUI() { Node::SetNodeType(NT_MsgBoard_V); }

bool VerticalMsgBoardUI::init(int bandHeight, int lineCount) {
  if (!Node::init()) return false;
  const int screenWidth = static_cast<int>(engine::Director::getInstance()->getWinSize().width);
  m_iMoveHeight = bandHeight;
  m_szFrameSize = engine::Size(static_cast<float>(screenWidth), static_cast<float>(bandHeight));
  m_iMaxShowWordCount = lineCount;
  m_bShow = false;
  m_Panel = engine::ui::Layout::create();
  if (!m_Panel) return false;
  m_Panel->setContentSize(m_szFrameSize);
  m_Panel->setTouchEnabled(false);
  m_Panel->setClippingEnabled(true);
  m_Panel->setAnchorPoint(engine::Vec2(0, 0));
  m_Panel->setPosition(static_cast<float>(-(screenWidth / 2)),
                       static_cast<float>(-(bandHeight / 2)));
  addChild(m_Panel, 1);
  m_vecZoetropeText.reserve(32);
  for (int i = 0; i < lineCount; ++i) {
    MultiText* slot = MultiText::create(kWhite, kFontSize, screenWidth);
    if (!slot) return false;
    slot->setVisible(false);
    slot->SetDir(1, 0);
    slot->SetLimitLenth(false);
    slot->SetLineDis(kLineGap);
    m_Panel->addChild(slot, 10);
    m_vecZoetropeText.push_back(slot);
  }
  return true;
}

void VerticalMsgBoardUI::AddShowString(const std::string& text) {
  m_deqShowString.push_back(text);
  m_bShow = true;
}

MultiText* VerticalMsgBoardUI::freeSlot() const {
  for (MultiText* slot : m_vecZoetropeText)
    if (!slot->isVisible()) return slot;
  return nullptr;
}

// Below the line launched before while that one is still under the band,
// else at the start depth.
void VerticalMsgBoardUI::launch(MultiText* slot) {
  slot->setString(m_deqShowString.front());
  m_deqShowString.pop_front();
  const auto start = static_cast<float>(-m_iMoveOut);
  // Example with m_iMoveOut 30: a previous line at -10 puts the new one at -40, and as both rise
  // together they stay 30 apart; a previous line at 0 or higher gives -30. The previous slot may
  // be hidden by now, or be this very slot; the position it left off at, past the band, then gives
  // the start depth too.
  if (m_pPriText) {
    const float below = m_pPriText->getPositionY();
    m_MovePos = engine::Vec2(m_pPriText->getPositionX(), below < 0 ? below - m_iMoveOut : start);
  } else {
    m_MovePos = engine::Vec2(m_szFrameSize.width / 2, start);
  }
  slot->setPosition(m_MovePos);
  m_pPriText = slot;
  slot->setVisible(true);
  m_fCurTime = 0;
}

void VerticalMsgBoardUI::UpdateShow(float dt) {
  if (!m_bShow) return;
  // The skipped frame's dt is not added, so the launch interval counts worked frames only.
  if (m_iWait >= kSkippedFrame) {
    m_iWait = 0;
    return;
  }
  ++m_iWait;
  m_fCurTime += dt;
  // While no slot is free the time keeps growing, so a waiting text goes out on the first worked
  // frame after one is freed.
  if (m_fCurTime > m_fShowInterval && !m_deqShowString.empty()) {
    if (MultiText* slot = freeSlot()) launch(slot);
  }
  bool anyShown = false;
  // With a band of 100 and 30 outside it, a line is hidden when its next step would pass 130.
  const float top = static_cast<float>(m_iMoveOut + m_iMoveHeight);
  for (MultiText* slot : m_vecZoetropeText) {
    if (!slot->isVisible()) continue;
    const float y = slot->getPositionY() + 1;
    if (y > top) {
      slot->setVisible(false);
      continue;
    }
    slot->setPositionY(y);
    anyShown = true;
  }
  if (m_deqShowString.empty() && !anyShown) {
    m_pPriText = nullptr;
    m_fCurTime = kIdleTime;
    m_bShow = false;
  }
}
