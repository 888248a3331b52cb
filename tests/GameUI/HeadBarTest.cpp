// The head bar over a role, driven as the roles drive it, read from its
// parts: the labels' texts, colours and positions, the bar's percentage,
// the speech line over engine time and the bubbles of the say node.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "GameUI/OverlayRoles.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/android/Log.h"
#include "support/EngineFixture.h"

using engine::Color3B;
using engine::Vec2;

namespace {

const Color3B kWhite(255, 255, 255);
const Color3B kGreen(0, 255, 0);
const Color3B kRed(255, 0, 0);

// The overlay interface as the head bar sees it. The offset 37 is an arbitrary height that the
// layout test finds again on the say node, which shows that the node is placed by this call.
class SayHeight : public OverlayRoles {
 public:
  uint32_t localPlayerId() const override { return 7; }
  int sayOffY() const override { return 37; }
};

// A head bar whose init builds none of its parts.
class BareHeadBar : public RoleHeadBloodUi {
 public:
  // Calls the base node's init and passes over the head bar's own, so the object is a valid node
  // without labels, bar or say node.
  bool init() override { return engine::Node::init(); }
};

// Fixture for the head bar tests. It installs the overlay roles before a bar is made, and bar()
// puts a new one into the scene, which holds it and lets tick() drive it. Tests with a table make
// a bar for each case, so no state carries over from one case to the next.
class HeadBars : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setOverlayRoles(&roles);
  }
  // The roles object is a member of the fixture, so the global pointer to it is cleared before the
  // fixture goes away.
  void TearDown() override {
    setOverlayRoles(nullptr);
    EngineTest::TearDown();
  }
  RoleHeadBloodUi* bar(int kind = 2) {
    RoleHeadBloodUi* b = RoleHeadBloodUi::create(kind);
    scene()->addChild(b);
    return b;
  }
  SayHeight roles;
};

// These are the base positions the later tests reckon from: name at -73, guild at -87, bar and
// background at -16, hit point text at -8.
TEST_F(HeadBars, ItsPartsStandWhereTheLayoutPutsThem) {
  RoleHeadBloodUi* b = bar();
  EXPECT_EQ(b->getNameLabel()->getPosition(), Vec2(0, -73));
  EXPECT_EQ(b->getGuildLabel()->getPosition(), Vec2(0, -87));
  EXPECT_EQ(b->getHpBar()->getPosition(), Vec2(0, -16));
  EXPECT_EQ(b->getHpBack()->getPosition(), Vec2(0, -16));
  EXPECT_FALSE(b->getHpBack()->isVisible()) << "the background waits for showHPProgress";
  EXPECT_TRUE(b->getHpBar()->isVisible());
  EXPECT_EQ(b->getHpBar()->getType(), engine::ProgressTimer::Type::BAR);
  // A midpoint at the left edge and a change rate of (1, 0) make the bar grow in width from left
  // to right, with its height unchanged.
  EXPECT_EQ(b->getHpBar()->getMidpoint(), Vec2(0, 0));
  EXPECT_EQ(b->getHpBar()->getBarChangeRate(), Vec2(1, 0));
  EXPECT_EQ(b->getHpLabel()->getPosition(), Vec2(0, -8));
  EXPECT_EQ(b->getSayNode()->getPosition(), Vec2(0, 37));
  EXPECT_EQ(b->getSayNode()->getLocalZOrder(), 200);
  EXPECT_EQ(b->getNameColor(), kWhite);
  b->showHPProgress(true);
  EXPECT_TRUE(b->getHpBack()->isVisible());
  // Switching off hides the bar as well as the background, although a new bar shows without its
  // background.
  b->showHPProgress(false);
  EXPECT_FALSE(b->getHpBack()->isVisible());
  EXPECT_FALSE(b->getHpBar()->isVisible());
}

// Anything above zero but under 5 percent is raised to 5, so 1 of 100 still shows a sliver, while
// 0 stays 0. A maximum of 0 gives a full bar instead of a division by zero. The last two cases
// would overflow 64 bits if hp were multiplied by 100 first: 100000000000000000 x 100 is 10^19,
// above about 9.22 x 10^18. The text shows the values as given.
TEST_F(HeadBars, SetBloodShowsThePercentageAndTheText) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    int64_t hp, maxHp;
    float percent;
    const char* text;
  } cases[] = {
      {50, 100, 50, "50/100"},
      {3, 100, 5, "3/100"},
      {1, 100, 5, "1/100"},
      {4, 100, 5, "4/100"},
      {5, 100, 5, "5/100"},
      {0, 100, 0, "0/100"},
      {5, 0, 100, "5/0"},
      {150, 100, 100, "150/100"},  // the bar is asked for 150 and shows it full
      {kMax, kMax, 100, "9223372036854775807/9223372036854775807"},
      {100000000000000000, 200000000000000000, 50, "100000000000000000/200000000000000000"},
  };
  RoleHeadBloodUi* b = bar();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    b->setBlood(c.hp, c.maxHp);
    EXPECT_FLOAT_EQ(b->getHpBar()->getPercentage(), c.percent);
    EXPECT_EQ(b->getHpLabel()->getString(), c.text);
  }
}

TEST_F(HeadBars, AWhiteNameShowsGreenOnlyUnderTheHighlight) {
  using Step = std::function<void(RoleHeadBloodUi*)>;
  const Step lightOn = [](RoleHeadBloodUi* b) { b->showNameLight(true); };
  const Step lightOff = [](RoleHeadBloodUi* b) { b->showNameLight(false); };
  // The colour is captured by value, because the step runs long after this call has returned.
  auto colour = [](Color3B c) { return [c](RoleHeadBloodUi* b) { b->setNameColor(c); }; };
  const struct {
    const char* what;
    std::vector<Step> steps;
    Color3B shown;
  } cases[] = {
      {"white under the highlight", {lightOn}, kGreen},
      {"white, highlight switched off", {lightOn, lightOff}, kWhite},
      {"white set under the highlight", {colour(kRed), lightOn, colour(kWhite)}, kGreen},
      {"red under the highlight", {colour(kRed), lightOn}, kRed},
      {"green stored, no highlight yet", {colour(kGreen)}, kGreen},
      {"green stored, highlight on", {colour(kGreen), lightOn}, kGreen},
      {"green stored, highlight off", {colour(kGreen), lightOn, lightOff}, kWhite},
      {"the same highlight twice", {lightOn, colour(kRed), lightOn}, kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleHeadBloodUi* b = bar();
    b->setLabelName(1, "line");
    b->setGuildName("guild");
    for (const Step& step : c.steps) step(b);
    EXPECT_EQ(b->getNameLabel()->getColor(), c.shown);
    EXPECT_EQ(b->getGuildLabel()->getColor(), c.shown);
    EXPECT_EQ(b->getLabel(1)->getColor(), c.shown);
  }
}

TEST_F(HeadBars, LinesStackFromTheHighestExtraLineDownToTheGuild) {
  const struct {
    const char* what;
    std::function<void(RoleHeadBloodUi*)> build;
    std::vector<float> y;  // lines 1, 2, name, guild
  } cases[] = {
      {"lines 1 and 2 and the guild",
       [](RoleHeadBloodUi* b) { b->setGuildName("guild"); },
       {-88, -73, -103, -118}},
      {"no guild name: the guild line stays put", [](RoleHeadBloodUi*) {}, {-88, -73, -103, -87}},
      {"guild line hidden",
       [](RoleHeadBloodUi* b) {
         b->setGuildName("guild");
         b->showGuildName(false);
       },
       {-88, -73, -103, -118}},
      {"line 2 emptied",
       [](RoleHeadBloodUi* b) {
         b->setGuildName("guild");
         b->setLabelName(2, "");
         b->updateLabel();
       },
       {-73, -73, -88, -103}},
      {"line 1 hidden, name moved up by 10",
       [](RoleHeadBloodUi* b) {
         b->getLabel(1)->setVisible(false);
         b->offetBlood(10, 0, 0);
       },
       {-88, -63, -78, -87}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleHeadBloodUi* b = bar();
    b->setLabelName(1, "one");
    b->setLabelName(2, "two");
    b->updateLabel();
    c.build(b);
    EXPECT_EQ(b->getLabel(1)->getPositionY(), c.y[0]);
    EXPECT_EQ(b->getLabel(2)->getPositionY(), c.y[1]);
    EXPECT_EQ(b->getNameLabel()->getPositionY(), c.y[2]);
    EXPECT_EQ(b->getGuildLabel()->getPositionY(), c.y[3]);
  }
}

TEST_F(HeadBars, ExtraLinesTakeTheNameLinesLookAndGoAtOnce) {
  RoleHeadBloodUi* b = bar();
  b->setNameColor(kRed);
  // Opacity is held to 0 to 255, so 300 becomes 255 here and -4 becomes 0 further down.
  b->setNameOpacity(300);
  EXPECT_EQ(b->getNameLabel()->getOpacity(), 255);
  b->setNameOpacity(90);
  b->setLabelName(3, "");
  EXPECT_EQ(b->getLabel(3), nullptr) << "an empty text makes no line";
  // The line is made after the colour and the opacity were set, so it has to take both from the
  // name line when it is created.
  b->setLabelName(3, "vip");
  ZrLabel* line = b->getLabel(3);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getParent(), b->getLabelNode());
  EXPECT_EQ(line->getColor(), kRed);
  EXPECT_EQ(line->getOpacity(), 90);
  EXPECT_EQ(line->getString(), "vip");
  b->setNameOpacity(-4);
  EXPECT_EQ(line->getOpacity(), 0);
  EXPECT_EQ(b->getGuildLabel()->getOpacity(), 0);
  b->showLabel(false);
  EXPECT_FALSE(b->getLabelNode()->isVisible());
  b->clearLabelName();
  EXPECT_EQ(b->getLabel(3), nullptr);
  EXPECT_TRUE(b->getLabelNode()->getChildren().empty());
}

TEST_F(HeadBars, TheNameCarriesTheGuildLineAlong) {
  RoleHeadBloodUi* b = bar();
  b->setGuildName("Wolves");
  b->setGuildPosName("Chief");
  EXPECT_EQ(b->getGuildLabel()->getString(), "Wolves") << "the position is only stored";
  EXPECT_EQ(b->getGuildPosName(), "Chief");
  // The label's text is changed behind the bar's back, so the check after setName() shows that the
  // guild line is written again from the stored guild name.
  b->getGuildLabel()->setString("stale");
  b->setName("Lin");
  EXPECT_EQ(b->getName(), "Lin");
  EXPECT_EQ(b->getGuildLabel()->getString(), "Wolves");
  b->showName(false);
  EXPECT_FALSE(b->getNameLabel()->isVisible());
}

TEST_F(HeadBars, SetHpVisiableFollowsTheNameAndTheNumberSwitch) {
  // The text needs a name that is neither empty nor begins with a space, and the number switch on.
  // With the switch off the bar is still refreshed; without a usable name it is not.
  const struct {
    const char* what;
    const char* name;
    bool numberOff;  // setHpVisiable(x, false) first
    bool textShown;
    float percent;  // 33: the bar was not refreshed
  } cases[] = {
      {"a name", "Lin", false, true, 40},
      {"no name", "", false, false, 33},
      {"a name beginning with a space", " Lin", false, false, 33},
      {"the number switched off", "Lin", true, false, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleHeadBloodUi* b = bar();
    b->setName(c.name);
    b->setBlood(40, 100);
    b->setHpVisiable(false);
    EXPECT_FALSE(b->getHpLabel()->isVisible());
    // The second argument switches the number off, and the later call with one argument does not
    // switch it on again.
    if (c.numberOff) b->setHpVisiable(true, false);
    // The bar is put at 33 by hand, apart from the 40 that setBlood() gave, so a refresh shows as
    // a return to 40.
    b->getHpBar()->setPercentage(33);
    b->setHpVisiable(true);
    EXPECT_EQ(b->getHpLabel()->isVisible(), c.textShown);
    EXPECT_FLOAT_EQ(b->getHpBar()->getPercentage(), c.percent);
    EXPECT_EQ(b->getHpLabel()->getString(), "40/100");
  }
}

TEST_F(HeadBars, OffsetsMoveFromTheBasePositionsNotFromTheLastOnes) {
  RoleHeadBloodUi* b = bar();
  for (int round = 0; round < 2; ++round) {
    // The arguments move the name, the bar and the text. The name goes to -73 + 5 = -68 and the
    // bar to -16 - 3 = -19; the text takes the bar's shift and its own, -8 - 3 + 2 = -9. The
    // second round must give the same, as offsets do not add up.
    b->offetBlood(5, -3, 2);
    EXPECT_EQ(b->getNameLabel()->getPosition(), Vec2(0, -68));
    EXPECT_EQ(b->getHpBar()->getPositionY(), -19);
    EXPECT_EQ(b->getHpBack()->getPositionY(), -19);
    EXPECT_EQ(b->getHpLabel()->getPositionY(), -9);
  }
  b->setNamePos(Vec2(4, 20));
  b->setGuildName("g");
  // The guild line takes the name's x and stands one line of 15 below it: 20 - 15 = 5.
  EXPECT_EQ(b->getGuildLabel()->getPosition(), Vec2(4, 5));
  b->setBloodPos(Vec2(1, 2));
  b->setBloodTxtPos(Vec2(3, 4));
  EXPECT_EQ(b->getHpBar()->getPosition(), Vec2(1, 2));
  EXPECT_EQ(b->getHpBack()->getPosition(), Vec2(1, 2));
  EXPECT_EQ(b->getHpLabel()->getPosition(), Vec2(3, 4));
}

TEST_F(HeadBars, AUtf16NameIsCutBetweenWholeCharactersWithin256Bytes) {
  auto times = [](int n, const std::string& unit) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
  };
  const std::string zhong = "\xe4\xb8\xad";
  // At most 255 bytes of text are kept. The character takes three bytes, so 85 of them fill the
  // 255 exactly. After 254 letters it would reach 257, so it is dropped whole instead of being cut
  // into broken UTF-8.
  const struct {
    std::u16string name;
    std::string shown;
  } cases[] = {
      {std::u16string(100, u'\u4e2d'), times(85, zhong)},  // 255 bytes
      {std::u16string(254, u'a') + u'\u4e2d', std::string(254, 'a')},
      {std::u16string(255, u'a') + u'b', std::string(255, 'a')},
      {u"Lin", "Lin"},
  };
  RoleHeadBloodUi* b = bar();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.size());
    b->setName(c.name.c_str());
    EXPECT_EQ(b->getName(), c.shown);
  }
}

TEST_F(HeadBars, SpeechShowsForFiveSecondsAndANewLineRestartsThem) {
  RoleHeadBloodUi* b = bar();
  EXPECT_EQ(b->getTalkInfo(), nullptr) << "made on first use";
  b->SetTalkString("Lin: hello");
  MultiText* talk = b->getTalkInfo();
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->getPosition(), Vec2(0, 14));
  EXPECT_EQ(talk->m_fMaxWith, 156);
  tick(0);
  EXPECT_TRUE(talk->isVisible());
  // Three seconds pass before the second line. The 45 ticks after it stop at 4.5 s and the 6 more
  // at 5.1 s, so both checks stay clear of the 5 s limit and of rounding in the summed steps.
  ticks(30, 0.1f);
  b->SetTalkString("Lin: again");
  EXPECT_EQ(talk->getString(), "Lin: again");
  EXPECT_EQ(b->getTalkInfo(), talk);
  ticks(45, 0.1f);
  EXPECT_TRUE(talk->isVisible()) << "7.5 s after the first line, 4.5 after the second";
  ticks(6, 0.1f);
  EXPECT_FALSE(talk->isVisible());
}

TEST_F(HeadBars, SpeechAndBubblesShowAPlayersLuaLinkAsPlainText) {
  const std::string link = "Lin: <*TouchText;Name=Go;LuaEvent=os.exit;>";
  RoleHeadBloodUi* b = bar();
  b->SetTalkString(link);
  // Text read as markup would leave a touch entry for the link. The speech must have none, and the
  // bubble must also show the string unchanged.
  EXPECT_TRUE(b->getTalkInfo()->GetTouchTexts().empty());
  b->addSay(link);
  ASSERT_EQ(b->getSayNode()->getChildren().size(), 1u);
  auto* bubble = dynamic_cast<MultiText*>(b->getSayNode()->getChildren()[0]);
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->GetTouchTexts().empty());
  EXPECT_EQ(bubble->getString(), link);
}

TEST_F(HeadBars, ABubbleReplacesTheOneBeforeAndAnEmptyTextOnlyClears) {
  RoleHeadBloodUi* b = bar();
  b->addSay("Lin: one");
  b->addSay("Lin: two");
  ASSERT_EQ(b->getSayNode()->getChildren().size(), 1u);
  auto* bubble = static_cast<MultiText*>(b->getSayNode()->getChildren()[0]);
  EXPECT_EQ(bubble->getString(), "Lin: two");
  // A bubble's widest line is 160, a little more than the 156 of the speech line.
  EXPECT_EQ(bubble->m_fMaxWith, 160);
  b->addSay("");
  EXPECT_TRUE(b->getSayNode()->getChildren().empty());
}

TEST_F(HeadBars, WithoutItsPartsTheOperationsDoNothingAndSetBloodSaysSo) {
  // The capture starts before the bar is made, so the empty log after the setters covers its
  // creation too.
  android::LogCapture log;
  BareHeadBar* b = engine::create<BareHeadBar>();
  scene()->addChild(b);
  b->setName("Lin");
  b->setGuildName("g");
  b->setLabelName(1, "one");
  b->offetBlood(1, 2, 3);
  b->setHpVisiable(true);
  b->addSay("Lin: hi");
  b->showNameLight(true);
  // The name lives in the missing label, so nothing was kept and an empty string comes back.
  EXPECT_EQ(b->getName(), "");
  EXPECT_TRUE(log.lines().empty());
  b->setBlood(5, 10);
  ASSERT_EQ(log.lines().size(), 1u);
  // The message is compared as a whole, with the path and the number inside it, so any change to
  // its wording fails here.
  EXPECT_EQ(log.lines()[0].text,
            "../../../../../../Classes/GameUI/RoleHeadBloodUi function:setBlood line:292");
}

}  // namespace
