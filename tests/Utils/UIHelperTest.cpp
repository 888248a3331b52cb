// The UI helpers: anchor points of the window, the scene's gray mode seen
// in the draw record, timed moves, bar progress timers, touch tests, the
// input field over a label and the window lookups, all over the engine's
// director with a running scene.
#include <gtest/gtest.h>

#include <string>

#include "Utils/UIHelper.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/label/TextFieldTTF.h"
#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

// Fixture for helpers that act on the running scene. Gray mode outlasts a scene, so each test ends
// by switching it off, whether or not it was switched on.
class UiHelper : public EngineTest {
 protected:
  void TearDown() override {
    // Before the base class tears the engine down, because the switch works on the engine's
    // program states.
    SetSceneGray(false);
    EngineTest::TearDown();
  }

  // Programs are compared by pointer, so expected values come from the same cache by name.
  static GLProgram* program(const char* name) {
    return GLProgramCache::getInstance()->getGLProgram(name);
  }
  // The program the node's first draw of the next frame records.
  static const GLProgram* drawnWith(const Node* node) {
    // A frame has to run first, since the record holds what was drawn. The first command of the
    // node decides; a node that drew nothing gives nullptr.
    tick(0);
    for (const RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == node) return c.program;
    return nullptr;
  }
};

struct DirCase {
  int direction;
  int x, y;
};

TEST_F(UiHelper, EachDirectionGivesItsAnchorTruncatedOnTheWindow) {
  GLView* view = GLView::create("odd");
  // Odd sizes make the halves fractional: 961 / 2 = 480.5 and 641 / 2 = 320.5, so truncation to
  // 480 and 320 can be told from rounding up.
  view->setFrameSize(961, 641);
  director()->setOpenGLView(view);
  // 0 to 2 run along the top from left to right, 3 to 5 along the middle, 6 to 8 along the bottom,
  // with y growing upwards. Numbers outside that range, here 9 and -1, give the bottom right
  // corner like 8.
  const DirCase cases[] = {{0, 0, 641},   {1, 480, 641}, {2, 961, 641}, {3, 0, 320},
                           {4, 480, 320}, {5, 961, 320}, {6, 0, 0},     {7, 480, 0},
                           {8, 961, 0},   {9, 961, 0},   {-1, 961, 0}};
  for (const DirCase& c : cases) {
    // No case expects -7, so an output that was never written fails.
    int x = -7, y = -7;
    GetWinDirPos(x, y, c.direction);
    EXPECT_EQ(x, c.x) << c.direction;
    EXPECT_EQ(y, c.y) << c.direction;
  }
}

// A label, a draw node and a sprite each draw with one of the eight
// programs' states; gray mode swaps the programs inside those states.
TEST_F(UiHelper, GrayModeTurnsLabelsShapesAndSpritesGreyAndBackWithoutTouchingThem) {
  Label* label = Label::createWithTTF("Hero", "fonts/test.ttf", 20);
  DrawNode* shapes = DrawNode::create();
  // Without a shape the draw node would record no command and there would be no program to
  // compare.
  shapes->drawDot(Vec2(10, 10), 5, Color4F(1, 0, 0, 1));
  Texture2D* texture = makeTexture(8, 8);
  Sprite* sprite = Sprite::createWithTexture(texture);
  for (Node* n :
       {static_cast<Node*>(label), static_cast<Node*>(shapes), static_cast<Node*>(sprite)})
    scene()->addChild(n);
  // Kept to show that the nodes hold the same state objects after the switch; only the program
  // inside each state changes. Any node that shares a state therefore changes with it.
  GLProgramState* labelState = label->getGLProgramState();
  GLProgramState* spriteState = sprite->getGLProgramState();
  EXPECT_EQ(drawnWith(label), program(GLProgram::LABEL_NORMAL));
  EXPECT_EQ(drawnWith(shapes), program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR));
  EXPECT_EQ(drawnWith(sprite), program(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));

  SetSceneGray(true);
  EXPECT_EQ(drawnWith(label), program(GLProgram::LABEL_NORMAL_GRAY));
  EXPECT_EQ(drawnWith(shapes), program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR_GRAY));
  EXPECT_EQ(drawnWith(sprite), program(GLProgram::GRAYSCALE));
  EXPECT_EQ(label->getGLProgramState(), labelState);
  EXPECT_EQ(sprite->getGLProgramState(), spriteState);

  SetSceneGray(false);
  EXPECT_EQ(drawnWith(label), program(GLProgram::LABEL_NORMAL));
  EXPECT_EQ(drawnWith(shapes), program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR));
  EXPECT_EQ(drawnWith(sprite), program(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));
  // Gives up the test's own reference to the texture, after the last frame that draws it.
  texture->release();
}

TEST_F(UiHelper, GrayModeAskedForTwiceSwapsOnce) {
  DrawNode* shapes = DrawNode::create();
  shapes->drawDot(Vec2(10, 10), 5, Color4F(1, 0, 0, 1));
  scene()->addChild(shapes);
  GLProgram* normal = program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR);
  SetSceneGray(true);
  // Put one state back by hand: a second switch that swapped again would
  // turn it grey.
  shapes->getGLProgramState()->setGLProgram(normal);
  SetSceneGray(true);
  EXPECT_EQ(drawnWith(shapes), normal);
}

TEST_F(UiHelper, APairWithoutItsGrayProgramIsSkipped) {
  // With one half of the label pair gone from the cache, that pair is passed over and the label
  // keeps its normal program. The shapes show that the other pairs are still swapped.
  GLProgramCache::getInstance()->removeGLProgram(GLProgram::LABEL_NORMAL_GRAY);
  Label* label = Label::createWithTTF("Hero", "fonts/test.ttf", 20);
  DrawNode* shapes = DrawNode::create();
  shapes->drawDot(Vec2(10, 10), 5, Color4F(1, 0, 0, 1));
  scene()->addChild(label);
  scene()->addChild(shapes);
  SetSceneGray(true);
  EXPECT_EQ(drawnWith(label), program(GLProgram::LABEL_NORMAL));
  EXPECT_EQ(drawnWith(shapes), program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR_GRAY));
}

TEST_F(UiHelper, AStateMadeInGrayModeKeepsItsProgram) {
  // The switch changes the states that exist when it is called. The sprite is made afterwards, so
  // its new state starts with the normal program and stays there although gray mode is on.
  SetSceneGray(true);
  Texture2D* texture = makeTexture(8, 8);
  Sprite* sprite = Sprite::createWithTexture(texture);
  scene()->addChild(sprite);
  EXPECT_EQ(drawnWith(sprite), program(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));
  texture->release();
}

// The draw node of the next scene shares the state the first scene's made
// before the switch.
TEST_F(UiHelper, GrayModeOutlivesASceneChange) {
  // Needs no shape: making the node is enough to create the state that the later draw node shares.
  DrawNode* before = DrawNode::create();
  scene()->addChild(before);
  SetSceneGray(true);
  Scene* next = Scene::create();
  DrawNode* shapes = DrawNode::create();
  shapes->drawDot(Vec2(10, 10), 5, Color4F(1, 0, 0, 1));
  next->addChild(shapes);
  director()->replaceScene(next);
  // replaceScene takes effect with the next frame, so one has to run before the new scene's nodes
  // can be drawn.
  tick(0);
  EXPECT_EQ(drawnWith(shapes), program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR_GRAY));
  // Same trick as above, now after the scene change: if the mode had been forgotten with the old
  // scene, the next call would swap this program to gray again.
  shapes->getGLProgramState()->setGLProgram(program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR));
  SetSceneGray(true);
  EXPECT_EQ(drawnWith(shapes), program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR));
}

// Duration is the expected length in seconds; fades tells whether the node must end at opacity 0
// instead of 255.
struct MoveCase {
  int mode;
  Vec2 to;
  float duration;
  bool fades;
};

// 1000 points a second; the move ends in the frame its time is up.
TEST_F(UiHelper, AMoveTakesItsDistanceAtAThousandPointsASecondAndModesOneAndTwoFade) {
  // (300, 400) is 500 points away, so 0.5 s; (-600, 800) is 1000 points, so 1 s, whatever the
  // signs. The last case has no distance and so no duration, but mode 1 must still fade the node.
  const MoveCase cases[] = {{0, {300, 400}, 0.5f, false},
                            {1, {300, 400}, 0.5f, true},
                            {2, {-600, 800}, 1.0f, true},
                            {3, {300, 400}, 0.5f, false},
                            {1, {0, 0}, 0, true}};
  for (const MoveCase& c : cases) {
    Node* node = Node::create();
    scene()->addChild(node);
    // The distance comes from the two points passed in. The new node stands at the origin, which
    // matches the start point given here.
    ActionInterval* move = createMoveTo(Vec2::ZERO, c.to, c.mode);
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->getDuration(), c.duration) << c.mode;
    node->runAction(move);
    if (c.duration > 0) {
      // Halfway there must be one running action even in the fading modes: move and fade are
      // bundled, so the caller runs and stops a single action. For (300, 400) the node is then
      // near x = 150.
      tick(c.duration / 2);
      EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
      EXPECT_NEAR(node->getPositionX(), c.to.x / 2, 0.01f);
      tick(c.duration / 2);
    } else {
      // An action of no length still needs one frame to apply its end values and be removed.
      tick(0);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.mode;
    EXPECT_EQ(node->getPosition(), c.to) << c.mode;
    EXPECT_EQ(node->getOpacity(), c.fades ? 0 : 255) << c.mode;
    node->removeFromParent();
  }
}

TEST_F(UiHelper, BarTimersTakeTheSpritesPlaceAndStartHalfFull) {
  Texture2D* texture = makeTexture(40, 10);
  // The sprite is never added to the scene; the bars only read its position and anchor point. All
  // four wrap this same sprite.
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setPosition(120, 80);
  sprite->setAnchorPoint(Vec2(0, 1));
  struct Case {
    ProgressTimer* bar;
    Vec2 rate;
    bool reversed;
  };
  // The horizontal bars change only in width, rate (1, 0), the vertical ones only in height, rate
  // (0, 1). Passing false does not move the midpoint, which stays at zero, but sets the reverse
  // flag.
  const Case cases[] = {{initHProgressBarWithSprite(sprite, true), {1, 0}, false},
                        {initHProgressBarWithSprite(sprite, false), {1, 0}, true},
                        {initVProgressBarWithSprite(sprite, true), {0, 1}, false},
                        {initVProgressBarWithSprite(sprite, false), {0, 1}, true}};
  for (const Case& c : cases) {
    ASSERT_NE(c.bar, nullptr);
    EXPECT_EQ(c.bar->getSprite(), sprite);
    EXPECT_EQ(c.bar->getType(), ProgressTimer::Type::BAR);
    EXPECT_EQ(c.bar->getMidpoint(), Vec2::ZERO);
    EXPECT_EQ(c.bar->getBarChangeRate(), c.rate);
    EXPECT_EQ(c.bar->isReverseDirection(), c.reversed);
    EXPECT_EQ(c.bar->getPercentage(), 50);
    EXPECT_EQ(c.bar->getPosition(), Vec2(120, 80));
    EXPECT_EQ(c.bar->getAnchorPoint(), Vec2(0, 1));
  }
  // No sprite gives no bar, so callers that may pass null must check the result.
  EXPECT_EQ(initHProgressBarWithSprite(nullptr, true), nullptr);
  EXPECT_EQ(initVProgressBarWithSprite(nullptr, true), nullptr);
  texture->release();
}

// at is the touch position, anchorRelative is handed on as the last argument, and on is the
// expected answer.
struct TouchCase {
  Vec2 at;
  bool anchorRelative;
  bool on;
};

// A 100 x 50 node centred on (200, 100): its content spans (150..250,
// 75..125) on the screen; measured from the anchor, (0, 0, 100, 50) lies at
// (200..300, 100..150). Edges count.
TEST_F(UiHelper, ATouchIsOnANodesContentInItsOwnSpaceOrFromItsAnchor) {
  Node* node = Node::create();
  node->setContentSize(Size(100, 50));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(200, 100);
  scene()->addChild(node);
  // The first two are opposite corners and count as inside; the next two miss by one point, to the
  // left and above. From the anchor, (160, 100) is 40 points to the left and so outside, although
  // it lies on the node itself, and (250, 99) is one point too low.
  const TouchCase cases[] = {{{150, 75}, false, true},   {{250, 125}, false, true},
                             {{149, 100}, false, false}, {{200, 126}, false, false},
                             {{200, 100}, true, true},   {{300, 150}, true, true},
                             {{160, 100}, true, false},  {{250, 99}, true, false}};
  for (const TouchCase& c : cases) {
    Touch touch;
    touch.setTouchInfo(1, c.at);
    EXPECT_EQ(isTouchOnNodeContent(node, &touch, c.anchorRelative), c.on)
        << c.at.x << "," << c.at.y << " " << c.anchorRelative;
  }
  // This point lies in the middle of the node, so the null argument alone makes the answer false.
  Touch touch;
  touch.setTouchInfo(1, Vec2(200, 100));
  EXPECT_FALSE(isTouchOnNodeContent(nullptr, &touch, false));
  EXPECT_FALSE(isTouchOnNodeContent(node, nullptr, false));
}

// A widget whose renderer shows 40 x 20 while its custom size is 100 x 50.
class FramedWidget : public ui::Widget {
 public:
  static FramedWidget* create() { return engine::create<FramedWidget>(); }

 protected:
  // Stands for the size of what the widget shows. The content size follows it while the widget
  // ignores its custom size.
  Size getVirtualRendererSize() const override { return Size(40, 20); }
};

// At (200, 100) with the anchor in the middle of its 40 x 20 content: node
// space starts at (180, 90) on the screen, so the custom size spans
// (180..280, 90..140) and the content size only (180..220, 90..110).
// Measured from the anchor, (0, 0, 100, 50) lies at (200..300, 100..150).
TEST_F(UiHelper, ATouchOnAWidgetIsTestedAgainstItsCustomSizeNotItsContentSize) {
  FramedWidget* widget = FramedWidget::create();
  // In this mode setContentSize stores 100 x 50 as the custom size only, while the content size
  // stays at the renderer's 40 x 20. That gap is what the test needs.
  widget->ignoreContentAdaptWithSize(true);
  widget->setContentSize(Size(100, 50));
  widget->setPosition(200, 100);
  scene()->addChild(widget);
  // Asserted, not just expected: if the two sizes were equal, the cases below could not tell which
  // one was used.
  ASSERT_EQ(widget->getContentSize(), Size(40, 20));
  ASSERT_EQ(widget->getCustomSize(), Size(100, 50));
  // (279, 139) is one point inside the far corner (280, 140); (179, 100) and (200, 141) are one
  // point outside. From the anchor, (199, 120) is one point too far left and (250, 151) one point
  // too high.
  const TouchCase cases[] = {{{180, 90}, false, true},   {{279, 139}, false, true},
                             {{179, 100}, false, false}, {{200, 141}, false, false},
                             {{200, 100}, true, true},   {{300, 150}, true, true},
                             {{199, 120}, true, false},  {{250, 151}, true, false}};
  for (const TouchCase& c : cases) {
    Touch touch;
    touch.setTouchInfo(1, c.at);
    EXPECT_EQ(isTouchOnNodeCustom(widget, &touch, c.anchorRelative), c.on)
        << c.at.x << "," << c.at.y << " " << c.anchorRelative;
  }
  Touch touch;
  // Inside the custom size, which reaches to (280, 140), but beyond the content size, which ends
  // at (220, 110). The two helpers must therefore disagree here.
  touch.setTouchInfo(1, Vec2(270, 130));
  EXPECT_TRUE(isTouchOnNodeCustom(widget, &touch, false));
  EXPECT_FALSE(isTouchOnNodeContent(widget, &touch, false)) << "outside the content size";
  EXPECT_FALSE(isTouchOnNodeCustom(nullptr, &touch, false));
  EXPECT_FALSE(isTouchOnNodeCustom(widget, nullptr, false));
}

TEST_F(UiHelper, AnInputFieldTakesTheLabelsPlaceAndWrapsInItsSizeWhenAsked) {
  Label* label = Label::createWithSystemFont("Account name", "Arial", 20);
  label->setPosition(320, 240);
  label->setAnchorPoint(Vec2(0, 1));
  const Size labelSize = label->getContentSize();
  // With an empty label the wrapped and the unwrapped field would have the same dimensions, and
  // the checks below would prove nothing.
  ASSERT_GT(labelSize.width, 0);
  for (bool wrap : {true, false}) {
    TextFieldTTF* field = createInputWithContent(label, 18, wrap);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPosition(), Vec2(320, 240));
    EXPECT_EQ(field->getAnchorPoint(), Vec2(0, 1));
    // Only the label's place is taken over, not its text: the field starts empty and without a
    // placeholder.
    EXPECT_EQ(field->getPlaceHolder(), "");
    EXPECT_EQ(field->getString(), "");
    // The size passed in counts, not the label's 20.
    EXPECT_EQ(field->getSystemFontSize(), 18);
    // The field comes back without a parent, so the caller has to add it to the scene.
    EXPECT_EQ(field->getParent(), nullptr);
    // Zero dimensions mean no box: the text then stays on one line and the field grows in width
    // with it.
    EXPECT_EQ(field->getDimensions(), wrap ? labelSize : Size::ZERO) << wrap;
    // A text longer than the label breaks into lines only in the box.
    field->setString("a much longer account name than the label");
    if (wrap)
      EXPECT_EQ(field->getContentSize(), labelSize);
    else
      EXPECT_GT(field->getContentSize().width, labelSize.width);
  }
  EXPECT_EQ(createInputWithContent(nullptr, 18, true), nullptr);
}

// in is the expected answer; anchor is set on the node before the touch at at is tested.
struct FrameCase {
  Vec2 anchor;
  Vec2 at;
  Vec2 point;  // the touch measured from the anchor
  bool in;
};

// A 100 x 50 animation node at (200, 100): its display size lies around
// its anchor. No picture is loaded, so content and display size are set
// alike and nothing scales.
TEST_F(UiHelper, AFrameTestTakesTheTouchFromTheAnchorAndTheDisplaySize) {
  CLuaNode* node = CLuaNode::create();
  // Both sizes have to match here: were they different, the node could be scaled and the expected
  // points would no longer be plain differences from (200, 100).
  node->setContentSize(Size(100, 50));
  node->setSizeEx(Size(100, 50));
  node->setPosition(200, 100);
  scene()->addChild(node);
  // The anchor moves the accepted range. At (0.5, 0.5) it is -50..50 by -25..25, so x = 51 fails;
  // at (0, 0) it is 0..100 by 0..50, so x = -1 fails; at (1, 1) it is -100..0 by -50..0, so (10,
  // 10) fails. The edges belong to it.
  const FrameCase cases[] = {
      {{0.5f, 0.5f}, {150, 75}, {-50, -25}, true}, {{0.5f, 0.5f}, {250, 125}, {50, 25}, true},
      {{0.5f, 0.5f}, {251, 100}, {51, 0}, false},  {{0, 0}, {200, 100}, {0, 0}, true},
      {{0, 0}, {199, 120}, {-1, 20}, false},       {{1, 1}, {100, 50}, {-100, -50}, true},
      {{1, 1}, {210, 110}, {10, 10}, false}};
  for (const FrameCase& c : cases) {
    node->setAnchorPoint(c.anchor);
    Touch touch;
    touch.setTouchInfo(1, c.at);
    // No case expects (-1, -1), so this shows that the point is written even when the touch
    // misses.
    Vec2 point(-1, -1);
    EXPECT_EQ(IsInFrame(&touch, node, point), c.in) << c.at.x << "," << c.at.y;
    EXPECT_EQ(point, c.point);
  }
  Touch touch;
  touch.setTouchInfo(1, Vec2(200, 100));
  // With a null touch or node there is nothing to measure, and the caller's point must keep its
  // value. It is therefore meaningful only when both were given.
  Vec2 point(-1, -1);
  EXPECT_FALSE(IsInFrame(nullptr, node, point));
  EXPECT_FALSE(IsInFrame(&touch, nullptr, point));
  EXPECT_EQ(point, Vec2(-1, -1));
}

TEST_F(UiHelper, TheWindowLookupsFindNothingEvenForATaggedChildOfTheScene) {
  Node* window = Node::create();
  // The third argument is the tag, so a lookup by tag in the running scene would find this node.
  // The helpers do not look there; callers must be ready for nullptr and false.
  scene()->addChild(window, 0, 105);
  EXPECT_EQ(getUiNode(105), nullptr);
  EXPECT_FALSE(isUiOpen(105));
  EXPECT_FALSE(isUiOpen(-1));
}

TEST_F(UiHelper, TheDoNothingHelpersChangeNothing) {
  Sprite* sprite = Sprite::create();
  // The argument comes back unchanged, null included, so calls can be chained but nothing turns
  // gray.
  EXPECT_EQ(addGray(sprite), sprite);
  EXPECT_EQ(removeGray(sprite), sprite);
  EXPECT_EQ(addGray(nullptr), nullptr);
  EXPECT_FALSE(CopyToClipboard("text", 4));
  // A failed read must leave the caller's string as it was, not empty it.
  std::string text = "kept";
  EXPECT_FALSE(GetTextFromClipboard(text));
  EXPECT_EQ(text, "kept");
}

}  // namespace
