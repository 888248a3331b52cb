// The nine pieces are the columns and rows the insets cut from the frame's
// rectangle; pieces of no area are not drawn.
#include "platform/engine/ui/Scale9Sprite.h"

#include <new>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/SpriteFrame.h"

namespace engine {
namespace ui {
Scale9Sprite* Scale9Sprite::create() {
  return createWith<Scale9Sprite>([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return createWith<Scale9Sprite>(
      [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

bool Scale9Sprite::init() { return Sprite::init(); }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  return initWithSpriteFrame(frame, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame || !Sprite::init()) return false;
  // Passing false for keepSize lets the sprite take its size from this frame, whatever size it had
  // before.
  applyFrame(frame, capInsets, false);
  return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) { setSpriteFrame(frame, m_capInsets); }

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  // One positive side is enough to count as a size already set, so a 100 by 0 sprite keeps that
  // size when its frame changes.
  applyFrame(frame, capInsets, getContentSize().width > 0 || getContentSize().height > 0);
}

// The size is copied before the base class takes the frame, since that step sets the content size
// from the frame. Without a frame nothing changes: picture, insets and size all stay.
void Scale9Sprite::applyFrame(SpriteFrame* frame, const Rect& capInsets, bool keepSize) {
  if (!frame) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Scale9Sprite: setSpriteFrame without a frame");
    return;
  }
  Size size = getContentSize();
  Sprite::setSpriteFrame(frame);
  m_capInsets = capInsets;
  if (keepSize) setContentSize(size);
  // The program state is looked up for the current texture, so it has to be chosen again once the
  // frame may have brought another one.
  setState(m_state);
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
  m_renderingType = enabled ? RenderingType::SLICE : RenderingType::SIMPLE;
}

void Scale9Sprite::setState(State state) {
  m_state = state;
  const char* program =
      state == State::GRAY ? GLProgram::GRAYSCALE : GLProgram::POSITION_TEXTURE_COLOR_NO_MVP;
  setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program, getTexture()));
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || !getTexture()) return;
  const Rect& r = getTextureRect();
  const Size& size = getContentSize();
  if (m_renderingType == RenderingType::SIMPLE) {
    Rect whole(Vec2::ZERO, size);
    addDrawCommand(renderer, transform, "Scale9Sprite", r, &whole);
    return;
  }
  Rect insets = m_capInsets;
  // One missing side replaces both: a 30 by 60 frame with zero insets gets a centre of 10 by 20
  // starting at (10, 20).
  if (insets.size.width <= 0 || insets.size.height <= 0)
    insets = Rect(r.size.width / 3, r.size.height / 3, r.size.width / 3, r.size.height / 3);
  // These are the cuts in the texture. With a 30 wide frame and insets from 10 to 20 they are 0,
  // 10, 20, 30; in a node 100 wide they land at 0, 10, 90, 100.
  const float xs[4] = {0, insets.getMinX(), insets.getMaxX(), r.size.width};
  const float ys[4] = {0, insets.getMinY(), insets.getMaxY(), r.size.height};
  // Where each cut lies in the node: the caps keep their size, the middle
  // takes what is left (rows run down the texture, up the node).
  const float xd[4] = {0, xs[1], size.width - (xs[3] - xs[2]), size.width};
  // The values fall from top to bottom: with cuts 0, 10, 20, 30 and a height of 50 they are 50,
  // 40, 10, 0, so the first texture row fills 40 to 50.
  const float yd[4] = {size.height, size.height - ys[1], ys[3] - ys[2], 0};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      // Insets that touch an edge of the frame leave a column or row of zero width, which is
      // skipped.
      if (w <= 0 || h <= 0) continue;
      // Since yd falls, the lower edge of a piece is the next entry and its height is this entry
      // minus the next.
      Rect area(xd[col], yd[row + 1], xd[col + 1] - xd[col], yd[row] - yd[row + 1]);
      addDrawCommand(renderer, transform, "Scale9Sprite",
                     Rect(r.origin.x + xs[col], r.origin.y + ys[row], w, h), &area);
    }
}

}  // namespace ui
}  // namespace engine
