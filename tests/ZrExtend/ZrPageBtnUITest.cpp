// The tab strip: how it lays its tabs out by style, the tabs' pictures and
// captions, selection by touch and by script as Lua hears of it, and the
// pages it shows and hides, a closed one among them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrPageBtnUI.h"
#include "support/TabPictures.h"

namespace {

using engine::Size;
using engine::Vec2;
using tabs::frameOf;
using tabs::id;

// Checks a strip of tabs from its layout to the calls it makes into Lua. SetUp installs OnTab as a
// recorder, so a test drives the strip by touch or by TurnToPage and then compares the recorded
// calls with lines written out in advance. The helpers split the work: one builds a strip whose
// tabs lie at known scene points, one reads back which tabs are selected, and one turns
// placeholders into the handles of the live strip and its tabs. Recorded calls pile up, so a test
// that goes step by step clears them before the next step.
class TabStrip : public tabs::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    run("Recorders('OnTab')");
  }

  // A row strip at (100, 400) with three 80 x 30 tabs: their centres lie at
  // (140, 415), (225, 415) and (310, 415).
  ZrPageBtnUI* row(const std::vector<ZrLayer*>& pages = {}) {
    // With the 80 x 30 picture and the gap of 5, tab i is centred at x = 100 + 40 + i * 85. The
    // touch points in the tests depend on the picture, the gap and the position set here.
    ZrPageBtnUI* strip = ZrPageBtnUI::create(id(tabs::kTab), 5, 0);
    strip->setPosition(100, 400);
    strip->setSingleClickLua("OnTab");
    scene()->addChild(strip);
    for (int i = 0; i < 3; ++i) {
      // The list must be empty or hold at least three pages, since pages[i] is read unchecked for
      // i up to 2.
      if (pages.empty())
        strip->AddBtn("", "");
      else
        strip->AddBtnAndLayer("", pages[i], "");
    }
    return strip;
  }

  // Collects every selected index instead of stopping at the first, so a comparison with a
  // one-element list fails both when a second tab is left selected and when none is.
  static std::vector<int> selected(ZrPageBtnUI* strip) {
    std::vector<int> out;
    for (size_t i = 0; i < strip->GetBtnList().size(); ++i)
      if (strip->GetBtnList()[i]->isSelected()) out.push_back(static_cast<int>(i));
    return out;
  }

  // "OnTab({strip},{tab N},...)" written out with the handles.
  std::vector<std::string> expected(ZrPageBtnUI* strip, const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (std::string line : lines) {
      line = with(line, "strip", strip);
      // Handles exist only once the strip is built, so the tables name tabs by number and the
      // numbers are resolved here, as far as the strip has tabs.
      for (size_t i = 0; i < strip->GetBtnList().size(); ++i)
        line = with(line, ("tab " + std::to_string(i)).c_str(), strip->GetBtnList()[i]);
      out.push_back(line);
    }
    return out;
  }
};

// A centre is the sizes and gaps before the tab plus half its own size with the fraction dropped.
// The odd picture shows the dropping: the second centres at 126 and -51 fit a tab of 81 x 31, as
// 81 + 5 + 40 and 31 + 5 + 15.
TEST_F(TabStrip, TabsLieInARowOrAColumnByStyleWithTruncatedCentres) {
  const struct {
    const char* what;
    int style;
    int64_t picture;
    // The anchor goes with the direction of the run: the lower left corner for a row, whose x
    // grows from 0, and an upper corner for a column, whose y falls from 0.
    Vec2 frameAnchor;
    Vec2 centres[2];
  } cases[] = {
      {"row", 0, tabs::kTab, Vec2(0, 0), {Vec2(40, 15), Vec2(125, 15)}},
      {"row of odd sizes", 0, tabs::kOddTab, Vec2(0, 0), {Vec2(40, 15), Vec2(126, 15)}},
      {"column, right edges on 0", 1, tabs::kTab, Vec2(1, 1), {Vec2(-40, -15), Vec2(-40, -50)}},
      {"column of odd sizes", 1, tabs::kOddTab, Vec2(1, 1), {Vec2(-40, -15), Vec2(-40, -51)}},
      {"column, left edges on 0", 2, tabs::kTab, Vec2(0, 1), {Vec2(40, -15), Vec2(40, -50)}},
      {"any other style", 7, tabs::kOddTab, Vec2(0, 1), {Vec2(40, -15), Vec2(40, -51)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZrPageBtnUI* strip = ZrPageBtnUI::create(id(c.picture), 5, c.style);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetNodeType(), NT_Page);
    CLuaNode* frame = strip->GetMainFrame();
    EXPECT_EQ(frame->getParent(), strip);
    EXPECT_EQ(frame->getLocalZOrder(), 1);
    // The frame's own picture is invisible, yet it still gives the strip its size.
    EXPECT_EQ(frame->getOpacity(), 0);
    EXPECT_EQ(frame->getAnchorPoint(), c.frameAnchor);
    EXPECT_EQ(frame->getSpriteFrame(), frameOf(tabs::kStripFrame));
    EXPECT_EQ(strip->getContentSize(), Size(50, 20)) << "the frame's size";
    for (int i = 0; i < 2; ++i) {
      ZrCheckBox* tab = strip->AddBtn("", "");
      ASSERT_NE(tab, nullptr);
      EXPECT_EQ(tab->getParent(), frame);
      EXPECT_EQ(tab->getTag(), i);
      EXPECT_EQ(tab->getLocalZOrder(), 1);
    }
    // Positions are read after both adds, because adding a tab also places the earlier ones again.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(strip->GetBtnList()[i]->getPosition(), c.centres[i]);
  }
}

TEST_F(TabStrip, NewPicturesAndStylesWaitForTheNextTab) {
  ZrPageBtnUI* strip = ZrPageBtnUI::create(id(tabs::kTab), 5, 0);
  ZrCheckBox* first = strip->AddBtn("", "");
  // The 0 and the 1 take the place of the gap of 5 and the style 0 given to create.
  strip->SetBtnPic(id(tabs::kOddTab), 0, 1);
  EXPECT_EQ(first->getPosition(), Vec2(40, 15)) << "a placed tab stays";
  EXPECT_EQ(strip->GetMainFrame()->getAnchorPoint(), Vec2(0, 0));
  ZrCheckBox* second = strip->AddBtn("", "");
  EXPECT_EQ(second->getRendererBackground()->getSpriteFrame(), frameOf(tabs::kOddTab));
  EXPECT_EQ(first->getPosition(), Vec2(-40, -15)) << "the next add lays every tab out anew";
  // The first tab still counts with its height of 30 and the gap is now 0, so the second centre
  // lies 30 + 0 + 15 = 45 down; the old gap would have given 50.
  EXPECT_EQ(second->getPosition(), Vec2(-40, -45));
}

TEST_F(TabStrip, ATabShowsItsPictureItsVariantsAndItsCaption) {
  ZrPageBtnUI* strip = ZrPageBtnUI::create(id(tabs::kTab), 5, 0);
  strip->SetBtnWorld(20, engine::Color3B(10, 20, 30), engine::Color3B(1, 2, 3));
  // An empty picture name takes the strip's picture, while a name given here replaces it for that
  // one tab, with the same numbering of variants.
  ZrCheckBox* tab = strip->AddBtn("Bag", "");
  ZrCheckBox* other = strip->AddBtn("", id(tabs::kOddTab));
  // The offsets are added to the number of the base picture. The cross and both disabled looks
  // share the picture at 3, so changing that one changes three looks.
  const struct {
    const char* look;
    engine::Sprite* renderer;
    int offset;
  } looks[] = {
      {"background", tab->getRendererBackground(), 0},
      {"pressed", tab->getRendererBackgroundSelected(), 2},
      {"cross", tab->getRendererFrontCross(), 3},
      {"disabled background", tab->getRendererBackgroundDisabled(), 3},
      {"disabled cross", tab->getRendererFrontCrossDisabled(), 3},
  };
  for (const auto& l : looks)
    EXPECT_EQ(l.renderer->getSpriteFrame(), frameOf(tabs::kTab + l.offset)) << l.look;
  EXPECT_EQ(other->getRendererBackground()->getSpriteFrame(), frameOf(tabs::kOddTab));
  EXPECT_EQ(other->getRendererFrontCross()->getSpriteFrame(), frameOf(tabs::kOddTab + 3));
  EXPECT_TRUE(tab->isSelected()) << "the first tab starts selected";
  EXPECT_FALSE(other->isSelected());

  ASSERT_EQ(tab->getChildrenCount(), 1u);
  auto* caption = dynamic_cast<ZrLabel*>(tab->getChildren()[0]);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getString(), "Bag");
  EXPECT_EQ(caption->getRenderingFontSize(), 20);
  // The label has the first of the two colours given to SetBtnWorld, although its tab is selected.
  EXPECT_EQ(caption->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(caption->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // Half of 80 x 30, in the tab's own coordinates, so the caption sits in the middle.
  EXPECT_EQ(caption->getPosition(), Vec2(40, 15));
  EXPECT_EQ(other->getChildrenCount(), 0u) << "no caption, no label";
}

// Each step: a tap at a tab's centre (or a release off it), then what Lua
// heard and which tab is selected, with both indexes.
TEST_F(TabStrip, TappingAnotherTabSelectsItAloneAndTellsLuaTheSelectedOneCannotBeUnselected) {
  // The steps share one strip and build on each other: the previous index that a step expects is
  // the selection from before the latest change. A call ends with the new index and then the
  // previous one, and -1 stands until a first change has happened.
  ZrPageBtnUI* strip = row();
  const Vec2 centres[] = {Vec2(140, 415), Vec2(225, 415), Vec2(310, 415)};
  const struct {
    const char* what;
    int tab;
    bool releaseOff;
    std::vector<std::string> calls;
    int selected, newClick, pirClick;
  } steps[] = {
      {"the first tab, shown selected, before any change", 0, false, {}, 0, 0, -1},
      {"another tab", 2, false, {"OnTab({strip},{tab 2},2,0)"}, 2, 2, 0},
      {"the selected tab again", 2, false, {}, 2, 2, 0},
      {"a press on a tab released off it", 1, true, {}, 2, 2, 0},
      {"the middle tab", 1, false, {"OnTab({strip},{tab 1},1,2)"}, 1, 1, 2},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    clearCalls();
    input()->touchBegan(1, centres[s.tab]);
    // The tabs reach from y 400 to 430, so a release at y 500 is well off the strip. The touch is
    // moved there first, as a finger would be.
    const Vec2 end = s.releaseOff ? Vec2(225, 500) : centres[s.tab];
    if (s.releaseOff) input()->touchMoved(1, end);
    input()->touchEnded(1, end);
    EXPECT_EQ(calls(), expected(strip, s.calls));
    EXPECT_EQ(selected(strip), std::vector<int>{s.selected});
    EXPECT_EQ(strip->GetNewClick(), s.newClick);
    EXPECT_EQ(strip->GetPirClick(), s.pirClick);
  }
  EXPECT_FALSE(engine::LuaObjcet::isNull(strip)) << "Lua's handles are live objects";
  EXPECT_FALSE(engine::LuaObjcet::isNull(strip->GetBtnList()[1]));
}

// An index outside the tabs is brought to the nearest end: with three tabs, 7 becomes 2 and -1
// becomes 0. The flag forces a call even when the selection stays, and such a call leaves the
// previous index alone, which is why the last step reports 2 again.
TEST_F(TabStrip, TurnToPageClampsTheIndexAndCallsOnAChangeOrWhenAsked) {
  ZrPageBtnUI* strip = row();
  const struct {
    int index;
    bool call;
    std::vector<std::string> calls;
    int selected, pirClick;
  } steps[] = {
      {0, false, {}, 0, -1},  // already selected: no call without the flag
      {0, true, {"OnTab({strip},{tab 0},0,-1)"}, 0, -1},
      {7, false, {"OnTab({strip},{tab 2},2,0)"}, 2, 0},   // too large: the last tab
      {-1, false, {"OnTab({strip},{tab 0},0,2)"}, 0, 2},  // negative: the first
      {0, true, {"OnTab({strip},{tab 0},0,2)"}, 0, 2},    // the kept previous index
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.index) + (s.call ? " with the flag" : ""));
    clearCalls();
    strip->TurnToPage(s.index, s.call);
    EXPECT_EQ(calls(), expected(strip, s.calls));
    EXPECT_EQ(selected(strip), std::vector<int>{s.selected});
    EXPECT_EQ(strip->GetNewClick(), s.selected);
    EXPECT_EQ(strip->GetPirClick(), s.pirClick);
  }
}

// With no tabs there is no last index to clamp to, so both indexes must stay at -1. The function
// name is set so that an unwanted call would reach the recorder.
TEST_F(TabStrip, TurnToPageWithoutTabsSelectsNothingAndCallsNothingEvenWhenAsked) {
  ZrPageBtnUI* strip = ZrPageBtnUI::create(id(tabs::kTab), 5, 0);
  strip->setSingleClickLua("OnTab");
  scene()->addChild(strip);
  for (int index : {0, 3, -1}) {
    strip->TurnToPage(index, true);
    strip->TurnToPage(index, false);
  }
  EXPECT_EQ(calls(), std::vector<std::string>{});
  EXPECT_EQ(strip->GetNewClick(), -1);
  EXPECT_EQ(strip->GetPirClick(), -1);
}

// A tab outlives its page: selecting it after the page is freed still hides the page shown before
// and still calls Lua.
TEST_F(TabStrip, APageShowsWhileItsTabIsSelectedAndAClosedPageIsPassedOver) {
  ZrLayer* pages[] = {makeWindow("A", engine::Rect(0, 0, 50, 50)),
                      makeWindow("B", engine::Rect(0, 0, 50, 50)),
                      makeWindow("C", engine::Rect(0, 0, 50, 50))};
  ZrPageBtnUI* strip = row({pages[0], pages[1], pages[2]});
  auto shown = [&pages] {
    std::vector<bool> out;
    for (ZrLayer* page : pages) out.push_back(page->isVisible());
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "later pages wait for their tab";
  input()->tap(1, Vec2(225, 415));
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

  pages[2]->Close(false);
  tick(0);  // the autorelease pool lets go of it too
  ASSERT_TRUE(engine::LuaObjcet::isNull(pages[2])) << "the page is freed";
  pages[2] = nullptr;
  // From here the shown lambda must not be called, since it reads through all three pointers; this
  // one looks at the two pages that are left.
  auto open = [&pages] { return std::vector<bool>{pages[0]->isVisible(), pages[1]->isVisible()}; };
  clearCalls();
  input()->tap(1, Vec2(310, 415));
  EXPECT_EQ(open(), (std::vector<bool>{false, false}));
  EXPECT_EQ(calls(), expected(strip, {"OnTab({strip},{tab 2},2,1)"}));
  // Going back to tab 0 makes a page visible again, so the next turn to tab 2 checks from script
  // what the tap checked by touch.
  strip->TurnToPage(0, false);
  EXPECT_EQ(open(), (std::vector<bool>{true, false}));
  strip->TurnToPage(2, false);
  EXPECT_EQ(open(), (std::vector<bool>{false, false}));
}

}  // namespace
