/*
 * Keeps one notice node and reuses it for each text. The constructor builds the frame and the
 * label once; show fills them, centres the node, restarts its timing and attaches it if it has no
 * parent. The time is kept twice, as a delay action and as m_fWaitTime for UpdateWait, so show
 * sets both.
 */
#include "GameUI/ToolTip.h"

#include <vector>

#include "Base/StringHelpers.h"
#include "GameUI/LayoutRecords.h"
#include "GameUI/WorldZorder.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/MarkupNumbers.h"
#include "ZrExtend/MultiText.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace {

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

ToolTip* ToolTip::getInstance() {
  // Never released: the notice lives as long as the process.
  static ToolTip* notice = new ToolTip();
  return notice;
}

ToolTip::ToolTip() {
  _node = engine::Node::create();
  _node->retain();
  // Read before the frame loads its picture, since the record may replace m_strPic.
  SetPicData(layoutRecords().GetToolTipUIPicData());
  m_BackFrame = CCLuaScale9Sprite::create();
  m_BackFrame->loadZPK(m_strPic);
  m_BackFrame->setSizeEx(engine::Size(200, 80));
  m_BackFrame->setAnchorPoint({0.5f, 0.5f});
  m_BackFrame->setPosition(0, 0);
  _node->addChild(m_BackFrame, 0);
  m_winSize = windowSize();
  m_Showlabel = MultiText::create({255, 255, 255}, kFontSize, static_cast<int>(m_winSize.width));
  m_Showlabel->SetDir(1, 1);
  m_Showlabel->SetLimitLenth(false);
  m_Showlabel->setPosition(0, 0);
  _node->addChild(m_Showlabel, 1);
  if (engine::Scene* scene = runningScene()) scene->removeChild(_node, true);
  _node->setVisible(false);
}

ToolTip::~ToolTip() { _node->release(); }

void ToolTip::SetPicData(const sToolTipPicData* record) {
  // A missing or unset record leaves the default picture and margins as they are.
  if (!record || !record->bSet) return;
  if (!record->strPicData.empty()) {
    std::vector<std::string> parts;
    SplitString(record->strPicData, parts, ",");
    // "pic,10,5" sets the picture and margins of 10 and 5; with any other number of parts the
    // earlier values stay.
    if (parts.size() == 3) {
      m_strPic = parts[0];
      m_iXOffset = markupInt(parts[1]);
      m_iYOffset = markupInt(parts[2]);
    }
  }
  m_bLoadPicData = true;
}

void ToolTip::show(const std::string& text, int seconds) {
  m_Showlabel->setString(text);
  m_fWaitTime = static_cast<float>(seconds);
  const engine::Size& textSize = m_Showlabel->getContentSize();
  // The margins count on both sides: a text of 300 by 40 with margins 50 and 20 gives a frame of
  // 400 by 80. The casts drop fractions.
  m_BackFrame->setSizeEx(
      engine::Size(static_cast<float>(static_cast<int>(textSize.width + 2 * m_iXOffset)),
                   static_cast<float>(static_cast<int>(textSize.height + 2 * m_iYOffset))));
  m_BackFrame->setAnchorPoint({0.5f, 0.5f});
  m_BackFrame->setPosition(0, 0);
  _node->setVisible(true);
  m_winSize = windowSize();
  _node->setPosition(m_winSize.width / 2, m_winSize.height / 2);
  // The delay of an earlier text must go first, or it would hide the new one too soon.
  _node->stopAllActions();
  _node->runAction(
      engine::Sequence::create(engine::DelayTime::create(m_fWaitTime), engine::Hide::create()));
  // After the delay action the node is hidden but still attached, and adding it a second time
  // would be wrong; after takeAway it has no parent and joins the running scene.
  if (!_node->getParent())
    if (engine::Scene* scene = runningScene()) scene->addChild(_node, WZ_Tip);
}

void ToolTip::takeAway() {
  if (engine::Scene* scene = runningScene()) scene->removeChild(_node, true);
  _node->setVisible(false);
}

void ToolTip::hide() { takeAway(); }

void ToolTip::UpdateWait(float dt) {
  // A notice already hidden by its action is not counted down any further.
  if (!_node->isVisible()) return;
  m_fWaitTime -= dt;
  if (m_fWaitTime < 0) takeAway();
}

void ToolTip::UpdateCenter() {
  if (!_node->isVisible()) return;
  m_winSize = windowSize();
  _node->setPosition(m_winSize.width / 2, m_winSize.height / 2);
}

void ToolTip::setPosition(const engine::Vec2& position) { _node->setPosition(position); }

bool ToolTip::isShown() const { return _node->isVisible(); }

std::string ToolTip::getText() const { return m_Showlabel->getString(); }
