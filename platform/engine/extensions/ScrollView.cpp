// The container is an ordinary child; its position is the content offset.
// Touches are read in the view's own space, so a scaled or moved parent
// drags the content by what the finger moved over the view.
#include "platform/engine/extensions/ScrollView.h"

#include <algorithm>

#include "platform/engine/events/Touch.h"

namespace engine {
namespace extension {
namespace {

const char* const kAnimationKey = "ScrollView.offset";

float clampAxis(float value, float lowest) {
  return std::clamp(value, std::min(lowest, 0.0f), std::max(lowest, 0.0f));
}

}  // namespace

ScrollView* ScrollView::create() { return engine::create<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  return createWith<ScrollView>(
      [&](ScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(200, 200)); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Layer::init()) return false;
  setViewSize(viewSize);
  setContainer(container);
  setTouchEnabled(true);
  return true;
}

void ScrollView::setViewSize(const Size& size) {
  m_viewSize = size;
  Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
  if (!container) {
    container = Layer::create();
    if (!container) return;
    container->setContentSize(m_viewSize);
  }
  if (m_container) removeChild(m_container, true);
  m_container = container;
  m_container->setIgnoreAnchorPointForPosition(false);
  m_container->setAnchorPoint(Vec2::ZERO);
  m_container->setPosition(Vec2::ZERO);
  addChild(m_container);
}

void ScrollView::setContentSize(const Size& size) {
  if (m_container) m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
  return m_container ? m_container->getContentSize() : m_viewSize;
}

Vec2 ScrollView::getContentOffset() const {
  return m_container ? m_container->getPosition() : Vec2::ZERO;
}

Vec2 ScrollView::minContainerOffset() const {
  const Size& content = getContentSize();
  const float scale = getZoomScale();
  return Vec2(m_viewSize.width - content.width * scale, m_viewSize.height - content.height * scale);
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
  const Vec2 lowest = minContainerOffset();
  return Vec2(clampAxis(offset.x, lowest.x), clampAxis(offset.y, lowest.y));
}

void ScrollView::applyContentOffset(const Vec2& offset) {
  if (!m_container) return;
  m_container->setPosition(clampedOffset(offset));
  if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimationDuration);
    return;
  }
  stopAnimation();
  applyContentOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  stopAnimation();
  if (duration <= 0) {
    applyContentOffset(offset);
    return;
  }
  m_animationFrom = getContentOffset();
  m_animationTo = clampedOffset(offset);
  m_animationTime = duration;
  m_animationElapsed = 0;
  schedule(
      [this](float dt) {
        m_animationElapsed += dt;
        const float t = std::min(1.0f, m_animationElapsed / m_animationTime);
        if (t >= 1) unschedule(kAnimationKey);
        applyContentOffset(m_animationFrom + (m_animationTo - m_animationFrom) * t);
      },
      kAnimationKey);
}

void ScrollView::stopAnimation() { unschedule(kAnimationKey); }

void ScrollView::setZoomScale(float scale) {
  if (!m_container || scale <= 0 || scale == getZoomScale()) return;
  m_container->setScale(scale);
  if (m_delegate) m_delegate->scrollViewDidZoom(this);
  applyContentOffset(getContentOffset());
}

float ScrollView::getZoomScale() const { return m_container ? m_container->getScale() : 1; }

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  if (m_touchId >= 0 || !isVisible()) return false;
  for (Node* n = getParent(); n; n = n->getParent())
    if (!n->isVisible()) return false;
  if (!Rect(Vec2::ZERO, m_viewSize).containsPoint(convertTouchToNodeSpace(touch))) return false;
  stopAnimation();
  m_touchId = touch->getID();
  m_touchMoved = false;
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (touch->getID() != m_touchId) return;
  Vec2 moved =
      convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
  if (moved == Vec2::ZERO) return;
  m_touchMoved = true;
  if (m_direction == Direction::NONE) return;
  if (m_direction == Direction::VERTICAL) moved.x = 0;
  if (m_direction == Direction::HORIZONTAL) moved.y = 0;
  applyContentOffset(getContentOffset() + moved);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (touch->getID() == m_touchId) releaseTouch();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
  if (touch->getID() == m_touchId) releaseTouch();
}

void ScrollView::releaseTouch() {
  m_touchId = -1;
  m_touchMoved = false;
}

}  // namespace extension
}  // namespace engine
