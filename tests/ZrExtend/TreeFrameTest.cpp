// The tree list driven by touches and frames: a 200 x 200 tree at the
// origin with a frame of 2, its up and down buttons and thumb 20 x 20
// package pictures (the thumb runs from 30 to 168 in the trough), entries
// and sub-items 40 high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/UITreeFrame.h"
#include "support/ControlPictures.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr int kMenu = 1;
constexpr int kFirstItem = 10;
const Vec2 kUpButton(189, 190);
const Vec2 kThumbAtTop(189, 168);

class CountingText : public MultiText {
 public:
  static CountingText* create() { return engine::create<CountingText>(); }
  bool onClicked(engine::Touch*) override {
    ++taps;
    return true;
  }
  int taps = 0;
};

class TreeFrames : public controls::ControlTest {
 protected:
  CCTreeFrame* makeTree(float height = 200) {
    sTreeFrameData skin;
    skin.strMainFramePic = skin.strScrollFramePic = skin.strSelPic = controls::kUnknown;
    skin.strMenuPic_Nor = skin.strOpenMenuPic = skin.strCloseMenuPic = controls::kUnknown;
    skin.strScrollBtnUpPic = controls::look(0);
    skin.strScrollBtnBotPic = controls::look(1);
    skin.strScrollBarPic = controls::look(2);
    CCTreeFrame* tree = CCTreeFrame::create(Size(200, height), nullptr, false, &skin);
    tree->SetItemHeight(40);
    scene()->addChild(tree);
    return tree;
  }
  // One entry with `items` sub-items keyed from kFirstItem.
  static void fill(CCTreeFrame* tree, int items, bool open) {
    tree->CreateLuaMenu("Menu", engine::Color3B::WHITE, 0, kMenu, open);
    for (int i = 0; i < items; ++i) tree->AddItem(kFirstItem + i, kMenu);
  }
  // A visible tree, laid out, whose open entry holds nine sub-items: 400
  // high on a 196 high view.
  CCTreeFrame* tallTree() {
    CCTreeFrame* tree = makeTree();
    tree->setVisible(true);
    fill(tree, 9, true);
    tick(0.016f);
    return tree;
  }
  static void drag(const std::vector<float>& heights) {
    input()->touchBegan(1, {50, heights.front()});
    for (size_t i = 1; i < heights.size(); ++i) input()->touchMoved(1, {50, heights[i]});
    input()->touchEnded(1, {50, heights.back()});
  }
  // The sub-item's top and bottom, counted down from the content's top.
  static std::pair<int, int> span(CCTreeFrame* tree, int key) {
    engine::Node* item = tree->GetItem(key);
    const float top = tree->GetNodeFrame()->getContentSize().height - item->getPositionY() - 40;
    return {static_cast<int>(top), static_cast<int>(top) + 40};
  }
};

TEST_F(TreeFrames, ATreeTakesNoTouchBeforeItIsShownAndLaysOutOnceAtItsFirstDraw) {
  CCTreeFrame* tree = makeTree();
  fill(tree, 1, false);
  EXPECT_EQ(tree->CreateLuaMenu("Again", engine::Color3B::WHITE, 0, kMenu, false), nullptr);
  EXPECT_EQ(tree->GetNodeType(), NT_Node);
  EXPECT_EQ(tree->GetItem(kFirstItem)->GetNodeType(), NT_TreeMenu);
  tick(0.016f);
  EXPECT_EQ(tree->GetLayoutCount(), 1);

  const Vec2 entry(50, 178);
  input()->tap(1, entry);
  EXPECT_FALSE(tree->IsMenuOpen(kMenu));
  tree->AddItem(kFirstItem + 1, kMenu);
  tick(0.016f);
  EXPECT_EQ(tree->GetLayoutCount(), 1) << "an additon marks no re-layout yet";

  tree->setVisible(true);
  tick(0.016f);
  EXPECT_EQ(tree->GetLayoutCount(), 2);
  input()->tap(1, entry);
  EXPECT_TRUE(tree->IsMenuOpen(kMenu));
  EXPECT_TRUE(tree->GetItem(kFirstItem)->isVisible());
  EXPECT_EQ(tree->GetLayoutCount(), 3) << "a tap on an entry lays out at once";
}

TEST_F(TreeFrames, ABurstOfAdditionsIsLaidOutOnceAtTheNextDraw) {
  CCTreeFrame* tree = makeTree();
  tree->setVisible(true);
  tick(0.016f);
  const int before = tree->GetLayoutCount();
  fill(tree, 20, true);
  EXPECT_EQ(tree->GetLayoutCount(), before);
  tick(0.016f);
  EXPECT_EQ(tree->GetLayoutCount(), before + 1);
  EXPECT_EQ(tree->GetNodeFrame()->getContentSize().height, 21 * 40);
  EXPECT_EQ(tree->GetItem(kFirstItem + 19)->getPositionY(), 0) << "the last one at the bottom";
  tick(0.016f);
  EXPECT_EQ(tree->GetLayoutCount(), before + 1);
}

TEST_F(TreeFrames, AnEventOfNinePixelsNeverStartsADragAndOneOfTenDoes) {
  struct Case {
    std::vector<float> heights;
    int offset;
  };
  const Case cases[] = {{{50, 59, 68, 77, 86}, 0}, {{50, 60}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heights.size());
    scene()->removeAllChildren();
    CCTreeFrame* tree = tallTree();
    drag(c.heights);
    EXPECT_EQ(tree->GetLockPosHight(), c.offset);
    EXPECT_EQ(tree->GetNodeFrame()->getPositionY(), c.offset) << "dragging up moves it up";
  }
}

TEST_F(TreeFrames, TheUpButtonStepsOneItemAndDoesNotMoveWithAScaleOfZero) {
  CCTreeFrame* tree = makeTree();
  tree->setVisible(true);
  fill(tree, 9, true);
  ASSERT_EQ(tree->GetBarMoveScale(), 0) << "not laid out yet";
  input()->touchBegan(1, kUpButton);
  EXPECT_EQ(tree->GetTouchState(), CCTreeFrame::UI_ScrollTopBtn);
  EXPECT_EQ(tree->GetBarPosY(), tree->GetBarPosYMax());
  EXPECT_EQ(tree->GetLockPosHight(), 0);
  input()->touchEnded(1, kUpButton);

  tick(0.016f);
  tree->MoveToDown();
  ASSERT_EQ(tree->GetLockPosHight(), 204);
  input()->touchBegan(1, kUpButton);
  EXPECT_EQ(tree->GetLockPosHight(), 164) << "one item of 40 up";
  input()->touchEnded(1, kUpButton);
}

TEST_F(TreeFrames, ATreeTooLowForItsThumbToMoveHasNoBarAndDoesNotScroll) {
  for (float height : {62.f, 61.f}) {  // thumb ranges 0 and -1
    SCOPED_TRACE(height);
    scene()->removeAllChildren();
    CCTreeFrame* tree = makeTree(height);
    tree->setVisible(true);
    fill(tree, 5, true);
    tick(0.016f);
    EXPECT_LE(tree->GetBarPosYMax() - tree->GetBarPosYMin(), 0);
    EXPECT_EQ(tree->GetBarMoveScale(), 0);
    EXPECT_FALSE(tree->GetScrollFrame()->isVisible());
    drag({20, 40, 55});
    EXPECT_EQ(tree->GetLockPosHight(), 0);
    EXPECT_EQ(tree->GetNodeFrame()->getPositionY(), 0);
  }
}

TEST_F(TreeFrames, SelectingAKeyOpensItsEntryAndScrollsItJustIntoView) {
  CCTreeFrame* tree = makeTree();
  tree->setVisible(true);
  fill(tree, 9, false);
  tick(0.016f);
  const struct {
    int key;
    int offset;  // the least scroll that shows the whole item
  } selections[] = {{kFirstItem + 8, 204}, {kFirstItem, 39}, {kFirstItem + 2, 39}};
  for (const auto& s : selections) {
    SCOPED_TRACE(s.key);
    tree->SetSelItem(s.key);
    EXPECT_TRUE(tree->IsMenuOpen(kMenu));
    EXPECT_EQ(tree->GetLockPosHight(), s.offset);
    const auto [top, bottom] = span(tree, s.key);
    EXPECT_LE(tree->GetLockPosHight(), top);
    EXPECT_LE(bottom, tree->GetLockPosHight() + 196);
    EXPECT_TRUE(tree->GetSelBox()->isVisible());
    EXPECT_EQ(tree->GetSelBox()->getPosition(), tree->GetItem(s.key)->getPosition());
  }
}

TEST_F(TreeFrames, ATapOnASubItemSelectsItAndCallsLuaOrElseItsRichTexts) {
  run("Recorders('Picked')");
  CCTreeFrame* tree = tallTree();
  CountingText* text = CountingText::create();
  tree->GetItem(kFirstItem)->addChild(text);
  tree->AddNodeMultiText(tree->GetItem(kFirstItem), text);
  const Vec2 firstItem(50, 138);  // the entry takes 158..198
  input()->tap(1, firstItem);
  EXPECT_EQ(tree->GetCurSelKey(), kFirstItem);
  EXPECT_TRUE(tree->GetSelBox()->isVisible());
  EXPECT_EQ(text->taps, 1);
  EXPECT_TRUE(calls().empty());

  tree->setSingleClickLuaEvent("Picked");
  input()->tap(1, firstItem);
  EXPECT_EQ(calls(), std::vector<std::string>{"Picked(" + handle(tree->GetItem(kFirstItem)) + "," +
                                              std::to_string(kFirstItem) + ")"});
  EXPECT_FALSE(engine::LuaObjcet::isNull(tree->GetItem(kFirstItem)))
      << "Lua's handle is a live object";
  EXPECT_EQ(text->taps, 1);
}

TEST_F(TreeFrames, ACancelledTouchIsNotHandledSoTheThumbStaysPressed) {
  CCTreeFrame* tree = tallTree();
  input()->touchBegan(1, kThumbAtTop);
  ASSERT_EQ(tree->GetTouchState(), CCTreeFrame::UI_ScrollBar);
  engine::Node* pressed = tree->GetScrollBar()->getChildren().back();
  ASSERT_TRUE(pressed->isVisible());
  input()->touchCancelled(1, kThumbAtTop);
  EXPECT_EQ(tree->GetTouchState(), CCTreeFrame::UI_ScrollBar);
  EXPECT_TRUE(pressed->isVisible());
  input()->touchBegan(1, {50, 50});
  EXPECT_EQ(tree->GetTouchState(), CCTreeFrame::UI_ViewFrame);
  input()->touchEnded(1, {50, 50});
}

}  // namespace
