// The nine-patch sprite and the progress timer over a sprite: the pieces
// and parts they draw, their sizes, and the references they hold.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using DrawingNodes = EngineTest;

// Checks the nine-patch and the progress timer mostly through the texture rectangles their draws
// record, and for the rest through sizes, program states and reference counts. A test sets up a
// node, runs tick(0) and reads the renderer's commands, which show the last frame only, so each
// change needs another tick before it is read. The bar's settings are tested twice: as fractions
// from getBarExtent, where y counts up from the bottom, and as a texture rectangle, where y counts
// down from the top.
const std::vector<RenderCommand>& commands() {
  return Director::getInstance()->getRenderer()->getCommands();
}

// Keeps the drawing order, so comparing with a list checks the sequence of the pieces too.
std::vector<Rect> drawnRects() {
  std::vector<Rect> out;
  for (const RenderCommand& c : commands()) out.push_back(c.rect);
  return out;
}

TEST_F(DrawingNodes, ANinePatchDrawsTheNinePiecesItsInsetsCut) {
  Texture2D* texture = makeTexture(64, 64);
  SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(10, 10, 30, 20));
  // The insets are relative to the frame, not the texture. They cut its width of 30 into 5, 20 and
  // 5 and its height of 20 into 4, 12 and 4.
  ui::Scale9Sprite* patch = ui::Scale9Sprite::createWithSpriteFrame(frame, Rect(5, 4, 20, 12));
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->getPreferredSize(), Size(30, 20));
  // The larger size stretches the pieces on screen; the texture rectangles below still add up to
  // 30 x 20.
  patch->setPreferredSize(Size(200, 80));
  scene()->addChild(patch);
  tick(0);
  // The pieces run left to right, then top to bottom. The frame's origin (10, 10) is added to the
  // cuts, so columns start at 10, 15 and 35 and rows at 10, 14 and 26.
  EXPECT_EQ(drawnRects(), (std::vector<Rect>{{10, 10, 5, 4},
                                             {15, 10, 20, 4},
                                             {35, 10, 5, 4},
                                             {10, 14, 5, 12},
                                             {15, 14, 20, 12},
                                             {35, 14, 5, 12},
                                             {10, 26, 5, 4},
                                             {15, 26, 20, 4},
                                             {35, 26, 5, 4}}));
  patch->setScale9Enabled(false);
  tick(0);
  EXPECT_EQ(drawnRects(), std::vector<Rect>{Rect(10, 10, 30, 20)});
  texture->release();
}

TEST_F(DrawingNodes, ZeroInsetsCutANinePatchInThirds) {
  Texture2D* texture = makeTexture(30, 30);
  ui::Scale9Sprite* patch = ui::Scale9Sprite::createWithSpriteFrame(
      SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30)));
  scene()->addChild(patch);
  tick(0);
  ASSERT_EQ(commands().size(), 9u);
  // Entry 4 of nine is the middle piece, and 30 / 3 puts it at 10 with a side of 10.
  EXPECT_EQ(commands()[4].rect, Rect(10, 10, 10, 10));
  texture->release();
}

// The first frame gives the size, a later frame keeps the size set; the
// gray state draws with the grayscale program for the frame's texture.
TEST_F(DrawingNodes, ANinePatchKeepsItsSizeAcrossFramesAndDrawsGrey) {
  Texture2D* a = makeTexture(16, 16);
  Texture2D* b = makeTexture(16, 16);
  SpriteFrame* first = SpriteFrame::createWithTexture(a, Rect(0, 0, 16, 16));
  SpriteFrame* second = SpriteFrame::createWithTexture(b, Rect(0, 0, 8, 8));
  ui::Scale9Sprite* patch = ui::Scale9Sprite::create();
  patch->setSpriteFrame(first, Rect(2, 2, 2, 2));
  EXPECT_EQ(patch->getContentSize(), Size(16, 16));
  patch->setContentSize(Size(50, 40));
  // Called without insets, this keeps those of the first frame as well as the size set above.
  patch->setSpriteFrame(second);
  EXPECT_EQ(patch->getContentSize(), Size(50, 40));
  EXPECT_EQ(patch->getCapInsets(), Rect(2, 2, 2, 2));
  EXPECT_EQ(patch->getTexture(), b);
  // The patch holds one reference and the autorelease pool the other.
  EXPECT_EQ(second->getReferenceCount(), 2u);

  patch->setState(ui::Scale9Sprite::State::GRAY);
  // The state is looked up by program name and texture, so it has to be the one for b, the second
  // frame's texture.
  EXPECT_EQ(patch->getGLProgramState(),
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::GRAYSCALE, b));
  patch->setState(ui::Scale9Sprite::State::NORMAL);
  EXPECT_EQ(patch->getGLProgram(),
            GLProgramCache::getInstance()->getGLProgram(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));
  a->release();
  b->release();
}

// The shown part of a bar, in units of the sprite, by percentage, midpoint,
// change rate and direction.
TEST_F(DrawingNodes, ABarShowsThePartItsSettingsGive) {
  struct Row {
    float percent;
    Vec2 midpoint, rate;
    bool reverse;
    Rect part;
  };
  // On an axis with rate 1 the part is as long as the percentage; with rate 0 it is full. The
  // midpoint shares out what is left: 25 percent leaves 0.75, which midpoint 1 puts wholly in
  // front and midpoint 0 wholly behind. Reversing fills from the opposite end, so 50 percent from
  // the left becomes the right half.
  const Row rows[] = {
      {50, {0, 0}, {1, 0}, false, {0, 0, 0.5f, 1}},       // from the left
      {25, {1, 0}, {1, 0}, false, {0.75f, 0, 0.25f, 1}},  // from the right
      {50, {0.5f, 0.5f}, {1, 0}, false, {0.25f, 0, 0.5f, 1}},
      {40, {0, 0}, {0, 1}, false, {0, 0, 1, 0.4f}},  // from the bottom
      {50, {0, 0}, {1, 1}, false, {0, 0, 0.5f, 0.5f}},
      {50, {0, 0}, {1, 0}, true, {0.5f, 0, 0.5f, 1}},  // reversed
      {0, {0, 0}, {1, 0}, false, {0, 0, 0, 1}},
      {100, {0, 0}, {1, 0}, false, {0, 0, 1, 1}},
  };
  Texture2D* texture = makeTexture(8, 8);
  ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture));
  bar->setType(ProgressTimer::Type::BAR);
  // One bar serves all rows, so each row sets all four values and nothing carries over from the
  // row before.
  for (const Row& r : rows) {
    bar->setPercentage(r.percent);
    bar->setMidpoint(r.midpoint);
    bar->setBarChangeRate(r.rate);
    bar->setReverseDirection(r.reverse);
    Rect p = bar->getBarExtent();
    EXPECT_FLOAT_EQ(p.origin.x, r.part.origin.x) << r.percent;
    EXPECT_FLOAT_EQ(p.origin.y, r.part.origin.y) << r.percent;
    EXPECT_FLOAT_EQ(p.size.width, r.part.size.width) << r.percent;
    EXPECT_FLOAT_EQ(p.size.height, r.part.size.height) << r.percent;
  }
  texture->release();
}

// The bar's draw takes that part of the texture rectangle, counted from
// the top as texture rectangles are; a sweep draws the whole rectangle.
TEST_F(DrawingNodes, AProgressTimerDrawsItsSpritesTexture) {
  Texture2D* texture = makeTexture(100, 100);
  ProgressTimer* bar =
      ProgressTimer::create(Sprite::createWithTexture(texture, Rect(0, 0, 100, 20)));
  EXPECT_EQ(bar->getContentSize(), Size(100, 20));
  EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(bar->getType(), ProgressTimer::Type::RADIAL);
  EXPECT_EQ(bar->getGLProgramState(), GLProgramState::getOrCreateWithGLProgramName(
                                          GLProgram::POSITION_TEXTURE_COLOR, texture));
  scene()->addChild(bar);
  bar->setPercentage(30);
  tick(0);
  ASSERT_EQ(commands().size(), 1u);
  EXPECT_EQ(commands()[0].texture, texture);
  // At 30 percent the radial type still records the full rectangle, so the percentage can't be
  // read from it.
  EXPECT_EQ(commands()[0].rect, Rect(0, 0, 100, 20));
  bar->setType(ProgressTimer::Type::BAR);
  bar->setMidpoint(Vec2(0, 0));
  bar->setBarChangeRate(Vec2(0, 1));
  bar->setPercentage(25);
  tick(0);
  // A quarter of the height of 20 is 5. Filled from the bottom, it starts at 20 - 5 = 15 when
  // counted from the top.
  EXPECT_EQ(commands()[0].rect, Rect(0, 15, 100, 5));
  // Percentages above 100 are held at 100.
  bar->setPercentage(150);
  EXPECT_EQ(bar->getPercentage(), 100);
  texture->release();
}

TEST_F(DrawingNodes, AProgressTimerHoldsItsSpriteAndSwapsIt) {
  Texture2D* texture = makeTexture(10, 10);
  Sprite* first = Sprite::createWithTexture(texture);
  ProgressTimer* timer = ProgressTimer::create(first);
  scene()->addChild(timer);
  // Keeps the sprite alive after the timer lets go of it, so its count can still be read. The tick
  // then drains the pool's reference, which would otherwise be counted too.
  first->retain();
  tick(0);
  EXPECT_EQ(first->getReferenceCount(), 2u);  // ours and the timer's
  Sprite* second = Sprite::createWithTexture(texture, Rect(0, 0, 4, 6));
  timer->setSprite(second);
  EXPECT_EQ(timer->getSprite(), second);
  EXPECT_EQ(timer->getContentSize(), Size(4, 6));
  // The timer dropped its reference during the swap, leaving the test's own, which the next line
  // gives back.
  EXPECT_EQ(first->getReferenceCount(), 1u);
  first->release();
  // Without a sprite there is no timer, so a caller of create has to expect null.
  EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
  texture->release();
}

}  // namespace
