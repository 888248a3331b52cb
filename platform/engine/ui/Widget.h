// The base of the UI widgets: a protected node with the size and position
// rules of the engine's widgets. So far as far as the package nine-piece
// frame needs it: init, a custom size and set-size, content adaptation,
// protected children, sizes and positions given as a share of the parent,
// and the layout component switch.
//
// Size: setContentSize (and setSize) records the custom size; the content
// size is the custom size, or, while the widget ignores it (content
// adaptation), the size its renderer shows (the custom size for a plain
// widget, which has no renderer).
//
// Enter (habit): a widget that has a parent and uses no layout component
// updates its size and position first: with size type PERCENT its custom
// size becomes the parent's size times its size percent, otherwise its size
// percent follows its custom size; with position type PERCENT its position
// becomes the parent's size times its position percent, otherwise its
// position percent follows its position. The parent's size is its content
// size (a parent widget's included).
#pragma once

#include "platform/engine/nodes/ProtectedNode.h"

namespace engine {
namespace ui {

class Widget : public ProtectedNode {
 public:
  enum class SizeType { ABSOLUTE, PERCENT };
  enum class PositionType { ABSOLUTE, PERCENT };

  static Widget* create();
  // Anchor point in the middle (0.5, 0.5).
  bool init() override;

  void setContentSize(const Size& size) override;
  // The same as setContentSize.
  virtual void setSize(const Size& size);
  const Size& getCustomSize() const { return m_customSize; }
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }

  void setSizeType(SizeType type) { m_sizeType = type; }
  SizeType getSizeType() const { return m_sizeType; }
  void setSizePercent(const Vec2& percent) { m_sizePercent = percent; }
  const Vec2& getSizePercent() const { return m_sizePercent; }
  void setPositionType(PositionType type) { m_positionType = type; }
  PositionType getPositionType() const { return m_positionType; }
  void setPositionPercent(const Vec2& percent) { m_positionPercent = percent; }
  const Vec2& getPositionPercent() const { return m_positionPercent; }

  // A layout component places the widget itself; enter then leaves its
  // size and position alone.
  void setLayoutComponentEnabled(bool enabled) { m_usingLayoutComponent = enabled; }
  bool isLayoutComponentEnabled() const { return m_usingLayoutComponent; }

  // The update of enter, against the parent's size, or a given one.
  virtual void updateSizeAndPosition();
  virtual void updateSizeAndPosition(const Size& parentSize);

  void onEnter() override;

 protected:
  // The size the widget's renderer shows; the custom size without one.
  virtual Size getVirtualRendererSize() const { return m_customSize; }
  // After every change of the content size.
  virtual void onSizeChanged() {}

 private:
  void applyCustomSize();

  Size m_customSize;
  bool m_ignoreSize = false;
  SizeType m_sizeType = SizeType::ABSOLUTE;
  Vec2 m_sizePercent;
  PositionType m_positionType = PositionType::ABSOLUTE;
  Vec2 m_positionPercent;
  bool m_usingLayoutComponent = false;
};

}  // namespace ui
}  // namespace engine
