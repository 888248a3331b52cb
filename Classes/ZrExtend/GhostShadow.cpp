/*
 * Draws a fading trail from a small ring of triangle commands that are made once and reused.
 * setDrawCount() gives it a number of frames; each visible visit uses one up, lets updateCommand()
 * decide whether to keep a new copy, then has draw() submit the ring. The order in the deque is
 * the age of the copies, and both brightness and drawing order follow from it.
 */
#include "ZrExtend/GhostShadow.h"

#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

// Five copies get 40, 82, 124, 166 and 208. The values are cast to uint8_t, so a seventh copy
// would reach 292 and wrap to 36.
constexpr int kDarkest = 40;
constexpr int kBrightnessStep = 42;

}  // namespace

GhostShadow* GhostShadow::create() { return engine::create<GhostShadow>(); }

bool GhostShadow::init() {
  if (!Node::init()) return false;
  for (int i = 0; i < kCopies; ++i)
    _trianglesCommand.push_back(std::make_unique<TrianglesCommandEx>());
  return true;
}

void GhostShadow::clear() {
  _drowCount = 0;
  for (auto& copy : _trianglesCommand) copy->clearTriangles();
}

engine::Vec2 GhostShadow::companionPosition() const {
  return getParent() ? getParent()->getPosition() : engine::Vec2::ZERO;
}

// A hidden trail returns before the countdown and so uses up no frames.
void GhostShadow::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                        uint32_t flags) {
  if (!isVisible() || _drowCount <= 0) return;
  --_drowCount;
  const engine::AffineTransform transform = getNodeToParentTransform().then(parentTransform);
  updateCommand(transform);
  draw(renderer, transform, flags);
}

void GhostShadow::updateCommand(const engine::AffineTransform& transform) {
  // With an interval of 3, two calls return here and the third keeps a copy.
  if (++_lastinterval < _interval) return;
  _lastinterval = 0;
  // The oldest command is moved out before the pop, which would otherwise destroy it, and returns
  // at the back as the newest.
  std::unique_ptr<TrianglesCommandEx> kept = std::move(_trianglesCommand.front());
  _trianglesCommand.pop_front();
  TrianglesCommandEx& copy = *_trianglesCommand.emplace_back(std::move(kept));
  // Without a target or geometry the source stays empty, and draw() skips that copy.
  TrianglesCommandEx::Triangles source;
  if (_pTarget) {
    const auto& geometry = _pTarget->getPolygonInfo().getTriangles();
    source = {geometry.get(), geometry ? geometry->verts.size() : 0,
              geometry ? geometry->indices.size() : 0};
  }
  copy.setTriangles(source);
  copy.position = companionPosition();
  // Every copy is recoloured, since each has just become one place older.
  int v = kDarkest;
  for (auto& each : _trianglesCommand) {
    const auto b = static_cast<uint8_t>(v);
    each->setColor(engine::Color4B(b, b, b, b));
    v += kBrightnessStep;
  }
  // The transform given here is only a start value; draw() replaces it in each frame.
  copy.init(getGlobalZOrder(), _pTarget ? _pTarget->getTexture() : nullptr,
            _pTarget ? _pTarget->getGLProgramState() : nullptr,
            _pTarget ? _pTarget->getBlendFunc() : engine::BlendFunc::ALPHA_PREMULTIPLIED,
            copy.getTriangles(), transform);
  copy.node = this;
}

// The copies stay where the companion stood: each is moved by its kept
// position's distance from the companion's position now.
void GhostShadow::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                       uint32_t) {
  if (!renderer) return;
  // A copy kept at x = 100 while the companion is now at 130 is shifted by -30.
  const engine::Vec2 now = companionPosition();
  for (auto& copy : _trianglesCommand) {
    if (copy->triangles.vertCount == 0) continue;
    engine::AffineTransform moved = transform;
    moved.tx += copy->position.x - now.x;
    moved.ty += copy->position.y - now.y;
    copy->setModelView(moved);
    renderer->addCommand(*copy);
  }
}
