// The percentage is clamped when set; the bar's part follows from it at
// each draw.
#include "platform/engine/nodes/ProgressTimer.h"

#include <algorithm>

#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/Sprite.h"

namespace engine {
namespace {

// Turns a percentage into the part of a sprite to show and records it as one render command. The
// setters force their values into range and store them, and draw() reads them anew, so they may be
// called in any order. For a bar, getBarExtent() works out a fraction of the sprite on both axes,
// and draw() applies it to the texture rectangle and to the node's own area.
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The shown interval of one axis.
void extent(float midpoint, float rate, float alpha, bool reverse, float* from, float* to) {
  // With rate 1, alpha 0.25 and midpoint 0.5 the length is 0.25 and the interval 0.375 to 0.625.
  // With midpoint 0 it is 0 to 0.25, or 0.75 to 1 reversed. Inputs between 0 and 1 keep both ends
  // between 0 and 1.
  float length = 1 - rate + rate * alpha;
  float lo = midpoint - midpoint * length, hi = midpoint + (1 - midpoint) * length;
  *from = reverse ? 1 - hi : lo;
  *to = reverse ? 1 - lo : hi;
}

}  // namespace

ProgressTimer* ProgressTimer::create() { return engine::create<ProgressTimer>(); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer;
  if (!timer->initWithSprite(sprite)) {
    // Nothing has been handed to the autorelease pool yet, so the timer can be deleted directly;
    // after autorelease() the pool would release a dead object.
    delete timer;
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

ProgressTimer::~ProgressTimer() { safeRelease(m_sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite || !Node::init()) return false;
  m_percentage = 0;
  m_type = Type::RADIAL;
  m_reverseDirection = false;
  m_midpoint = Vec2(0.5f, 0.5f);
  m_barChangeRate = Vec2(1, 1);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  // Setting the held sprite again does nothing, so its content size is not read a second time.
  if (sprite == m_sprite) return;
  // The new sprite is retained before the old one goes, in case releasing the old one drops the
  // last other reference to the new.
  if (sprite) sprite->retain();
  safeRelease(m_sprite);
  m_sprite = sprite;
  if (!sprite) {
    setContentSize(Size::ZERO);
    return;
  }
  setContentSize(sprite->getContentSize());
  setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::POSITION_TEXTURE_COLOR,
                                                                 sprite->getTexture()));
}

void ProgressTimer::setPercentage(float percentage) {
  m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  m_midpoint = Vec2(unit(midpoint.x), unit(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  m_barChangeRate = Vec2(unit(rate.x), unit(rate.y));
}

Rect ProgressTimer::getBarExtent() const {
  float alpha = m_percentage / 100;
  float x0, x1, y0, y1;
  extent(m_midpoint.x, m_barChangeRate.x, alpha, m_reverseDirection, &x0, &x1);
  extent(m_midpoint.y, m_barChangeRate.y, alpha, m_reverseDirection, &y0, &y1);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || !m_sprite || !m_sprite->getTexture()) return;
  Rect r = m_sprite->getTextureRect();
  Rect area;
  if (m_type == Type::BAR) {
    // Texture rectangles run from the top; the extent from the bottom.
    Rect part = getBarExtent();
    const Size& size = getContentSize();
    area = Rect(part.origin.x * size.width, part.origin.y * size.height,
                part.size.width * size.width, part.size.height * size.height);
    // The y axis is flipped here: a part from 0 to 0.25 of a texture rectangle at y 10, height 40,
    // starts at 10 + 0.75 x 40 = 40 and is 10 high, the lowest quarter.
    r = Rect(r.origin.x + part.origin.x * r.size.width,
             r.origin.y + (1 - part.getMaxY()) * r.size.height, part.size.width * r.size.width,
             part.size.height * r.size.height);
  }
  RenderCommand c;
  c.node = this;
  c.kind = "ProgressTimer";
  c.transform = transform;
  c.globalZOrder = getGlobalZOrder();
  // The colour comes from the sprite but the opacity from the timer, so fading the timer fades the
  // picture.
  c.color = Color4B(m_sprite->getDisplayedColor(), getDisplayedOpacity());
  c.texture = m_sprite->getTexture();
  c.rect = r;
  c.blend = m_sprite->getBlendFunc();
  c.program = getGLProgram();
  c.programState = getGLProgramState();
  c.area = area;
  renderer->addCommand(c);
}

}  // namespace engine
