/*
 * Builds the node trees of the two bars and turns value and maximum pairs into a timer percentage.
 * Each init fixes the frame size first and passes it to addBar, which scales the timer picture to
 * it, so the fill and the node behind it cover the same area. The last fraction asked for stays in
 * m_iPercent, and PlayTo measures against it to choose between a tween and a jump. PercentTo is
 * the action that carries out the tween on the timer.
 */
#include "ZrExtend/LuaProgressFrameUI.h"

#include <algorithm>
#include <cmath>

#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/engine/nodes/ClippingNode.h"

namespace {

// Tweens shorter than this snap.
constexpr float kSnapFraction = 0.05f;

// In the two straight styles the midpoint {0, 0} pins the fill to the left or bottom edge, and the
// change rate picks the axis that shrinks: {1, 0} varies the width and keeps the full height, {0,
// 1} the reverse.
void applyStyle(engine::ProgressTimer* bar, int style) {
  using Type = engine::ProgressTimer::Type;
  switch (style) {
    case LuaProgressFrameUI::kRadial:
      bar->setType(Type::RADIAL);
      bar->setMidpoint({0.5f, 0.5f});
      bar->setBarChangeRate({1, 0});
      break;
    case LuaProgressFrameUI::kFromLeft:
      bar->setType(Type::BAR);
      bar->setMidpoint({0, 0});
      bar->setBarChangeRate({1, 0});
      break;
    case LuaProgressFrameUI::kFromBottom:
      bar->setType(Type::BAR);
      bar->setMidpoint({0, 0});
      bar->setBarChangeRate({0, 1});
      break;
    default:
      break;
  }
}

// The percentage from the fraction in double, so that 59 of 100 shows 59.
float percentOf(double fraction) { return static_cast<float>(fraction * 100); }

// A picture the index lacks has no size: its scale stays 1 rather than
// becoming infinite.
float scaleTo(float wanted, float size) { return size > 0 ? wanted / size : 1.0f; }

}  // namespace

PercentTo* PercentTo::create(float duration, float toPercent) {
  return engine::create<PercentTo>(duration, toPercent);
}

bool PercentTo::init(float duration, float toPercent) {
  m_toPercent = toPercent;
  return ActionInterval::init(duration);
}

void PercentTo::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  if (auto* timer = dynamic_cast<engine::ProgressTimer*>(target))
    m_fromPercent = timer->getPercentage();
}

// Linear between the two ends: from 100 to 40, t of 0.5 shows 70, and t of 1 lands on the target.
void PercentTo::update(float t) {
  if (auto* timer = dynamic_cast<engine::ProgressTimer*>(m_target))
    timer->setPercentage(m_fromPercent + (m_toPercent - m_fromPercent) * t);
}

// Neither clamp limits the top: 150 of 100 gives 1.5, and 3 of 0 divides by 1 and gives 3. The
// lower limit of 1 on the maximum also keeps the division from being by zero.
double LuaProgressFrameUI::fraction(int64_t value, int64_t maximum) {
  return static_cast<double>(std::max<int64_t>(value, 0)) /
         static_cast<double>(std::max<int64_t>(maximum, 1));
}

void LuaProgressFrameUI::addBar(const std::string& pictureId, int style,
                                const engine::Size& frameSize) {
  m_bar = ZrProgressTimer::create(pictureId);
  // m_bar stays null here, which is why the other methods test it before use.
  if (!m_bar) return;
  applyStyle(m_bar, style);
  const engine::Size& barSize = m_bar->getContentSize();
  // The picture is stretched on each axis separately: a picture 100 wide in a frame 200 wide gets
  // a horizontal scale of 2, whatever its height does.
  m_bar->setScaleX(scaleTo(frameSize.width, barSize.width));
  m_bar->setScaleY(scaleTo(frameSize.height, barSize.height));
  m_bar->setPercentage(100);
  m_bar->setPosition({0, 0});
  addChild(m_bar, 1, kBarTag);
}

void LuaProgressFrameUI::SetBarPic(const std::string& pictureId) {
  if (m_bar) m_bar->initWithSprite(ZrSprite::create(pictureId));
}

void LuaProgressFrameUI::PlayTo(int64_t value, int64_t maximum, float seconds) {
  if (!m_bar) return;
  const double f = fraction(value, maximum);
  // The distance is taken from the last fraction asked for, not from what the timer shows at this
  // moment. After 0.50, a call for 0.53 is set directly, while 0.60 is tweened.
  if (std::fabs(m_iPercent - f) > kSnapFraction) {
    // An earlier tween must end first, or two actions would write the percentage in the same
    // frame.
    m_bar->stopAllActions();
    m_bar->runAction(PercentTo::create(seconds, percentOf(f)));
  } else {
    m_bar->setPercentage(percentOf(f));
  }
  // Stored at once, so getPercent gives the target while the tween is still on its way.
  m_iPercent = f;
}

LuaProgressNormalUI* LuaProgressNormalUI::create(const std::string& barPictureId,
                                                 const std::string& framePictureId, float width,
                                                 float height, int style) {
  return engine::createWith<LuaProgressNormalUI>([&](LuaProgressNormalUI* bar) {
    return bar->init(barPictureId, framePictureId, width, height, style);
  });
}

bool LuaProgressNormalUI::init(const std::string& barPictureId, const std::string& framePictureId,
                               float width, float height, int style) {
  if (!Node::init()) return false;
  // Sizes are raised to at least 20 by 5, so a width of 0 still gives a visible bar.
  m_szFrameSize = engine::Size(std::max(width, 20.0f), std::max(height, 5.0f));
  m_pProBackFrame = CLuaNode::create();
  if (!framePictureId.empty()) {
    m_pProBackFrame->loadZPK(framePictureId);
  } else {
    // Without a frame picture the bar's own picture takes its place at opacity 0, so
    // GetProgrameBack still returns a loaded node.
    m_pProBackFrame->loadZPK(barPictureId);
    m_pProBackFrame->setOpacity(0);
  }
  m_pProBackFrame->setSize(m_szFrameSize);
  m_pProBackFrame->setAnchorPoint({0.5f, 0.5f});
  addChild(m_pProBackFrame, 0);
  addBar(barPictureId, style, m_szFrameSize);
  return true;
}

void LuaProgressNormalUI::SetProgressPercent(int64_t value, int64_t maximum) {
  if (!m_bar) return;
  const double f = fraction(value, maximum);
  m_iPercent = f;
  m_bar->setPercentage(percentOf(f));
}

int LuaProgressNormalUI::GetProgressPercent() {
  // Read from the timer, so during a PlayTo this is the value in between, cut down to a whole
  // number.
  return m_bar ? static_cast<int>(m_bar->getPercentage()) : 0;
}

LuaProgressAnimUI* LuaProgressAnimUI::create(const std::string& barPictureId,
                                             const std::string& animPictureId, float width,
                                             float height, int style) {
  return engine::createWith<LuaProgressAnimUI>([&](LuaProgressAnimUI* bar) {
    return bar->init(barPictureId, animPictureId, width, height, style);
  });
}

bool LuaProgressAnimUI::init(const std::string& barPictureId, const std::string& animPictureId,
                             float width, float height, int style) {
  if (!Node::init()) return false;
  m_szFrameSize = engine::Size(std::max(width, 20.0f), std::max(height, 10.0f));
  m_iStyle = style;
  m_pProBackFrame = CLuaNode::create();
  m_pProBackFrame->setAnchorPoint({0.5f, 0.5f});
  addChild(m_pProBackFrame, 0);
  if (!barPictureId.empty()) {
    m_pProBackFrame->loadZPK(barPictureId);
    m_pProBackFrame->setOpacity(0);
    m_pProBackFrame->setSize(m_szFrameSize);
  }
  addBar(barPictureId, style, m_szFrameSize);

  // The stencil is the bar picture again at the same frame size, so the animation shows only
  // inside the bar's shape. It is given to the clipping node and not added as a child of this
  // node.
  CLuaNode* stencil = CLuaNode::create();
  stencil->loadZPK(barPictureId);
  stencil->setSize(m_szFrameSize);
  stencil->setAnchorPoint({0.5f, 0.5f});
  stencil->setPosition({0, 0});
  m_ClippingFrame = engine::ClippingNode::create(stencil);
  m_ClippingFrame->setInverted(false);
  // With a threshold of 0, the fully transparent parts of the stencil picture cut the animation
  // away.
  m_ClippingFrame->setAlphaThreshold(0);
  m_ClippingFrame->setAnchorPoint({0.5f, 0.5f});
  m_ClippingFrame->setPosition({0, 0});
  // Above the timer, which addBar put at 1, so the animation is drawn over the fill.
  addChild(m_ClippingFrame, 2);

  m_pAnimNode = CLuaNode::create();
  m_pAnimNode->setAnchorPoint({0.5f, 0.5f});
  m_pAnimNode->setPosition({0, 0});
  m_pAnimNode->loadZPK(animPictureId);
  m_ClippingFrame->addChild(m_pAnimNode);
  return true;
}

// The animation is shifted by the missing part of the bar: at a quarter of a bar 200 wide it
// stands 150 to the right of m_adjustPos, and when full exactly on it. The bottom style shifts
// down by the missing height in the same way, and the radial style leaves it in place.
void LuaProgressAnimUI::SetProgressPercent(int64_t value, int64_t maximum) {
  const double d = fraction(value, maximum);
  const float f = static_cast<float>(d);
  m_iPercent = d;
  if (m_pAnimNode) {
    if (m_iStyle == kFromLeft)
      m_pAnimNode->setPosition({m_adjustPos.x + (1 - f) * m_szFrameSize.width, m_adjustPos.y});
    else if (m_iStyle == kFromBottom)
      m_pAnimNode->setPosition({m_adjustPos.x, m_adjustPos.y - (1 - f) * m_szFrameSize.height});
  }
  if (m_bar) m_bar->setPercentage(percentOf(d));
}

// Taken from the stored fraction, so it answers even without a timer. Rounding to float before the
// cut matters: 29 of 100 comes out just under 29 in double and would be cut to 28.
int LuaProgressAnimUI::GetProgressPercent() { return static_cast<int>(percentOf(m_iPercent)); }
