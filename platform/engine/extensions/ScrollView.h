// The scroll view: a window of a given view size onto a container node that
// the finger drags around. The view's content size is the container's; the
// content offset is where the container's lower-left corner sits in the
// view. A listener hears every change of the offset (did-scroll) and of the
// zoom (did-zoom).
//
// Our rules, pinned by tests:
// - The offset stays between the lowest container offset (view size minus
//   the scaled content size) and 0 on each axis, whichever is smaller
//   first; nothing bounces back and a release does not glide.
// - A touch is taken when the view and its ancestors are visible, no other
//   finger holds the view and the point lies in the view's rectangle; the
//   view swallows it. Each move drags the container by the finger's
//   movement along the view's directions, and any non-zero movement marks
//   the touch as moved until it ends.
// - An animated offset moves in a straight line over 0.15 s of frames (or
//   the given duration), telling the listener each frame; a new offset or
//   a new touch stops it.
// - Every offset that is set reaches the listener, even an unchanged one.
#pragma once

#include "platform/engine/base/Rect.h"
#include "platform/engine/nodes/Layer.h"

namespace engine {
namespace extension {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView*) {}
  virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layer {
 public:
  enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

  static constexpr float kAnimationDuration = 0.15f;

  // A view of 200 x 200.
  static ScrollView* create();
  // With no container given, a plain layer of the view's size is made.
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ~ScrollView() override;
  bool init() override;
  // Touch on, direction BOTH, the container at offset (0, 0).
  virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

  void setViewSize(const Size& size);
  const Size& getViewSize() const { return m_viewSize; }
  // Replaces the container (null: a new plain layer of the view's size).
  void setContainer(Node* container);
  Node* getContainer() const { return m_container; }
  void setDirection(Direction direction) { m_direction = direction; }
  Direction getDirection() const { return m_direction; }
  void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
  ScrollViewDelegate* getDelegate() const { return m_delegate; }

  // The container's size. The offset is left where it is until the next
  // one is set.
  void setContentSize(const Size& size) override;
  const Size& getContentSize() const override;

  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  Vec2 getContentOffset() const;
  // The lowest offset on each axis: the view's size minus the scaled
  // content size; the highest is (0, 0).
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const { return Vec2::ZERO; }

  // Scales the container from its lower-left corner; the offset is kept
  // within the new range.
  void setZoomScale(float scale);
  float getZoomScale() const;

  // Whether the touch that holds the view has moved since it began.
  bool isTouchMoved() const { return m_touchMoved; }
  bool isDragging() const { return m_touchId >= 0; }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 protected:
  // The offset within the range, applied and told to the listener.
  void applyContentOffset(const Vec2& offset);
  // The offset kept within the range on each axis.
  Vec2 clampedOffset(const Vec2& offset) const;

 private:
  void stopAnimation();
  void releaseTouch();

  Size m_viewSize;
  Node* m_container = nullptr;  // a child
  Direction m_direction = Direction::BOTH;
  ScrollViewDelegate* m_delegate = nullptr;
  int m_touchId = -1;
  bool m_touchMoved = false;
  Vec2 m_animationFrom;
  Vec2 m_animationTo;
  float m_animationTime = 0;
  float m_animationElapsed = 0;
};

}  // namespace extension
}  // namespace engine
