// The rich text as features and scripts use it: marked-up texts cut and
// built into lines (compared as a dump of the tree against a table), the
// layout, the line frames, item slots in a window, player-text mode and
// clicks routed through a real window to links whose Lua runs for real.
// Expected positions follow the label metric: at font size 20 a Latin
// character advances 10 and a line is 25 high; links made from a code
// without a size are at 14, 7 a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "GameLogic/PackageManager.h"
#include "ZrExtend/UIScrollFrame.h"
#include "platform/engine/ui/Widget.h"
#include "support/RichTextFakes.h"
#include "support/RichTextTest.h"

namespace {

constexpr float kFont = 20;
const engine::Color3B kWhite(255, 255, 255);

class RichText : public RichTextTest {
 protected:
  void SetUp() override {
    RichTextTest::SetUp();
    clearNeighbourCalls();
  }
  MultiText* text(const std::string& markup, bool wrap = true) {
    MultiText* rich = MultiText::create(kWhite, static_cast<int>(kFont), 100);
    rich->SetLimitLenth(wrap);
    scene()->addChild(rich);
    rich->setString(markup);
    return rich;
  }
};

TEST_F(RichText, TheMetricGivesTheWidthsTheTablesUse) {
  EXPECT_EQ(metricWidth("a", kFont), 10);
  EXPECT_EQ(engine::TextMetric::lineHeight(kFont), 25);
  EXPECT_EQ(engine::TextMetric::lineHeight(30), 37);
}

TEST_F(RichText, MarkupIsCutAndBuiltIntoLinesOfElements) {
  const struct {
    const char* markup;
    bool wrap;
    bool player;
    const char* tree;
    float cur;
    float widest;
  } cases[] = {
      {"", true, true, "", 0, 0},
      {"hello", true, true, "[0,0: 'hello'@0]", 50, 50},
      {"a<b>c", true, true, "[0,0: 'a<b>c'@0]", 50, 50},
      {"ab<cd", true, true, "[0,0: 'ab<cd'@0]", 50, 50},
      {"ab<*f12>cd", true, true, "[0,0: 'abcd'@0]", 40, 40},
      {"<(12,34)>", true, true, "[0,0: '(12,34)'@0]", 70, 70},
      {"x<(", true, true, "[0,0: 'x'@0]", 10, 10},
      {"x<(ab", true, true, "[0,0: 'x(a'@0]", 30, 30},
      {"<*WordColour;255,0,0;>red<*WordColour;0,255,0;>green", true, true,
       "[0,0: 'red'#ff0000@0 'green'#00ff00@30]", 80, 80},
      {"<*WordColour;255,0;>x", true, true, "[0,0: 'x'@0]", 10, 10},
      {"<Size=30>ab", true, true, "[0,0: 'ab'/30@0]", 30, 30},
      {"ab<Size=30>cd", true, true, "[0,0: 'ab'@0 'cd'/30@20]", 50, 50},
      {"<*WordColour;255,0,0;><Size=30>ab", true, true, "[0,0: 'ab'#ff0000/30@0]", 30, 30},
      {"abcdefghijk", true, true, "[0,28: 'abcdefghij'@0][0,0: 'k'@0]", 10, 100},
      {"abcdefghijk", false, true, "[0,0: 'abcdefghijk'@0]", 110, 110},
      {"abcdefghi\nxy", true, true, "[0,52: 'abcdefghi'@0][0,0: '\nxy'@0]", 20, 90},
      {"ab<HP>cdefg", true, true, "[0,28: 'ab120/300c'@0][0,0: 'defg'@0]", 40, 100},
      {"hp <HP>", true, false, "[0,0: 'hp '@0]", 30, 30},
      {"<MP>", true, true, "[0,0: '45/90'@0]", 50, 50},
      {"<EXP>", true, true, "[0,28: ''@0][0,0: '7000000000/9000000000'@0]", 210, 210},
      {"<*I5|x>", true, true, "[0,0: '[Sword]'@0]", 70, 70},
      {"<*I5>", true, true, "[0,0:]", 0, 0},
      {"<*Ix|y>", true, true, "[0,0: '[]'@0]", 20, 20},
      {"ab</n>cd", true, true, "[0,28: 'ab'@0][0,0: 'cd'@0]", 20, 20},
      {"abcdefgh<*E7|99|0>", false, true, "[0,28: 'abcdefgh'@0][0,0: <[Bow]>#ea6b3d@0]", 50, 80},
      {"go <*TouchText;Type=1;Pos=3,120,45;>", true, true, "[0,0: 'go '@0 <NULL>@30]", 58, 58},
      {"<*TouchText;Name=x>", true, true, "[0,0: <ErrorText>@0]", 0, 0},
      {"abcdefg<*2TouchText;Name=Shop;Type=3;>", true, true, "[0,20: 'abcdefg'@0][0,0: <[Shop]>@0]",
       42, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    roles.hasPlayer = c.player;
    MultiText* rich = text(c.markup, c.wrap);
    EXPECT_EQ(dumpRichText(rich, kFont), c.tree);
    EXPECT_EQ(rich->m_fCurLenth, c.cur);
    EXPECT_EQ(rich->GetTruthLenth(), c.widest);
    rich->removeFromParent();
  }
}

TEST_F(RichText, AnEquipmentLinkCarriesItsRecordAndEveryLinkIsListedInOrder) {
  MultiText* rich = text("<*E7|99|1|3>x<*TouchText;Name=y;Type=5;>");
  ASSERT_EQ(rich->GetTouchTexts().size(), 2u);
  const TouchText* equipment = rich->GetTouchTexts()[0];
  EXPECT_EQ(equipment->m_iType, 4);
  EXPECT_EQ(equipment->m_iShowType, 1);
  ASSERT_NE(equipment->GetTipData(), nullptr);
  EXPECT_EQ(equipment->GetTipData()->n64_Serial, 99);
  EXPECT_EQ(equipment->GetTipData()->typeID, 7u);
  EXPECT_EQ(equipment->GetTipData()->byIndex, 3);
  EXPECT_EQ(rich->GetTouchTexts()[1]->m_pWord->getString(), "y");
}

TEST_F(RichText, LinesStackFromTheTopAndAlignByTheirOwnWidth) {
  // Lines of 20 and 30: the total is 56 and the first stands at 33, snapped.
  MultiText* rich = MultiText::create(kWhite, 16, 100);
  rich->setString("a</n><Size=24>b");
  EXPECT_EQ(rich->getContentSize(), engine::Size(12, 56));
  EXPECT_EQ(dumpRichText(rich, 16), "[0,32: 'a'@0][0,0: 'b'/24@0]");
  // A line 101 wide, centred and right-aligned.
  MultiText* wide = MultiText::create(kWhite, 2, 100);
  wide->SetLimitLenth(false);
  wide->setString(std::string(101, 'a'));
  wide->SetDir(1, 2);
  EXPECT_EQ(wide->getChildByTag(10)->getPositionX(), -50);
  wide->SetDir(2, 2);
  EXPECT_EQ(wide->getChildByTag(10)->getPositionX(), -101);
  // Positive values that are not multiples of 4 snap down to even ones.
  MultiText* empty = MultiText::create(kWhite, 20, 100);
  empty->setString("<*I5>");  // one line of height 0: its y is the top less the gap
  for (auto [top, y] : {std::pair{9, 6}, {10, 6}, {11, 8}, {8, 4}, {12, 8}, {2, -1}}) {
    empty->SetTopHeight(top);
    empty->SetDir(0, 0);
    EXPECT_EQ(empty->getChildByTag(10)->getPositionY(), y) << top;
  }
}

TEST_F(RichText, SizesBeyondTheIntegersAreClampedAsTheLinesAreLaidOut) {
  MultiText* rich = text("ab<Image=1,9,99999999999,99999999999>", false);
  rich->SetDir(2, 1);
  EXPECT_EQ(rich->m_fCurLenth, 20 + static_cast<float>(INT32_MAX));
  EXPECT_EQ(rich->getContentSize().height, static_cast<float>(INT32_MAX));
  EXPECT_EQ(rich->getChildByTag(10)->getPositionX(), -static_cast<float>(INT32_MAX));
}

TEST_F(RichText, AnEmptyTextRemovesTheLinesButKeepsTheEarlierSize) {
  MultiText* rich = text("hello");
  rich->setString("");
  EXPECT_EQ(rich->getChildrenCount(), 0u);
  EXPECT_EQ(rich->getContentSize(), engine::Size(50, 28));
  EXPECT_EQ(rich->getString(), "");
}

TEST_F(RichText, AScriptLinkWaitsForTheNextLayout) {
  MultiText* rich = text("abcdefghi");
  rich->AddLuaTouchText(20, kWhite, kWhite, "go", 0, "OnLink", "v");
  EXPECT_EQ(rich->getChildrenCount(), 2u);
  EXPECT_EQ(rich->getChildByTag(10)->getPositionY(), 0);
  EXPECT_EQ(rich->getChildByTag(11)->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(rich->GetTruthLenth(), 110);
  rich->SetDir(0, 2);
  EXPECT_EQ(dumpRichText(rich, kFont), "[0,28: 'abcdefghi'@0][0,0: <go>@0]");
}

TEST_F(RichText, LineFramesStayOnePerLineWhateverTheTextIsAppendedIn) {
  const std::string head = "<*BackColor;10,20,30;>ab";
  const std::string chunk = "cdefghij";
  for (int calls : {1, 2, 10}) {
    SCOPED_TRACE(calls);
    MultiText* appended = text(head);
    for (int i = 0; i < calls; ++i) appended->AddString(chunk);
    std::string whole = head;
    for (int i = 0; i < calls; ++i) whole += chunk;
    MultiText* once = text(whole);
    EXPECT_EQ(dumpRichText(appended, kFont), dumpRichText(once, kFont));
    for (int t = 10; t < 10 + int(appended->getChildrenCount()); ++t) {
      int frames = 0;
      for (engine::Node* e : appended->getChildByTag(t)->getChildren())
        if (e->getLocalZOrder() == 0) {
          ++frames;
          EXPECT_EQ(e->getColor(), engine::Color3B(10, 20, 30));
        }
      EXPECT_EQ(frames, 1) << "line " << t;
    }
  }
  // A frame asked for before setString is cleared by it; appending draws.
  MultiText* rich = text("");
  rich->SetBackFrame(true);
  rich->setString("abcdefghijkl");
  EXPECT_EQ(dumpRichText(rich, kFont), "[0,28: 'abcdefghij'@0][0,0: 'kl'@0]");
  rich->SetBackFrame(true);
  rich->AddString("m");
  EXPECT_EQ(dumpRichText(rich, kFont), "[0,28: 'abcdefghij'@0 F@0][0,0: 'klm'@0 F@0]");
}

TEST_F(RichText, AnItemSlotInAWindowStandsAfterTheTextAndJoinsTheWindow) {
  ZrLayer* window = makeWindow("W", engine::Rect(0, 0, 200, 200));
  MultiText* rich = MultiText::create(kWhite, 20, 100);
  rich->setShowItemNode(true);
  window->addChild(rich);
  rich->setString("ab<*E7|55|0|2>cd");
  EXPECT_EQ(dumpRichText(rich, kFont), "[0,0: 'abcd'@0 S@52,34]");
  ASSERT_EQ(window->GetItemVec().size(), 1u);
  ItemNode* slot = window->GetItemVec()[0];
  EXPECT_EQ(slot->getContentSize(), engine::Size(70, 70));
  ASSERT_NE(slot->GetCurItemData(), nullptr);
  EXPECT_EQ(slot->GetCurItemData()->n64_Serial, 55);
  EXPECT_EQ(slot->GetCurItemData()->typeID, 7u);
  EXPECT_EQ(slot->GetCurItemData()->byIndex, 2);
  EXPECT_EQ(rich->m_fCurLenth, 40);
  EXPECT_TRUE(neighbourCalls().empty());
  // The slot shows the scratch record; the test gives it back.
  PackageManager::getInstance()->freeTempItem(55);
}

// In a list the slot joins the list item holding the text, not the window
// around the list.
TEST_F(RichText, AnItemSlotInAListItemJoinsThatItem) {
  ZrLayer* window = makeWindow("W", engine::Rect(0, 0, 200, 200));
  CCScrollFrame* list = CCScrollFrame::create(engine::Size(200, 100), false, nullptr);
  window->addChild(list);
  engine::ui::Widget* item = engine::ui::Widget::create();
  item->setAnchorPoint(engine::Vec2::ZERO);
  item->setContentSize(engine::Size(200, 50));
  list->AddItem(item, 1);
  MultiText* rich = MultiText::create(kWhite, 20, 100);
  rich->setShowItemNode(true);
  item->addChild(rich);
  rich->setString("ab<*E7|56|0|2>cd");
  EXPECT_EQ(dumpRichText(rich, kFont), "[0,0: 'abcd'@0 S@52,34]");
  EXPECT_TRUE(window->GetItemVec().empty());
  const auto& slots = list->GetItemNodes();
  ASSERT_EQ(slots.count(item), 1u);
  ASSERT_EQ(slots.at(item).size(), 1u);
  EXPECT_EQ(slots.at(item)[0]->GetCurItemData()->n64_Serial, 56);
  PackageManager::getInstance()->freeTempItem(56);
}

TEST_F(RichText, PlayerTextShowsLuaLinksPlainAndKeepsAskedSizesInBounds) {
  run("Recorders('OnLink')");
  const std::string lua = "<*TouchText;Name=Go;LuaEvent=OnLink;>";
  // An equipment tag's data runs into the link's code, ";" and all.
  const std::string smuggled = "<*E7|1;LuaEvent=OnLink;LuaValue=x>";
  const struct {
    std::string markup;
    bool player;
    std::string tree;
    float cur;
  } cases[] = {
      {lua, true, "[0,0: '" + lua + "'@0]", float(metricWidth(lua, kFont))},
      {lua, false, "[0,0: <Go>@0]", 14},
      {"<*TouchText;Type=1;Pos=3,1,2;>", true, "[0,0: <NULL>@0]", 28},
      {"<*E7|1|0>", true, "[0,0: <[Bow]>#ea6b3d@0]", 50},
      {smuggled, true, "[0,0: '" + smuggled + "'@0]", float(metricWidth(smuggled, kFont))},
      {smuggled, false, "[0,0: <[Bow]>#ea6b3d@0]", 50},
      {"<Size=200>ab", true, "[0,0: 'ab'/64@0]", 64},
      {"<Size=200>ab", false, "[0,0: 'ab'/200@0]", 200},
      {"<Size=2>ab", true, "[0,0: 'ab'/8@0]", 8},
      {"<*TouchText;Size=2;Name=ab;>", true, "[0,0: <ab>@0]", 8},
      {"<Image=1,0,500,-3>", true, "[0,0: P@64]", 128},
      {"<Image=1,9,500,300>", true, "[0,0: N@0]", 128},
      {"<Image=1,9,500,300>", false, "[0,0: N@0]", 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup + (c.player ? " (player)" : ""));
    MultiText* rich = MultiText::create(kWhite, 20, 1000);
    rich->SetPlayerText(c.player);
    scene()->addChild(rich);
    rich->setString(c.markup);
    std::string tree = dumpRichText(rich, kFont);
    // Picture heights move the line; only the elements are compared.
    EXPECT_EQ(tree.substr(tree.find(':')), c.tree.substr(c.tree.find(':')));
    EXPECT_EQ(rich->m_fCurLenth, c.cur);
    rich->removeFromParent();
  }
  // Without the mode the same lines call Lua when tapped.
  int id = 1;
  for (auto [line, value] : {std::pair{lua, ""}, std::pair{smuggled, "x"}}) {
    SCOPED_TRACE(line);
    clearCalls();
    MultiText* rich = text(line);
    const TouchText* link = rich->GetTouchTexts()[0];
    input()->tap(id++, link->convertToWorldSpace(engine::Vec2(5, 5)));
    EXPECT_EQ(calls(), std::vector<std::string>{"OnLink(" + handle(link) + "," + value + ")"});
    rich->removeFromParent();
  }
}

// A slot gives its scratch record back under the key it was taken with
// (the digits before the data's first "|"), whatever serial the record
// reads, so a neighbour's record lives until the neighbour goes.
TEST_F(RichText, ItemSlotsGiveBackTheKeyTheyTookAndSpareTheirNeighbours) {
  const struct {
    const char* slot;       // an item slot
    const char* neighbour;  // a second text; a link unless it has a slot
    bool neighbourIsSlot;
    int64_t slotKey;
    int64_t neighbourKey;
    int64_t neighbourSerial;
  } cases[] = {
      {"<*E7|42>", "<*E7|42|0|2>", true, 0, 42, 42},     // no "|" in the data
      {"<*E7|-42|0>", "<*E7|-42|0>", false, 0, 0, -42},  // a signed serial
      {"<*E7|ab|0>", "<*E5|7|0>", true, 0, 7, 7},        // not a number: the type id's key
  };
  PackageManager* items = PackageManager::getInstance();
  auto make = [&](const char* markup, bool slots) {
    MultiText* rich = MultiText::create(kWhite, 20, 200);
    rich->setShowItemNode(slots);
    scene()->addChild(rich);
    rich->setString(markup);
    return rich;
  };
  auto recordOf = [](const MultiText* rich) -> const tagStallGoodsInfo* {
    if (!rich->GetTouchTexts().empty()) return rich->GetTouchTexts()[0]->GetTipData();
    for (const engine::Node* e : rich->getChildByTag(10)->getChildren())
      if (auto* slot = dynamic_cast<const ItemNode*>(e)) return slot->GetCurItemData();
    return nullptr;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    MultiText* neighbour = make(c.neighbour, c.neighbourIsSlot);
    MultiText* slot = make(c.slot, true);
    slot->removeFromParent();
    tick(0);
    EXPECT_EQ(items->tempItemRefs(c.slotKey), c.slotKey == c.neighbourKey ? 1 : 0);
    EXPECT_EQ(items->tempItemRefs(c.neighbourKey), 1);
    ASSERT_NE(recordOf(neighbour), nullptr);
    EXPECT_EQ(recordOf(neighbour)->n64_Serial, c.neighbourSerial);
    neighbour->removeFromParent();
    tick(0);
    EXPECT_EQ(items->tempItemRefs(c.slotKey), 0);
    EXPECT_EQ(items->tempItemRefs(c.neighbourKey), 0);
  }
}

// Script natives of the routing test: the text the links sit in, and the
// window that holds it.
MultiText* g_rewritten = nullptr;
ZrLayer* g_closed = nullptr;

TEST_F(RichText, ALinkWhoseLuaRewritesItsTextOrClosesItsWindowEndsTheRoutingCleanly) {
  lua->RegFunc("RewriteText", [](lua_State*) {
    g_rewritten->setString("<*TouchText;Name=new;Type=3;>");
    return 0;
  });
  lua->RegFunc("CloseWindow", [](lua_State*) {
    g_closed->removeFromParent();
    return 0;
  });
  ZrLayer* window = kept(makeWindow("W", engine::Rect(100, 100, 200, 200)));
  window->SetLayerLClickEvent("OnClick");
  run("Recorders('OnClick') QuickKeyTab = {} function QuickKeyTab.DoQuickKey(n) "
      "Record('DoQuickKey', n) RewriteText() end");
  MultiText* first = MultiText::create(kWhite, 20, 200);
  first->setPosition(140, 170);
  window->addChild(first);
  window->AddMultiText(first);
  first->setString("<*TouchText;Name=Shop;Type=3;>");
  MultiText* second = MultiText::create(kWhite, 20, 200);
  second->setPosition(140, 170);
  window->addChild(second);
  window->AddMultiText(second);
  second->setString("<*TouchText;Name=Shop;Type=3;>");
  g_rewritten = first;
  input()->tap(1, engine::Vec2(145, 175));
  EXPECT_EQ(calls(), std::vector<std::string>{"DoQuickKey(11)"});
  EXPECT_EQ(first->GetTouchTexts()[0]->m_pWord->getString(), "new");
  // The shop now closes the window.
  clearCalls();
  run("function QuickKeyTab.DoQuickKey(n) Record('DoQuickKey', n) CloseWindow() end");
  g_closed = window;
  input()->tap(2, engine::Vec2(145, 175));
  EXPECT_EQ(calls(), std::vector<std::string>{"DoQuickKey(11)"});
  EXPECT_EQ(window->getParent(), nullptr);
}

}  // namespace
