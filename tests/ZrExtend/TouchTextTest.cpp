// Links as the rich text and scripts build them: codes read into caption,
// underline, colours, type, map and target; equipment records; taps that
// walk, open the shop or an item tip, or call a script's function through
// the real Lua host; the flash on the engine's clock; the link's own touch
// claim; and scratch records shared by two links of one serial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/PackageManager.h"
#include "platform/android/Log.h"
#include "platform/engine/nodes/DrawNode.h"
#include "support/RichTextFakes.h"
#include "support/RichTextTest.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Builds links from code strings, or through the setters a script would use, and checks what they
// show, what they store and what a tap on them causes. The link helper parses a code, places the
// result and adds it to the scene; onCaption gives a point that hits it. Most taps go straight to
// onClicked2, whose result says whether the link handled them, while the test of the link's own
// touch claim sends them through the engine's input. Effects are read from the recorded Lua calls,
// the list of walks and the link's fields.
class Links : public RichTextTest {
 protected:
  void SetUp() override {
    RichTextTest::SetUp();
    run("Recorders('QuickKeyTab.DoQuickKey', 'OnLink')");
  }
  TouchText* link(const std::string& code, int showType = 0, Vec2 at = Vec2(300, 300)) {
    TouchText* made = TouchText::create();
    made->InitWithCode(code, showType);
    made->setPosition(at);
    scene()->addChild(made);
    return made;
  }
  // A point inside the caption, in the world.
  static Vec2 onCaption(const TouchText* made) { return made->convertToWorldSpace(Vec2(2, 2)); }
};

TEST_F(Links, CodesGiveCaptionUnderlineColoursTypeMapAndTarget) {
  const Color3B white(255, 255, 255);
  const struct {
    const char* code;
    int showType;
    const char* caption;
    int width;
    bool underline;
    Color3B colour;
    int type;
    const char* map;
    int target;
    Vec2 tile;
  } cases[] = {
      {"<*TouchText;Type=1;Pos=3,120,45;>", 0, "NULL", 28, true, white, 1, "forest", 0,
       Vec2(120, 45)},
      {"<*2TouchText;Name=Shop;Type=3;>", 1, "[Shop]", 42, false, white, 3, "", 0, Vec2()},
      {"<*TouchText;Name=x>", 0, "ErrorText", 0, false, white, 0, "", 0, Vec2()},
      {"<*Link;Name=x;Type=1;>", 0, "ErrorText", 0, false, white, 0, "", 0, Vec2()},
      {"<*TouchText;Color=255,0;Name=c;>", 0, "c", 7, true, Color3B(255, 0, 0), 0, "", 0, Vec2()},
      {"<*TouchText;Color=300,-1,256;Name=c;>", 2, "c", 7, false, Color3B(44, 255, 0), 0, "", 0,
       Vec2()},
      {"<*TouchText;TargetID=12;Type=2;>", 0, "Guard", 35, true, white, 2, "town", 12, Vec2(5, 6)},
      {"<*TouchText;ItemID=5;>", 0, "Sword", 35, true, white, 0, "", 5, Vec2()},
      {"<*TouchText;EquipID=7;Name=Mine;>", 1, "[Mine]", 42, false, white, 0, "", 7, Vec2()},
      {"<*TouchText;ItemID=6;Name=;>", 0, "", 0, true, white, 0, "", 6, Vec2()},
      {"<*TouchText;Pos=99,1,2;>", 0, "NULL", 28, true, white, 0, "", 0, Vec2(1, 2)},
      {"<*TouchText;Pos=4,1;>", 0, "NULL", 28, true, white, 0, "", 0, Vec2(1, 0)},
      {"<*TouchText;Size=30;Name=ab;>", 0, "ab", 30, true, white, 0, "", 0, Vec2()},
      {"<*TouchText;Size=99999999999;Name=a;>", 0, "a", metricWidth("a", 4096), true, white, 0, "",
       0, Vec2()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TouchText* made = link(c.code, c.showType);
    ASSERT_NE(made->m_pWord, nullptr);
    EXPECT_EQ(made->m_pWord->getString(), c.caption);
    EXPECT_EQ(made->getContentSize().width, c.width);
    EXPECT_EQ(made->m_reWordRect.size.width, c.width);
    // A link without an underline may have no line node at all, so the pointer is tested before
    // its visibility.
    const bool underlined = made->m_pLine && made->m_pLine->isVisible();
    EXPECT_EQ(underlined, c.underline);
    if (underlined) {
      // The four corners come in two equal pairs, so the shape has length but no height: it runs
      // from 0 to the caption's width.
      const std::array<Vec2, 4> corners{Vec2(0, 0), Vec2(0, 0), Vec2(c.width, 0), Vec2(c.width, 0)};
      EXPECT_EQ(made->m_point, corners);
      EXPECT_EQ(made->m_pLine->getPosition(), Vec2(0, -2));
    }
    EXPECT_EQ(made->m_pWord->getColor(), c.colour);
    EXPECT_EQ(made->m_iType, c.type);
    EXPECT_EQ(made->m_strMapName, c.map);
    EXPECT_EQ(made->m_iTargetID, c.target);
    EXPECT_EQ(made->m_ptMapBoxPos, c.tile);
  }
}

TEST_F(Links, DataValueIsANumberListWithoutAnIdAndARecordAfterOne) {
  TouchText* numbers = link("<*TouchText;DataValue=1|2|3;>");
  EXPECT_EQ(numbers->m_vecValue, (std::vector<int>{1, 2, 3}));
  // Without an id there is nothing to attach a record to, and the numbers stay in the list.
  EXPECT_EQ(numbers->GetTipData(), nullptr);
  TouchText* equipment = link("<*TouchText;EquipID=7;DataValue=42|1|2;FCR=1,2,3;>");
  ASSERT_NE(equipment->GetTipData(), nullptr);
  EXPECT_EQ(equipment->GetTipData()->n64_Serial, 42);
  // The type comes from EquipID and not from DataValue, whose first number is the serial and whose
  // third is the index.
  EXPECT_EQ(equipment->GetTipData()->typeID, 7u);
  EXPECT_EQ(equipment->GetTipData()->eGoodsType, GoodsType_Equip);
  EXPECT_EQ(equipment->GetTipData()->byIndex, 2);
  EXPECT_EQ(equipment->m_FloatColor, Color3B(1, 2, 3));
  EXPECT_TRUE(equipment->m_vecValue.empty());
}

TEST_F(Links, EquipmentRecordsFillWhatTheyHaveAndSkipTriplesOutsideTheirArrays) {
  // These are 26 fields, enough for everything before the variable part. What the rows append
  // starts with a count of attribute triples, then the triples, then a count of extension triples
  // and those.
  const std::string head = "9|1|3|4|1|0|5|6|7|8|-2|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25";
  struct Row {
    std::string data;
    std::function<void(const tagStallGoodsInfo&)> check;
  };
  // The content of an attribute slot that was never filled; comparing with it shows that a triple
  // was skipped.
  const tagRoleAttEffect64 unused = tagStallGoodsInfo::unusedAttributes()[0];
  auto same = [](const tagRoleAttEffect64& a, const tagRoleAttEffect64& b) {
    return a.eRoleAtt == b.eRoleAtt && a.nValue == b.nValue;
  };
  const Row rows[] = {
      {"9|1|3|4|1",
       [&](const tagStallGoodsInfo& r) {
         // Five fields are given, so the members that come later in the string keep the defaults
         // of a new record.
         EXPECT_EQ(r.n64_Serial, 9);
         EXPECT_TRUE(r.m_bBind);
         EXPECT_EQ(r.goodsNum, 4);
         EXPECT_EQ(r.m_iUseTimes, 0);
         EXPECT_EQ(r.dwHoleGemID[0], 0xFFFFFFFFu);
       }},
      {head,
       [&](const tagStallGoodsInfo& r) {
         EXPECT_FALSE(r.m_bLock);
         EXPECT_EQ(r.byLuck, -2);
         EXPECT_EQ(r.dwGainTime, 11u);
         EXPECT_EQ(r.tLeftTime, 12);
         EXPECT_EQ(r.unOwnerID, 13u);
         EXPECT_EQ(r.iMoneyType, 14);
         EXPECT_EQ(r.iContainerType, 15);
         EXPECT_EQ(r.dwRoleID, 19u);
         EXPECT_EQ(r.iCreateMode, 20);
         EXPECT_EQ(r.dwHoleGemID, (std::array<uint32_t, 5>{21, 22, 23, 24, 25}));
       }},
      {head + "|1", [&](const tagStallGoodsInfo& r) { EXPECT_TRUE(same(r.equipAtt[0], unused)); }},
      {head + "|1|3",  // 28 fields: a triple begun, not whole
       [&](const tagStallGoodsInfo& r) {
         // The count promises one triple but its first number alone is there. Nothing is stored,
         // and the fields before it keep their values.
         EXPECT_TRUE(same(r.equipAtt[3], unused));
         EXPECT_EQ(r.dwHoleGemID[4], 25u);
       }},
      {head + "|2|3|7|-5|25|1|1",
       [&](const tagStallGoodsInfo& r) {
         // The count is 2. The triple 3|7|-5 fills slot 3 with attribute 7 and value -5; 25|1|1
         // names a slot past the last, 24, and is dropped. Both ends of the array are checked for
         // stray writes.
         EXPECT_EQ(r.equipAtt[3].eRoleAtt, 7);
         EXPECT_EQ(r.equipAtt[3].nValue, -5);
         for (int i : {0, 24}) EXPECT_TRUE(same(r.equipAtt[i], unused));
       }},
      {head + "|0|3|99|5|a|100|6|b|-1|7|c",
       [&](const tagStallGoodsInfo& r) {
         // Zero attribute triples, then three extension triples of index, number and text. Index
         // 99 is stored, while 100 and -1 fall outside the array and must not land in another slot
         // such as 0.
         EXPECT_EQ(r.m_iExterndData[99], 5);
         EXPECT_EQ(r.m_strExterndData[99], "a");
         EXPECT_EQ(r.m_iExterndData[0], 0);
         EXPECT_EQ(r.m_strExterndData[0], "");
       }},
      {"1|0|0|99999999999|0|0|-99999999999",
       [&](const tagStallGoodsInfo& r) {
         // Numbers beyond 32 bits stop at the nearest limit instead of wrapping around.
         EXPECT_EQ(r.goodsNum, INT32_MAX);
         EXPECT_EQ(r.m_iUseTimes, INT32_MIN);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.data);
    // A new record for each row, so that values from the row before cannot satisfy a check.
    tagStallGoodsInfo record;
    TouchText::MakeEquipData(&record, row.data);
    row.check(record);
  }
}

TEST_F(Links, TapsWalkOpenTheShopOrATipOrReportTheyWereNotHandled) {
  const struct {
    const char* code;
    int taskId;
    bool handled;
    std::vector<std::string> walks;
    bool shop;
    const char* tip;
  } cases[] = {
      {"<*TouchText;Type=1;Pos=3,120,45;>", 0, true, {"map forest 120,45 0"}, false, nullptr},
      {"<*TouchText;Type=2;TargetID=12;>", 0, true, {"npc '' 12 0"}, false, nullptr},
      {"<*2TouchText;Name=Shop;Type=3;>", 0, true, {}, true, nullptr},
      {"<*TouchText;Type=4;EquipID=7;DataValue=42|1;>", 0, true, {}, false, "Show_42"},
      {"<*TouchText;Type=4;>", 0, true, {}, false, nullptr},
      {"<*TouchText;Name=a;>", 0, false, {}, false, nullptr},
      {"<*TouchText;Type=5;>", 0, true, {}, false, nullptr},
      {"<*TouchText;Type=9;>", 0, false, {}, false, nullptr},
      {"<*TouchText;Type=1;Pos=3,120,45;>", 3, true, {}, false, nullptr},
      {"<*TouchText;Type=0;>", 3, false, {}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    clearCalls();
    // The walks are kept apart from the Lua calls, so clearCalls does not empty them.
    roles.walks.clear();
    TouchText* made = link(c.code);
    made->setTaskID(c.taskId);
    EXPECT_EQ(made->onClicked2(onCaption(made)), c.handled);
    EXPECT_EQ(roles.walks, c.walks);
    std::vector<std::string> expected;
    if (c.shop) expected.push_back("QuickKeyTab.DoQuickKey(11)");
    if (c.tip) {
      // The tip is named after the record's serial: DataValue=42|1 gives Show_42. The link passes
      // itself as the second argument.
      expected.push_back(std::string("ItemTipTab2.CreateTip(") + c.tip + "," + handle(made) + ")");
      EXPECT_EQ(made->m_strEquipTipName, c.tip);
    }
    EXPECT_EQ(calls(), expected);
    // Five pixels left of the caption, a miss must be refused even by the links that handled the
    // tap before.
    EXPECT_FALSE(made->onClicked2(made->convertToWorldSpace(Vec2(-5, 2))));
  }
}

TEST_F(Links, EveryTapFlashesTheInverseColourFor0125Seconds) {
  TouchText* made = link("<*TouchText;Color=10,20,30;Name=a;>");
  // Reads the drawn shape anew at each call, since the flash changes the underline along with the
  // caption.
  auto lineColour = [&] { return made->m_pLine->getShapes().at(0).fillColor; };
  const engine::Color4F normal(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1);
  // Each part is 255 less the normal one: 10, 20, 30 become 245, 235, 225.
  const engine::Color4F inverse(245 / 255.0f, 235 / 255.0f, 225 / 255.0f, 1);
  // A link without a type does not handle the tap, yet it flashes.
  EXPECT_FALSE(made->onClicked2(onCaption(made)));
  tick(0);
  EXPECT_EQ(made->m_pWord->getColor(), Color3B(245, 235, 225));
  EXPECT_EQ(lineColour(), inverse);
  // 0.1 seconds is still inside the flash; the next step brings the total to 0.15, past 0.125, and
  // the colours must be back.
  tick(0.1f);
  EXPECT_EQ(made->m_pWord->getColor(), Color3B(245, 235, 225));
  tick(0.05f);
  EXPECT_EQ(made->m_pWord->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(lineColour(), normal);
}

TEST_F(Links, ALuaLinkClaimsItsOwnTapsUnlessAnAncestorIsHidden) {
  engine::Node* holder = engine::Node::create();
  scene()->addChild(holder);
  TouchText* made = TouchText::create();
  made->InitWithCode("<*TouchText;Name=Go;LuaEvent=OnLink;LuaValue=v1;>", 0);
  made->setPosition(300, 300);
  holder->addChild(made);
  // Sent through the input and not to onClicked2, so the call proves that the link itself took the
  // touch.
  input()->tap(1, Vec2(305, 305));
  EXPECT_EQ(calls(), std::vector<std::string>{"OnLink(" + handle(made) + ",v1)"});
  clearCalls();
  // The link's own visible flag stays set; hiding the parent has to be enough to stop the claim.
  holder->setVisible(false);
  input()->tap(2, Vec2(305, 305));
  EXPECT_EQ(calls(), std::vector<std::string>{});
  // A script's link has the same claim.
  TouchText* scripted = TouchText::create();
  scripted->CreateLineFont(20);
  scripted->SetLineFontColor(Color3B(1, 2, 3), Color3B(4, 5, 6));
  scripted->SetLineShowWord("Go", 1);
  // The event and its value take the place of LuaEvent and LuaValue in a code; the value arrives
  // as the second argument, after the link.
  scripted->SetLineLuaEvent("OnLink", "v2");
  // Well away from the first link at 300, so the tap below can reach just this one.
  scripted->setPosition(500, 300);
  scene()->addChild(scripted);
  EXPECT_EQ(scripted->m_pWord->getString(), "[Go]");
  EXPECT_EQ(scripted->m_pWord->getColor(), Color3B(1, 2, 3));
  input()->tap(3, Vec2(505, 305));
  EXPECT_EQ(calls(), std::vector<std::string>{"OnLink(" + handle(scripted) + ",v2)"});
}

TEST_F(Links, ANameThatIsNotTheGamesOwnLuaFunctionCallsNothing) {
  // os.execute is replaced by a recorder, so a call that got through would be listed and not run.
  // Tools_Run is an ordinary global function that records its own name without arguments, whatever
  // it is given.
  run("Recorders('os.execute') function Tools_Run() Record('Tools_Run') end");
  for (const char* name : {"os.execute", "print", "string.rep", "Missing.function"}) {
    SCOPED_TRACE(name);
    // Made anew for each name, so the count below covers one tap.
    android::LogCapture log;
    clearCalls();
    TouchText* made = link(std::string("<*TouchText;Name=x;LuaEvent=") + name + ";>");
    // The tap still counts as handled although the function is refused; the log line is the one
    // trace it leaves.
    EXPECT_TRUE(made->onClicked2(onCaption(made)));
    EXPECT_EQ(calls(), std::vector<std::string>{});
    EXPECT_EQ(log.count("not a game function"), 1u);
  }
  // The counterpart: a global function defined by script does get through, which shows that the
  // refusals above depend on the name.
  TouchText* game = link("<*TouchText;Name=x;LuaEvent=Tools_Run;>");
  EXPECT_TRUE(game->onClicked2(onCaption(game)));
  EXPECT_EQ(calls(), std::vector<std::string>{"Tools_Run()"});
}

TEST_F(Links, TwoLinksOfOneSerialShareTheRecordAndGiveItBackWhenBothAreGone) {
  const std::string code = "<*TouchText;Type=4;EquipID=7;DataValue=77|1;>";
  TouchText* first = link(code);
  TouchText* second = link(code, 0, Vec2(300, 100));
  // Needed before the comparison, which two null pointers would also pass.
  ASSERT_NE(first->GetTipData(), nullptr);
  EXPECT_EQ(first->GetTipData(), second->GetTipData());
  first->removeFromParent();
  // Gives the engine a frame after the removal, before the second link is used.
  tick(0);
  // The first link is gone, so this tap works on a record that must have been kept for the second.
  EXPECT_TRUE(second->onClicked2(onCaption(second)));
  EXPECT_EQ(calls(),
            std::vector<std::string>{"ItemTipTab2.CreateTip(Show_77," + handle(second) + ")"});
  EXPECT_EQ(second->GetTipData()->typeID, 7u);
  second->removeFromParent();
  tick(0);
  // Every reference went back: the serial starts a fresh, empty record.
  tagStallGoodsInfo* fresh = PackageManager::getInstance()->getTempItem(77);
  EXPECT_EQ(fresh->typeID, 0u);
  PackageManager::getInstance()->freeTempItem(77);
}

}  // namespace
