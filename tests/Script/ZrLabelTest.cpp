// The widget library's label: its count-down calling real Lua through the
// script host, its width-limited display driven by tick(dt), its outline
// copies and its measure against the text metric.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZrExtend/ZrClippingNode.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/Utf.h"
#include "platform/engine/label/TextMetric.h"
#include "platform/engine/sprites/Sprite.h"
#include "support/UiTest.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;

namespace {

// Fixture for the label tests. Time moves on only through tick(dt), so a test decides exactly when
// a second or a delay has passed, and calls() reports what the Lua recorder saw since the last
// clearCalls().
class Labels : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Defines the Lua function the count-down cases name. A recorded call reads "Ended(<handle of
    // the label>)", so the tests can check which label ended as well.
    run("Recorders('Ended')");
  }
  ZrLabel* label(const std::string& text = "") {
    ZrLabel* l = kept(ZrLabel::create());
    l->setString(text);
    scene()->addChild(l);
    return l;
  }
};

TEST_F(Labels, ANewLabelIsAGameFontTextAlignedLeftAndTop) {
  ZrLabel* l = ZrLabel::create();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetNodeType(), NT_Text);
  EXPECT_EQ(l->getTTFConfig().fontFilePath, ZrLabel::font_simsun);
  EXPECT_NE(l->getFontAtlas(), nullptr);
  EXPECT_EQ(l->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
  EXPECT_EQ(l->getVerticalAlignment(), engine::TextVAlignment::TOP);
  l->setFontSize(20);
  EXPECT_FLOAT_EQ(l->getTTFConfig().fontSize, 20);
  EXPECT_EQ(l->getTTFConfig().fontFilePath, ZrLabel::font_simsun);
}

TEST_F(Labels, TheCountDownShowsItsFormEachSecondAndCallsItsFunctionOnceAtTheEnd) {
  // One row is one label's whole life. The vector's length also sets how many ticks run: the first
  // entry is read before any tick, each later one after one more second.
  struct Case {
    const char* what;
    int seconds;
    const char* function;
    int form;                        // set after SetTime; -1 leaves it
    std::vector<std::string> shown;  // after SetTime (and the form), then after each tick
    int calledAfter;                 // ticks before the call; -1 never
  };
  // 3725 is 1 x 3600 + 2 x 60 + 5, hence 01:02:05. The form 7 row still shows 00:00:03 at first,
  // because choosing an unknown form leaves the text alone until the next tick, whereas the
  // seconds form rewrites it at once.
  const Case cases[] = {
      {"hours form", 3725, "Ended", -1, {"01:02:05", "01:02:04", "01:02:03"}, -1},
      {"seconds form", 3725, "Ended", ZrLabel::kSecondsForm, {"3725", "3724", "3723"}, -1},
      {"one second", 1, "Ended", -1, {"00:00:01", "00:00:00", "00:00:00"}, 1},
      {"one second, seconds form", 1, "Ended", ZrLabel::kSecondsForm, {"1", "", ""}, 1},
      {"from 0 the first tick ends at -1", 0, "Ended", -1, {"00:00:00", "00:00:00"}, 1},
      {"another form shows nothing while it runs", 3, "Ended", 7, {"00:00:03", "", "", "", ""}, 3},
      {"no function ends silently", 1, "", -1, {"00:00:01", "00:00:00"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder is shared by all rows; a call left from an earlier row would set calledAfter at
    // the first tick.
    clearCalls();
    ZrLabel* l = label();
    l->SetTime(c.seconds, c.function);
    if (c.form >= 0) l->ShowType(c.form);
    std::vector<std::string> shown{l->getString()};
    int calledAfter = -1;
    // Starts at 1 because entry 0 was read before the loop, so i equals the number of ticks so
    // far.
    for (size_t i = 1; i < c.shown.size(); ++i) {
      tick(1.0f);
      shown.push_back(l->getString());
      // Keeps the first tick with a call only; later ticks must not move it.
      if (calledAfter < 0 && !calls().empty()) calledAfter = static_cast<int>(i);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(calledAfter, c.calledAfter);
    // Comparing the whole list also catches a second call: the one second rows tick once more
    // after the end.
    if (c.calledAfter >= 0)
      EXPECT_EQ(calls(), std::vector<std::string>{"Ended(" + handle(l) + ")"});
    l->removeFromParent();
  }
}

TEST_F(Labels, SetRunTimeRestartsTheTickAndTheTextChangesAtTheNext) {
  // 100 s less one tick is 99, shown as 00:01:39. The new time 10 replaces the count but not the
  // text, and the next full second shows 9.
  ZrLabel* l = label();
  l->SetTime(100, "Ended");
  tick(1.0f);
  l->setRunTime(10);
  EXPECT_EQ(l->getString(), "00:01:39");
  tick(0.5f);
  EXPECT_EQ(l->getString(), "00:01:39") << "the tick restarted at the call";
  tick(0.5f);
  EXPECT_EQ(l->getString(), "00:00:09");
}

// Latin text at font size 20 advances 10 points a character.
TEST_F(Labels, TextTenPointsWiderThanItsShowWidthScrollsThroughAWindowAndComesBackWhenItFits) {
  // The holder stays in the scene for all rows, so its list of children can prove at the end that
  // no window was left behind.
  engine::Node* holder = kept(engine::Node::create());
  scene()->addChild(holder);
  struct Case {
    const char* what;
    float showWidth;
    bool parent;
    bool scrolls;
  };
  // The text is 100 points wide. Against 91 the excess is 9 and nothing happens; against 90 it is
  // exactly 10 and the text scrolls, so the limit is inclusive. The last row is 50 points too
  // wide, yet has no parent that could hold a window.
  const Case cases[] = {
      {"9 points wider", 91, true, false},
      {"10 points wider", 90, true, true},
      {"show width off", -1, true, false},
      {"no parent", 50, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZrLabel* l = kept(ZrLabel::create());
    l->setFontSize(20);
    // Position, anchor and order get distinct values so that the handover to the window, and back
    // again, can be told from defaults.
    l->setPosition({30, 40});
    l->setAnchorPoint({0.5f, 1});
    l->setLocalZOrder(3);
    if (c.parent) holder->addChild(l, 3);
    l->setShowWidth(c.showWidth);
    l->setString("abcdefghij");  // 100 points
    // 0.05 s is before the decision; the next 0.06 s brings the total to 0.11 s, just past it.
    tick(0.05f);
    EXPECT_EQ(l->getClipping(), nullptr) << "decided 0.1 s after the change";
    tick(0.06f);
    ASSERT_EQ(l->getClipping() != nullptr, c.scrolls);
    if (!c.scrolls) {
      EXPECT_EQ(l->getParent(), c.parent ? holder : nullptr);
      l->removeFromParent();
      continue;
    }
    ZrClippingNode* window = l->getClipping();
    EXPECT_EQ(l->getParent(), window);
    EXPECT_EQ(window->getParent(), holder);
    EXPECT_EQ(window->getPosition(), Vec2(30, 40));
    EXPECT_EQ(window->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(window->getLocalZOrder(), 3);
    // With its anchor at the corner, the label's x is the left edge of the text inside the window.
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0));
    // The hole: at ((100 - 90) x 0.5, 0), 90 wide; the text enters at its
    // right edge and crosses 190 points in 9.5 s.
    ASSERT_EQ(window->getStencil()->getShapes().size(), 1u);
    EXPECT_EQ(window->getStencil()->getShapes()[0].getBounds(), engine::Rect(5, 0, 90, 25));
    tick(0);
    // The right edge is 5 + 90 = 95. Crossing 100 points of text plus 90 of window in 9.5 s makes
    // 20 points a second, so at most 1.2 points can have gone by during the 0.06 s tick.
    const float x = l->getPosition().x;
    EXPECT_LE(x, 95);
    EXPECT_GE(x, 95 - 20 * 0.06f - 0.01f);
    EXPECT_FLOAT_EQ(l->getPosition().y, 0);
    tick(1);
    EXPECT_NEAR(l->getPosition().x, x - 20, 0.01);

    // A caller's action goes too when the text comes back.
    l->runAction(engine::MoveBy::create(10, {1, 1}));
    // Three letters are 30 points and fit in 90, so the same delayed decision now undoes the
    // window.
    l->setString("abc");
    tick(0.11f);
    EXPECT_EQ(l->getClipping(), nullptr);
    EXPECT_EQ(l->getParent(), holder);
    // The place comes back from before the scrolling, not from wherever the text had got to.
    EXPECT_EQ(l->getPosition(), Vec2(30, 40));
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(l->getLocalZOrder(), 3);
    EXPECT_EQ(l->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(holder->getChildren(), std::vector<engine::Node*>{l}) << "the window is gone";
    l->removeFromParent();
  }
}

TEST_F(Labels, ATextPictureDrawsItsOutlineAsFiveCopies) {
  ZrLabel* l = label();
  l->setSystemFontName("Arial");
  l->setColor({10, 20, 30});
  l->setStroke(2, {200, 0, 0});
  l->setString("outline");
  engine::Sprite* picture = l->getTextSprite();
  ASSERT_NE(picture, nullptr);
  const Size half = picture->getContentSize() / 2;
  // The order matches the tags: kOutlineTag + 0 to 3 are the shifted outline copies, + 4 is the
  // text itself, unshifted and on top of them in this list.
  const Vec2 offsets[5] = {{0, -2}, {0, 2}, {-2, 0}, {2, 0}, {0, 0}};
  ASSERT_EQ(picture->getChildren().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::Node* copy = picture->getChildByTag(ZrLabel::kOutlineTag + i);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), Vec2(half.width, half.height) + offsets[i]);
    EXPECT_EQ(copy->getColor(), i < 4 ? Color3B(200, 0, 0) : Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), i < 4 ? 200 : 255);
    EXPECT_EQ(static_cast<engine::Sprite*>(copy)->getTexture(), picture->getTexture());
  }
  // Recolours the copies already there: the picture fetched before the call is still the one
  // looked at.
  l->setColorEx({1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(picture->getChildByTag(ZrLabel::kOutlineTag)->getColor(), Color3B(4, 5, 6));
  EXPECT_EQ(picture->getChildByTag(ZrLabel::kOutlineTag + 4)->getColor(), Color3B(1, 2, 3));
  EXPECT_EQ(l->getOutlineColor(), engine::Color4B(4, 5, 6, 255));

  ZrLabel* plain = label();
  plain->setSystemFontName("Arial");
  plain->setString("no outline");
  ASSERT_NE(plain->getTextSprite(), nullptr);
  EXPECT_TRUE(plain->getTextSprite()->getChildren().empty());
}

TEST_F(Labels, TextSizeGivesEachCharactersAdvanceAndTheTallestGlyphSoFar) {
  struct Case {
    const char* text;
    float fontSize;
  };
  for (const Case& c :
       {Case{"Hello, world", 16}, Case{"汉字テスト", 22}, Case{"a汉b", 17}, Case{"", 12}}) {
    SCOPED_TRACE(c.text);
    std::vector<Size> sizes;
    ZrLabel::TextSize(c.text, c.fontSize, sizes);
    std::u32string letters;
    // Sizes are per character, not per byte: "a汉b" is five bytes of UTF-8 but gives three entries,
    // and the empty text gives none.
    ASSERT_TRUE(engine::utf8ToUtf32(c.text, letters));
    std::vector<Size> expected;
    // All letters share one font size, so each expected height is the same line height; only the
    // advance varies.
    for (char32_t letter : letters)
      expected.emplace_back(static_cast<float>(engine::TextMetric::advance(letter, c.fontSize)),
                            static_cast<float>(engine::TextMetric::lineHeight(c.fontSize)));
    EXPECT_EQ(sizes, expected);
  }
}

}  // namespace
