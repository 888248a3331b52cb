// The pop-up button group: its size and its frame's, where it opens, and
// what touches on it and around it do, in a window that routes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Script/LuaDefine.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "support/SoundEffects.h"
#include "support/TabPictures.h"

namespace {

using engine::Size;
using engine::Vec2;
using tabs::frameOf;
using tabs::id;

// Tests build a window and a group with group(), open it, then either read the layout or send
// touches through input(). Calls that reach Lua come back from calls() as text.
class Groups : public tabs::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    run("Recorders('OnMenu')");
    lua->RegFunc("CloseParent", closeParent);
  }

  // A group of `count` buttons keyed 7, 8, 9 ... in a window whose frame
  // covers (0, 0) to (600, 600).
  ZrGroupBtnUI* group(int count, int marginX = 4, int marginY = 4) {
    window = makeWindow("W", engine::Rect(0, 0, 600, 600));
    // 120 by 40 is what GetBtnWidth and GetBtnHeight report; the laid-out buttons are expected at
    // 100 by 30 all the same.
    ZrGroupBtnUI* g = ZrGroupBtnUI::create(120, 40);
    // The pictures are set before the loop because a button is built with the pictures in force
    // when AddBtn runs.
    g->SetMenuPic(id(tabs::kGroupFrame), id(tabs::kGroupButton), "", "", marginX, marginY);
    g->setSingleClickLua("OnMenu");
    for (int i = 0; i < count; ++i) g->AddBtn("item " + std::to_string(i), 7 + i);
    window->addChild(g);
    window->AddGroupBtnUI(g);
    return g;
  }

  // Opened at (300, 300) and laid out by a frame: the buttons' centres lie
  // at (350, 375), (350, 345) and (350, 315), the frame covers (296, 296)
  // to (404, 394).
  ZrGroupBtnUI* opened() {
    // Three buttons of 100 by 30 make a group of 100 by 90 with its lower left corner at (300,
    // 300), so the top button's centre is at y = 300 + 90 - 15 = 375. Margins of 4 make the frame
    // 108 by 98 around the centre (350, 345), hence 296 on the left and 404 on the right.
    ZrGroupBtnUI* g = group(3);
    // Open() places a group without a relation node at the touch point, so the point has to be set
    // first.
    host->SetTouchPoint(Vec2(300, 300));
    g->Open();
    tick(0);
    return g;
  }

  // Removes the parent of the node whose handle it is given.
  static int closeParent(lua_State* L) {
    // Index 1 is the first Lua argument. A null node or one without a parent is left alone.
    auto* node = lua_get_objcet_as<engine::Node>(L, 1);
    if (node && node->getParent()) node->getParent()->removeFromParent();
    return 0;
  }

  // Set afresh by each group() call. Once a test has removed the window from its parent, the
  // pointer must not be relied on until group() runs again.
  ZrLayer* window = nullptr;
};

TEST_F(Groups, TheGroupTakesItsButtonsSizeAndTheFrameAddsTheMarginsAroundIt) {
  // Each margin counts twice: 100 + 2 * 4 = 108 wide and 90 + 2 * 4 = 98 high. With no button the
  // margins are not applied and the frame stays 30 by 30.
  const struct {
    const char* what;
    int buttons, marginX, marginY;
    Size group, frame;
  } cases[] = {
      {"three buttons, margins 4 and 4", 3, 4, 4, Size(100, 90), Size(108, 98)},
      {"one button, margins 0 and 10", 1, 0, 10, Size(100, 30), Size(100, 50)},
      {"no button: the frame keeps its first size", 0, 4, 4, Size(0, 0), Size(30, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZrGroupBtnUI* g = group(c.buttons, c.marginX, c.marginY);
    EXPECT_EQ(g->GetNodeType(), NT_Menu);
    EXPECT_EQ(g->getLayoutType(), engine::ui::Layout::Type::VERTICAL);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->getPosition(), Vec2(-5000, -5000)) << "parked off screen";
    EXPECT_EQ(g->GetBtnWidth(), 120);
    EXPECT_EQ(g->GetBtnHeight(), 40);
    CCLuaScale9Sprite* frame = g->GetMainFrame();
    // As a protected child the frame is kept apart from the ordinary children, which the vertical
    // layout stacks.
    EXPECT_EQ(g->getProtectedChildren(), std::vector<engine::Node*>{frame});
    EXPECT_EQ(frame->getLocalZOrder(), 1);

    g->Open();
    tick(0);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->getContentSize(), c.group);
    EXPECT_EQ(frame->getContentSize(), c.frame);
    EXPECT_EQ(frame->getAnchorPoint(), Vec2(0.5f, 0.5f));
    if (c.buttons > 0) {
      EXPECT_EQ(frame->getPosition(), Vec2(c.group.width / 2, c.group.height / 2));
      EXPECT_GT(frame->getPicNode()->getChildrenCount(), 0u) << "the frame's pieces";
    }
    for (int i = 0; i < c.buttons; ++i) {
      SCOPED_TRACE(i);
      ZrButton* button = g->GetBtnList()[i];
      EXPECT_EQ(button->getParent(), g);
      // The tag is the button's index from 0, not its key, which starts at 7.
      EXPECT_EQ(button->getTag(), i);
      EXPECT_EQ(button->getLocalZOrder(), 1);
      // Half a button down from the top, then 30 for each further one: in a group 90 high the
      // centres are at 75, 45 and 15.
      EXPECT_EQ(button->getPosition(), Vec2(50, c.group.height - 15 - 30 * i)) << "from the top";
      EXPECT_EQ(button->getTitleText(), "item " + std::to_string(i));
    }
    window->removeFromParent();
  }
}

TEST_F(Groups, ButtonsShowTheGroupsPicturesAndCaptionStyleWithTheDefaultsWhereVariantsAreMissing) {
  ZrGroupBtnUI* g = group(0);
  g->SetMenuWorld(20, engine::Color3B(10, 20, 30), engine::Color3B(1, 1, 1),
                  engine::Color3B(2, 2, 2), engine::Color3B(3, 3, 3));
  ZrButton* button = g->AddBtn("Trade", 1);
  EXPECT_EQ(button->getRendererNormal()->getSpriteFrame(), frameOf(tabs::kGroupButton));
  // The clicked picture comes two after the normal one and the disabled picture one after. The
  // default pictures checked below use the opposite order.
  EXPECT_EQ(button->getRendererClicked()->getSpriteFrame(), frameOf(tabs::kGroupButton + 2));
  EXPECT_EQ(button->getRendererDisabled()->getSpriteFrame(), frameOf(tabs::kGroupButton + 1));
  EXPECT_EQ(button->getCustomSize(), Size(100, 30));
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_EQ(button->getTitleText(), "Trade");
  EXPECT_EQ(button->getTitleFontSize(), 20);
  EXPECT_EQ(button->getTitleColor(), engine::Color3B(10, 20, 30)) << "only the normal colour";

  // Changing the pictures now affects the next button added, whose missing variants come from the
  // defaults.
  g->SetMenuPic(id(tabs::kGroupFrame), id(tabs::kBareButton), "", "", 4, 4);
  ZrButton* bare = g->AddBtn("", 2);
  EXPECT_EQ(bare->getRendererNormal()->getSpriteFrame(), frameOf(tabs::kBareButton));
  EXPECT_EQ(bare->getRendererClicked()->getSpriteFrame(), frameOf(tabs::kButtonDefault + 1));
  EXPECT_EQ(bare->getRendererDisabled()->getSpriteFrame(), frameOf(tabs::kButtonDefault + 2));
}

TEST_F(Groups, TheGroupOpensAtItsRelationNodeOrAtTheLastTouchPointInItsParentsSpace) {
  // The touch point is (250, 180) in every case, so the first shows that a relation node wins:
  // (200, 50) + (0, 40) = (200, 90). In the second the parent's position is taken off: (250 - 100,
  // 180 - 100) = (150, 80).
  const struct {
    const char* what;
    bool relation;
    bool parent;
    Vec2 opensAt;
  } cases[] = {
      {"relation node at (200, 50), offset (0, 40)", true, true, Vec2(200, 90)},
      {"the touch point (250, 180) in a parent at (100, 100)", false, true, Vec2(150, 80)},
      {"the touch point as it is without a parent", false, false, Vec2(250, 180)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZrGroupBtnUI* g = ZrGroupBtnUI::create(0, 0);
    g->AddBtn("", 1);
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 100);
    scene()->addChild(holder);
    // Without a parent the group is held by the autorelease pool alone; no frame runs before the
    // checks, so it is still alive.
    if (c.parent) holder->addChild(g);
    if (c.relation) {
      engine::Node* relation = engine::Node::create();
      relation->setPosition(200, 50);
      holder->addChild(relation);
      g->SetRelationBtn(relation, Vec2(0, 40));
    }
    host->SetTouchPoint(Vec2(250, 180));
    g->Open();
    EXPECT_EQ(g->getPosition(), c.opensAt);
    EXPECT_TRUE(g->isVisible());
    holder->removeFromParent();
  }
}

// Each case opens a fresh group, then one touch: a tap, or a press released
// elsewhere.
TEST_F(Groups, AClickCallsLuaAndClosesTheGroupAndATouchOutsideTheFrameClosesItToo) {
  // (298, 298) lies between the frame's edge at 296 and the buttons' edge at 300. In the last case
  // the release is above the frame's top at 394, yet the group stays open, because the touch began
  // on a button.
  const struct {
    const char* what;
    Vec2 begin, end;
    std::vector<std::string> calls;
    bool open;
  } cases[] = {
      {"a click on the second button",
       Vec2(350, 345),
       Vec2(350, 345),
       {"OnMenu({group},{button},8)"},
       false},
      {"inside the frame on no button", Vec2(298, 298), Vec2(298, 298), {}, true},
      {"outside the frame", Vec2(500, 500), Vec2(500, 500), {}, false},
      {"a press on a button released off it", Vec2(350, 345), Vec2(350, 500), {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZrGroupBtnUI* g = opened();
    clearCalls();
    input()->touchBegan(1, c.begin);
    if (c.end != c.begin) input()->touchMoved(1, c.end);
    input()->touchEnded(1, c.end);
    std::vector<std::string> expected;
    for (const std::string& call : c.calls)
      expected.push_back(with(with(call, "group", g), "button", g->GetBtnList()[1]));
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(g->isVisible(), c.open);
    if (!c.calls.empty()) {
      EXPECT_FALSE(engine::LuaObjcet::isNull(g)) << "Lua's handles are live objects";
      EXPECT_FALSE(engine::LuaObjcet::isNull(g->GetBtnList()[1]));
    }
    window->removeFromParent();
  }
}

TEST_F(Groups, AGroupButtonPlaysNoClickSoundWhereAPlainButtonDoes) {
  TestSoundEffects sounds({ZrButton::kDefaultSoundKey});
  ZrButton* plain = ZrButton::create(id(tabs::kGroupButton), "", "");
  plain->setPosition(100, 500);
  scene()->addChild(plain);
  input()->tap(1, Vec2(100, 500));
  // Reading played() also empties the record; otherwise this sound would still be listed at the
  // last check.
  EXPECT_EQ(sounds.played(), std::vector<int>{ZrButton::kDefaultSoundKey});

  ZrGroupBtnUI* g = opened();
  input()->tap(1, Vec2(350, 345));
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(sounds.played(), std::vector<int>{});
}

TEST_F(Groups, AClickWhoseFunctionClosesTheGroupsWindowFreesTheGroupOnlyAfterItsHidden) {
  // Replaces the recorder set up for OnMenu. It notes the key and then removes the group's parent,
  // the window, while the click is still being handled.
  run("function OnMenu(group, button, key) Record('OnMenu', key) CloseParent(group) end");
  ZrGroupBtnUI* g = opened();
  tick(0);  // the autorelease pool lets go of the window
  input()->tap(1, Vec2(350, 375));
  EXPECT_EQ(calls(), std::vector<std::string>{"OnMenu(7)"});
  // Here g serves as an address to look up and must not be dereferenced.
  EXPECT_TRUE(engine::LuaObjcet::isNull(g)) << "the group went with its window";
}

}  // namespace
