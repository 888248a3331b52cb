// The draw record: what a frame would draw, in drawing order, each draw
// with its texture, rectangle, blend function, program and stencil.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using DrawRecord = EngineTest;

// Builds small scenes, runs a frame with tick(0) and reads the list of commands the renderer
// recorded. The list belongs to the renderer and is read by reference, so it shows the last frame
// only, and a change to a node appears in it after the next tick. Tests first compare the kinds in
// order and then look into single commands by index. Textures from makeTexture carry a reference
// of the test's own, given back at the end of each test that makes one.
const std::vector<RenderCommand>& commands() {
  return Director::getInstance()->getRenderer()->getCommands();
}

// Programs are looked up by name in the shared cache, so the expectations compare pointers to the
// same program object.
GLProgram* program(const char* name) { return GLProgramCache::getInstance()->getGLProgram(name); }

// Reduces the record to its kinds, so one comparison checks both the number of draws and their
// order.
std::vector<std::string> kinds() {
  std::vector<std::string> out;
  for (const RenderCommand& c : commands()) out.push_back(c.kind);
  return out;
}

// A background, a sprite showing a frame, a label, and a clipping node
// whose disc shows one sprite.
TEST_F(DrawRecord, ASmallSceneRecordsEachDrawWithWhatItDrawsWith) {
  Texture2D* texture = makeTexture(64, 32);
  LayerColor* back = LayerColor::create(Color4B(10, 20, 30, 255), 100, 50);
  // The z orders -1, 0, 5 and 6 set the drawing order: layer, sprite, label, clipping node.
  scene()->addChild(back, -1);
  SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(16, 0, 16, 32));
  Sprite* hero = Sprite::createWithSpriteFrame(frame);
  hero->setPosition(200, 100);
  hero->setBlendFunc(BlendFunc::ADDITIVE);
  scene()->addChild(hero);
  Label* name = Label::createWithTTF("Hero", "fonts/test.ttf", 20);
  name->setColor(Color3B(255, 0, 0));
  scene()->addChild(name, 5);

  DrawNode* disc = DrawNode::create();
  disc->drawDot(Vec2(0, 0), 8, Color4F(0, 0, 0, 1));
  ClippingNode* clip = ClippingNode::create(disc);
  Sprite* inside = Sprite::createWithTexture(texture);
  clip->addChild(inside);
  scene()->addChild(clip, 6);
  tick(0);

  // The clipping node's share runs from the first Group to the last, with the stencil's dot ahead
  // of the sprite it cuts. The check is an ASSERT because the indices below, up to 6, rely on
  // these nine entries.
  ASSERT_EQ(kinds(),
            (std::vector<std::string>{"LayerColor", "Sprite", "Label", "Group", "StencilBegin",
                                      "DrawNode.Dot", "Sprite", "StencilEnd", "Group"}));
  const RenderCommand& layer = commands()[0];
  EXPECT_EQ(layer.node, back);
  EXPECT_EQ(layer.texture, nullptr);
  EXPECT_EQ(layer.rect, Rect(0, 0, 100, 50));
  EXPECT_EQ(layer.color, Color4B(10, 20, 30, 255));
  EXPECT_EQ(layer.program, program(GLProgram::POSITION_COLOR_NO_MVP));

  const RenderCommand& sprite = commands()[1];
  EXPECT_EQ(sprite.texture, texture);
  EXPECT_EQ(sprite.rect, Rect(16, 0, 16, 32));
  EXPECT_EQ(sprite.blend, BlendFunc::ADDITIVE);
  EXPECT_EQ(sprite.program, program(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));
  // The transform places the lower left corner, not the anchor: a 16 x 32 sprite centred on (200,
  // 100) starts at (192, 84).
  EXPECT_EQ(sprite.transform.tx, 200 - 8);
  EXPECT_EQ(sprite.transform.ty, 100 - 16);
  EXPECT_EQ(sprite.vertexCount, 4u);
  EXPECT_EQ(sprite.clip, nullptr);

  const RenderCommand& label = commands()[2];
  EXPECT_EQ(label.rect, Rect(0, 0, 40, 25));
  EXPECT_EQ(label.color, Color4B(255, 0, 0, 255));
  EXPECT_EQ(label.program, program(GLProgram::LABEL_NORMAL));

  const RenderCommand& stencil = commands()[5];
  // stencilOf marks a draw that shapes a stencil, clip a draw that a stencil cuts. The dot has the
  // first and no clip; the sprite inside has the reverse.
  EXPECT_EQ(stencil.stencilOf, clip);
  EXPECT_EQ(stencil.clip, nullptr);
  // A dot of radius 8 around the origin spans -8 to 8 on both axes.
  EXPECT_EQ(stencil.rect, Rect(-8, -8, 16, 16));
  const RenderCommand& clipped = commands()[6];
  EXPECT_EQ(clipped.node, inside);
  EXPECT_EQ(clipped.clip, clip);
  EXPECT_FALSE(clipped.clipInverted);
  EXPECT_EQ(clipped.stencilOf, nullptr);
  EXPECT_EQ(commands()[0].clip, nullptr);
  texture->release();
}

TEST_F(DrawRecord, AnInvisibleNodeAndAnEmptySpriteDrawNothing) {
  Texture2D* texture = makeTexture(8, 8);
  Sprite* hidden = Sprite::createWithTexture(texture);
  hidden->setVisible(false);
  scene()->addChild(hidden);
  // A sprite without a texture is visible in the scene yet records no command.
  scene()->addChild(Sprite::create());
  tick(0);
  EXPECT_TRUE(commands().empty());
  texture->release();
}

// Stencils nest: a shape of the inner stencil is still cut by the outer
// one, and a draw inside both is stamped with the inner.
TEST_F(DrawRecord, NestedStencilsStampTheInnermost) {
  Texture2D* texture = makeTexture(8, 8);
  // Makes a new node on each call, as each clipping node needs a stencil of its own.
  auto hole = [] {
    DrawNode* d = DrawNode::create();
    Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    d->drawSolidPoly(square, 4, Color4F(0, 0, 0, 1));
    return d;
  };
  ClippingNode* outer = ClippingNode::create(hole());
  // Only the outer node is inverted, so clipInverted also tells which stencil a draw was stamped
  // with.
  outer->setInverted(true);
  ClippingNode* inner = ClippingNode::create(hole());
  Sprite* leaf = Sprite::createWithTexture(texture);
  inner->addChild(leaf);
  outer->addChild(inner);
  scene()->addChild(outer);
  tick(0);
  ASSERT_EQ(kinds(), (std::vector<std::string>{"Group", "StencilBegin", "DrawNode.Polygon", "Group",
                                               "StencilBegin", "DrawNode.Polygon", "Sprite",
                                               "StencilEnd", "Group", "StencilEnd", "Group"}));
  EXPECT_EQ(commands()[2].stencilOf, outer);
  EXPECT_EQ(commands()[5].stencilOf, inner);
  // Entry 5 carries both marks: it shapes the inner stencil and is itself cut by the outer one.
  EXPECT_EQ(commands()[5].clip, outer);
  EXPECT_TRUE(commands()[5].clipInverted);
  EXPECT_EQ(commands()[6].clip, inner);
  EXPECT_FALSE(commands()[6].clipInverted);
  texture->release();
}

// Without a visible stencil nothing lies inside: the children show only
// when the clipping node is inverted.
TEST_F(DrawRecord, AClippingNodeWithoutStencilShowsItsChildrenOnlyInverted) {
  Texture2D* texture = makeTexture(8, 8);
  ClippingNode* clip = ClippingNode::create();
  clip->addChild(Sprite::createWithTexture(texture));
  scene()->addChild(clip);
  tick(0);
  EXPECT_TRUE(commands().empty());
  clip->setInverted(true);
  tick(0);
  // The children draw bare here, with no Group or stencil commands around them.
  EXPECT_EQ(kinds(), std::vector<std::string>{"Sprite"});
  EXPECT_EQ(commands()[0].clip, nullptr);
  texture->release();
}

// Below an alpha threshold of 1 the stencil draws with the alpha-test
// program and the threshold as its uniform.
TEST_F(DrawRecord, AStencilBelowFullAlphaDrawsWithTheAlphaTestProgram) {
  Texture2D* texture = makeTexture(8, 8);
  Sprite* shape = Sprite::createWithTexture(texture);
  ClippingNode* clip = ClippingNode::create(shape);
  scene()->addChild(clip);
  tick(0);
  // Entry 2 is the stencil's own draw, after Group and StencilBegin. With the threshold untouched
  // it uses the ordinary textured program.
  EXPECT_EQ(commands()[2].program, program(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));
  clip->setAlphaThreshold(0.5f);
  tick(0);
  EXPECT_EQ(commands()[2].program, program(GLProgram::POSITION_TEXTURE_ALPHA_TEST_NO_MV));
  float threshold = 0;
  // The threshold is read from the program state of the stencil node, not of the clipping node.
  ASSERT_TRUE(
      shape->getGLProgramState()->getUniformFloat(GLProgram::UNIFORM_ALPHA_TEST_VALUE, &threshold));
  EXPECT_EQ(threshold, 0.5f);
  texture->release();
}

TEST_F(DrawRecord, TheStencilEntersAndLeavesWithItsClippingNode) {
  DrawNode* stencil = DrawNode::create();
  ClippingNode* clip = ClippingNode::create(stencil);
  // One reference is the autorelease pool's and the other the clipping node's, as no tick has run
  // since create.
  EXPECT_EQ(stencil->getReferenceCount(), 2u);
  scene()->addChild(clip);
  EXPECT_TRUE(stencil->isRunning());
  DrawNode* other = DrawNode::create();
  clip->setStencil(other);
  // Swapping under a running clipping node makes the old stencil leave and the new one enter at
  // once, without waiting for a frame.
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_TRUE(other->isRunning());
  clip->removeFromParent();
  EXPECT_FALSE(other->isRunning());
}

TEST_F(DrawRecord, DrawNodeShapesAreKeptUntilCleared) {
  DrawNode* d = DrawNode::create();
  EXPECT_EQ(d->getLineWidth(), 2);
  Vec2 tri[] = {{0, 0}, {30, 0}, {0, 20}};
  d->drawPolygon(tri, 3, Color4F(1, 1, 1, 0.5f), 1.5f, Color4F(0, 0, 1, 1));
  d->drawDot(Vec2(5, 5), 2, Color4F(0, 1, 0, 1));
  d->drawPolygon(nullptr, 0, Color4F(), 0, Color4F());
  // The polygon without points adds no shape, so the count stays at two.
  ASSERT_EQ(d->getShapes().size(), 2u);
  EXPECT_EQ(d->getShapes()[0].points.size(), 3u);
  EXPECT_EQ(d->getShapes()[0].borderWidth, 1.5f);
  // The bounds come from the points alone; the border of 1.5 does not widen them.
  EXPECT_EQ(d->getShapes()[0].getBounds(), Rect(0, 0, 30, 20));
  scene()->addChild(d);
  tick(0);
  ASSERT_EQ(commands().size(), 2u);
  // Colour parts are rounded when turned into bytes: 0.5 * 255 is 127.5 and becomes 128.
  EXPECT_EQ(commands()[0].color, Color4B(255, 255, 255, 128));
  // Centre 5 less radius 2 gives 3, and the side is twice the radius.
  EXPECT_EQ(commands()[1].rect, Rect(3, 3, 4, 4));
  // Shapes outlive a frame, so it takes clear and another tick to empty the record.
  d->clear();
  tick(0);
  EXPECT_TRUE(commands().empty());
}

}  // namespace
