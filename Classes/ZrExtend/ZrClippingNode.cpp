/*
 * Draws a widget and its children only where a separate stencil node has drawn shapes or pictures,
 * or only outside them when inverted. initStencil has to run first: the hold, threshold and invert
 * calls do nothing without a stencil. On each visit the alpha-test programs are applied, the
 * stencil is drawn, and then the widget is drawn through it. The ShowPoint action animates a round
 * opening by redrawing the disc at each step. ZrClippingNodeEx is separate: it uses the engine's
 * clipping node with one picture as the stencil and draws nothing until that picture has loaded.
 */
#include "ZrExtend/ZrClippingNode.h"

#include <functional>

#include "ZrExtend/ZrSprite.h"
#include "platform/engine/nodes/DrawNode.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"

namespace {

// Alpha 1 lets the shapes pass any threshold below 1.
constexpr engine::Color4F kOpaqueBlack{0, 0, 0, 1};
constexpr engine::Color4F kNoBorder{0, 0, 0, 0};
// Below 1, so a new stencil starts with the alpha test on; setGLProgram skips it from 1 upwards.
constexpr float kDefaultThreshold = 0.5f;

// A disc's colour where the draw node's texture coordinate lies within 1
// of the centre, else nothing; then the alpha test.
constexpr const char* kAlphaTestFragment =
    "fragment: colour inside the unit distance from the centre, discarded at or below the alpha "
    "test value";

engine::GLProgram* alphaTestProgram() {
  engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
  // One program serves all clipping nodes. A failed build is not cached, so the next call tries
  // again.
  if (engine::GLProgram* cached = cache->getGLProgram(ZrClippingNode::kAlphaTestProgram))
    return cached;
  engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
      engine::shaders::POSITION_COLOR_LENGTH_TEXTURE_VERT, kAlphaTestFragment);
  if (program) cache->addGLProgram(program, ZrClippingNode::kAlphaTestProgram);
  return program;
}

// The widget's state of the program, made once and held, with the
// threshold set.
engine::GLProgramState* thresholdState(engine::GLProgramState*& held, engine::GLProgram* program,
                                       float threshold) {
  if (!held && program) {
    held = engine::GLProgramState::create(program);
    if (held) held->retain();
  }
  // Set on each call, so a changed threshold shows at the next draw. The state belongs to one
  // widget because the program is shared and thresholds may differ.
  if (held) held->setUniformFloat(engine::GLProgram::UNIFORM_ALPHA_TEST_VALUE, threshold);
  return held;
}

}  // namespace

ZrClippingNode* ZrClippingNode::create() { return engine::create<ZrClippingNode>(); }

ZrClippingNode::~ZrClippingNode() {
  // The stencil is not a child, so the engine does not send it onExit; it must leave the running
  // state before its last reference goes.
  if (_stencil && _stencil->isRunning()) _stencil->onExit();
  engine::safeRelease(_stencil);
  engine::safeRelease(_shapesState);
  engine::safeRelease(_picturesState);
  delete _stencilStateManager;
}

bool ZrClippingNode::init() {
  if (!Widget::init()) return false;
  if (_isClipping) initStencil();
  return true;
}

void ZrClippingNode::initStencil() {
  _isClipping = true;
  // A repeated call keeps the stencil with its shapes and threshold.
  if (_stencil) return;
  _stencilStateManager = new engine::StencilStateManager;
  _stencilStateManager->setAlphaThreshold(kDefaultThreshold);
  _stencil = engine::DrawNode::create(engine::DrawNode::DEFAULT_LINE_WIDTH);
  _stencil->setGlobalZOrder(getGlobalZOrder());
  // On a widget already running, onEnter has passed and would not reach the new stencil.
  if (isRunning()) _stencil->onEnter();
  // create returns an autoreleased node, and with no parent this reference is the only one that
  // keeps it.
  _stencil->retain();
}

void ZrClippingNode::onEnter() {
  Widget::onEnter();
  if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ZrClippingNode::onExit() {
  if (_stencil && _stencil->isRunning()) _stencil->onExit();
  Widget::onExit();
}

void ZrClippingNode::setHoldSize(const engine::Vec2& origin, const engine::Size& size) {
  if (!_stencil) return;
  // Clears the drawn shapes only; nodes given to addHoldNode are children of the stencil and stay.
  // The add calls skip the clear, so several shapes can be combined.
  _stencil->clear();
  addHoldSize(origin, size);
}

void ZrClippingNode::addHoldSize(const engine::Vec2& origin, const engine::Size& size) {
  if (!_stencil) return;
  // Corners in order around the rectangle: origin (10, 20) with size 100 x 50 gives (10, 20),
  // (110, 20), (110, 70), (10, 70).
  const engine::Vec2 corners[4] = {origin,
                                   {origin.x + size.width, origin.y},
                                   {origin.x + size.width, origin.y + size.height},
                                   {origin.x, origin.y + size.height}};
  _stencil->drawPolygon(corners, 4, kOpaqueBlack, 0, kNoBorder);
}

void ZrClippingNode::setHoldRadius(const engine::Vec2& centre, float radius) {
  if (!_stencil) return;
  _stencil->clear();
  addHoldRadius(centre, radius);
}

void ZrClippingNode::addHoldRadius(const engine::Vec2& centre, float radius) {
  if (_stencil) _stencil->drawDot(centre, radius, kOpaqueBlack);
}

void ZrClippingNode::addHoldNode(engine::Node* node) {
  if (_stencil && node) _stencil->addChild(node);
}

void ZrClippingNode::setAlphaThreshold(float value) {
  if (_stencilStateManager) _stencilStateManager->setAlphaThreshold(value);
}

float ZrClippingNode::getAlphaThreshold() const {
  return _stencilStateManager ? _stencilStateManager->getAlphaThreshold() : 1;
}

void ZrClippingNode::setInverted(bool inverted) {
  if (_stencilStateManager) _stencilStateManager->setInverted(inverted);
}

bool ZrClippingNode::isInverted() const {
  return _stencilStateManager && _stencilStateManager->isInverted();
}

void ZrClippingNode::ShowPoint(const engine::Vec2& centre, float startRadius, float endRadius,
                               float seconds) {
  // Two reveals at once would both redraw the disc. This stops the widget's other actions as well,
  // such as a move or a fade.
  stopAllActions();
  // The leading :: is needed, as inside this method the plain name means the method, not the
  // action class.
  runAction(::ShowPoint::create(seconds, centre, startRadius, endRadius));
}

void ZrClippingNode::setGLProgram() {
  const float threshold = getAlphaThreshold();
  if (threshold >= 1) return;
  // Drawn shapes carry only colours while the child nodes are textured, so the stencil itself and
  // its descendants get different programs.
  if (engine::GLProgramState* shapes = thresholdState(_shapesState, alphaTestProgram(), threshold))
    _stencil->setGLProgramState(shapes);
  engine::GLProgramState* state =
      thresholdState(_picturesState,
                     engine::GLProgramCache::getInstance()->getGLProgram(
                         engine::GLProgram::POSITION_TEXTURE_ALPHA_TEST),
                     threshold);
  if (!state) return;
  std::function<void(engine::Node*)> apply = [&](engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
      child->setGLProgramState(state);
      apply(child);
    }
  };
  // Walks the whole tree below the stencil at each visit, so nodes added since the last draw are
  // covered too.
  apply(_stencil);
}

void ZrClippingNode::visit(engine::Renderer* renderer,
                           const engine::AffineTransform& parentTransform, uint32_t flags) {
  if (!isVisible()) return;
  if (!_isClipping || !_stencil) {
    Widget::visit(renderer, parentTransform, flags);
    return;
  }
  // The stencil has no parent to supply this widget's transform, so it gets the combined one.
  // Widget::visit below adds the widget's own transform itself and must get the parent's.
  const engine::AffineTransform transform = getNodeToParentTransform().then(parentTransform);
  setGLProgram();
  renderer->pushGroup(this);
  // The order is fixed: prepare the stencil buffer, draw the mask, switch to testing against it,
  // draw the content, restore the state. The group keeps these commands together in the renderer.
  _stencilStateManager->onBeforeVisit(renderer, this);
  _stencil->visit(renderer, transform, flags);
  _stencilStateManager->onAfterDrawStencil(renderer);
  Widget::visit(renderer, parentTransform, flags);
  _stencilStateManager->onAfterVisit(renderer);
  renderer->popGroup(this);
}

ShowPoint* ShowPoint::create(float seconds, const engine::Vec2& centre, float startRadius,
                             float endRadius) {
  return engine::create<ShowPoint>(seconds, centre, startRadius, endRadius);
}

bool ShowPoint::init(float seconds, const engine::Vec2& centre, float startRadius,
                     float endRadius) {
  _pos = centre;
  _startSize = startRadius;
  // Signed, so an opening can also close: from 300 to 100 the change is -200, and at t = 0.25 the
  // radius is 250.
  _deltaZ = endRadius - startRadius;
  return ActionInterval::init(seconds);
}

void ShowPoint::update(float t) {
  // On a target of another class the action runs its time without effect.
  if (auto* clipping = dynamic_cast<ZrClippingNode*>(m_target))
    clipping->setHoldRadius(_pos, _startSize + _deltaZ * t);
}

ZrClippingNodeEx* ZrClippingNodeEx::create(const std::string& pictureId) {
  return engine::createWith<ZrClippingNodeEx>(
      [&pictureId](ZrClippingNodeEx* n) { return n->init(pictureId); });
}

ZrClippingNodeEx::~ZrClippingNodeEx() { engine::safeRelease(m_stencil); }

bool ZrClippingNodeEx::init(const std::string& pictureId) {
  if (!ClippingNode::init()) return false;
  scheduleUpdate();
  m_stencil = ZrSprite::create(pictureId);
  // Held here because setStencil comes only later, in update. Without a sprite init still
  // succeeds, but the node then draws nothing.
  if (m_stencil) m_stencil->retain();
  return true;
}

void ZrClippingNodeEx::update(float) {
  // Polled each frame until the picture is loaded; then the stencil is set once and the polling
  // ends.
  if (!m_stencil || !m_stencil->vistLoad() || !m_stencil->isLoadOK()) return;
  setStencil(m_stencil);
  unscheduleUpdate();
}

void ZrClippingNodeEx::visit(engine::Renderer* renderer,
                             const engine::AffineTransform& parentTransform, uint32_t flags) {
  // The second test is needed because with no sprite both pointers are null and the first finds
  // them equal.
  if (getStencil() != m_stencil || !m_stencil) return;
  ClippingNode::visit(renderer, parentTransform, flags);
}
