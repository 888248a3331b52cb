// The scrolling marquee notice board: a clipped strip through which one
// line at a time scrolls in from the right edge and leaves at the left,
// 50 points a second (one point per 0.02 s tick, whatever the frame rate).
// Messages wait in three queues by priority; a first-priority message cuts
// into a lower one on show, a second-priority one into a third-priority
// one, and the message cut off is not shown again. With every queue empty
// the board hides itself. Main thread only.
#pragma once

#include <deque>
#include <string>

#include "platform/engine/nodes/Node.h"

class CLuaNode;
class MultiText;
namespace engine::ui {
class Layout;
}

class HorizontalMsgBoardUI : public engine::Node {
 public:
  enum eMsgType { MT_Sys1 = 0, MT_Sys2 = 1, MT_Sys3 = 2 };

  static HorizontalMsgBoardUI* create(int width, int height, const std::string& pictureId);
  HorizontalMsgBoardUI();
  using Node::init;
  bool init(int width, int height, const std::string& pictureId);

  // Queues the text by its type (any type but the first two is the third)
  // and shows the board.
  void runMsg(const std::string& text, int type);
  // A pass of the message on show has ended.
  void PlayEnd();

  CLuaNode* getBackground() const { return m_pBackground; }
  engine::ui::Layout* getPanel() const { return m_Panel; }
  MultiText* getBoardInfo() const { return m_pBoardInfo; }
  bool isPlaying() const { return m_bPlaying; }
  eMsgType getCurChannel() const { return m_eCurChannel; }
  size_t getWaiting(eMsgType type) const { return queueOf(type).size(); }
  int getCurMovePosX() const { return m_iCurMovePosX; }
  int getCurMovePosY() const { return m_iCurMovePosY; }

 private:
  std::deque<std::string>& queueOf(int type);
  const std::deque<std::string>& queueOf(int type) const;
  void PlayMsgStart();
  void startMsg(eMsgType type);
  void PlayFlash();
  void UpdateMove(float dt);

  int m_fBroadLenth = 900;
  int m_iHeight = 0;
  std::string m_strPic;
  CLuaNode* m_pBackground = nullptr;      // a child
  engine::ui::Layout* m_Panel = nullptr;  // a child
  MultiText* m_pBoardInfo = nullptr;      // a child of the strip
  std::deque<std::string> m_deqSysMsg;
  std::deque<std::string> m_deqGameMsg;
  std::deque<std::string> m_deqPlayerMsg;
  eMsgType m_eCurChannel = MT_Sys3;
  bool m_bPlaying = false;
  int m_iPlayTimes = 0;
  int m_iMaxPlayTimes = 1;
  bool m_bPlayAction = false;
  int m_iMovePosStartX = 0;
  int m_iMovePosEndX = 0;
  int m_iCurMovePosX = 0;
  int m_iCurMovePosY = 0;
};
