// The software painter through a render texture: small scenes drawn into
// it and compared pixel by pixel with pictures worked out by hand (rows top
// to bottom, one point a pixel), and a PNG of it read back by netpbm's
// pngtopam.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/label/TextMetric.h"
#include "platform/engine/nodes/ClippingNode.h"
#include "platform/engine/nodes/DrawNode.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/ProgressTimer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/PolygonInfo.h"
#include "platform/engine/sprites/SpriteBatchNode.h"
#include "platform/engine/sprites/SpriteFrame.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

using Picture = std::vector<Color4B>;

constexpr Color4B CLEAR(0, 0, 0, 0);
constexpr Color4B RED(255, 0, 0, 255);
constexpr Color4B GREEN(0, 255, 0, 255);
constexpr Color4B BLUE(0, 0, 255, 255);
constexpr Color4B WHITE(255, 255, 255, 255);
constexpr Color4B BLACK(0, 0, 0, 255);

std::string text(const Color4B& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

testing::AssertionResult samePicture(const Picture& actual, const Picture& expected, int width) {
  if (actual.size() != expected.size())
    return testing::AssertionFailure() << actual.size() << " pixels, not " << expected.size();
  for (size_t i = 0; i < actual.size(); ++i)
    if (!(actual[i] == expected[i]))
      return testing::AssertionFailure() << "pixel (" << i % width << ", " << i / width << ") is "
                                         << text(actual[i]) << ", not " << text(expected[i]);
  return testing::AssertionSuccess();
}

// A picture of `width` columns from rows of one letter a pixel.
Picture picture(const std::vector<std::string>& rows, const std::map<char, Color4B>& colours) {
  Picture out;
  for (const std::string& row : rows)
    for (char c : row) out.push_back(c == '.' ? CLEAR : colours.at(c));
  return out;
}

// A texture of the given texels (rows top to bottom); nearest unless asked.
Texture2D* texture(int w, int h, const Picture& texels, bool premultiplied = true,
                   bool linear = false) {
  std::vector<unsigned char> bytes;
  for (const Color4B& c : texels) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
  auto* t = new Texture2D;
  t->initWithData(bytes.data(), bytes.size(), PixelFormat::RGBA8888, w, h,
                  Size(static_cast<float>(w), static_cast<float>(h)), premultiplied);
  if (!linear) t->setAliasTexParameters();
  return t;
}

class Paint : public EngineTest {
 protected:
  void TearDown() override {
    for (Texture2D* t : m_textures) t->release();
    EngineTest::TearDown();
  }

  Texture2D* keep(Texture2D* t) {
    m_textures.push_back(t);
    return t;
  }

  // A sprite whose bottom-left corner stands at (x, y).
  Sprite* sprite(Texture2D* t, float x, float y) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(x, y);
    scene()->addChild(s);
    return s;
  }

  // The scene painted into a new render texture of w x h points.
  Picture paint(int w, int h, RenderTexture** out = nullptr) {
    RenderTexture* target = RenderTexture::create(w, h);
    Renderer* renderer = director()->getRenderer();
    renderer->clear();
    target->begin();
    scene()->visit(renderer, AffineTransform::IDENTITY, 0);
    target->end();
    if (out) *out = target;
    Image* image = target->newImage();
    Picture pixels;
    const unsigned char* p = image->getData();
    for (size_t i = 0; i < image->getDataLen(); i += 4)
      pixels.emplace_back(p[i], p[i + 1], p[i + 2], p[i + 3]);
    image->release();
    return pixels;
  }

  std::vector<Texture2D*> m_textures;
};

// The texture lands upright, each texel on its pixels; colour and opacity
// tint it (premultiplied, as the texture is).
TEST_F(Paint, OneSpriteShowsItsTexelsTinted) {
  struct Case {
    const char* name;
    Color3B colour;
    uint8_t opacity;
    std::map<char, Color4B> expected;
  };
  const Case cases[] = {
      {"plain", Color3B(255, 255, 255), 255, {{'r', RED}, {'g', GREEN}, {'b', BLUE}, {'w', WHITE}}},
      {"tinted",
       Color3B(255, 128, 0),
       128,
       {{'r', Color4B(128, 0, 0, 128)},
        {'g', Color4B(0, 64, 0, 128)},
        {'b', Color4B(0, 0, 0, 128)},
        {'w', Color4B(128, 64, 0, 128)}}},
  };
  Texture2D* t = keep(texture(2, 2, {RED, GREEN, BLUE, WHITE}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->removeAllChildren();
    Sprite* s = sprite(t, 1, 1);
    s->setScale(2);
    s->setColor(c.colour);
    s->setOpacity(c.opacity);
    EXPECT_TRUE(samePicture(
        paint(6, 6),
        picture({"......", ".rrgg.", ".rrgg.", ".bbww.", ".bbww.", "......"}, c.expected), 6));
  }
}

// Each uncompressed format's texel as the device reads it (16-bit ones
// little-endian), drawn without blending so the texel itself lands.
TEST_F(Paint, TexturesOfEachFormatPaintTheirTexels) {
  struct Case {
    PixelFormat format;
    std::vector<unsigned char> bytes;
    Color4B expected;
  };
  const Case cases[] = {
      {PixelFormat::RGBA8888, {1, 2, 3, 4}, Color4B(1, 2, 3, 4)},
      {PixelFormat::RGB888, {10, 20, 30}, Color4B(10, 20, 30, 255)},
      {PixelFormat::RGB565, {0x10, 0x84}, Color4B(131, 129, 131, 255)},
      {PixelFormat::RGBA4444, {0x42, 0x8F}, Color4B(136, 255, 68, 34)},
      {PixelFormat::RGB5A1, {0xC0, 0x07}, Color4B(0, 255, 0, 0)},
      {PixelFormat::A8, {200}, Color4B(0, 0, 0, 200)},
      {PixelFormat::I8, {90}, Color4B(90, 90, 90, 255)},
      {PixelFormat::AI88, {90, 200}, Color4B(90, 90, 90, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(getPixelFormatName(c.format));
    scene()->removeAllChildren();
    Texture2D* t = keep(new Texture2D);
    ASSERT_TRUE(t->initWithData(c.bytes.data(), c.bytes.size(), c.format, 1, 1, Size(1, 1)));
    sprite(t, 0, 0)->setBlendFunc(BlendFunc::DISABLE);
    EXPECT_TRUE(samePicture(paint(1, 1), {c.expected}, 1));
  }
}

// The texture's filter: nearest takes the texel under the pixel's centre,
// linear mixes the two nearest, clamped at the edges.
TEST_F(Paint, SamplingFollowsTheTexturesFilter) {
  for (bool linear : {false, true}) {
    SCOPED_TRACE(linear ? "linear" : "nearest");
    scene()->removeAllChildren();
    Sprite* s = sprite(keep(texture(2, 1, {BLACK, WHITE}, true, linear)), 0, 0);
    s->setScaleX(2);
    Picture expected =
        linear ? Picture{BLACK, Color4B(64, 64, 64, 255), Color4B(191, 191, 191, 255), WHITE}
               : Picture{BLACK, BLACK, WHITE, WHITE};
    EXPECT_TRUE(samePicture(paint(4, 1), expected, 4));
  }
}

// Blue under the left two pixels, the second sprite over the right two:
// the middle pixel is worked out by hand for each blend kind.
TEST_F(Paint, OverlappingSpritesBlendAsRecorded) {
  struct Case {
    const char* name;
    Color4B texel;
    bool premultiplied;
    BlendFunc blend;
    Color4B overlap;
    Color4B alone;
  };
  const Case cases[] = {
      {"premultiplied", Color4B(128, 0, 0, 128), true, BlendFunc::ALPHA_PREMULTIPLIED,
       Color4B(128, 0, 127, 255), Color4B(128, 0, 0, 128)},
      {"straight", Color4B(255, 0, 0, 128), false, BlendFunc::ALPHA_NON_PREMULTIPLIED,
       Color4B(128, 0, 127, 191), Color4B(128, 0, 0, 64)},
      {"additive", Color4B(255, 0, 0, 128), false, BlendFunc::ADDITIVE, Color4B(128, 0, 255, 255),
       Color4B(128, 0, 0, 64)},
      {"screen", RED, true, BlendFunc{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_COLOR},
       Color4B(255, 0, 255, 255), RED},
      {"disabled", Color4B(255, 0, 0, 128), false, BlendFunc::DISABLE, Color4B(255, 0, 0, 128),
       Color4B(255, 0, 0, 128)},
  };
  Texture2D* blue = keep(texture(2, 1, {BLUE, BLUE}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->removeAllChildren();
    sprite(blue, 0, 0);
    Sprite* top = sprite(keep(texture(2, 1, {c.texel, c.texel}, c.premultiplied)), 1, 0);
    top->setBlendFunc(c.blend);
    EXPECT_TRUE(samePicture(paint(3, 1), {BLUE, c.overlap, c.alone}, 3));
  }
}

// A child covering everything shows inside the stencil's square, or
// outside it when inverted; with an alpha threshold only the stencil's
// pixels above it count.
TEST_F(Paint, AClippedChildShowsOnlyWhereTheStencilSays) {
  struct Case {
    const char* name;
    bool inverted;
    bool spriteStencil;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"inside", false, false, {"....", ".gg.", ".gg.", "...."}},
      {"inverted", true, false, {"gggg", "g..g", "g..g", "gggg"}},
      {"alpha threshold", false, true, {"..gg", "..gg", "..gg", "..gg"}},
  };
  Texture2D* green = keep(texture(1, 1, {GREEN}));
  Texture2D* half = keep(texture(2, 1, {Color4B(0, 0, 0, 100), Color4B(0, 0, 0, 200)}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->removeAllChildren();
    Node* stencil = nullptr;
    if (c.spriteStencil) {
      Sprite* s = Sprite::createWithTexture(half);
      s->setAnchorPoint(Vec2::ZERO);
      s->setScale(2, 4);
      stencil = s;
    } else {
      DrawNode* d = DrawNode::create();
      Vec2 square[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
      d->drawSolidPoly(square, 4, Color4F(1, 1, 1, 1));
      stencil = d;
    }
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(c.inverted);
    if (c.spriteStencil) clip->setAlphaThreshold(0.5f);
    Sprite* child = Sprite::createWithTexture(green);
    child->setAnchorPoint(Vec2::ZERO);
    child->setScale(4);
    clip->addChild(child);
    scene()->addChild(clip);
    EXPECT_TRUE(samePicture(paint(4, 4), picture(c.expected, {{'g', GREEN}}), 4));
  }
}

// Nested clips: the inner stencil is cut by the outer one, and a draw
// inside both shows only where both let it.
TEST_F(Paint, NestedClipsCutTogether) {
  auto square = [](float x0, float x1) {
    DrawNode* d = DrawNode::create();
    Vec2 points[] = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    d->drawSolidPoly(points, 4, Color4F(1, 1, 1, 1));
    return d;
  };
  ClippingNode* outer = ClippingNode::create(square(0, 3));
  ClippingNode* inner = ClippingNode::create(square(2, 5));
  Sprite* child = Sprite::createWithTexture(keep(texture(1, 1, {GREEN})));
  child->setAnchorPoint(Vec2::ZERO);
  child->setScaleX(5);
  inner->addChild(child);
  outer->addChild(inner);
  scene()->addChild(outer);
  EXPECT_TRUE(samePicture(paint(5, 1), {CLEAR, CLEAR, GREEN, CLEAR, CLEAR}, 5));
}

// The grey program turns texture times colour to its luma; the alpha-test
// program drops what is at or below its threshold.
TEST_F(Paint, GrayAndAlphaTestedSpritesFollowTheirPrograms) {
  Texture2D* grey = keep(texture(3, 1, {RED, GREEN, BLUE}));
  Sprite* g = sprite(grey, 0, 1);
  g->setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::GRAYSCALE, grey));
  Texture2D* tested =
      keep(texture(3, 1, {Color4B(0, 0, 100, 100), Color4B(0, 0, 128, 128), WHITE}));
  Sprite* a = sprite(tested, 0, 0);
  GLProgramState* state = GLProgramState::create(
      GLProgramCache::getInstance()->getGLProgram(GLProgram::POSITION_TEXTURE_ALPHA_TEST));
  state->setUniformFloat(GLProgram::UNIFORM_ALPHA_TEST_VALUE, 0.5f);
  a->setGLProgramState(state);
  EXPECT_TRUE(samePicture(paint(3, 2),
                          {Color4B(76, 76, 76, 255), Color4B(150, 150, 150, 255),
                           Color4B(29, 29, 29, 255), CLEAR, Color4B(0, 0, 128, 128), WHITE},
                          3));
}

// A 3 x 3 texture cut by one-texel insets and stretched to 5 x 4: corners
// stay one pixel, edges and centre stretch.
TEST_F(Paint, ANinePieceSpriteStretchesItsMiddle) {
  const Color4B c[9] = {RED,
                        GREEN,
                        BLUE,
                        WHITE,
                        BLACK,
                        Color4B(255, 255, 0, 255),
                        Color4B(0, 255, 255, 255),
                        Color4B(255, 0, 255, 255),
                        Color4B(128, 128, 128, 255)};
  Texture2D* t = keep(texture(3, 3, Picture(c, c + 9)));
  SpriteFrame* frame = SpriteFrame::createWithTexture(t, Rect(0, 0, 3, 3));
  ui::Scale9Sprite* nine = ui::Scale9Sprite::createWithSpriteFrame(frame, Rect(1, 1, 1, 1));
  nine->setPreferredSize(Size(5, 4));
  nine->setAnchorPoint(Vec2::ZERO);
  scene()->addChild(nine);
  std::map<char, Color4B> key;
  for (int i = 0; i < 9; ++i) key[static_cast<char>('a' + i)] = c[i];
  EXPECT_TRUE(samePicture(paint(5, 4), picture({"abbbc", "deeef", "deeef", "ghhhi"}, key), 5));
}

// A batch paints its quads in their own colours; a frame's polygon paints
// its triangles only.
TEST_F(Paint, BatchesAndPolygonsPaintTheirOwnGeometry) {
  Texture2D* white = keep(texture(4, 4, Picture(16, WHITE)));
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(white);
  Sprite* left = Sprite::createWithTexture(white, Rect(0, 0, 1, 1));
  left->setAnchorPoint(Vec2::ZERO);
  left->setColor(Color3B(255, 0, 0));
  Sprite* right = Sprite::createWithTexture(white, Rect(0, 0, 1, 1));
  right->setAnchorPoint(Vec2::ZERO);
  right->setPosition(3, 0);
  right->setColor(Color3B(0, 0, 255));
  batch->insertQuadFromSprite(left, 0);
  batch->insertQuadFromSprite(right, 1);
  scene()->addChild(batch);

  // Points (0, 0), (4, 0) and (0, 2) of a 4 x 4 picture, y up: as the
  // package lists them, pixels with y from the top.
  PolygonInfo polygon;
  ASSERT_TRUE(PolygonBuilder::build("half", Size(4, 4), Size(4, 4), {0, 4, 4, 4, 0, 2},
                                    {0, 4, 4, 4, 0, 2}, {0, 1, 2}, &polygon));
  SpriteFrame* frame = SpriteFrame::createWithTexture(white, Rect(0, 0, 4, 4));
  frame->setPolygonInfo(polygon);
  Sprite* mesh = Sprite::createWithSpriteFrame(frame);
  mesh->setAnchorPoint(Vec2::ZERO);
  mesh->setPosition(0, 1);
  scene()->addChild(mesh);
  EXPECT_TRUE(samePicture(
      paint(4, 5),
      picture({"....", "....", "w...", "www.", "r..b"}, {{'w', WHITE}, {'r', RED}, {'b', BLUE}}),
      4));
}

// A colour layer fills its rectangle with straight alpha; a bar paints the
// shown part of its sprite only.
TEST_F(Paint, ColourLayersAndBarsFillTheirParts) {
  scene()->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 4, 1));
  ProgressTimer* bar =
      ProgressTimer::create(Sprite::createWithTexture(keep(texture(4, 1, Picture(4, RED)))));
  bar->setType(ProgressTimer::Type::BAR);
  bar->setMidpoint(Vec2(0, 0));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(50);
  bar->setAnchorPoint(Vec2::ZERO);
  bar->setPosition(0, 1);
  scene()->addChild(bar);
  EXPECT_TRUE(samePicture(
      paint(4, 2), picture({"rr..", "llll"}, {{'r', RED}, {'l', Color4B(0, 0, 128, 64)}}), 4));
}

// A half-transparent square with an opaque border a point wide outside
// it; a dot fills round its centre.
TEST_F(Paint, DrawNodeShapesFillTheirOutlines) {
  DrawNode* d = DrawNode::create();
  Vec2 square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  d->drawPolygon(square, 4, Color4F(1, 0, 0, 0.5f), 1, Color4F(0, 0, 1, 1));
  d->drawDot(Vec2(7.5f, 2.5f), 1.2f, Color4F(0, 1, 0, 1));
  scene()->addChild(d);
  EXPECT_TRUE(
      samePicture(paint(10, 5),
                  picture({"bbbbb.....", "brrrb..g..", "brrrb.ggg.", "brrrb..g..", "bbbbb....."},
                          {{'b', BLUE}, {'r', Color4B(128, 0, 0, 128)}, {'g', GREEN}}),
                  10));
}

// Each glyph stays inside the cell the text metric gives it, in the text
// colour; a space and the cells beside draw nothing. Both label paths, and
// a centred line inside wider dimensions.
TEST_F(Paint, LabelGlyphsFillTheirMetricCells) {
  struct Case {
    const char* name;
    bool systemFont;
    float width;  // dimensions, 0 for none
    float left;   // where the line starts
  };
  const Case cases[] = {
      {"ttf", false, 0, 0}, {"system font", true, 0, 0}, {"centred", false, 60, 10}};
  const std::u32string textU = U"A \u4E2D";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->removeAllChildren();
    Label* label = c.systemFont ? Label::createWithSystemFont("A 中", "Arial", 20)
                                : Label::createWithTTF("A 中", "fonts/game.ttf", 20,
                                                       Size(c.width, 0), TextHAlignment::CENTER);
    label->setAnchorPoint(Vec2::ZERO);
    label->setTextColor(Color4B(255, 0, 0, 255));
    scene()->addChild(label);
    const int w = 60, h = TextMetric::lineHeight(20);
    Picture painted = paint(w, h);
    // Cells: 'A' from the line's start, 10 wide; the space 10; the ideograph 20.
    auto cellOf = [&](int x) {
      int at = x - static_cast<int>(c.left);
      if (at < 0) return -1;
      return at < 10 ? 0 : at < 20 ? 1 : at < 40 ? 2 : -1;
    };
    int inCell[3] = {0, 0, 0};
    int outside = 0, offColour = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color4B& p = painted[static_cast<size_t>(y * w + x)];
        if (p.a == 0) continue;
        int cell = cellOf(x);
        if (cell < 0)
          ++outside;
        else
          ++inCell[cell];
        if (p.g != 0 || p.b != 0 || p.r != p.a) ++offColour;
      }
    EXPECT_GT(inCell[0], 10);
    EXPECT_EQ(inCell[1], 0);
    EXPECT_GT(inCell[2], 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(offColour, 0);
  }
}

// A render texture shown in the scene shows what was painted into it.
TEST_F(Paint, ARenderTexturesSpriteShowsItsPaintedPixels) {
  sprite(keep(texture(2, 1, {RED, GREEN})), 0, 0);
  RenderTexture* first = nullptr;
  paint(2, 1, &first);
  scene()->removeAllChildren();
  first->setPosition(1, 0);
  scene()->addChild(first);
  EXPECT_TRUE(samePicture(paint(3, 1), {CLEAR, RED, GREEN}, 3));
}

// The PNG keeps the painted pixels, alpha too, as pngtopam reads them.
TEST_F(Paint, APngKeepsThePaintedPixelsWithAlpha) {
  TempFolder dir;
  sprite(keep(texture(2, 1, {Color4B(128, 0, 0, 128), BLUE})), 0, 0);
  RenderTexture* target = nullptr;
  paint(2, 1, &target);
  std::string path = dir.path() + "shot.png";
  std::string saved;
  ASSERT_TRUE(target->saveToFile(path, Image::Format::PNG,
                                 [&](RenderTexture*, const std::string& p) { saved = p; }));
  tick(0);
  ASSERT_EQ(saved, path);
  ASSERT_TRUE(runTool("pngtopam -alphapam '" + path + "' > '" + path + ".pam'"));
  Netpbm read;
  ASSERT_TRUE(parseNetpbm(readBytes(path + ".pam"), read));
  EXPECT_EQ(read.width, 2);
  EXPECT_EQ(read.height, 1);
  EXPECT_EQ(read.depth, 4);
  EXPECT_EQ(read.pixels, (std::vector<unsigned char>{128, 0, 0, 128, 0, 0, 255, 255}));
}

}  // namespace
