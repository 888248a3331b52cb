// The button: three renderers made by an overridable initRenderer, its
// size from the normal renderer unless a custom size is set, the looks of
// each press state as drawn, and the title.
#include <gtest/gtest.h>

#include "ControlFixtures.h"
#include "platform/engine/ui/Button.h"

using namespace engine;
using namespace controls;

namespace {

// Builds buttons from three registered 40 x 20 sprite frames and checks their pieces, sizes and
// looks. Touches go in through input(), a tick lets the button react and draws the scene, and
// drawnNodes() tells which renderers were really drawn. The base SetUp runs first, so the frames
// are added to an engine that is ready.
class Buttons : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    addFrame("normal", 40, 20);
    addFrame("pressed", 40, 20);
    addFrame("disabled", 40, 20);
  }
};

// Renderers of a class of its own, as the game's buttons make theirs.
class OwnRenderer : public ui::Scale9Sprite {
 public:
  static OwnRenderer* create() { return engine::create<OwnRenderer>(); }
};

class OwnButton : public ui::Button {
 public:
  static OwnButton* create() { return engine::create<OwnButton>(); }

 protected:
  // An override has to do both halves of the work: fill the three renderer members, which the
  // button's getters hand out, and add each as a protected child, which makes it part of the
  // button.
  void initRenderer() override {
    _buttonNormalRenderer = OwnRenderer::create();
    _buttonClickedRenderer = OwnRenderer::create();
    _buttonDisabledRenderer = OwnRenderer::create();
    addProtectedChild(_buttonNormalRenderer, -2, -1);
    addProtectedChild(_buttonClickedRenderer, -2, -1);
    addProtectedChild(_buttonDisabledRenderer, -2, -1);
  }
};

TEST_F(Buttons, ThreeRenderersAreProtectedChildrenMadeByAnOverridableInit) {
  ui::Button* plain = ui::Button::create();
  const auto& pieces = plain->getProtectedChildren();
  // The renderers are added in the order normal, clicked, disabled, and the indices below depend
  // on it.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], plain->getRendererNormal());
  EXPECT_EQ(pieces[1], plain->getRendererClicked());
  EXPECT_EQ(pieces[2], plain->getRendererDisabled());
  for (Node* r : pieces) {
    EXPECT_EQ(r->getLocalZOrder(), -2);
    EXPECT_EQ(r->getTag(), -1);
    EXPECT_FALSE(static_cast<ui::Scale9Sprite*>(r)->isScale9Enabled()) << "stretching off";
  }
  // Protected children are kept apart from ordinary ones, so a new button reports no children to
  // its user.
  EXPECT_EQ(plain->getChildrenCount(), 0u);
  EXPECT_TRUE(plain->isTouchEnabled());

  OwnButton* own = OwnButton::create();
  EXPECT_EQ(own->getProtectedChildren().size(), 3u);
  // The cast succeeds only if create reached the overriding initRenderer.
  EXPECT_NE(dynamic_cast<OwnRenderer*>(own->getRendererNormal()), nullptr);
  EXPECT_TRUE(own->getRendererNormal()->isVisible());
  EXPECT_FALSE(own->getRendererClicked()->isVisible()) << "the normal look from the start";
}

TEST_F(Buttons, TheSizeComesFromTheNormalRendererUnlessACustomSizeIsSet) {
  ui::Button* b = ui::Button::create("normal", "pressed", "disabled", kFrame);
  EXPECT_EQ(b->getContentSize(), Size(40, 20));
  // The renderer sits in the middle of the button: half of 40 x 20 is (20, 10).
  EXPECT_EQ(b->getRendererNormal()->getPosition(), Vec2(20, 10));

  ui::Button* sized = ui::Button::create();
  // The size is set before the textures are loaded, and loading must not replace it. Instead the
  // 40 x 20 pictures are stretched to 80 x 60, by 2 across and by 3 upwards.
  sized->setContentSize(Size(80, 60));
  sized->loadTextures("normal", "pressed", "", kFrame);
  EXPECT_EQ(sized->getContentSize(), Size(80, 60));
  EXPECT_EQ(sized->getRendererNormal()->getScaleX(), 2);
  EXPECT_EQ(sized->getRendererClicked()->getScaleY(), 3);

  // Adapting to the content gives up the custom size and goes back to that of the texture.
  sized->ignoreContentAdaptWithSize(true);
  EXPECT_EQ(sized->getContentSize(), Size(40, 20)) << "adapting to the normal texture";

  // An unknown frame name still gives a usable button, with no texture and a size of zero.
  ui::Button* missing = ui::Button::create("no such frame", "", "", kFrame);
  EXPECT_EQ(missing->getContentSize(), Size(0, 0));
  EXPECT_EQ(missing->getRendererNormal()->getTexture(), nullptr);
}

TEST_F(Buttons, EachPressStateDrawsItsOwnLook) {
  struct Case {
    const char* name;
    const char* pressed;
    const char* disabled;
  };
  const Case cases[] = {{"three looks", "pressed", "disabled"}, {"normal only", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Button* b = ui::Button::create("normal", c.pressed, c.disabled, kFrame);
    b->setPosition(Vec2(300, 300));
    scene()->addChild(b);
    const bool looks = *c.pressed != 0;
    const Node* normal = b->getRendererNormal();
    // A state without a texture of its own falls back to the normal renderer, so with one texture
    // all three states are expected to draw the same node.
    const Node* pressedLook = looks ? b->getRendererClicked() : normal;
    const Node* disabledLook = looks ? b->getRendererDisabled() : normal;

    // A tick of 0 draws a frame without moving time on.
    tick(0);
    EXPECT_EQ(drawnNodes(), std::vector<const Node*>{normal});
    input()->touchBegan(1, Vec2(300, 300));
    tick(0);
    EXPECT_EQ(drawnNodes(), std::vector<const Node*>{pressedLook});
    input()->touchEnded(1, Vec2(300, 300));
    b->setEnabled(false);
    tick(0);
    EXPECT_EQ(drawnNodes(), std::vector<const Node*>{disabledLook});
    // Both sides are truth values: grey is expected exactly when there is no disabled picture, and
    // must not appear when there is one.
    EXPECT_EQ(b->getRendererNormal()->getState() == ui::Scale9Sprite::State::GRAY, !looks)
        << "without a disabled texture the normal look turns grey";
    b->setEnabled(true);
    tick(0);
    EXPECT_EQ(drawnNodes(), std::vector<const Node*>{normal});
    EXPECT_EQ(b->getRendererNormal()->getState(), ui::Scale9Sprite::State::NORMAL);
    // The button is removed so that the next case finds only its own nodes among those drawn.
    b->removeFromParent();
  }
}

TEST_F(Buttons, ThePressZoomGrowsTheShownLookWhilePressedOnlyWhenOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    ui::Button* b = ui::Button::create("normal", "pressed", "", kFrame);
    b->setPosition(Vec2(300, 300));
    b->setTitleText("OK");
    b->setPressedActionEnabled(on);
    scene()->addChild(b);
    tick(0);
    input()->touchBegan(1, Vec2(300, 300));
    // This lands partway through the zoom: with it on, the look has already grown, and with it off
    // it has merely not shrunk.
    tick(0.025f);
    const float grown = on ? 1.1f : 1.0f;
    EXPECT_GT(b->getRendererClicked()->getScaleX(), on ? 1.0f : 0.99f);
    // At 0.075 s in all the zoom is complete, at 1.1 times the size for both the pressed look and
    // the title.
    tick(0.05f);
    EXPECT_FLOAT_EQ(b->getRendererClicked()->getScaleX(), grown);
    EXPECT_FLOAT_EQ(b->getRendererClicked()->getScaleY(), grown);
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScale(), grown);
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.0f) << "the hidden look stays";
    input()->touchEnded(1, Vec2(300, 300));
    // After the release, 0.1 s is enough to bring everything back to its normal scale.
    tick(0.1f);
    EXPECT_FLOAT_EQ(b->getRendererClicked()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(b->getContentSize().width, 40) << "the button's size never changes";
    b->removeFromParent();
  }
}

TEST_F(Buttons, TheTitleIsALabelAboveTheLooksWithItsTextSizeAndColour) {
  ui::Button* b = ui::Button::create("normal", "", "", kFrame);
  EXPECT_EQ(b->getTitleRenderer(), nullptr) << "made only when a title is set";
  EXPECT_EQ(b->getTitleText(), "");
  b->setTitleText("OK");
  b->setTitleFontSize(22);
  b->setTitleColor(Color3B(255, 200, 0));
  Label* title = b->getTitleRenderer();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getParent(), b);
  EXPECT_GT(title->getLocalZOrder(), b->getRendererNormal()->getLocalZOrder());
  // The middle of the 40 x 20 button; it must follow when the size changes below.
  EXPECT_EQ(title->getPosition(), Vec2(20, 10));
  EXPECT_EQ(b->getTitleText(), "OK");
  EXPECT_EQ(b->getTitleFontSize(), 22);
  EXPECT_EQ(b->getTitleColor(), Color3B(255, 200, 0));
  b->setContentSize(Size(100, 50));
  EXPECT_EQ(title->getPosition(), Vec2(50, 25)) << "kept in the middle";
}

}  // namespace
