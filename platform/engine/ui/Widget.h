// The base of the UI widgets: a protected node with the size and position
// and touch rules of the engine's widgets: init, a custom size and
// set-size, content adaptation, protected children, sizes and positions
// given as a share of the parent, the layout component switch, the touch
// state, hit tests, touch events and press states.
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
//
// Touch (habits): with touch enabled the widget registers one one-by-one
// listener on itself, swallowing unless told otherwise. It takes a touch
// only when it and every ancestor are visible, it and every widget
// ancestor are enabled, and the point lies in its rectangle through the
// drawing camera and inside every clipping widget ancestor. A taken touch
// highlights the widget (pressed look) and fires BEGAN; a move fires MOVED
// and the highlight follows the finger; a release fires ENDED while the
// widget is still highlighted, else CANCELED; a cancelled touch fires
// CANCELED. Each event also goes to the widget parent's interceptor, ahead
// of the widget's own callback, when the widget propagates touches (on by
// default); the default interceptor passes it on to its own widget parent.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/nodes/ProtectedNode.h"

namespace engine {

class Camera;
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class SpriteFrame;
class Touch;

namespace ui {

struct Margin {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// How a vertical or horizontal layout places one child: the room kept
// around it and where it sits across the layout's axis.
struct LinearLayoutParameter {
  enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };
  Margin margin;
  LinearGravity gravity = LinearGravity::NONE;
};

class Widget : public ProtectedNode {
 public:
  enum class SizeType { ABSOLUTE, PERCENT };
  enum class PositionType { ABSOLUTE, PERCENT };
  enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
  enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
  // Where a texture name is looked up: a picture file, or a frame of the
  // sprite frame cache.
  enum class TextureResType { LOCAL = 0, PLIST = 1 };
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Ref* sender)>;

  static Widget* create();
  ~Widget() override;
  // Anchor point in the middle (0.5, 0.5); the renderers made, then the
  // normal look.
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

  // How a layout parent places the widget; none: no margins, no gravity.
  void setLayoutParameter(const LinearLayoutParameter& parameter) { m_layoutParameter = parameter; }
  const LinearLayoutParameter* getLayoutParameter() const {
    return m_layoutParameter ? &*m_layoutParameter : nullptr;
  }

  // Touch state.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  // A disabled widget takes no touch and shows its disabled look.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  // Bright: the normal and pressed looks; not bright: the disabled look.
  virtual void setBright(bool bright);
  bool isBright() const { return m_bright; }
  virtual void setBrightStyle(BrightStyle style);
  BrightStyle getBrightStyle() const { return m_brightStyle; }
  virtual void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlight; }
  virtual void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return m_swallowTouches; }
  void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }

  // Hit tests. `point` is a screen point; the content rectangle, edges
  // included, through `camera` (the default one when null).
  virtual bool hitTest(const Vec2& point, const Camera* camera, Vec2* nodePoint) const;
  // True when no clipping widget ancestor leaves the point outside.
  bool isClippingParentContainsPoint(const Vec2& point) const;
  // A clipping widget cuts what its descendants may be touched at.
  virtual bool isClippingEnabled() const { return false; }
  bool isAncestorsEnabled() const;
  bool isAncestorsVisible() const;
  // The parent when it is a widget, else null.
  Widget* getWidgetParent() const;

  // Touch hooks, called by the widget's listener.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // A descendant's touch event, reached through propagation.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

  const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

  // One touch callback and one click callback; a new one replaces the old.
  void addTouchEventListener(const TouchCallback& callback) { m_touchCallback = callback; }
  bool hasTouchEventListener() const { return static_cast<bool>(m_touchCallback); }
  void addClickEventListener(const ClickCallback& callback) { m_clickCallback = callback; }

 protected:
  // Makes the widget's renderers; called once by init.
  virtual void initRenderer() {}
  // The size the widget's renderer shows; the custom size without one.
  virtual Size getVirtualRendererSize() const { return m_customSize; }
  // After every change of the content size.
  virtual void onSizeChanged() {}
  // The content size again from the custom size and the renderer's size.
  void applyCustomSize();
  // After the main renderer got a texture of `size` (our rule): until a
  // custom size is set, and unless the widget ignores content adaptation,
  // that size becomes the custom size.
  void adoptRendererSize(const Size& size);
  // Centres a renderer on the widget and scales it to fill the widget.
  void fitRenderer(Node* renderer) const;

  // Press states: the looks of the widget.
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  // The events fired to the touch callback (and, for a release, the click
  // callback); each keeps the widget alive while it runs.
  virtual void pushDownEvent();
  virtual void moveEvent();
  virtual void releaseUpEvent();
  virtual void cancelUpEvent();

  // The frame a texture name names: a frame of the whole picture file, or
  // the cached frame; null when there is none.
  static SpriteFrame* findTextureFrame(const std::string& name, TextureResType type);
  // The renderer shows the named frame, or nothing when there is none;
  // true when there was one.
  static bool loadRendererTexture(Sprite* renderer, const std::string& name, TextureResType type);
  // The touch state a subclass's own hit test sets as the widget's does:
  // whether the touch that began hit, through which camera, and where the
  // touch began, last moved and ended (screen points).
  bool m_hitted = false;
  const Camera* m_hittedByCamera = nullptr;
  Vec2 m_touchBeganPosition;
  Vec2 m_touchMovePosition;
  Vec2 m_touchEndPosition;

 private:
  void fireTouchEvent(TouchEventType type);
  void addTouchListener();
  void removeTouchListener();

  Size m_customSize;
  bool m_ignoreSize = false;
  SizeType m_sizeType = SizeType::ABSOLUTE;
  Vec2 m_sizePercent;
  PositionType m_positionType = PositionType::ABSOLUTE;
  Vec2 m_positionPercent;
  bool m_usingLayoutComponent = false;
  std::optional<LinearLayoutParameter> m_layoutParameter;

  bool m_touchEnabled = false;
  bool m_enabled = true;
  bool m_bright = true;
  BrightStyle m_brightStyle = BrightStyle::NONE;
  bool m_highlight = false;
  bool m_swallowTouches = true;
  bool m_propagateTouchEvents = true;
  EventListenerTouchOneByOne* m_touchListener = nullptr;  // held while touch is on
  TouchCallback m_touchCallback;
  ClickCallback m_clickCallback;
};

}  // namespace ui
}  // namespace engine
