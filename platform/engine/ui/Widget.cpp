// Percentages against a parent of no width or height stay as they were.
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

Widget* Widget::create() { return engine::create<Widget>(); }

bool Widget::init() {
  if (!ProtectedNode::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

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
  ProtectedNode::setContentSize(m_ignoreSize ? getVirtualRendererSize() : m_customSize);
  onSizeChanged();
}

void Widget::updateSizeAndPosition() {
  Node* parent = getParent();
  updateSizeAndPosition(parent ? parent->getContentSize() : Size());
}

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
  if (getParent() && !m_usingLayoutComponent) updateSizeAndPosition();
  ProtectedNode::onEnter();
}

}  // namespace ui
}  // namespace engine
