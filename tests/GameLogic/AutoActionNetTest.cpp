// The automatic-action manager over a real connection, with the world open
// and a local player built as the world builds it: the server's answers to
// pick-up requests against an item the ground-item manager placed from a
// delivered report, the system chat line and the real Lua listener of
// "UPDATE_TAKE_ITEM_INFO", the disappearance and kill reports, the stop
// with and without a local player, and the item types whose use stops the
// mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "Role/LocalPlayerSource.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "platform/android/Log.h"
#include "support/CaseNames.h"
#include "support/FakeManagerRoles.h"
#include "support/PlayerTest.h"
#include "testserver/Fields.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

// Sends server messages through a connection and checks what they change across the
// automatic-action manager, the ground-item manager, the local player and the scripts. For pick-up
// answers, fetching() first builds one fixed state, a requested item being walked to beside a
// second listed one, and the table says what each code leaves of it. The remaining tests set the
// manager's fields directly and cover disappearances, kills, short messages, handler binding and
// the stop. The managers are singletons that outlive a test, so the fixture opens the world,
// closes it and puts back the script host and the setting.
constexpr int64_t kSerial = 880001;
constexpr int64_t kOther = 880002;  // listed beside it, never on the map
constexpr uint32_t kType = 1300010;
// All bits set. It stands for an item without an owner, for having no target monster and for the
// absent ids and time of a system chat line.
constexpr uint32_t kNobody = 0xFFFFFFFF;

// The refusal texts; 101073 is missing, so its code falls back to 101068.
constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (6008, 'text 6008'), (101068, 'text 101068'), (101069, 'text 101069'),
  (101070, 'text 101070'), (101071, 'text 101071'), (101072, 'text 101072'),
  (101074, 'text 101074'), (101075, 'text 101075');
)sql";

// The script host with the chat binding's function recorded; calls and
// events go to the real Lua.
class ChatRecordingHost : public CppLuaManagerHost {
 public:
  void LuaAppendMsg(const s_receive_chat_info& line) override { lines.push_back(line); }
  std::vector<s_receive_chat_info> lines;
};

// The roles' face that counts the local player's exits from automatic attack.
class CountingRoles : public FakeManagerRoles {
 public:
  void setExitAutoAttack() override { ++exits; }
  int exits = 0;
};

// The numbers are byte offsets into a message of 65 bytes, with the first field at byte 8. The
// tests choose only the serial and the place; the rest makes the item one that anybody may take.
Bytes itemReport(int64_t serial, float x, float y) {
  return Fields(65)
      .put(8, serial)
      .put(20, kNobody)  // free for all
      .put(24, kNobody)
      .put(32, kType)
      .put(36, int32_t{1})
      .position(40, x, y)
      .message("NET_SIS_synchronize_item");
}

// The fields fill the message exactly: role id at 8, serial at 12 and code at 20, ending at byte
// 24. The short-message test relies on the code being last.
Bytes pickAnswer(int64_t serial, uint32_t code, uint32_t roleId = 7) {
  return Fields(24)
      .put(8, roleId)
      .put(12, serial)
      .put(20, code)
      .message("NET_SIS_role_pickup_item");
}

Bytes disappearance(const std::vector<int64_t>& serials) {
  // Serials are packed from byte 8, so two of them sit at 8 and 16 in a message of 24 bytes, and
  // an empty list gives a message of 8 bytes with nothing to read.
  Fields f(8 + 8 * serials.size());
  for (size_t i = 0; i < serials.size(); ++i) f.put(8 + 8 * i, serials[i]);
  return f.message("NET_SIS_role_ground_item_disappear");
}

Bytes death(uint32_t roleId) { return Fields(48).put(8, roleId).message("NET_SIS_role_dead"); }

class AutoActionNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // An existing database is kept, so the refusal texts are written only where the data folder
    // has none yet.
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    CppLua::getInstance();
    // Installed before the world opens, so chat lines are recorded from the opening onwards.
    setManagerScriptHost(&host);
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
    // The world's open loads the settings.
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, 1);
    // Each call adds 1 plus 100 per argument: a call without arguments adds 1, one with two adds
    // 201. A rise of exactly 1 therefore proves a single call with no arguments.
    run("fights = 0 Minimap = { DoAutoFightBtnState = function(...) "
        "fights = fights + 1 + select('#', ...) * 100 end } "
        "taken = {} function OnTakeItem(text) taken[#taken + 1] = text end");
    LuaEventManage::getInstance()->Register("PickWindow", "UPDATE_TAKE_ITEM_INFO", "OnTakeItem");
  }
  void TearDown() override {
    // Closing the world can still call the scripts, so it comes before the host is swapped. The
    // host is a member of this fixture and must be uninstalled before it is destroyed.
    World::getInstance()->close(false);
    setManagerScriptHost(&cppLuaManagerHost());
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, 0);
    PlayerTest::TearDown();
  }

  static AutoActionMgr* action() { return AutoActionMgr::getInstance(); }
  static GroundItemManager* ground() { return GroundItemManager::getInstance(); }

  // The item on the player's tile, requested, aimed at and being fetched
  // beside another listed item.
  void fetching() {
    // The item is placed on the player's own position. A failed ASSERT in this helper leaves only
    // the helper, and the calling test goes on.
    ASSERT_TRUE(
        link.deliver({itemReport(kSerial, local->getPosition().x, local->getPosition().y)}));
    ASSERT_TRUE(ground()->usedItems().contains(kSerial));
    ASSERT_TRUE(ground()->pickItems().contains(kSerial)) << "switch 35 takes every item";
    // Creates the pending request that each answer is expected to clear.
    ground()->sndPickItem(kSerial, kType);
    local->SetPickItemID(kSerial);
    // The second entry tells two outcomes apart: removing only the answered item leaves it in the
    // list, while dropping the whole list does not.
    action()->m_CurItem_Map = {{kSerial, local->getPosition()}, {kOther, {}}};
    action()->b_Auto_PickingUP_Item = true;
    action()->b_moving_to_target = true;
  }

  std::vector<int64_t> listed() const {
    std::vector<int64_t> out;
    // Keeps the map's iteration order, and comparing vectors is sensitive to it; the expected
    // lists put 880001 before 880002.
    for (const auto& [serial, at] : action()->m_CurItem_Map) out.push_back(serial);
    return out;
  }
  // True only while both flags are set, so a false result does not show that both were cleared.
  // Tests that need that check the two flags with an "or" instead.
  bool busy() const { return action()->b_Auto_PickingUP_Item && action()->b_moving_to_target; }
  // Joins the texts with a bar, so an event raised twice would read "a|a" and fail the comparison
  // with a single text.
  std::string taken() { return eval("table.concat(taken, '|')"); }
  int fights() { return std::stoi(eval("fights")); }

  ChatRecordingHost host;
};

// The expected state after one answer, always starting from fetching(), where the item is live, in
// both pick lists, aimed at and being fetched.
struct Answer {
  const char* name;
  uint32_t code;
  bool onMap;                   // the item is still live
  std::vector<int64_t> listed;  // what the fetch list keeps
  bool fetching;                // the fetch and walk flags stay set
  bool pickable;                // still in the pickable list
  bool autoPick;                // still in the auto-pick list
  int64_t target;               // the local player's pick target after
  const char* text;             // the chat line and the event's argument; null for none
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

// Has to stand above the table that copies it, because these objects are initialized at run time
// in the order they are written.
const std::vector<int64_t> kBoth = {kSerial, kOther};

// Code 0 removes only the answered item from the fetch list, and the item stays on the map. Code 1
// empties that list; 2 and 3 also take the item off the map and out of both pick lists. The others
// leave the fetch running, but 12 drops the auto-pick entry and the target. From 6 to 13 the text
// id is 101062 plus the code, so 7 gives 101069; 11 has no text and falls back to 101068, as do 14
// and the negative code.
const Answer kAnswers[] = {
    {"Picked", 0, true, {kOther}, false, true, true, 0, nullptr},
    {"Refused1", 1, true, {}, false, true, true, kSerial, "text 6008"},
    {"ItemNotFound2", 2, false, {}, false, false, false, kSerial, "拾取物品没找到"},
    {"PlayerNotFound3", 3, false, {}, false, false, false, kSerial, "拾取玩家没找到"},
    {"MapNotFound4", 4, true, kBoth, true, true, true, kSerial, "拾取玩家所在地图没找到"},
    {"BagRefused5", 5, true, kBoth, true, true, true, kSerial, "加入背包不成功"},
    {"Code6", 6, true, kBoth, true, true, true, kSerial, "text 101068"},
    {"Code7", 7, true, kBoth, true, true, true, kSerial, "text 101069"},
    {"Code8", 8, true, kBoth, true, true, true, kSerial, "text 101070"},
    {"Code9", 9, true, kBoth, true, true, true, kSerial, "text 101071"},
    {"Code10", 10, true, kBoth, true, true, true, kSerial, "text 101072"},
    {"Code11TextMissing", 11, true, kBoth, true, true, true, kSerial, "text 101068"},
    {"Code12LeavesTheAutoPickList", 12, true, kBoth, true, true, false, 0, "text 101074"},
    {"Code13", 13, true, kBoth, true, true, true, kSerial, "text 101075"},
    {"Code14Unknown", 14, true, kBoth, true, true, true, kSerial, "text 101068"},
    {"NegativeCode", 0xFFFFFFFF, true, kBoth, true, true, true, kSerial, "text 101068"},
};

class PickUpAnswers : public AutoActionNetTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(PickUpAnswers, ReleaseTheItemAndReportARefusal) {
  const Answer& a = GetParam();
  fetching();
  ASSERT_TRUE(link.deliver({pickAnswer(kSerial, a.code)}));

  EXPECT_TRUE(ground()->pendingPicks().empty()) << "every answer forgets the request";
  EXPECT_EQ(ground()->usedItems().contains(kSerial), a.onMap);
  EXPECT_EQ(listed(), a.listed);
  EXPECT_EQ(busy(), a.fetching);
  EXPECT_EQ(ground()->searchMyItem(kSerial) != nullptr, a.pickable);
  EXPECT_EQ(ground()->pickItems().contains(kSerial), a.autoPick);
  EXPECT_EQ(local->GetPickItemID(), a.target);
  // A success is silent in both places, the chat and the script event. The early return also keeps
  // the code below from reading a chat line that does not exist.
  if (!a.text) {
    EXPECT_TRUE(host.lines.empty());
    EXPECT_EQ(taken(), "");
    return;
  }
  ASSERT_EQ(host.lines.size(), 1u);
  const s_receive_chat_info& line = host.lines[0];
  EXPECT_EQ(line.chat_text, a.text);
  EXPECT_EQ(line.send_channel, ESCC_System);
  EXPECT_EQ(line.send_role_id, kNobody);
  EXPECT_EQ(line.receive_role_id, kNobody);
  EXPECT_EQ(line.receive_Time, kNobody);
  EXPECT_EQ(line.iJob, -1);
  EXPECT_TRUE(line.send_role_name.empty() && line.receive_role_name.empty());
  // Adding the two flags checks in one comparison that neither is set.
  EXPECT_EQ(line.is_auto_reply + line.is_gm, 0);
  EXPECT_EQ(taken(), a.text);
}

INSTANTIATE_TEST_SUITE_P(Codes, PickUpAnswers, ::testing::ValuesIn(kAnswers), PrintedCaseName());

TEST_F(AutoActionNetTest, ASuccessForAnUnlistedItemStillClearsThePickTarget) {
  fetching();
  // The answered item is taken out of the list, so this success can clear the pick target and the
  // request but finds no fetch to end.
  action()->m_CurItem_Map = {{kOther, {}}};
  // Another role's answer is handled as the player's own.
  ASSERT_TRUE(link.deliver({pickAnswer(kSerial, 0, 99)}));
  EXPECT_EQ(local->GetPickItemID(), 0);
  EXPECT_EQ(listed(), std::vector<int64_t>{kOther});
  EXPECT_TRUE(busy()) << "an unlisted item ends no fetch";
  EXPECT_TRUE(ground()->pendingPicks().empty());
}

TEST_F(AutoActionNetTest, ADisappearanceReadsOnlyItsFirstSerial) {
  action()->m_CurItem_Map = {{kSerial, {}}, {kOther, {}}};
  action()->b_Auto_PickingUP_Item = action()->b_moving_to_target = true;
  // The second message has the unlisted serial 4 first and a listed one behind it. If later
  // serials were read, 880001 would disappear from the list here.
  ASSERT_TRUE(link.deliver({disappearance({}), disappearance({4, kSerial})}));
  EXPECT_EQ(listed(), kBoth) << "no serial, then one not listed first";
  EXPECT_TRUE(busy());
  // Now the listed 880002 comes first and is removed, while 880001 behind it stays. The fetch ends
  // all the same, even though an item is still listed.
  ASSERT_TRUE(link.deliver({disappearance({kOther, kSerial})}));
  EXPECT_EQ(listed(), std::vector<int64_t>{kSerial});
  EXPECT_FALSE(action()->b_Auto_PickingUP_Item || action()->b_moving_to_target);
}

TEST_F(AutoActionNetTest, AKillEndsTheAttackOnlyForTheTarget) {
  action()->m_TargetMonsterID = 1000000301;
  // Zeroed so that the check after the kill can tell that a time was written.
  action()->m_LastHitMonsterTime = 0;
  action()->b_Auto_PickingUP_Item = action()->b_moving_to_target = true;
  ASSERT_TRUE(link.deliver({death(1000000302)}));
  EXPECT_EQ(action()->m_TargetMonsterID, 1000000301u);
  EXPECT_TRUE(busy());
  ASSERT_TRUE(link.deliver({death(1000000301)}));
  EXPECT_EQ(action()->m_TargetMonsterID, kNobody);
  EXPECT_FALSE(action()->b_Auto_PickingUP_Item || action()->b_moving_to_target);
  EXPECT_NE(action()->m_LastHitMonsterTime, 0u) << "the wall clock's milliseconds";
  // The target is now the "nobody" value, which a plain comparison would match with the id in the
  // next message. The flag is set again to show that such a death changes nothing.
  action()->b_moving_to_target = true;
  ASSERT_TRUE(link.deliver({death(kNobody)}));
  EXPECT_TRUE(action()->b_moving_to_target) << "no target matches nobody";
}

TEST_F(AutoActionNetTest, ShortMessagesAreRefusedWithALine) {
  fetching();
  action()->m_TargetMonsterID = 1;
  android::LogCapture log;
  Bytes shortAnswer = pickAnswer(kSerial, 0);
  // Cuts off the code, which starts at byte 20. Byte 4 holds the message length and is changed
  // along with it, so the shortened message still arrives whole and it is the handler that turns
  // it down.
  shortAnswer.resize(20);
  shortAnswer[4] = 20;
  Bytes shortDeath = death(1);
  // Twelve bytes still contain the role id at 8, and it equals the target set above, yet the kill
  // is not applied: the whole message is required, not just the field that is used.
  shortDeath.resize(12);
  shortDeath[4] = 12;
  ASSERT_TRUE(link.deliver({shortAnswer, shortDeath}));
  EXPECT_EQ(ground()->pendingPicks().size(), 1u);
  // With the code gone the answer must not count as a success, which would have cleared this
  // target and the request.
  EXPECT_EQ(local->GetPickItemID(), kSerial);
  EXPECT_EQ(log.count("NET_SIS_role_pickup_item"), 1u);
  EXPECT_EQ(action()->m_TargetMonsterID, 1u) << "a death too short to read";
  EXPECT_TRUE(busy());
}

TEST_F(AutoActionNetTest, TheWorldsCloseUnbindsAndStopsTheMode) {
  c_tcp_client& client = link.client();
  EXPECT_EQ(client.handler_count("NET_SIS_role_pickup_item"), 1u) << "no other handler";
  // Other handlers may listen to these two messages, so the checks compare with the counts taken
  // here instead of expecting 0 and 1.
  const size_t deaths = client.handler_count("NET_SIS_role_dead");
  const size_t gone = client.handler_count("NET_SIS_role_ground_item_disappear");
  action()->Destroy();
  EXPECT_EQ(client.handler_count("NET_SIS_role_pickup_item"), 0u);
  EXPECT_EQ(client.handler_count("NET_SIS_role_dead"), deaths - 1);
  EXPECT_EQ(client.handler_count("NET_SIS_role_ground_item_disappear"), gone - 1);
  action()->Init();
  // A second Init without a Destroy between them must not bind again, or each answer would be
  // handled twice.
  action()->Init();
  EXPECT_EQ(client.handler_count("NET_SIS_role_pickup_item"), 1u) << "bound once";
  action()->b_auto_action = true;
  action()->m_CurItem_Map = {{kOther, {}}};
  const int before = fights();
  // Closing has to do both jobs: unbind the handlers and stop the running mode, which empties the
  // list and calls the script button once.
  World::getInstance()->close(false);
  EXPECT_EQ(client.handler_count("NET_SIS_role_pickup_item"), 0u);
  EXPECT_FALSE(action()->b_auto_action);
  EXPECT_TRUE(action()->m_CurItem_Map.empty());
  EXPECT_EQ(fights(), before + 1);
  // Opening the world again binds the handler anew, so a close is not final for the manager.
  World::getInstance()->open();
  EXPECT_EQ(client.handler_count("NET_SIS_role_pickup_item"), 1u);
}

// The stop through a face that counts the local player's hooks.
TEST_F(AutoActionNetTest, TheStopTellsTheScriptsWithOrWithoutALocalPlayer) {
  CountingRoles roles;
  setManagerRoles(&roles);
  for (bool player : {true, false}) {
    SCOPED_TRACE(player ? "a local player" : "no local player");
    // An empty optional stands for having no local player. The exit hook is then skipped, while
    // the flags, the list and the script call behave the same in both rounds.
    roles.facts = player ? std::optional(playerWithId(kId)) : std::nullopt;
    roles.exits = 0;
    action()->m_CurItem_Map = {{kSerial, {}}};
    action()->b_auto_action = true;
    action()->b_Auto_PickingUP_Item = action()->b_moving_to_target = true;
    const int before = fights();
    action()->Set_Auto_Action(false);
    EXPECT_FALSE(action()->b_auto_action || action()->b_Auto_PickingUP_Item ||
                 action()->b_moving_to_target);
    EXPECT_TRUE(action()->m_CurItem_Map.empty());
    EXPECT_EQ(roles.exits, player ? 1 : 0);
    EXPECT_EQ(fights(), before + 1) << "called once, with no arguments";
  }
  action()->Set_Auto_Action(true);
  EXPECT_FALSE(action()->b_auto_action) << "nothing starts the mode";
  // The counting face is a local object, so the usual one must be put back before this test
  // returns and the world is closed.
  setManagerRoles(&roleManagerManagerRoles());
}

TEST(AutoActionItemUse, TheKeptTypesEndAtTheirRangesEnds) {
  // Each range is checked at its ends and just outside: 1300001 to 1300004, 1400040 to 1400042 and
  // the single 1400113 answer false, while the neighbours 1300000, 1300005, 1400039, 1400043,
  // 1400112 and 1400114 answer true. Type 0 lies in no range and is true as well.
  const std::pair<uint32_t, bool> cases[] = {
      {1300000, true}, {1300001, false}, {1300004, false}, {1300005, true},
      {1400039, true}, {1400040, false}, {1400042, false}, {1400043, true},
      {1400112, true}, {1400113, false}, {1400114, true},  {0, true},
  };
  for (const auto& [type, usable] : cases)
    EXPECT_EQ(AutoActionMgr::CanItemUse(type), usable) << type;
}

}  // namespace
