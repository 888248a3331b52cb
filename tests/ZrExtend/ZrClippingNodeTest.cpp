// The clipping widget against the frame's draw record: the stencil's
// shapes, the clipped draws and the programs the stencil draws with.
#include <gtest/gtest.h>

#include <vector>

#include "ZrExtend/ZrClippingNode.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/DrawNode.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

using engine::DrawNode;
using engine::RenderCommand;
using engine::Size;
using engine::Vec2;

namespace {

using Shape = DrawNode::Shape;

// Tests clipping without pixels: the shapes held by the stencil say where the holes are, and the
// renderer's command list says which draws went into a stencil and which were clipped by one.
class Clipping : public EngineTest {
 protected:
  ZrClippingNode* clipping() {
    ZrClippingNode* c = ZrClippingNode::create();
    scene()->addChild(c);
    return c;
  }
  // Picks the commands of one node in draw order and returns copies, so a result does not depend
  // on the renderer's list staying as it is.
  static std::vector<RenderCommand> drawsOf(const engine::Node* n) {
    std::vector<RenderCommand> out;
    for (const RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == n) out.push_back(c);
    return out;
  }
  // Reduces each shape to its bounding rectangle. That describes a rectangle fully but a disc only
  // roughly, so the disc tests read centre and radius instead.
  static std::vector<engine::Rect> holes(const ZrClippingNode* c) {
    std::vector<engine::Rect> out;
    for (const Shape& s : c->getStencil()->getShapes()) out.push_back(s.getBounds());
    return out;
  }
};

TEST_F(Clipping, RectanglesAddUpUntilOneIsSetAndTheChildrenDrawUnderTheStencil) {
  ZrClippingNode* c = clipping();
  EXPECT_EQ(c->GetNodeType(), NT_Clipping);
  EXPECT_FLOAT_EQ(c->getAlphaThreshold(), 0.5f);
  engine::LayerColor* cover = engine::LayerColor::create({0, 0, 0, 128}, 960, 640);
  c->addChild(cover);
  // The arguments are an origin and a size, not two corners: {10, 20} with {30, 40} ends at (40,
  // 60). The points run from the origin along x first.
  c->addHoldSize({10, 20}, {30, 40});
  c->addHoldSize({100, 100}, {5, 5});
  ASSERT_EQ(c->getStencil()->getShapes().size(), 2u);
  const Shape& first = c->getStencil()->getShapes()[0];
  EXPECT_EQ(first.points, (std::vector<Vec2>{{10, 20}, {40, 20}, {40, 60}, {10, 60}}));
  // A fill with alpha 1 is above the default threshold of 0.5, so the whole rectangle passes the
  // alpha test.
  EXPECT_EQ(first.fillColor, engine::Color4F(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(first.borderWidth, 0);
  EXPECT_EQ(holes(c)[1], engine::Rect(100, 100, 5, 5));

  // Inverting changes only the flag on the clipped draws; the stencil is drawn the same way in
  // both passes. The exact counts also show that the command list covers one frame and does not
  // grow from tick to tick.
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    c->setInverted(inverted);
    tick(0.016f);
    const std::vector<RenderCommand> shapes = drawsOf(c->getStencil());
    ASSERT_EQ(shapes.size(), 2u) << "one draw per shape";
    for (const RenderCommand& s : shapes) EXPECT_EQ(s.stencilOf, c);
    const std::vector<RenderCommand> clipped = drawsOf(cover);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_EQ(clipped[0].clip, c);
    EXPECT_EQ(clipped[0].clipInverted, inverted);
  }

  // A set drops both earlier rectangles and leaves its own, while an add appends.
  c->setHoldSize({1, 2}, {3, 4});
  EXPECT_EQ(holes(c), (std::vector<engine::Rect>{{1, 2, 3, 4}}));
  // The set also clears shapes of the other kind: the rectangle goes, and the disc of radius 7 is
  // followed by the added one of radius 2, which makes two.
  c->setHoldRadius({50, 60}, 7);
  c->addHoldRadius({0, 0}, 2);
  ASSERT_EQ(c->getStencil()->getShapes().size(), 2u);
  EXPECT_EQ(c->getStencil()->getShapes()[0].kind, Shape::Kind::DOT);
  EXPECT_EQ(c->getStencil()->getShapes()[0].center, Vec2(50, 60));
  EXPECT_FLOAT_EQ(c->getStencil()->getShapes()[0].radius, 7);
}

TEST_F(Clipping, TheStencilDrawsWithTheCachedAlphaTestProgramAtTheThreshold) {
  // Takes out any program that an earlier test left in the cache, so the one found below was put
  // there by the nodes of this test.
  engine::GLProgramCache::getInstance()->removeGLProgram(ZrClippingNode::kAlphaTestProgram);
  ZrClippingNode* a = clipping();
  ZrClippingNode* b = clipping();
  a->addHoldRadius({0, 0}, 5);
  b->addHoldRadius({0, 0}, 5);
  // Only the first node leaves the default of 0.5. With one program shared by both stencils, the
  // threshold has to live in each node's program state, or one node would change the other's
  // clipping.
  a->setAlphaThreshold(0.25f);
  engine::Node* picture = engine::Node::create();
  // Added after the threshold was changed, so the picture has to pick up 0.25 and not the default.
  a->addHoldNode(picture);
  tick(0.016f);
  engine::GLProgram* cached =
      engine::GLProgramCache::getInstance()->getGLProgram(ZrClippingNode::kAlphaTestProgram);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->getVertexSource(), engine::shaders::POSITION_COLOR_LENGTH_TEXTURE_VERT);
  for (auto [node, threshold] : {std::pair{a, 0.25f}, std::pair{b, 0.5f}}) {
    engine::GLProgramState* state = node->getStencil()->getGLProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram(), cached) << "one program for every stencil";
    // Starts at 0, which is neither expected threshold, so a value that was never written shows up
    // as a mismatch.
    float value = 0;
    ASSERT_TRUE(state->getUniformFloat(engine::GLProgram::UNIFORM_ALPHA_TEST_VALUE, &value));
    EXPECT_FLOAT_EQ(value, threshold);
  }
  // A picture used as a hole gets the engine's texture alpha test program instead of the one used
  // for drawn shapes, but with the same threshold as its clipping node.
  engine::GLProgramState* pictureState = picture->getGLProgramState();
  ASSERT_NE(pictureState, nullptr);
  EXPECT_EQ(pictureState->getGLProgram(), engine::GLProgramCache::getInstance()->getGLProgram(
                                              engine::GLProgram::POSITION_TEXTURE_ALPHA_TEST));
  float value = 0;
  ASSERT_TRUE(pictureState->getUniformFloat(engine::GLProgram::UNIFORM_ALPHA_TEST_VALUE, &value));
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(Clipping, ShowPointShrinksOneDiscAndASecondStopsTheFirst) {
  ZrClippingNode* c = clipping();
  // This rectangle is there to be replaced: the single shape demanded below shows that ShowPoint
  // clears earlier holes.
  c->addHoldSize({0, 0}, {10, 10});
  c->ShowPoint({300, 200}, 200, 40, 0.5f);
  tick(0);  // the action starts
  // Checks that one disc is left at the expected centre and returns its radius. The count of one
  // also means that each step redraws the disc and does not pile discs up.
  auto disc = [&](Vec2 centre = {300, 200}) {
    EXPECT_EQ(c->getStencil()->getShapes().size(), 1u);
    const Shape& s = c->getStencil()->getShapes().back();
    EXPECT_EQ(s.kind, Shape::Kind::DOT);
    EXPECT_EQ(s.center, centre);
    return s.radius;
  };
  // Half of the 0.5 seconds has passed, so the radius is halfway from 200 to 40: 200 - 160 * 0.5 =
  // 120.
  tick(0.25f);
  EXPECT_NEAR(disc(), 120, 0.01);
  tick(0.25f);
  EXPECT_FLOAT_EQ(disc(), 40);
  EXPECT_EQ(c->getNumberOfRunningActions(), 0u);

  // Left unfinished on purpose, halfway through growing from 0 to 100, so that the next call meets
  // a running action.
  c->ShowPoint({10, 10}, 0, 100, 1);
  tick(0);
  tick(0.5f);
  c->ShowPoint({20, 20}, 100, 0, 1);
  EXPECT_EQ(c->getNumberOfRunningActions(), 1u);
  tick(0);
  tick(1);
  // The centre proves that the second call won, as the first would have drawn at (10, 10). A final
  // radius of 0 still leaves one shape in the stencil.
  EXPECT_FLOAT_EQ(disc({20, 20}), 0);
}

// Hiding must stop the stencil's own draws as well as those of the children.
TEST_F(Clipping, AHiddenWidgetDrawsNothing) {
  ZrClippingNode* c = clipping();
  engine::Node* child = engine::LayerColor::create({1, 2, 3, 255}, 10, 10);
  c->addChild(child);
  c->addHoldSize({0, 0}, {5, 5});
  c->setVisible(false);
  tick(0.016f);
  EXPECT_TRUE(drawsOf(child).empty());
  EXPECT_TRUE(drawsOf(c->getStencil()).empty());
}

// Serves one package through queues that run only when told to, so a test can look at the node
// both before and after its picture has loaded.
class PictureClipping : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    site->add(testzpk::package(58, 5803, {testzpk::pageWith(0, 8, 8, {580300001001})}),
              testzpk::At::Local);
    site->open();
  }
  void TearDown() override {
    // The scene goes before the package site, so nodes that use its pictures are gone while the
    // site still exists.
    director()->reset();
    site.reset();
    EngineTest::TearDown();
  }
  static bool drawn(const engine::Node* n) {
    for (const RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == n) return true;
    return false;
  }
  // Declared before the site, which is built on it, so that it is also destroyed after the site.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

TEST_F(PictureClipping, NothingDrawsUntilThePictureHasLoadedThenItIsTheStencil) {
  struct Case {
    const char* what;
    const char* picture;
    bool loads;
  };
  for (const Case& c : {Case{"a picture that arrives", "580300001001", true},
                        Case{"a picture the index lacks", "589999999001", false}}) {
    SCOPED_TRACE(c.what);
    ZrClippingNodeEx* clip = ZrClippingNodeEx::create(c.picture);
    ASSERT_NE(clip, nullptr);
    scene()->addChild(clip);
    clip->setInverted(true);  // an inverted clip would show its children without a stencil
    engine::Node* child = engine::LayerColor::create({1, 2, 3, 255}, 10, 10);
    clip->addChild(child);
    tick(0.016f);
    // Nothing has run on the queues yet, so both cases must draw nothing here, whether or not the
    // picture exists.
    EXPECT_FALSE(drawn(child));
    queues.runAll();
    // Two frames pass before the check, so a picture that takes effect one frame after its load
    // still counts.
    tick(0.016f);
    tick(0.016f);
    EXPECT_EQ(drawn(child), c.loads);
    // The stencil stays null until the picture is there. For an id the index lacks it stays null
    // for good, and the children stay undrawn even though the clip is inverted.
    EXPECT_EQ(clip->getStencil() != nullptr, c.loads);
    clip->removeFromParent();
  }
}

}  // namespace
