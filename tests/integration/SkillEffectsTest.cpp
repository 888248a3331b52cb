// The game server's skill effects reaching real items: a connected client
// and the world open, real roles in view, the effect tables and packages
// of support/EffectTest.h; the test server sends the HP changes and the
// "SkillTargetList" document over 127.0.0.1, and frames of the engine's
// tick play what they show until it is gone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "Framework/World.h"
#include "Proto/WorldMsg.h"
#include "support/EffectTest.h"
#include "support/ServerLink.h"

namespace {

using namespace testeffect;
using testserver::Bytes;

// A power of two, so adding up frame times brings no rounding error into the frame counts.
constexpr float kDt = 1.0f / 16;

// Takes the message by value: the id and size are stamped on the copy, so a test can change one
// field of its own struct and send it again. T must be trivially copyable, since its bytes go out
// as they lie in memory.
template <class T>
Bytes wire(const char* name, T msg) {
  msg.id = message_id_crc(name);
  msg.size = static_cast<uint32_t>(sizeof msg);
  Bytes out(sizeof msg);
  std::memcpy(out.data(), &msg, sizeof msg);
  return out;
}

Bytes json(const std::string& text) {
  // Room for the header comes first, so the size written at offset 4 counts the header too: 10
  // characters of text give 18.
  Bytes out(8);
  out.insert(out.end(), text.begin(), text.end());
  const uint32_t id = message_id_crc("NET_SIS_json_base_msg");
  const auto size = static_cast<uint32_t>(out.size());
  std::memcpy(out.data(), &id, 4);
  std::memcpy(out.data() + 4, &size, 4);
  return out;
}

class SkillEffects : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    local = startWorld(1, {2400, 1600});
    near = setUp(roles->newPlayer(), 90, {2700, 1800});
    other = setUp(roles->newPlayer(), 91, {2100, 1500});
    // 1000 units from the local player along x, while the other two are at most 300 away on either
    // axis; the target list test relies on this one being out of view.
    far = setUp(roles->newPlayer(), 92, {3400, 1600});
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
  }
  void TearDown() override {
    // TearDown also runs when an assertion ended SetUp early, so the world may not have been
    // opened.
    if (World::getInstance()->isOpen()) World::getInstance()->close(false);
    link.server().stop();
    EffectTest::TearDown();
  }
  bool deliver(const Bytes& message) { return link.deliver({message}); }
  // The world's items of a skill group's slot on a role's point.
  std::vector<CEffectItem*> at(const std::string& group, int slot, const Role* role) const {
    // Matches on both the slot's item info and the exact destination, so an effect that flies from
    // one role to another is found under the role it heads for, not the one it starts at.
    std::vector<CEffectItem*> found;
    for (CEffectItem* item : worldItems())
      if (item->getItemInfo() == effects()->getSkillEffectItem(group, slot) &&
          item->getDestPos() == role->getPosition())
        found.push_back(item);
    return found;
  }

  testnet::ServerLink link;
  LocalPlayer* local = nullptr;
  Player* near = nullptr;
  Player* other = nullptr;
  Player* far = nullptr;
};

TEST_F(SkillEffects, ACriticalHitShowsItsEffectUntilItHasPlayed) {
  NET_SIS_role_hp_change hp{};
  hp.dw_role_id = 90;
  hp.dwSrcRoleID = 1;
  hp.nHPChange = -120;
  ASSERT_TRUE(deliver(wire("NET_SIS_role_hp_change", hp)));
  hp.bMiss = 1;
  ASSERT_TRUE(deliver(wire("NET_SIS_role_hp_change", hp)));
  // Checked after both messages, so one look covers the plain hit and the miss.
  EXPECT_TRUE(worldItems().empty()) << "a plain hit and a miss show no effect";
  hp.bMiss = 0;
  hp.bCrit = 1;
  hp.dwMisc = kFire;
  ASSERT_TRUE(deliver(wire("NET_SIS_role_hp_change", hp)));
  ASSERT_EQ(at("fire", SK_HCT_CRIT, near).size(), 1u);
  CEffectItem* crit = hold(at("fire", SK_HCT_CRIT, near)[0]);
  EXPECT_EQ(framesUntil([&] { return shown(crit); }, kDt), 1);
  EXPECT_GE(framesUntil([&] { return crit->isFree(); }, kDt), 1) << "gone once played";
  EXPECT_TRUE(worldItems().empty());
}

TEST_F(SkillEffects, ASkillTargetListPlaysItsBulletAndHitOnTheNamedTargets) {
  // Role 90 is both TarID and in IDList, yet the total of two bullets below allows it only one.
  ASSERT_TRUE(deliver(json(
      R"({"MsgName":"SkillTargetList","SkillID":300,"SrcID":1,"TarID":90,"IDList":[90,91,92,93],)"
      R"("SrcPos":[2400,0,1600],"TargetPos":[0,0,0]})")));
  ASSERT_EQ(at("fire", SK_FULL_BULLET, near).size(), 1u);
  ASSERT_EQ(at("fire", SK_FULL_BULLET, other).size(), 1u);
  EXPECT_EQ(worldItems().size(), 2u) << "92 is out of view and 93 unknown";
  CEffectItem* bullet = hold(at("fire", SK_FULL_BULLET, near)[0]);
  EXPECT_EQ(bullet->getStartPos(), local->getPosition());
  // This bullet has the longer way, about 361 units against 316 to role 91, so both hits are
  // expected once it is free.
  ASSERT_GE(framesUntil([&] { return bullet->isFree(); }, kDt), 0);
  // The hits are gathered by item info alone because their destination is the caster: at() with a
  // target's role would not find them.
  std::vector<CEffectItem*> hits;
  for (CEffectItem* item : worldItems())
    if (item->getItemInfo() == effects()->getSkillEffectItem("fire", SK_END)) hits.push_back(item);
  ASSERT_EQ(hits.size(), 2u);
  for (CEffectItem* hit : hits) EXPECT_EQ(hit->getDestPos(), local->getPosition()) << "facing back";
  // Either target may come first, as the order of the world's items is not relied on.
  EXPECT_TRUE(hits[0]->getPosition() == near->getPosition() ||
              hits[0]->getPosition() == other->getPosition());
  ASSERT_GE(framesUntil([&] { return worldItems().empty(); }, kDt), 0)
      << "each gone after its time";
}

}  // namespace
