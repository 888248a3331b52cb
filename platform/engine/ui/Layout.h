// A widget that places its widget children: as they are (ABSOLUTE),
// stacked from its top edge down (VERTICAL), in a row from its left edge
// (HORIZONTAL), or in rows from the top that wrap at its width (GRID).
// Only visible widget children are placed, by anchor and scaled bounding
// box; other children are decorations and keep their positions. Vertical
// and horizontal layouts apply each child's margins and gravity; the grid
// top-aligns the items of a row and reads neither.
//
// Adding or removing a child and a change of type or size ask for a new
// layout, done once at the next visit; forceDoLayout does it now. With
// clipping on, children show only inside the layout's rectangle and the
// widgets below it take touches only there.
#pragma once

#include "platform/engine/renderer/StencilStateManager.h"
#include "platform/engine/ui/Widget.h"

namespace engine {

class DrawNode;

namespace ui {

class Layout : public Widget {
 public:
  enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, GRID };

  static Layout* create();
  ~Layout() override;
  // Anchor at the lower-left corner, content size zero, absolute type.
  bool init() override;

  void setLayoutType(Type type);
  Type getLayoutType() const { return m_layoutType; }

  void setClippingEnabled(bool enabled);
  bool isClippingEnabled() const override { return m_clippingEnabled; }

  // Marks the layout as changed: the next visit lays it out.
  void requestDoLayout() { m_doLayoutDirty = true; }
  bool isLayoutDirty() const { return m_doLayoutDirty; }
  // Marks it and lays it out now.
  void forceDoLayout();
  // Places the children when the layout is marked as changed, then clears
  // the mark; a subclass adds its own steps around it.
  virtual void doLayout();

  // The grid's one row rule, shared by whoever works out a grid's rows: an
  // item starting at `cursor` stays in the row when it ends at or left of
  // the area's right edge (an item ending exactly at the edge stays).
  static bool gridJoinsRow(float cursor, float itemWidth, float areaWidth) {
    return cursor + itemWidth <= areaWidth;
  }

  using Widget::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) override;

 protected:
  void onSizeChanged() override;

 private:
  void layoutVertical();
  void layoutHorizontal();
  void layoutGrid();
  void updateClippingStencil();

  Type m_layoutType = Type::ABSOLUTE;
  bool m_doLayoutDirty = true;
  bool m_clippingEnabled = false;
  DrawNode* m_clippingStencil = nullptr;  // held while clipping is on
  StencilStateManager m_stencilStateManager;
};

}  // namespace ui
}  // namespace engine
