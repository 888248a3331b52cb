// The rising notice board: each message enters 30 points below a clipped
// band as a centred line and rises one point per worked frame through it,
// several lines at once, one new line at most every second; every fifth
// frame does nothing. Messages wait while every line slot is busy. Its
// owner (the world) calls UpdateShow every frame. Main thread only.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class MultiText;
namespace engine::ui {
class Layout;
}

class VerticalMsgBoardUI : public engine::Node {
 public:
  static VerticalMsgBoardUI* create(int bandHeight, int lineCount);
  VerticalMsgBoardUI();
  using Node::init;
  bool init(int bandHeight, int lineCount);

  // Queues the text and sets the board working.
  void AddShowString(const std::string& text);
  void UpdateShow(float dt);

  const engine::Size& getContentSize() const override { return m_szFrameSize; }
  const engine::Size& getCustomSize() const { return m_szFrameSize; }

  engine::ui::Layout* getPanel() const { return m_Panel; }
  const std::vector<MultiText*>& getZoetropeTexts() const { return m_vecZoetropeText; }
  size_t getWaiting() const { return m_deqShowString.size(); }
  bool isShow() const { return m_bShow; }
  int getMoveHeight() const { return m_iMoveHeight; }

 private:
  MultiText* freeSlot() const;
  void launch(MultiText* slot);

  engine::Size m_szFrameSize{20, 20};
  int m_iMoveHeight = 100;
  int m_iMaxShowWordCount = 0;
  std::vector<MultiText*> m_vecZoetropeText;  // children of the band
  std::deque<std::string> m_deqShowString;
  MultiText* m_pPriText = nullptr;
  engine::ui::Layout* m_Panel = nullptr;  // a child
  bool m_bShow = false;
  float m_fShowInterval = 1.0f;
  float m_fCurTime = 1.0f;
  engine::Vec2 m_MovePos;
  int m_iWait = 0;
  int m_iMoveOut = 30;
};
