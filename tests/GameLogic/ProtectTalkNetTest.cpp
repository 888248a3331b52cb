// Potion protection and automatic talk as the local player's update runs
// them each frame, on the client clock, with the potion's use requests as
// the test server receives them: the thresholds, the slot's delay against
// the item's cooldown, a running cooldown, slots sharing a potion, and the
// talk's rotation through the enabled texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/AutoGameSetMgr.h"
#include "support/ItemUseNetFixture.h"

namespace {

using testserver::Bytes;
using testuse::kManaPotion;
using testuse::kPotion;
using testuse::useRequest;

constexpr int kMaxHp = 8;
constexpr int kHp = 9;
constexpr int kMaxMp = 10;
constexpr int kMp = 11;

AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }

class ProtectTalkNetTest : public testuse::ItemUseNetTest {
 protected:
  void SetUp() override {
    ItemUseNetTest::SetUp();
    clean();
    points(100, 100, 100, 100);
    place(items()->_pocket, 0, 500, kPotion, 20);
    place(items()->_pocket, 1, 501, kManaPotion, 20);
  }
  void TearDown() override {
    clean();
    ItemUseNetTest::TearDown();
  }
  static void clean() {
    AutoGameSetMgr* s = settings();
    s->m_mapFunEvent.clear();
    for (std::string& t : s->m_Talk_OneInfo) t.clear();
    s->Reset();
  }
  void points(int hp, int maxHp, int mp, int maxMp) {
    faces.attributes = {{kHp, hp}, {kMaxHp, maxHp}, {kMp, mp}, {kMaxMp, maxMp}};
  }
  // A slot switched on with its potion and threshold.
  static BaoHuData& arm(int index, uint32_t typeId, int valueType, int threshold, int delay = 0) {
    BaoHuData& slot = *settings()->getOneBaoHuData(index);
    slot.iStartUp = 1;
    slot.iItemTypeID = typeId;
    slot.iValueType = valueType;
    (valueType == 0 ? slot.iValueNum : slot.iValuePercent) = threshold;
    slot.iDelayTime = delay;
    return slot;
  }
  // One frame of the local player's update at that client time.
  void frameAt(int64_t now, float dt = 0.016f) {
    clock.now = now;
    settings()->updateProtect(dt);
    settings()->updateTalk(dt);
  }
  std::vector<std::string> said() {
    std::vector<std::string> out;
    for (const std::string& call : faces.calls)
      if (call.rfind("Send_Chat ", 0) == 0) out.push_back(call);
    faces.calls.clear();
    return out;
  }
};

TEST_F(ProtectTalkNetTest, ASlotFiresBelowItsThresholdOnly) {
  struct Case {
    const char* what;
    int slot;       // -1: the defaults alone
    int valueType;  // 0 points, 1 percent
    int threshold;
    int hp, maxHp, mp, maxMp;
    bool dead;
    bool fires;
  };
  const Case cases[] = {
      {"the defaults, hit points 1", -1, 0, 0, 1, 100, 1, 100, false, false},
      {"49 % under 50 %", 0, 1, 50, 49, 100, 100, 100, false, true},
      {"50 % under 50 %", 0, 1, 50, 50, 100, 100, 100, false, false},
      {"99 points under 100", 0, 0, 100, 99, 1000, 100, 100, false, true},
      {"100 points under 100", 0, 0, 100, 100, 1000, 100, 100, false, false},
      {"mana 29 % under 30 %", 5, 1, 30, 100, 100, 29, 100, false, true},
      {"mana 30 % under 30 %", 5, 1, 30, 100, 100, 30, 100, false, false},
      {"a dead player", 0, 1, 50, 10, 100, 100, 100, true, false},
      {"no maximum mana", 0, 1, 50, 10, 100, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    clean();
    faces.cooldownEnds.clear();
    faces.dead = c.dead;
    if (c.slot >= 0) arm(c.slot, c.slot < 5 ? kPotion : kManaPotion, c.valueType, c.threshold);
    points(c.hp, c.maxHp, c.mp, c.maxMp);
    frameAt(10000);
    const int64_t serial = c.slot < 5 ? 500 : 501;
    EXPECT_EQ(sent(), c.fires ? std::vector<Bytes>{useRequest(serial)} : std::vector<Bytes>{})
        << c.what;
  }
}

// The potion's cooldown is 1000 ms; frames every 500 ms from 1000 to 12000.
TEST_F(ProtectTalkNetTest, TheDelayAndTheCooldownSpaceTheUses) {
  struct Case {
    int delay;
    std::vector<int64_t> uses;
  };
  const Case cases[] = {
      {5000, {1000, 6500, 12000}},
      {0, {1000, 2500, 4000, 5500, 7000, 8500, 10000, 11500}},
  };
  points(10, 100, 100, 100);
  for (const Case& c : cases) {
    clean();
    faces.cooldownEnds.clear();
    arm(0, kPotion, 1, 50, c.delay);
    std::vector<int64_t> uses;
    for (int64_t now = 1000; now <= 12000; now += 500) {
      frameAt(now);
      const std::vector<Bytes> got = sent();
      if (!got.empty()) uses.push_back(now);
      EXPECT_TRUE(got.empty() || got == std::vector<Bytes>{useRequest(500)}) << now;
    }
    EXPECT_EQ(uses, c.uses) << "delay " << c.delay;
  }
}

TEST_F(ProtectTalkNetTest, ARunningCooldownMakesTheSlotWaitForItsEnd) {
  points(10, 100, 100, 100);
  BaoHuData& slot = arm(0, kPotion, 1, 50);
  faces.cooldownEnds[kPotion] = 5000;  // a use by hand
  frameAt(1000);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(slot.tmLastUseTime, 5000);
  frameAt(5000);
  EXPECT_TRUE(sent().empty());
  frameAt(5001);
  EXPECT_EQ(sent(), std::vector<Bytes>{useRequest(500)});
  EXPECT_EQ(faces.cooldownEnds[kPotion], 6001);
}

// Slots fire in slot order within one frame; the second on the same
// potion finds the cooldown the first started.
TEST_F(ProtectTalkNetTest, SlotsOfOnePotionShareItsCooldown) {
  points(10, 100, 10, 100);
  BaoHuData& first = arm(0, kPotion, 1, 50);
  BaoHuData& second = arm(5, kPotion, 1, 50);
  BaoHuData& mana = arm(6, kManaPotion, 1, 50);
  frameAt(3000);
  EXPECT_EQ(sent(), (std::vector<Bytes>{useRequest(500), useRequest(501)}));
  EXPECT_EQ(first.tmLastUseTime, 4000);
  EXPECT_EQ(second.tmLastUseTime, 4000) << "waits for the cooldown's end";
  EXPECT_EQ(mana.tmLastUseTime, 4000);
}

// The timers run even when the bag holds none of the potion.
TEST_F(ProtectTalkNetTest, AMissingPotionStillStartsTheTimers) {
  emptyContainers();
  points(10, 100, 100, 100);
  BaoHuData& slot = arm(0, kPotion, 0, 50, 3000);
  frameAt(2000);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(slot.tmLastUseTime, 5000);
  EXPECT_EQ(faces.cooldownEnds[kPotion], 3000);
}

// Interval 1000 ms, frames of half a second: one text per interval.
TEST_F(ProtectTalkNetTest, TalkSaysTheEnabledTextsInTurn) {
  const std::string gbk = "\xc4\xe3\xba\xc3";  // stored as the scripts gave it
  struct Case {
    const char* what;
    int enabled[3];
    std::string texts[3];
    std::vector<std::string> said;  // by frame, "" for none
  };
  const auto say = [](const std::string& t) { return "Send_Chat " + t + " 0 4294967295"; };
  const Case cases[] = {
      {"texts 0 and 2", {1, 0, 1}, {gbk, "b", "c"}, {"", say(gbk), "", say("c"), "", say(gbk)}},
      {"text 0 alone: an empty interval restarts the rotation",
       {1, 0, 0},
       {"a", "b", "c"},
       {"", say("a"), "", "", "", say("a")}},
      {"all three disabled", {0, 0, 0}, {"a", "b", "c"}, {"", "", "", "", "", ""}},
      {"enabled but empty", {1, 1, 1}, {"", "", ""}, {"", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    clean();
    AutoGameSetMgr* s = settings();
    s->m_mapFunEvent[EAutoGame_TalkBegin] = 1;
    s->m_mapFunEvent[EAutoGame_TalkBeginTime] = 1000;
    for (int i = 0; i < 3; ++i) {
      s->m_mapFunEvent[EAutoGame_TalkOneBegin1 + i] = c.enabled[i];
      s->m_Talk_OneInfo[i] = c.texts[i];
    }
    faces.clear();
    std::vector<std::string> got;
    for (size_t f = 0; f < c.said.size(); ++f) {
      frameAt(10000 + 500 * static_cast<int64_t>(f), 0.5f);
      const std::vector<std::string> now = said();
      got.push_back(now.empty() ? "" : now.front());
      EXPECT_LE(now.size(), 1u) << c.what;
    }
    EXPECT_EQ(got, c.said) << c.what;
  }
}

TEST_F(ProtectTalkNetTest, TalkSwitchedOffStartsOverAtOnce) {
  AutoGameSetMgr* s = settings();
  s->m_mapFunEvent[EAutoGame_TalkBegin] = 1;
  s->m_mapFunEvent[EAutoGame_TalkBeginTime] = 1000;
  s->m_mapFunEvent[EAutoGame_TalkOneBegin1] = 1;
  s->m_mapFunEvent[EAutoGame_TalkOneBegin2] = 1;
  s->m_Talk_OneInfo[0] = "a";
  s->m_Talk_OneInfo[1] = "b";
  frameAt(1000, 1.0f);
  EXPECT_EQ(said(), std::vector<std::string>{"Send_Chat a 0 4294967295"});
  frameAt(1300, 0.3f);
  s->m_mapFunEvent[EAutoGame_TalkBegin] = 2;  // only exactly 1 is on
  frameAt(1400, 0.1f);
  EXPECT_EQ(s->m_iCurTalkLeftTime, 0);
  EXPECT_EQ(s->m_iCutTalkIndex, 0);
  s->m_mapFunEvent[EAutoGame_TalkBegin] = 1;
  frameAt(2400, 1.0f);
  EXPECT_EQ(said(), std::vector<std::string>{"Send_Chat a 0 4294967295"}) << "text 0 again";
}

}  // namespace
