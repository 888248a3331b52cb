// The placement passes and the clipping pass of the layout widget.
#include "platform/engine/ui/Layout.h"

#include "platform/engine/nodes/DrawNode.h"
#include "platform/engine/nodes/Renderer.h"

namespace engine {
namespace ui {

namespace {

using Gravity = LinearLayoutParameter::LinearGravity;

// Stands in for a child without a linear parameter. It lives as long as the program, so
// parameterOf can return a reference to it.
const LinearLayoutParameter kNoParameter;

const LinearLayoutParameter& parameterOf(const Widget* child) {
  const LinearLayoutParameter* parameter = child->getLayoutParameter();
  return parameter ? *parameter : kNoParameter;
}

// Calls f on each visible widget child in drawing order.
template <class F>
void forEachPlacedChild(const Node* layout, F&& f) {
  for (Node* node : layout->getChildren()) {
    auto* child = dynamic_cast<Widget*>(node);
    if (child && child->isVisible()) f(child);
  }
}

}  // namespace

Layout* Layout::create() { return engine::create<Layout>(); }

Layout::~Layout() { safeRelease(m_clippingStencil); }

bool Layout::init() {
  if (!Widget::init()) return false;
  // Turned off before the size is set, so the layout keeps a size of its own instead of following
  // its content.
  ignoreContentAdaptWithSize(false);
  setContentSize(Size::ZERO);
  setAnchorPoint(Vec2::ZERO);
  return true;
}

// A change only requests a pass. Switching to ABSOLUTE leaves the children where the last pass put
// them.
void Layout::setLayoutType(Type type) {
  if (type == m_layoutType) return;
  m_layoutType = type;
  requestDoLayout();
}

void Layout::setClippingEnabled(bool enabled) {
  if (enabled == m_clippingEnabled) return;
  m_clippingEnabled = enabled;
  if (enabled) {
    m_clippingStencil = DrawNode::create();
    // The stencil is not added as a child, so this reference is what keeps it alive until clipping
    // is turned off or the layout is destroyed.
    m_clippingStencil->retain();
    updateClippingStencil();
  } else {
    safeRelease(m_clippingStencil);
  }
}

void Layout::updateClippingStencil() {
  // Size changes arrive with clipping off too, when there is no stencil to redraw.
  if (!m_clippingStencil) return;
  const Size& size = getContentSize();
  const Vec2 corners[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height),
                           Vec2(0, size.height)};
  m_clippingStencil->clear();
  m_clippingStencil->drawSolidPoly(corners, 4, Color4F(1, 1, 1, 1));
}

void Layout::onSizeChanged() {
  Widget::onSizeChanged();
  updateClippingStencil();
  requestDoLayout();
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
  Widget::addChild(child, localZOrder, tag);
  // Only asks for a pass, so adding many children in a row costs one placement at the next visit.
  requestDoLayout();
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
  Widget::addChild(child, localZOrder, name);
  requestDoLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
  Widget::removeChild(child, cleanup);
  requestDoLayout();
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
  Widget::removeAllChildrenWithCleanup(cleanup);
  requestDoLayout();
}

void Layout::forceDoLayout() {
  // Without the request doLayout would return at once on a layout that is not dirty.
  requestDoLayout();
  doLayout();
}

void Layout::doLayout() {
  if (!m_doLayoutDirty) return;
  // Cleared before placing, so a request raised during the pass is kept for the next one.
  m_doLayoutDirty = false;
  switch (m_layoutType) {
    case Type::VERTICAL:
      layoutVertical();
      break;
    case Type::HORIZONTAL:
      layoutHorizontal();
      break;
    case Type::GRID:
      layoutGrid();
      break;
    case Type::ABSOLUTE:
      break;
  }
}

void Layout::layoutVertical() {
  const Size& area = getContentSize();
  // `top` is the upper edge left for the next child. In an area 100 high, a child 20 high with
  // anchor 0.5 and margins of 5 above and 3 below gets y = 100 - 10 - 5 = 85, and `top` becomes 85
  // - 10 - 3 = 72.
  float top = area.height;
  forEachPlacedChild(this, [&](Widget* child) {
    const LinearLayoutParameter& parameter = parameterOf(child);
    const Size size = child->getBoundingBox().size;
    const Vec2& anchor = child->getAnchorPoint();
    // Positions refer to the anchor point, so each case adds the anchor's share of the width.
    // Centred in 200, a child 40 wide lands at 100 with anchor 0.5 and at 80 with anchor 0.
    float x = anchor.x * size.width;
    if (parameter.gravity == Gravity::RIGHT)
      x = area.width - (1 - anchor.x) * size.width;
    else if (parameter.gravity == Gravity::CENTER_HORIZONTAL)
      x = area.width / 2 - size.width * (0.5f - anchor.x);
    const float y = top - (1 - anchor.y) * size.height - parameter.margin.top;
    child->setPosition(Vec2(x + parameter.margin.left, y));
    top = y - anchor.y * size.height - parameter.margin.bottom;
  });
}

void Layout::layoutHorizontal() {
  const Size& area = getContentSize();
  float left = 0;
  forEachPlacedChild(this, [&](Widget* child) {
    const LinearLayoutParameter& parameter = parameterOf(child);
    const Size size = child->getBoundingBox().size;
    const Vec2& anchor = child->getAnchorPoint();
    // Top alignment is the case for any gravity other than the two tested below.
    float y = area.height - (1 - anchor.y) * size.height;
    if (parameter.gravity == Gravity::BOTTOM)
      y = anchor.y * size.height;
    else if (parameter.gravity == Gravity::CENTER_VERTICAL)
      y = area.height / 2 - size.height * (0.5f - anchor.y);
    // From `left` = 0, a child 40 wide with anchor 0.5 and margins of 5 and 3 gets x = 25, and the
    // next one starts from 25 + 20 + 3 = 48.
    const float x = left + anchor.x * size.width + parameter.margin.left;
    child->setPosition(Vec2(x, y - parameter.margin.top));
    left = x + (1 - anchor.x) * size.width + parameter.margin.right;
  });
}

void Layout::layoutGrid() {
  const Size& area = getContentSize();
  float rowTop = area.height;
  float cursor = 0;
  float rowHeight = 0;
  forEachPlacedChild(this, [&](Widget* child) {
    const Size size = child->getBoundingBox().size;
    const Vec2& anchor = child->getAnchorPoint();
    // On the very first child `rowHeight` is still 0, so a refusal here leaves no empty row above
    // it.
    if (!gridJoinsRow(cursor, size.width, area.width)) {
      rowTop -= rowHeight;
      cursor = 0;
      rowHeight = 0;
    }
    // Children hang from the top of their row. In an area 100 high, heights 20 and 40 with anchor
    // 0.5 give y = 90 and y = 80, and the next row starts at 60, below the taller one.
    child->setPosition(Vec2(cursor + anchor.x * size.width, rowTop - (1 - anchor.y) * size.height));
    if (size.height > rowHeight) rowHeight = size.height;
    cursor += size.width;
  });
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) {
  if (!isVisible()) return;
  // Runs before anything is drawn, so the children are visited at their new positions.
  doLayout();
  if (!m_clippingEnabled) {
    Widget::visit(renderer, parentTransform, flags);
    return;
  }
  // The stencil is visited directly and needs the layout's full transform, while Widget::visit
  // below gets the parent's transform.
  const AffineTransform transform = getNodeToParentTransform().then(parentTransform);
  renderer->pushGroup(this);
  // The order matters: the stencil shape is drawn between the first two state calls, the content
  // between the last two, all inside one group so the state changes stay with the drawing they
  // belong to.
  m_stencilStateManager.onBeforeVisit(renderer, this);
  m_clippingStencil->visit(renderer, transform, flags);
  m_stencilStateManager.onAfterDrawStencil(renderer);
  Widget::visit(renderer, parentTransform, flags);
  m_stencilStateManager.onAfterVisit(renderer);
  renderer->popGroup(this);
}

}  // namespace ui
}  // namespace engine
