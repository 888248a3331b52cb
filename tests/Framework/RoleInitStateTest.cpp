// The local player's initial state in both layouts, as the game server
// writes it, over a real connection to the role selection's handler: every
// field, the edge cases of the widths, a buff count past the message and a
// state without a local player.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Base/NeighbourCalls.h"
#include "Framework/SelectRoleMgr.h"
#include "Framework/StageSwitch.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TeamMgr.h"
#include "Role/ERoleAttribute.h"
#include "Role/RoleManager.h"
#include "Social/SocialMgr.h"
#include "platform/android/Log.h"
#include "support/EngineFixture.h"
#include "support/ServerLink.h"
#include "testserver/GameServers.h"

namespace {

// The setup gives the local player this id before a state arrives, and the buffs are later looked
// up under it.
constexpr uint32_t kRole = 5001;

// Counts the hand-overs to the world; the other two switches do nothing. Zero after a delivery
// therefore means the state was not applied to its end.
class Stages : public StageSwitch {
 public:
  void nextScene() override { ++handOvers; }
  void gotoLoginScene() override {}
  void gotoSelectRole() override {}
  int handOvers = 0;
};

// The role of every test: every field set, so that a field read from the
// wrong place shows.
testserver::Role fullRole() {
  testserver::Role r;
  r.id = kRole;
  // The value gives away its index: 1000 + i puts 1149 at index 149, and a speed of 1029 can only
  // have come from index 29.
  for (size_t i = 0; i < r.attributes.size(); ++i) r.attributes[i] = 1000 + static_cast<int>(i);
  // With the base speed of 200 from the setup this gives a ride speed of 150 * 200 / 10000 = 3.
  r.attributes[ERA_Speed_Mount] = 150;
  r.roleState = 0;
  r.state = 3;
  r.pkState = 2;
  r.pkValue = 44;
  r.guildId = 77;
  r.level = 31;
  r.curLevelExp = 123456;
  r.totalRecharge = 600;
  r.exploits = 8;
  r.equipRating = 9;
  r.charm = 10;
  r.hair = 11;
  r.sex = 0;
  r.classType = 3;
  r.vipLevel = 4;
  r.vipDeadline = 123456;
  r.signLevel = 6;
  r.spouseId = 5002;
  r.instanceData = 13;
  r.redLipFlag = 1;
  r.displaySet = 0x21;
  r.equipIds = {1, 2, 3, 4, 5, 6, 7, 8};
  r.buffs = {{900, 5, 10, 0}, {901, 6, 12, 1}};
  return r;
}

// The parameter picks the layout: false for the plain message, true for the _ex one. Every test of
// the fixture runs once in each.
class InitialState : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    setStageSwitch(&stages);
    SelectRoleMgr::getInstance()->registerMsg();
    RoleManager::getInstance()->init();
    // The player exists only after init(), so its id and the pending change below have to follow
    // it.
    player()->_id = kRole;
    // One pending change is planted so that the test for an empty map has something to see
    // dropped.
    player()->ChangeArributeData[5] = 1;
    Role::gRoleBaseSpeed = 200;
    // Comes last, so that calls recorded during the setup are not taken for effects of a message.
    clearNeighbourCalls();
  }
  void TearDown() override {
    SelectRoleMgr::destroyInstance();
    RoleManager::getInstance()->destory();
    // The switch points at a member of this fixture and must be taken back before the fixture is
    // destroyed.
    setStageSwitch(nullptr);
    EngineTest::TearDown();
  }
  static LocalPlayer* player() { return RoleManager::getInstance()->getLocalPlayer(); }
  static bool layout64() { return GetParam(); }
  // True means the message got across, not that it was accepted: the tests expect true for dropped
  // states as well.
  bool deliver(const testserver::Bytes& msg) { return link.deliver({msg}); }
  bool deliver(const testserver::Role& r) {
    return deliver(testserver::roleStateMessage(r, layout64()));
  }
  int64_t attribute(int index) { return player()->getAttribute(index); }
  // Tells an attribute that was never written from one that was written as 0.
  static bool hasAttribute(int index) { return player()->getRoleData().contains(index); }

  testnet::ServerLink link;
  Stages stages;
};

TEST_P(InitialState, EveryFieldReachesThePlayerThenTheWorldIsAskedFor) {
  ASSERT_TRUE(deliver(fullRole()));
  EXPECT_EQ(attribute(0), 1000);
  EXPECT_EQ(attribute(149), 1149);
  EXPECT_EQ(player()->getRoleAttSpeed(), 1029);
  // These values come from fields of their own and not from the 1000 + i block, so a four-digit
  // result here would mean the block had overwritten them.
  const std::pair<int, int64_t> own[] = {
      {ERA_RideState, 0},    {ERA_ROLETYPE, 3},     {ERA_SEX, 0},       {ERA_DEAD, 1},
      {ERA_BattleMode, 0},   {ERA_PK_MODE, 2},      {ERA_RideSpeed, 3}, {ERA_BATTLE_POINT, 9},
      {ERA_MEILI_POINT, 10}, {ERA_RONGYU_POINT, 8}, {ERA_Hair, 11},     {ERA_PKVALUE, 44},
  };
  for (const auto& [index, value] : own) EXPECT_EQ(attribute(index), value) << index;
  EXPECT_FALSE(hasAttribute(ERA_Stall)) << "only the restore clears the stall";
  EXPECT_EQ(player()->_guildID, 77u);
  EXPECT_EQ(player()->_level, 31);
  EXPECT_EQ(player()->_curLevelExp, 123456);
  EXPECT_EQ(SocialMgr::getInstance()->m_SpouseID, 5002u);
  EXPECT_EQ(PackageManager::getInstance()->_totalChargeYuanBao, 600);
  EXPECT_EQ(player()->_vip_level, 4);
  EXPECT_EQ(player()->m_VIPDeadLine, 123456u);
  EXPECT_EQ(player()->m_InstanceData, 13);
  EXPECT_TRUE(player()->_bRedZui);
  EXPECT_EQ(player()->m_nSignLevel, 6);
  EXPECT_TRUE(player()->_isFashion);
  EXPECT_TRUE(player()->_isFashionWeapon);
  EXPECT_EQ(player()->_displayAttrId[PDA_Body], 8u) << "all eight name slot 0: the last stands";
  EXPECT_EQ(player()->_pMagicItem, nullptr) << "item 0 makes none";
  std::vector<int> buffs;
  // A missing list leaves buffs empty, so the comparison below fails instead of a null pointer
  // being read.
  if (const std::vector<BufferData>* list = TeamMgr::getInstance()->GetBuffData(kRole))
    for (const BufferData& b : *list) buffs.push_back(b.iBuffID);
  EXPECT_EQ(buffs, (std::vector<int>{900, 901}));
  EXPECT_TRUE(player()->ChangeArributeData.empty()) << "pending changes are dropped";
  EXPECT_TRUE(neighbourCalls().empty()) << "the stall stays";
  EXPECT_EQ(stages.handOvers, 1);
}

TEST_P(InitialState, EdgesOfTheWidthsAndBits) {
  testserver::Role r = fullRole();
  r.attributes[5] = (int64_t{1} << 32) + 7;
  r.attributes[6] = int64_t{1} << 31;
  // Bit 34 lies outside the low 32 bits, so the ride state shows only if the role state is read at
  // its full 64 bits; the 2 feeds the battle mode.
  r.roleState = (int64_t{1} << 34) | 2;
  r.redLipFlag = 2;
  r.curLevelExp = -1;
  r.totalRecharge = -5;
  ASSERT_TRUE(deliver(r));
  EXPECT_EQ(attribute(5), 7) << "a value above 2^31 - 1 keeps its low 32 bits";
  EXPECT_EQ(attribute(6), INT32_MIN);
  EXPECT_EQ(attribute(ERA_RideState), 1) << "bit 34";
  EXPECT_EQ(attribute(ERA_BattleMode), 2) << "the state masked with 2: 0 or 2";
  EXPECT_FALSE(player()->_bRedZui) << "only the flag 1 sets it";
  EXPECT_EQ(player()->_curLevelExp, -1) << "sign-extended, not 2^32 - 1";
  EXPECT_EQ(PackageManager::getInstance()->_totalChargeYuanBao, -5);
}

// The ride speed's product is 32-bit in the 32-bit layout, as the server
// computes it, and 64-bit in the _ex layout.
TEST_P(InitialState, RideSpeedIsTheMountSpeedTimesTheBaseSpeedOverTenThousand) {
  testserver::Role r = fullRole();
  // 20000000 * 200 is 4000000000. In 64 bits that over 10000 is 400000; in 32 bits it wraps to
  // -294967296, which gives -29496 toward zero.
  r.attributes[ERA_Speed_Mount] = 20000000;
  ASSERT_TRUE(deliver(r));
  EXPECT_EQ(attribute(ERA_RideSpeed), layout64() ? 400000 : -29496);
}

TEST_P(InitialState, ShortOrLyingStatesAreDroppedWithOneLine) {
  const char* name =
      layout64() ? "NET_SIS_get_role_init_state_att_ex" : "NET_SIS_get_role_init_state_att";
  // The size of one buff record in the layout under test.
  const size_t buff = layout64() ? 24 : 16;
  testserver::Bytes lying = testserver::roleStateMessage(fullRole(), layout64());
  // Cuts off the last of the two buffs while the count in the message still says 2.
  lying.resize(lying.size() - buff);
  const auto size = static_cast<uint32_t>(lying.size());
  // The header's size, at byte 4, is set to the shortened length, so the frame itself is valid and
  // the handler's own count check is what gets tested.
  std::memcpy(lying.data() + 4, &size, 4);
  // 600 zero bytes behind the 8-byte header make the 608 bytes named in the log line.
  testserver::Bytes shortOne = testserver::message(message_id_crc(name), testserver::Bytes(600, 0));
  android::LogCapture log;
  ASSERT_TRUE(deliver(lying));
  ASSERT_TRUE(deliver(shortOne));
  EXPECT_EQ(log.count(std::string(name) + ": count 2, room for 1; dropped"), 1u);
  EXPECT_EQ(log.count(std::string(name) + ": 608 bytes, below the"), 1u);
  EXPECT_TRUE(neighbourCalls().empty()) << "nothing applied";
  EXPECT_EQ(stages.handOvers, 0);
}

TEST_P(InitialState, WithoutALocalPlayerItIsIgnored) {
  RoleManager::getInstance()->destory();
  // Destroying the manager may itself record calls, so the record is emptied after it and before
  // the delivery.
  clearNeighbourCalls();
  ASSERT_TRUE(deliver(fullRole()));
  EXPECT_TRUE(neighbourCalls().empty());
  EXPECT_EQ(stages.handOvers, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, InitialState, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Ex" : "Plain");
                         });

}  // namespace
