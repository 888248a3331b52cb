// Sprites and sprite frames: the references each owner holds, pixel and
// point geometry through the content scale factor, the quad, frames with
// polygons, and the blend and program rules.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using Sprites = EngineTest;

void expectTex(const Tex2F& t, float u, float v) {
  EXPECT_FLOAT_EQ(t.u, u);
  EXPECT_FLOAT_EQ(t.v, v);
}

// Frame initialisation takes one reference on its texture; a texture put in
// the slot of a frame takes none; the frame holds one at most.
class SlotFrame : public SpriteFrame {
 public:
  void putInSlot(Texture2D* texture) { setTextureSlot(texture); }
};

TEST_F(Sprites, AFrameHoldsOneReferenceOnItsTextureAndItsCloneAnother) {
  Texture2D* texture = makeTexture(32, 32);
  SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8));
  EXPECT_EQ(texture->getReferenceCount(), 2u);
  frame->initWithTexture(texture, Rect(8, 8, 8, 8));
  EXPECT_EQ(texture->getReferenceCount(), 2u);
  SpriteFrame* copy = frame->clone();
  EXPECT_EQ(texture->getReferenceCount(), 3u);
  EXPECT_EQ(copy->getRect(), Rect(8, 8, 8, 8));
  tick(0);
  EXPECT_EQ(texture->getReferenceCount(), 1u);

  auto* slot = new SlotFrame;
  slot->putInSlot(texture);
  EXPECT_EQ(slot->getTexture(), texture);
  EXPECT_EQ(texture->getReferenceCount(), 1u);
  slot->release();
  EXPECT_EQ(texture->getReferenceCount(), 1u);
  texture->release();
}

// Frames are initialised in pixels or in points; each is the other over
// the content scale factor.
TEST_F(Sprites, FrameGeometryIsPixelsOverTheContentScaleFactor) {
  director()->setContentScaleFactor(2);
  Texture2D* texture = makeTexture(64, 64);
  SpriteFrame* px = SpriteFrame::createWithTextureInPixels(texture, Rect(10, 20, 30, 40), true,
                                                           Vec2(4, -2), Size(34, 44));
  EXPECT_EQ(px->getRect(), Rect(5, 10, 15, 20));
  EXPECT_EQ(px->getOffset(), Vec2(2, -1));
  EXPECT_EQ(px->getOriginalSize(), Size(17, 22));
  EXPECT_TRUE(px->isRotated());
  SpriteFrame* pt = SpriteFrame::createWithTexture(texture, Rect(5, 10, 15, 20), false, Vec2(2, -1),
                                                   Size(17, 22));
  EXPECT_EQ(pt->getRectInPixels(), Rect(10, 20, 30, 40));
  EXPECT_EQ(pt->getOffsetInPixels(), Vec2(4, -2));
  EXPECT_EQ(pt->getOriginalSizeInPixels(), Size(34, 44));
  texture->release();
}

// A sprite holds its texture and the frame it shows; changing the frame
// moves both references; the frame's own reference on the texture stays
// with the frame.
TEST_F(Sprites, ASpriteHoldsItsFrameAndItsTexture) {
  Texture2D* a = makeTexture(16, 16);
  Texture2D* b = makeTexture(16, 16);
  SpriteFrame* onA = SpriteFrame::createWithTexture(a, Rect(0, 0, 16, 16));
  SpriteFrame* onB = SpriteFrame::createWithTexture(b, Rect(0, 0, 8, 8));
  onA->retain();
  onB->retain();
  tick(0);
  Sprite* sprite = Sprite::createWithSpriteFrame(onA);
  sprite->retain();
  tick(0);
  EXPECT_EQ(onA->getReferenceCount(), 2u);
  EXPECT_EQ(a->getReferenceCount(), 3u);  // ours, the frame's, the sprite's

  sprite->setSpriteFrame(onB);
  EXPECT_EQ(sprite->getSpriteFrame(), onB);
  EXPECT_EQ(sprite->getTexture(), b);
  EXPECT_EQ(onA->getReferenceCount(), 1u);
  EXPECT_EQ(a->getReferenceCount(), 2u);
  EXPECT_EQ(onB->getReferenceCount(), 2u);
  EXPECT_EQ(b->getReferenceCount(), 3u);

  sprite->release();
  EXPECT_EQ(onB->getReferenceCount(), 1u);
  EXPECT_EQ(b->getReferenceCount(), 2u);
  onA->release();
  onB->release();
  EXPECT_EQ(a->getReferenceCount(), 1u);
  EXPECT_EQ(b->getReferenceCount(), 1u);
  a->release();
  b->release();
}

TEST_F(Sprites, CreationFromTexturesFramesAndFiles) {
  Texture2D* texture = makeTexture(20, 10);
  Sprite* whole = Sprite::createWithTexture(texture);
  EXPECT_EQ(whole->getTextureRect(), Rect(0, 0, 20, 10));
  EXPECT_EQ(whole->getContentSize(), Size(20, 10));
  EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));
  Sprite* part = Sprite::createWithTexture(texture, Rect(2, 2, 6, 4), true);
  EXPECT_TRUE(part->isTextureRectRotated());
  EXPECT_EQ(part->getContentSize(), Size(6, 4));
  Sprite* empty = Sprite::create();
  EXPECT_EQ(empty->getTexture(), nullptr);
  EXPECT_EQ(empty->getContentSize(), Size::ZERO);
  EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
  texture->release();
}

// A trimmed frame's quad is its rectangle inside the untrimmed box, moved
// by the offset; texture coordinates run over the rectangle's pixels, and
// a rotated rectangle turns its corners a quarter.
TEST_F(Sprites, TheQuadPlacesTheRectangleAndItsTextureCoordinates) {
  Texture2D* texture = makeTexture(100, 50);
  SpriteFrame* frame = SpriteFrame::createWithTextureInPixels(texture, Rect(10, 5, 20, 10), false,
                                                              Vec2(3, -1), Size(30, 14));
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  EXPECT_EQ(sprite->getContentSize(), Size(30, 14));
  V3F_C4B_T2F_Quad q = sprite->getQuad();
  EXPECT_EQ(q.bl.vertices, (Vec3{8, 1, 0}));
  EXPECT_EQ(q.tr.vertices, (Vec3{28, 11, 0}));
  expectTex(q.bl.texCoords, 0.1f, 0.3f);
  expectTex(q.tr.texCoords, 0.3f, 0.1f);

  SpriteFrame* turned = SpriteFrame::createWithTextureInPixels(texture, Rect(0, 0, 20, 10), true,
                                                               Vec2::ZERO, Size(20, 10));
  sprite->setSpriteFrame(turned);
  q = sprite->getQuad();
  expectTex(q.bl.texCoords, 0, 0);
  expectTex(q.br.texCoords, 0, 0.4f);
  expectTex(q.tl.texCoords, 0.1f, 0);
  expectTex(q.tr.texCoords, 0.1f, 0.4f);
  texture->release();
}

TEST_F(Sprites, QuadColoursArePremultipliedForPremultipliedTextures) {
  Texture2D* pre = makeTexture(4, 4, true);
  Texture2D* straight = makeTexture(4, 4, false);
  Sprite* sprite = Sprite::createWithTexture(pre);
  sprite->setColor(Color3B(200, 100, 50));
  sprite->setOpacity(128);
  EXPECT_EQ(sprite->getQuad().tl.colors, Color4B(100, 50, 25, 128));
  sprite->setTexture(straight);
  EXPECT_EQ(sprite->getQuad().tl.colors, Color4B(200, 100, 50, 128));
  pre->release();
  straight->release();
}

// A new texture brings its own blend function and, while the sprite keeps
// the default program, the default program's state for that texture; a
// state set by hand stays.
TEST_F(Sprites, ANewTextureResetsTheBlendAndTheDefaultProgramState) {
  Texture2D* pre = makeTexture(4, 4, true);
  Texture2D* straight = makeTexture(4, 4, false);
  Sprite* sprite = Sprite::createWithTexture(pre);
  GLProgram* normal =
      GLProgramCache::getInstance()->getGLProgram(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP);
  EXPECT_EQ(sprite->getGLProgramState(), GLProgramState::getOrCreateWithGLProgram(normal, pre));
  sprite->setBlendFunc(BlendFunc::ADDITIVE);
  sprite->setTexture(straight);
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_EQ(sprite->getGLProgramState(),
            GLProgramState::getOrCreateWithGLProgram(normal, straight));
  sprite->setTexture(pre);
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);

  GLProgramState* gray = GLProgramState::getOrCreateWithGLProgramName(GLProgram::GRAYSCALE, pre);
  sprite->setGLProgramState(gray);
  sprite->setTexture(straight);
  EXPECT_EQ(sprite->getGLProgramState(), gray);
  pre->release();
  straight->release();
}

// A sprite whose blend does not follow its texture keeps its own through
// every texture change, a frame's included.
class AdditiveSprite : public Sprite {
 public:
  void updateBlendFunc() override { setBlendFunc(BlendFunc::ADDITIVE); }
};

TEST_F(Sprites, ASubclassKeepsItsOwnBlendAcrossTextureChanges) {
  Texture2D* pre = makeTexture(4, 4, true);
  Texture2D* straight = makeTexture(4, 4, false);
  auto* sprite = engine::create<AdditiveSprite>();
  ASSERT_NE(sprite, nullptr);
  sprite->setTexture(straight);
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
  sprite->setSpriteFrame(SpriteFrame::createWithTexture(pre, Rect(0, 0, 2, 2)));
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
  pre->release();
  straight->release();
}

TEST_F(Sprites, AFramePolygonReplacesTheQuad) {
  Texture2D* texture = makeTexture(64, 64);
  PolygonInfo mesh;
  ASSERT_TRUE(PolygonBuilder::build(
      "mesh", Size(64, 64), Size(16, 16), {0, 0, 16, 0, 16, 16, 0, 16, 8, 8},
      {0, 0, 16, 0, 16, 16, 0, 16, 8, 8}, {0, 1, 4, 1, 2, 4, 2, 3, 4}, &mesh));
  SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 16));
  frame->setPolygonInfo(mesh);
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  EXPECT_EQ(sprite->getPolygonInfo().getVertCount(), 5u);
  EXPECT_EQ(sprite->getPolygonInfo().getTriangles(), mesh.getTriangles());
  scene()->addChild(sprite);
  tick(0);
  const RenderCommand& c = director()->getRenderer()->getCommands().at(0);
  EXPECT_EQ(c.vertexCount, 5u);
  EXPECT_EQ(c.indexCount, 9u);

  Sprite* plain = Sprite::createWithTexture(texture);
  EXPECT_EQ(plain->getPolygonInfo().getVertCount(), 4u);
  EXPECT_EQ(plain->getPolygonInfo().getTrianglesCount(), 2u);
  EXPECT_EQ(plain->getPolygonInfo().rect, Rect(0, 0, 64, 64));
  texture->release();
}

// The builder reads package lists: positions become points with y up in
// the untrimmed picture, texture coordinates fractions of the texture.
TEST_F(Sprites, ThePolygonBuilderTurnsPackedListsIntoAMesh) {
  director()->setContentScaleFactor(2);
  PolygonInfo mesh;
  ASSERT_TRUE(PolygonBuilder::build("1000005", Size(128, 64), Size(40, 20), {0, 0, 40, 0, 40, 20},
                                    {64, 32, 104, 32, 104, 52}, {0, 1, 2}, &mesh));
  const auto& v = mesh.getTriangles()->verts;
  EXPECT_EQ(v[0].vertices, (Vec3{0, 10, 0}));
  EXPECT_EQ(v[2].vertices, (Vec3{20, 0, 0}));
  expectTex(v[1].texCoords, 104.0f / 128, 0.5f);
  EXPECT_EQ(mesh.rect, Rect(0, 0, 20, 10));
  EXPECT_EQ(mesh.name, "1000005");
  EXPECT_EQ(mesh.getTrianglesCount(), 1u);
}

// Package lists that do not make a mesh give none (the picture draws as its
// rectangle), logged, whatever was in the polygon before.
TEST_F(Sprites, ThePolygonBuilderRefusesListsThatDoNotMakeAMesh) {
  struct Row {
    const char* what;
    std::vector<int> vertices, uvs, indices;
  };
  const Row rows[] = {
      {"index past the last vertex", {0, 0, 1, 0, 1, 1}, {0, 0, 1, 0, 1, 1}, {0, 1, 3}},
      {"negative index", {0, 0, 1, 0, 1, 1}, {0, 0, 1, 0, 1, 1}, {0, -1, 2}},
      {"fewer UVs than vertices", {0, 0, 1, 0, 1, 1}, {0, 0, 1, 0}, {0, 1, 2}},
      {"more UVs than vertices", {0, 0, 1, 0}, {0, 0, 1, 0, 1, 1}, {0, 1, 1}},
      {"a coordinate without its pair", {0, 0, 1}, {0, 0, 1}, {0, 0, 0}},
      {"no vertices", {}, {}, {0, 1, 2}},
  };
  for (const Row& r : rows) {
    PolygonInfo mesh;
    ASSERT_TRUE(PolygonBuilder::build("old", Size(8, 8), Size(8, 8), {0, 0, 1, 0, 1, 1},
                                      {0, 0, 1, 0, 1, 1}, {0, 1, 2}, &mesh));
    android::LogCapture capture;
    EXPECT_FALSE(
        PolygonBuilder::build("bad", Size(8, 8), Size(8, 8), r.vertices, r.uvs, r.indices, &mesh))
        << r.what;
    EXPECT_TRUE(mesh.isEmpty()) << r.what;
    EXPECT_EQ(mesh.rect, Rect::ZERO) << r.what;
    EXPECT_EQ(capture.lines().size(), 1u) << r.what;
  }
}

}  // namespace
