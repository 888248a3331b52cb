// Percentages against a parent of no width or height stay as they were.
#include "platform/engine/ui/Widget.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/sprites/SpriteFrame.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/sprites/TextureCache.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {
namespace ui {

Widget* Widget::create() { return engine::create<Widget>(); }

// The listener's callbacks hold a plain pointer to this widget, so it must leave the dispatcher
// before the widget is gone.
Widget::~Widget() { removeTouchListener(); }

bool Widget::init() {
  if (!ProtectedNode::init()) return false;
  // The renderers come first because setBright runs a press-state hook, and subclasses change
  // their renderers in it.
  initRenderer();
  setBright(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

// The requested size is remembered even while the widget follows its renderer, and takes effect
// once ignoreContentAdaptWithSize(false) is called.
void Widget::setContentSize(const Size& size) {
  m_customSize = size;
  applyCustomSize();
}

void Widget::setSize(const Size& size) { setContentSize(size); }

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  applyCustomSize();
}

void Widget::applyCustomSize() {
  // The base version is called on purpose: this class's own setContentSize would overwrite the
  // requested size with the renderer's and call back into this method.
  ProtectedNode::setContentSize(m_ignoreSize ? getVirtualRendererSize() : m_customSize);
  onSizeChanged();
}

// Only a widget that was never given a size takes the picture's as its own. After a first picture
// of 120 by 40, a second one of 200 by 50 leaves the widget at 120 by 40 and just has the subclass
// fit its renderers again.
void Widget::adoptRendererSize(const Size& size) {
  if (!m_ignoreSize && m_customSize == Size::ZERO)
    setContentSize(size);
  else
    applyCustomSize();
}

void Widget::fitRenderer(Node* renderer) const {
  const Size& size = getContentSize();
  const Size& own = renderer->getContentSize();
  renderer->setPosition(Vec2(size.width / 2, size.height / 2));
  // The content size does not include the scale, so repeated calls do not add up. A 100 by 50
  // picture in a 200 by 50 widget gets scale (2, 1); a side of zero keeps scale 1 and avoids a
  // division by zero.
  renderer->setScale(own.width > 0 ? size.width / own.width : 1,
                     own.height > 0 ? size.height / own.height : 1);
}

void Widget::updateSizeAndPosition() {
  Node* parent = getParent();
  updateSizeAndPosition(parent ? parent->getContentSize() : Size());
}

// Works in two directions for size and position separately: a PERCENT value is computed from the
// parent, while any other type keeps its value and refreshes the stored share. A width of 100 in a
// parent of 400 stores 0.25, which a later switch to PERCENT would turn into 200 in a parent of
// 800.
void Widget::updateSizeAndPosition(const Size& parentSize) {
  const bool wide = parentSize.width > 0, high = parentSize.height > 0;
  if (m_sizeType == SizeType::PERCENT) {
    setContentSize(Size(parentSize.width * m_sizePercent.x, parentSize.height * m_sizePercent.y));
  } else {
    if (wide) m_sizePercent.x = m_customSize.width / parentSize.width;
    if (high) m_sizePercent.y = m_customSize.height / parentSize.height;
  }
  if (m_positionType == PositionType::PERCENT) {
    setPosition(
        Vec2(parentSize.width * m_positionPercent.x, parentSize.height * m_positionPercent.y));
  } else {
    if (wide) m_positionPercent.x = getPosition().x / parentSize.width;
    if (high) m_positionPercent.y = getPosition().y / parentSize.height;
  }
}

void Widget::onEnter() {
  // Sizing comes before the base call, so that children entered from there measure themselves
  // against this widget's new size.
  if (getParent() && !m_usingLayoutComponent) updateSizeAndPosition();
  ProtectedNode::onEnter();
}

void Widget::setTouchEnabled(bool enabled) {
  // Returning on an unchanged value keeps the widget from registering a second listener and losing
  // track of the first.
  if (m_touchEnabled == enabled) return;
  m_touchEnabled = enabled;
  if (enabled)
    addTouchListener();
  else
    removeTouchListener();
}

void Widget::addTouchListener() {
  auto* l = EventListenerTouchOneByOne::create();
  l->setSwallowTouches(m_swallowTouches);
  l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  // The widget's own reference keeps the listener usable for setSwallowTouches and for removal;
  // removeTouchListener gives it back.
  l->retain();
  m_touchListener = l;
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
}

void Widget::removeTouchListener() {
  if (!m_touchListener) return;
  // The dispatcher has to let go first, while the widget's reference still keeps the listener
  // alive.
  getEventDispatcher()->removeEventListener(m_touchListener);
  safeRelease(m_touchListener);
}

void Widget::setSwallowTouches(bool swallow) {
  m_swallowTouches = swallow;
  if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
  m_enabled = enabled;
  setBright(enabled);
}

void Widget::setBright(bool bright) {
  m_bright = bright;
  if (bright) {
    // The disabled look does not change the stored style, which may still be NORMAL. Resetting it
    // gets past the equality check in setBrightStyle, so the normal hook really runs.
    m_brightStyle = BrightStyle::NONE;
    setBrightStyle(BrightStyle::NORMAL);
  } else {
    onPressStateChangedToDisabled();
  }
}

void Widget::setBrightStyle(BrightStyle style) {
  if (m_brightStyle == style) return;
  m_brightStyle = style;
  if (style == BrightStyle::NORMAL)
    onPressStateChangedToNormal();
  else if (style == BrightStyle::HIGHLIGHT)
    onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlighted) {
  if (m_highlight == highlighted) return;
  // The flag is kept even when the widget is not bright and shows its disabled look, because
  // onTouchEnded reads it to tell a release from a cancel.
  m_highlight = highlighted;
  if (!m_bright)
    onPressStateChangedToDisabled();
  else
    setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

bool Widget::hitTest(const Vec2& point, const Camera* camera, Vec2* nodePoint) const {
  const Size& s = getContentSize();
  return isScreenPointInRect(point, camera, getWorldToNodeTransform(),
                             Rect(0, 0, s.width, s.height), nodePoint);
}

bool Widget::isClippingParentContainsPoint(const Vec2& point) const {
  // The walk stops at the first parent that is not a widget, so a clipping widget above a plain
  // node is not asked.
  for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
    if (w->isClippingEnabled() && !w->hitTest(point, m_hittedByCamera, nullptr)) return false;
  return true;
}

bool Widget::isAncestorsEnabled() const {
  for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
    if (!w->isEnabled()) return false;
  return true;
}

bool Widget::isAncestorsVisible() const {
  // Unlike the enabled check, this goes through plain nodes too, up to the root.
  for (Node* n = getParent(); n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

bool Widget::onTouchBegan(Touch* touch, Event*) {
  // Cleared first, so a refused touch does not keep the result of an earlier one.
  m_hitted = false;
  if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
    m_touchBeganPosition = touch->getLocation();
    const Camera* camera = Camera::getVisitingCamera();
    // The camera is stored before the clipping check, which reads it, and is used again for the
    // moves of this touch.
    m_hittedByCamera = camera;
    m_hitted = hitTest(m_touchBeganPosition, camera, nullptr) &&
               isClippingParentContainsPoint(m_touchBeganPosition);
  }
  // Returning false means the listener gets no moves or end for this touch.
  if (!m_hitted) return false;
  setHighlighted(true);
  // The parent hears of the touch before this widget's own callbacks do.
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  pushDownEvent();
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  m_touchMovePosition = touch->getLocation();
  // The highlight follows the finger off the widget and back on, so its last state tells where the
  // finger was at the latest move.
  setHighlighted(hitTest(m_touchMovePosition, m_hittedByCamera, nullptr));
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
  moveEvent();
}

// The press-state hooks and the events may run scripts that remove the
// widget: it stays alive until its handling has ended.
void Widget::onTouchEnded(Touch* touch, Event*) {
  retain();
  m_touchEndPosition = touch->getLocation();
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
  // The flag is read after the parent was told and before it is cleared. A parent that removes the
  // highlight while intercepting therefore turns the release into a cancel, and no click fires.
  const bool highlighted = m_highlight;
  setHighlighted(false);
  if (highlighted)
    releaseUpEvent();
  else
    cancelUpEvent();
  release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  retain();
  setHighlighted(false);
  if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
  cancelUpEvent();
  release();
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  if (Widget* parent = getWidgetParent()) {
    // The parent may have had no touch of its own, so it gets the camera that its hit tests need.
    parent->m_hittedByCamera = m_hittedByCamera;
    parent->interceptTouchEvent(type, sender, touch);
  }
}

// By default the event climbs on to the next widget parent with the same sender; an override that
// does not call this ends the climb.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  propagateTouchEvent(type, sender, touch);
}

void Widget::pushDownEvent() { fireTouchEvent(TouchEventType::BEGAN); }

void Widget::moveEvent() { fireTouchEvent(TouchEventType::MOVED); }

void Widget::releaseUpEvent() { fireTouchEvent(TouchEventType::ENDED); }

void Widget::cancelUpEvent() { fireTouchEvent(TouchEventType::CANCELED); }

// Copies of the callbacks run, so that a callback may replace them; the
// widget stays alive while they run, even when one removes it.
void Widget::fireTouchEvent(TouchEventType type) {
  retain();
  TouchCallback touched = m_touchCallback;
  if (touched) touched(this, type);
  // The click callback is copied only after the touch callback has run, so a change made there
  // already counts for this release.
  ClickCallback clicked = type == TouchEventType::ENDED ? m_clickCallback : nullptr;
  if (clicked) clicked(this);
  release();
}

// A PLIST name is looked up among the cached frames; any other type is loaded as an image, and the
// whole texture becomes one frame. Null means there is no name or no picture.
SpriteFrame* Widget::findTextureFrame(const std::string& name, TextureResType type) {
  if (name.empty()) return nullptr;
  if (type == TextureResType::PLIST)
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(name);
  if (!texture) return nullptr;
  return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Widget::loadRendererTexture(Sprite* renderer, const std::string& name, TextureResType type) {
  SpriteFrame* frame = findTextureFrame(name, type);
  if (frame) {
    renderer->initWithSpriteFrame(frame);
  } else {
    // A failed load also removes the old picture. The empty rectangle tells callers such as the
    // slider's progress part that there is nothing to cut.
    renderer->setTexture(nullptr);
    renderer->setTextureRect(Rect::ZERO);
  }
  return frame != nullptr;
}

}  // namespace ui
}  // namespace engine
