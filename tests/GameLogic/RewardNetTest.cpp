// The rewards over a real connection, with the local player built as the
// world builds it: the bytes of every request from its call path, the
// lists and their updates within their bounds, the online gift and its
// countdown, the sign-in and the full bag refused at home, the result
// notices by code, the sign-in level and the server-activity values for
// the player and the day for the world, and messages too short to read.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RewardMgr.h"
#include "GameLogic/StringMgr.h"
#include "Role/LocalPlayerSource.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/FakeManagerRoles.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/PlayerTest.h"
#include "support/TableFiles.h"
#include "testserver/Fields.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

// Drives the reward manager from both ends: its methods are called and their requests compared
// byte for byte, and server messages are delivered and their effect read from the manager, the
// player and the recorded faces. The manager is a single instance, so SetUp first takes away any
// gift an earlier test left. Notices and requests are drained by the helpers that return them, so
// each comparison covers what happened since the last one. A gift message makes the manager send a
// request by itself, which tests have to expect or discard.
constexpr uint32_t kPotion = 1001001;  // has a prototype
constexpr uint32_t kUnknown = 4242;    // has none

// Tests compare through text(id), so the wording is free, but each id needs its own: two equal
// texts would hide a mix-up of codes.
constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (2043, 'bag full'), (2052, 'signed in today'), (2157, 'code used'), (2158, 'bad code'),
  (2160, 'activity not done'), (2161, 'activity taken'), (6007, 'day 1'), (6008, 'day 2'),
  (6009, 'day 3'), (6010, 'day 4'), (6011, 'server reward taken');
)sql";

// The names given to the recorder in the fixture; a request to be compared byte for byte has to be
// listed here.
const std::vector<std::string> kRequests = {
    "NET_SIC_get_reward_data",
    "NET_SIC_receive_reward",
    "NET_SIC_get_sign_reward",
    "NET_SIC_begin_role_gift_time",
    "NET_SIC_get_new_role_gift",
    "NET_SIC_receive_serial_reward",
    "NET_SIC_get_server_acitvity_receive",
};

// The one-byte index at 12 puts the rest at odd offsets. From 13 on comes a 12-byte entry of type,
// count and source, the same shape as in the whole list, so the source appears twice.
Bytes entryUpdate(int32_t source, uint8_t index, uint32_t type, uint32_t count) {
  return Fields(25)
      .put(8, source)
      .put(12, index)
      .put(13, type)
      .put(17, count)
      .put(21, source)
      .message("NET_SIS_update_reward_data");
}
// The type, the count and the milliseconds left. Type 0 means no gift.
Bytes gift(uint32_t type, uint32_t count, uint32_t ms) {
  return Fields(24).put(8, type).put(12, count).put(16, ms).put<int32_t>(20, 1).message(
      "NET_SIS_new_role_gift");
}
// Twelve bytes with one 32-bit value at 8, which fits the plain results as well as the sign-in
// level.
Bytes code(const char* name, uint32_t c) { return Fields(12).put(8, c).message(name); }
// The result code is the second field, at 12; the 3 before it is the same in each case.
Bytes activity(uint32_t c) {
  return Fields(16).put<int32_t>(8, 3).put(12, c).message("NET_SIS_role_active_receive");
}
// The single byte at 12 pushes the code to the unaligned offset 13, for 17 bytes in all.
Bytes received(uint32_t c) {
  return Fields(17).put<int32_t>(8, 2).put<uint8_t>(12, 0).put(13, c).message(
      "NET_SIS_receive_reward");
}
// Seven 32-bit values follow the day: the last starts at 12 + 4 * 6 = 36 and ends the message at
// 40.
Bytes serverActivity(int32_t day, const std::array<uint32_t, 7>& values) {
  Fields f(40);
  f.put(8, day);
  for (size_t i = 0; i < values.size(); ++i) f.put(12 + 4 * i, values[i]);
  return f.message("NET_SIS_get_server_acitvity");
}

class RewardNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Built just when it is absent, so tests that share the data folder reuse the table.
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    // The real role manager supplies the local player, while one recorder stands in for both the
    // widgets and the world.
    setManagerRoles(&roleManagerManagerRoles());
    setManagerWidgets(&faces);
    setManagerWorld(&faces);
    // This row is what makes a kPotion gift claimable; kUnknown gets none on purpose.
    ItemTypeData row;
    row._typeid = static_cast<int>(kPotion);
    row.KeyName = std::to_string(kPotion);
    row.type = PIT_YaoPin;
    row.name = "Small HP Potion";
    testitems::addItemType(row);
    items()->_pocket.clear();
    // Two slots, so that fillBag can fill the bag with two records.
    items()->_conSize[EICT_Bag] = 2;
    // A gift taken and its countdown over: what earlier cases left goes.
    ASSERT_TRUE(link.deliver({gift(0, 0, 0), code("NET_SIS_get_new_role_gift", 0)}));
    // A countdown that has run out is closed by the update after it, so even a step of no time
    // ends it here.
    rewards()->update(0);
    // The gift delivered above has already caused a request; it is dropped so that a test starts
    // with none recorded.
    forget();
    rewardRequests.clear();
  }
  // faces is a member of the fixture, so the manager must let go of it before it is destroyed.
  void TearDown() override {
    items()->_pocket.clear();
    testitems::clearCatalogue();
    setManagerWidgets(nullptr);
    setManagerWorld(nullptr);
    PlayerTest::TearDown();
  }

  static RewardMgr* rewards() { return RewardMgr::getInstance(); }
  static PackageManager* items() { return PackageManager::getInstance(); }
  static std::string text(int id) { return StringMgr::getInstance()->getString(id); }
  // A copy of an entry: the packed lists' fields are not aligned for a
  // reference.
  static tagRewardData entry(int source, int index) {
    tagRewardData e;
    std::memcpy(&e, &rewards()->_rewardData[source][index], sizeof e);
    return e;
  }
  // Puts a potion in each slot of the two-slot bag, with its own serial number: 5000 and 5001.
  static void fillBag() {
    for (int16_t slot = 0; slot < 2; ++slot) {
      tagStallGoodsInfo& r = items()->_pocket[slot];
      r.Clear();
      r.byIndex = slot;
      r.n64_Serial = 5000 + slot;
      r.typeID = kPotion;
      r.goodsNum = 1;
    }
  }
  // Hands over the texts and empties the list. The display time of 2 seconds is checked here, so
  // tests need to compare texts only.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& [t, seconds] : faces.notices) {
      EXPECT_EQ(seconds, 2) << t;
      out.push_back(t);
    }
    faces.notices.clear();
    return out;
  }
  // Returns the bytes recorded since the last call and clears them, so a second call without a new
  // request gives an empty list.
  std::vector<Bytes> requests() {
    forget();
    std::vector<Bytes> out;
    for (const auto& r : rewardRequests.recorded()) out.push_back(r.bytes);
    rewardRequests.clear();
    return out;
  }

  // The base class already holds the link when this member is built, so recording is in place
  // before SetUp runs.
  testserver::PlayerMoves rewardRequests{link.server(), kRequests};
  testfaces::RecordedFaces faces;
};

// Every request from its call path, in the order sent; the typed code of
// 40 characters goes as its first 31 bytes, an empty one not at all.
TEST_F(RewardNetTest, EveryRequestHasItsBytes) {
  // The field is 32 bytes wide, so 31 bytes of text leave room for the closing zero; the last nine
  // characters are cut.
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  ASSERT_EQ(typed.size(), 40u);
  local->setRoleDayClearInfo(0, 0);  // not signed in today
  // init() asks for the reward list by itself, which is why the same request is expected twice at
  // the head of the list.
  rewards()->init();
  rewards()->sendRewardItems();
  rewards()->getSubReward(RF_ZHENYAOTA);
  rewards()->sendSignReward();
  rewards()->getNewbeeReward();
  // The delivery alone triggers the countdown's start request. With no time left the gift can be
  // claimed at once, and the claim is the same request that getNewbeeReward() sends.
  ASSERT_TRUE(link.deliver({gift(kPotion, 2, 0)}));
  rewards()->sendOnlineReward();
  rewards()->sendSerialReward("");
  rewards()->sendSerialReward(typed);
  rewards()->sendServerActivityNotice();
  rewards()->getServerActivityReward(3);
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{
                Expected("NET_SIC_get_reward_data").done(),
                Expected("NET_SIC_get_reward_data").done(),
                Expected("NET_SIC_receive_reward").u32(7).u8(0).done(),
                Expected("NET_SIC_get_sign_reward").done(),
                Expected("NET_SIC_get_new_role_gift").done(),
                Expected("NET_SIC_begin_role_gift_time").done(),
                Expected("NET_SIC_get_new_role_gift").done(),
                Expected("NET_SIC_receive_serial_reward").text(typed.substr(0, 31), 32).done(),
                Expected("NET_SIC_get_server_acitvity_receive").u32(3).done(),
            }));
  // Nothing was refused on the way, not even the empty code, which is dropped without a notice.
  EXPECT_TRUE(notices().empty());
}

TEST_F(RewardNetTest, UpdatesKeepTheirBoundsAndTheListReplacesAll) {
  // The whole list: source s, entry i holds type 100 * s + i + 1 where
  // i is even.
  Fields lists(1160);
  // Eight sources of twelve 12-byte entries make 1152 bytes, plus 8 in front: 1160. Source 7,
  // entry 10 is entry 94 and starts at 8 + 94 * 12 = 1136. The odd entries stay at type 0 and are
  // not counted, which leaves 6 per source.
  for (int s = 0; s < 8; ++s)
    for (int i = 0; i < 12; i += 2)
      lists.put(8 + (s * 12 + i) * 12, static_cast<uint32_t>(100 * s + i + 1))
          .put(12 + (s * 12 + i) * 12, uint32_t{3})
          .put(16 + (s * 12 + i) * 12, s);
  ASSERT_TRUE(link.deliver({lists.message("NET_SIS_get_reward_data")}));
  for (int s = 0; s < 8; ++s)
    EXPECT_EQ(rewards()->getRewardCount(static_cast<E_REWARDFROM>(s)), 6) << s;
  EXPECT_EQ(entry(7, 10).dwItemDataID, 711u);
  EXPECT_EQ(entry(7, 10).dwNumber, 3u);

  // Both limits are tried on each side: source 7 and index 11 are the last inside, 8 and 12 the
  // first outside. -1 and 255 cover the far ends.
  struct Case {
    const char* label;
    int32_t source;
    uint8_t index;
    bool kept;
  } cases[] = {
      {"source 8", 8, 0, false},           {"index 12", 0, 12, false},
      {"a negative source", -1, 0, false}, {"the last index 255", 3, 255, false},
      {"the last entry", 7, 11, true},     {"the first entry", 0, 1, true},
  };
  for (const Case& c : cases) {
    // The whole table is compared, because a write past one row could land in the next: source 0,
    // index 12 would be the place of source 1, index 0.
    tagRewardData before[RF_NUM][kRewardEntries];
    std::memcpy(before, rewards()->_rewardData, sizeof before);
    ASSERT_TRUE(link.deliver({entryUpdate(c.source, c.index, 9009, 4)})) << c.label;
    if (!c.kept) {
      EXPECT_EQ(std::memcmp(before, rewards()->_rewardData, sizeof before), 0) << c.label;
      continue;
    }
    const tagRewardData e = entry(c.source, c.index);
    EXPECT_EQ(e.dwItemDataID, 9009u) << c.label;
    EXPECT_EQ(e.dwNumber, 4u) << c.label;
    EXPECT_EQ(e.nType, c.source) << c.label;
  }
  // Entries 0 and 11 of a source filled, the rest emptied: a count of two.
  for (uint8_t i = 0; i < 12; ++i)
    ASSERT_TRUE(link.deliver({entryUpdate(5, i, i == 0 || i == 11 ? 1001001 : 0, 1)}));
  // The two filled entries are the first and the last, so counting must not stop at a gap. The
  // emptied ones still carry a count of 1, so it is the type that decides.
  EXPECT_EQ(rewards()->getRewardCount(RF_ACTIVE_BIWU), 2);
  EXPECT_EQ(rewards()->getRewardCount(RF_NUM), 0) << "outside the lists";
  // The eight lists all hold something by now, so a 0 can only come from a source outside them.
  EXPECT_EQ(rewards()->getRewardCount(RF_ZAIXIAN), 0);
  EXPECT_EQ(rewards()->getRewardCount(static_cast<E_REWARDFROM>(-1)), 0);
}

TEST_F(RewardNetTest, TheGiftIsClaimableOnceItsCountdownIsOver) {
  // A claim needs a type with a prototype and no time left; each of the last three cases fails one
  // of these conditions.
  struct Case {
    const char* label;
    uint32_t type;
    uint32_t ms;
    bool claimable;
  } cases[] = {
      {"a gift with time 0", kPotion, 0, true},
      {"a gift of a type without prototype", kUnknown, 0, false},
      {"a gift still counting", kPotion, 300, false},
      {"no gift", 0, 0, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(link.deliver({gift(c.type, 2, c.ms)})) << c.label;
    // The type is stored even when it has no prototype, so a gift id alone does not mean that a
    // claim is possible.
    EXPECT_EQ(rewards()->_giftID, c.type) << c.label;
    EXPECT_EQ(rewards()->_num, 2) << c.label;
    EXPECT_EQ(rewards()->_lastTime, static_cast<int32_t>(c.ms)) << c.label;
    EXPECT_EQ(rewards()->hasOnlineReward(), c.claimable) << c.label;
    rewards()->sendOnlineReward();
    // Each gift message sends the countdown's start, even one without a gift. sendOnlineReward()
    // adds the claim only when there is something to claim.
    EXPECT_EQ(requests().size(), c.claimable ? 2u : 1u)
        << c.label << ": the countdown's start, and the claim when claimable";
  }

  // Taken early: the server's yes leaves the gift while its time runs.
  ASSERT_TRUE(link.deliver({gift(kPotion, 1, 300), code("NET_SIS_get_new_role_gift", 0)}));
  // The manager drops a gift on the server's yes just when the time is over; with 300 ms left it
  // stays.
  EXPECT_EQ(rewards()->_giftID, kPotion);
  // update(0.5) at 300 leaves -200; the countdown shows until the next call.
  rewards()->update(0.5f);
  // Half a second takes 500 from 300, and the result is not raised to 0. The next update leaves
  // -200 alone, since a finished countdown is not reduced further.
  EXPECT_EQ(rewards()->_lastTime, -200);
  EXPECT_TRUE(rewards()->_onlineAnim);
  // Being claimable depends on the time left, not on the countdown flag, which is still set here.
  EXPECT_TRUE(rewards()->hasOnlineReward());
  rewards()->update(0.5f);
  EXPECT_EQ(rewards()->_lastTime, -200);
  EXPECT_FALSE(rewards()->_onlineAnim);
  // A refusal keeps it; a yes now takes it.
  ASSERT_TRUE(link.deliver({code("NET_SIS_get_new_role_gift", 7)}));
  EXPECT_EQ(rewards()->_giftID, kPotion);
  ASSERT_TRUE(link.deliver({code("NET_SIS_get_new_role_gift", 0)}));
  EXPECT_EQ(rewards()->_giftID, 0u);
  EXPECT_FALSE(rewards()->hasOnlineReward());
}

TEST_F(RewardNetTest, AFullBagAndADoneSignInAreRefusedAtHome) {
  ASSERT_TRUE(link.deliver({gift(kPotion, 1, 0)}));
  // Drops the start request the gift caused, so that the check for nothing sent at the end covers
  // the refusals alone.
  forget();
  rewardRequests.clear();
  fillBag();
  rewards()->sendOnlineReward();
  // The gift is otherwise claimable, with a prototype and time 0, so the full bag is the one
  // reason for the refusal.
  EXPECT_EQ(notices(), std::vector<std::string>{text(2043)});

  // A value of 1 in entry 0 marks today's sign-in as done; 0 opens it again.
  local->setRoleDayClearInfo(0, 1);
  rewards()->sendSignReward();
  EXPECT_EQ(notices(), std::vector<std::string>{text(2052)});

  FakeManagerRoles nobody;  // no local player
  setManagerRoles(&nobody);
  // The sign-in is open again, so the missing player is the only thing that can stop the request,
  // and it does so without a notice.
  local->setRoleDayClearInfo(0, 0);
  rewards()->sendSignReward();
  // The real roles return before nobody goes out of scope, since the manager was given its
  // address.
  setManagerRoles(&roleManagerManagerRoles());
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(requests().empty()) << "nothing sent";
}

TEST_F(RewardNetTest, ResultsShowTheirTextsAndOthersNothing) {
  // The serial reward has texts for 131 and 133 but none for the 132 between them. For the server
  // activity, 0 gives 6011 and 1 to 4 give 6007 to 6010 in order, while 5 is silent. The plain
  // reward and sign-in results show nothing, success or not.
  struct Case {
    Bytes message;
    int text;  // 0: nothing shown
  } cases[] = {
      {code("NET_SIS_receive_serial_reward", 131), 2158},
      {code("NET_SIS_receive_serial_reward", 133), 2157},
      {code("NET_SIS_receive_serial_reward", 0), 0},
      {code("NET_SIS_receive_serial_reward", 132), 0},
      {activity(1), 2160},
      {activity(2), 2161},
      {activity(0), 0},
      {code("NET_SIS_get_server_acitvity_receive", 0), 6011},
      {code("NET_SIS_get_server_acitvity_receive", 1), 6007},
      {code("NET_SIS_get_server_acitvity_receive", 2), 6008},
      {code("NET_SIS_get_server_acitvity_receive", 3), 6009},
      {code("NET_SIS_get_server_acitvity_receive", 4), 6010},
      {code("NET_SIS_get_server_acitvity_receive", 5), 0},
      {received(0), 0},
      {received(131), 0},
      {code("NET_SIS_get_sign_reward", 0), 0},
      {code("NET_SIS_get_sign_reward", 1), 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(link.deliver({c.message}));
    const std::vector<std::string> expected =
        c.text ? std::vector<std::string>{text(c.text)} : std::vector<std::string>{};
    // The list was emptied in the pass before, so an exact match also rules out a second notice
    // for the same message.
    EXPECT_EQ(notices(), expected) << testserver::id_of(c.message) << " text " << c.text;
  }
}

TEST_F(RewardNetTest, TheSignLevelAndServerActivityReachThePlayerAndTheWorld) {
  // The last value has all 32 bits set, so it survives only if the values are kept unsigned from
  // end to end.
  const std::array<uint32_t, 7> values = {10, 20, 30, 40, 50, 60, 0xFFFFFFFF};
  ASSERT_TRUE(link.deliver({code("NET_SIS_update_sign_level", 6), serverActivity(4, values)}));
  EXPECT_EQ(local->m_nSignLevel, 6);
  EXPECT_EQ(local->m_selfLevel, values);
  // The day goes to the world and not to the player, which is why it still moves when the player
  // is missing below.
  EXPECT_EQ(faces.activityDay, 4);

  // Without a local player only the world's day is kept.
  FakeManagerRoles nobody;
  // The level 9 and the values 1 to 7 differ from those stored before, so any write to the player
  // would show.
  setManagerRoles(&nobody);
  ASSERT_TRUE(link.deliver(
      {code("NET_SIS_update_sign_level", 9), serverActivity(5, {1, 2, 3, 4, 5, 6, 7})}));
  setManagerRoles(&roleManagerManagerRoles());
  EXPECT_EQ(local->m_nSignLevel, 6);
  EXPECT_EQ(local->m_selfLevel, values);
  EXPECT_EQ(faces.activityDay, 5);
}

// Each message one byte short is read by nobody: one line each (two for
// the server activity's two handlers), nothing changed.
TEST_F(RewardNetTest, ShortMessagesAreRefusedWithALine) {
  // Sets a known state that the short messages must leave as it is: a gift, level 3, day 2 and
  // type 77 in source 1, entry 1.
  ASSERT_TRUE(link.deliver({gift(kPotion, 1, 0), code("NET_SIS_update_sign_level", 3),
                            serverActivity(2, {}), entryUpdate(1, 1, 77, 1)}));
  const std::vector<std::string> names = {"NET_SIS_update_reward_data",
                                          "NET_SIS_get_reward_data",
                                          "NET_SIS_new_role_gift",
                                          "NET_SIS_get_new_role_gift",
                                          "NET_SIS_receive_serial_reward",
                                          "NET_SIS_role_active_receive",
                                          "NET_SIS_update_sign_level",
                                          "NET_SIS_get_server_acitvity",
                                          "NET_SIS_get_server_acitvity_receive"};
  // Matched to the names by position, so a message added to one list needs its full size at the
  // same place in the other.
  const std::vector<size_t> sizes = {25, 1160, 24, 12, 12, 16, 12, 40, 12};
  std::vector<Bytes> shorts;
  // The first body byte is 0xFF, so a value read in spite of the length would differ from the
  // state set above: a day of 255, for example, instead of 2.
  for (size_t i = 0; i < names.size(); ++i)
    shorts.push_back(Fields(sizes[i] - 1).put<uint8_t>(8, 0xFF).message(names[i].c_str()));
  // The full gift message above has sent its own request; without this the last check would count
  // it.
  forget();
  rewardRequests.clear();
  // Capturing starts after the full messages were delivered, so the lines counted belong to the
  // short ones.
  android::LogCapture log;
  ASSERT_TRUE(link.deliver(shorts));
  // The colon keeps NET_SIS_get_server_acitvity from also counting the line of the longer name
  // that begins the same way.
  for (const std::string& name : names)
    EXPECT_EQ(log.count(name + ": "), name == "NET_SIS_get_server_acitvity" ? 2u : 1u) << name;
  EXPECT_EQ(rewards()->_giftID, kPotion);
  EXPECT_EQ(entry(1, 1).dwItemDataID, 77u);
  EXPECT_EQ(local->m_nSignLevel, 3);
  EXPECT_EQ(faces.activityDay, 2);
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(requests().empty()) << "no countdown started";
}

}  // namespace
