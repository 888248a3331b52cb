// Hang-up over a real connection: the switch with the calls it makes and
// the busy states that refuse turning it on (and never turning it off),
// the four slots filled from the automatic-play switches and by skills the
// server teaches, the mage's and the taoist's choices, and the skill keys
// as lines of "ClientConfig.cfg".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "Base/AutoGameCfg.h"
#include "Base/ClientCfg.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/SkillManager.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

using testserver::Bytes;

// The recorded local player's id; the key test also spells it in decimal, so its section becomes
// "Skill_Key_Set_4660".
constexpr uint32_t kLocal = 0x1234;
constexpr int kWarrior = 0, kMage = 2, kTaoist = 4;

// The faces with what hang-up asks of the local player and the script
// bindings recorded, the player's class and attributes as a test sets them.
class HangUpFaces : public testfaces::RecordedFaces {
 public:
  int roleType = kWarrior;
  std::map<int, int64_t> attributes;

  std::optional<LocalPlayerFacts> localPlayer() const override {
    auto facts = RecordedFaces::localPlayer();
    if (facts) facts->roleType = roleType;
    return facts;
  }
  // Without a local player there is no value, while an attribute a test has not set reads as 0. A
  // case therefore writes only the busy attribute it is about.
  std::optional<int64_t> localAttribute(int attribute) const override {
    if (!localId) return std::nullopt;
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? 0 : found->second;
  }
  // From here on each override adds one line with its argument to the same list, so a test can
  // compare both the calls and their order across different faces.
  void SetPickItemID(int64_t serial) override {
    calls.push_back("SetPickItemID " + std::to_string(serial));
  }
  void ClearSearchAim() override { calls.push_back("ClearSearchAim"); }
  void SetSummonResult(int r) override { calls.push_back("SetSummonResult " + std::to_string(r)); }
  void SetShiDuResult(int r) override { calls.push_back("SetShiDuResult " + std::to_string(r)); }
  void LuaHangUpStatus(int state) override {
    calls.push_back("LuaHangUpStatus " + std::to_string(state));
  }
};

// Compared as whole vectors, so the order of the calls counts and one extra call fails the test.
// The button call is the last in both lists and carries 0 for on as well as off.
const std::vector<std::string> kOnCalls = {"LuaHangUpStatus 1", "SetSummonResult 0",
                                           "SetShiDuResult 0",
                                           "call Minimap.DoAutoFightBtnState 0"};
const std::vector<std::string> kOffCalls = {"SetPickItemID 0", "LuaHangUpStatus 0",
                                            "ClearSearchAim", "call Minimap.DoAutoFightBtnState 0"};

std::vector<int> slots(const SkillManager* s) {
  return {s->_hangUpSkill[0], s->_hangUpSkill[1], s->_hangUpSkill[2], s->_hangUpSkill[3]};
}

// A std::queue cannot be walked without popping, so this empties a copy and leaves the manager's
// own queue as it was.
std::vector<int> queued(const SkillManager* s) {
  std::vector<int> out;
  for (std::queue<int> q = s->_queueHangUpSkill; !q.empty(); q.pop()) out.push_back(q.front());
  return out;
}

class HangUpSetsNetTest : public ::testing::Test {
 protected:
  // The managers are singletons that outlive a test, so each test gives them a fresh store and
  // puts them back in TearDown. The faces are registered and the connection is up before the world
  // is opened, since init() and the teaching that follows run against them.
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    ASSERT_TRUE(testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey,
                                     "CREATE TABLE String(ID INTEGER, str TEXT);"));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({m_root.path()});
    // Kept so that TearDown can put it back; the temporary folder exists only as long as the
    // fixture.
    m_oldWritable = files->getWritablePath();
    files->setWritablePath(m_root.path());
    faces.localId = kLocal;
    faces.registerAll();
    m_switchStore = std::make_unique<AutoGameCfg>();
    switches()->setCfg(m_switchStore.get());
    switches()->Init();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    open(kWarrior);
  }
  void TearDown() override {
    // Hang-up goes off first, while the config, the faces and the connection it may use are still
    // in place.
    skills->setHangUp(false, 0);
    close();
    testskills::forgetBook();
    link.server().stop();
    // The manager was handed a raw pointer, so it is taken back before the store behind it is
    // freed.
    switches()->setCfg(nullptr);
    switches()->m_mapFunEvent.clear();
    switches()->Reset();
    m_switchStore.reset();
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  static AutoGameSetMgr* switches() { return AutoGameSetMgr::getInstance(); }
  static int fn(int n) { return switches()->GetAutoGameFunEvent(static_cast<EAutoGameFnc>(n)); }
  static void setFn(int n, int value) {
    switches()->SetAutoGameFunEvent(static_cast<EAutoGameFnc>(n), value);
  }

  // A world of a player of the class, with an empty book and no choices.
  void open(int roleType) {
    // Closing first lets a test open another class in mid-run; SetUp has already opened a warrior
    // by then. The old config is detached and freed before the new one is made.
    close();
    testskills::forgetBook();
    faces.roleType = roleType;
    m_cfg = std::make_unique<ClientCfg>();
    skills->setCfg(m_cfg.get());
    skills->init();
    // Drops whatever init() called, so that a test sees only the calls of its own steps.
    faces.clear();
  }
  void close() {
    // The manager is destroyed while its config is still attached, and m_cfg is freed only after
    // the pointer is cleared.
    skills->destroy();
    skills->setCfg(nullptr);
    m_cfg.reset();
  }
  // Rows of "SkillType" 1 at level 1; the server teaches them in order.
  void learn(const std::vector<int>& types, ESkillWarriorType warrior = ESWT_Null) {
    for (int type : types) {
      // A skill id is the type times 100 plus the level: type 10201 at level 1 is 1020101.
      SkillTypeData r = testskills::row(type * 100 + 1);
      r._warriorType = warrior;
      // A failed ASSERT leaves only this helper, not the test that called it; the streamed type
      // tells which skill it was.
      ASSERT_TRUE(testskills::teach(link, r)) << type;
    }
  }
  // The player filled the slots in the automatic-play window, then turned
  // hang-up on and off again.
  void fillSlots(const std::vector<int>& values) {
    // Slot i is read from switch 56 + i. With fewer than four values the remaining switches keep
    // what they held, so callers zero them beforehand.
    for (size_t i = 0; i < values.size(); ++i) setFn(56 + static_cast<int>(i), values[i]);
    // Turning on is what copies the switches into the slots. Turning off again leaves the slots
    // filled, so skills learned afterwards meet them with hang-up off.
    skills->setHangUp(true, 0);
    skills->setHangUp(false, 0);
    faces.clear();
  }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  std::string m_oldWritable;
  HangUpFaces faces;
  testnet::ServerLink link;
  std::unique_ptr<ClientCfg> m_cfg;
  std::unique_ptr<AutoGameCfg> m_switchStore;
  SkillManager* skills = SkillManager::getInstance();
};

TEST_F(HangUpSetsNetTest, TurningOnIsRefusedWhileBusyAndTurningOffNeverIs) {
  const struct {
    const char* name;
    bool onBefore;
    int busyAttribute;  // set to 1 after the state before; 0 none
    bool localPlayer;
    bool turnOn;
    bool after;
    std::vector<std::string> calls;
  } cases[] = {
      {"on", false, 0, true, true, true, kOnCalls},
      {"on twice calls nothing the second time", true, 0, true, true, true, {}},
      {"on while practising in a pair", false, 10010, true, true, false, {}},
      {"on during a stall", false, 10011, true, true, false, {}},
      {"on while trading", false, 10012, true, true, false, {}},
      {"off", true, 0, true, false, false, kOffCalls},
      {"off during a stall begun while on", true, 10011, true, false, false, kOffCalls},
      {"off while trading", true, 10012, true, false, false, kOffCalls},
      {"off when off calls nothing", false, 0, true, false, false, {}},
      {"on without a local player tells only the scripts",
       false,
       0,
       false,
       true,
       true,
       {"LuaHangUpStatus 1", "call Minimap.DoAutoFightBtnState 0"}},
      {"off without a local player ends at the state", true, 0, false, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    faces.attributes.clear();
    faces.localId = kLocal;
    // Brings the manager back to off from the last case. It needs the attributes emptied and the
    // local player restored first, or the turning on below could be refused or run without a
    // player.
    skills->setHangUp(false, 0);
    if (c.onBefore) skills->setHangUp(true, 0);
    ASSERT_EQ(skills->getHangUp(), c.onBefore);
    // Set anew for each case, so that the check at the end can tell whether the call under test
    // removed it.
    skills->setHangUpRunPoint({64, 96});
    // The busy attribute comes after the state before, because turning on would be refused with it
    // already set; this is how "a stall begun while on" is built.
    if (c.busyAttribute) faces.attributes[c.busyAttribute] = 1;
    if (!c.localPlayer) faces.localId.reset();
    // Cleared last, so the list holds only the calls of the one switch under test.
    faces.clear();
    skills->setHangUp(c.turnOn, 0);
    EXPECT_EQ(skills->getHangUp(), c.after);
    EXPECT_EQ(faces.calls, c.calls);
    const bool stopped = c.onBefore && !c.turnOn;
    // The run point goes only when hang-up really was on, is turned off and a local player exists.
    // Turning off when already off keeps it, and so does turning off without a player, which stops
    // after changing the state.
    EXPECT_EQ(skills->isSetHangUpRunPoint(), !(stopped && c.localPlayer)) << "the run point";
  }
}

TEST_F(HangUpSetsNetTest, TheParametersLiveFromTurningOnToTurningOff) {
  skills->setHangUp(true, 7, {320, 480}, 64);
  EXPECT_EQ(skills->getHangUpRoleTypeID(), 7);
  EXPECT_TRUE(skills->getHangUpCenter() == engine::Vec2(320, 480));
  EXPECT_EQ(skills->getHangUpLenByCenter(), 64);
  // A busy attribute is set here to show that the parameters are reset even when turning on would
  // be refused.
  faces.attributes[10011] = 1;
  // The values passed along with false are not stored: the centre becomes (-1, -1) rather than (1,
  // 1), the length 0 rather than 5 and the id 0 rather than 7.
  skills->setHangUp(false, 7, {1, 1}, 5);
  EXPECT_EQ(skills->getHangUpRoleTypeID(), 0);
  EXPECT_FALSE(skills->getHangUpCenter() == engine::Vec2(1, 1));
  EXPECT_TRUE(skills->getHangUpCenter() == engine::Vec2(-1, -1));
  EXPECT_EQ(skills->getHangUpLenByCenter(), 0);
}

TEST_F(HangUpSetsNetTest, TurningOnRefillsTheSlotsAndTheQueueFromTheSwitches) {
  // The slots are packed to the front, and the queue follows them with the empty ones kept as 0.
  // Switches 0, 10302, -5, 10301 give slots 10302, 10301, 0, 0, and as 10302 is queued twice the
  // queue has five entries instead of four.
  const struct {
    const char* name;
    std::vector<int> switches;  // 56 to 59
    std::vector<int> slots;
    std::vector<int> queue;
  } cases[] = {
      {"a repeated type once, in slot order",
       {10201, 10201, 0, 10204},
       {10201, 10204, 0, 0},
       {10201, 10204, 0, 0}},
      {"10302 queued twice, a negative value left out",
       {0, 10302, -5, 10301},
       {10302, 10301, 0, 0},
       {10302, 10302, 10301, 0, 0}},
      {"nothing set", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    skills->_hangUpSkill[3] = 10101;  // whatever was there before goes
    for (int i = 0; i < 4; ++i) setFn(56 + i, c.switches[i]);
    skills->setHangUp(true, 0);
    EXPECT_EQ(slots(skills), c.slots);
    EXPECT_EQ(queued(skills), c.queue);
    skills->setHangUp(false, 0);
  }
}

TEST_F(HangUpSetsNetTest, LearnedSkillsFillTheSlotsByTheClassRules) {
  // Learned skills arrive one by one, so their order matters. With 10209 then 10201 the slot goes
  // to 10201, and 10209 coming a second time changes nothing. A replacement keeps its place: 10208
  // lands in the first slot, where 10213 was, and the other three stay.
  const struct {
    const char* name;
    int roleType;
    std::vector<int> before;  // the slots the player filled
    std::vector<int> learned;
    std::vector<int> slots;
    std::map<int, int> switches;  // beside 56 to 59 and 55
    int oneTarget;                // the class's one-target choice
  } cases[] = {
      {"a warrior slots only his fixed pair",
       kWarrior,
       {},
       {10101, 10102, 10108, 10103},
       {10102, 10103, 0, 0},
       {},
       0},
      {"a mage's stronger one-target skill takes the weaker's slot",
       kMage,
       {},
       {10209, 10201},
       {10201, 0, 0, 0},
       {},
       10201},
      {"a mage's weaker one-target skill learned later adds nothing",
       kMage,
       {},
       {10209, 10201, 10209},
       {10201, 0, 0, 0},
       {},
       10201},
      {"a mage's 10208 replaces 10213 in full slots",
       kMage,
       {10213, 10204, 10201, 10212},
       {10208},
       {10208, 10204, 10201, 10212},
       {},
       0},
      {"a mage's 10203 sets switches and no slot",
       kMage,
       {},
       {10203, 10207},
       {0, 0, 0, 0},
       {{69, 1}, {65, 10203}},
       0},
      {"a taoist's 10304 sets switches 69 and 66 and no slot",
       kTaoist,
       {},
       {10304},
       {0, 0, 0, 0},
       {{69, 1}, {66, 10304}},
       0},
      {"a taoist's 10301 is his one-target choice and takes a slot",
       kTaoist,
       {},
       {10301, 10309},
       {10301, 0, 0, 0},
       {},
       10301},
      {"a fifth skill finds no slot",
       kTaoist,
       {10301, 10302, 10306, 10316},
       {10317},
       {10301, 10302, 10306, 10316},
       {},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The switch manager is shared by all cases, so 55 to 69 go back to 0 before the next world is
    // opened.
    for (int n = 55; n <= 69; ++n) setFn(n, 0);
    open(c.roleType);
    // The one-target choices are cleared by hand, so that a choice made by the case before cannot
    // outrank the skills learned in this one.
    skills->SetMagicOneTargetSkill(0);
    skills->SetTaoistOneTargetSkill(0);
    if (!c.before.empty()) fillSlots(c.before);
    learn(c.learned);
    EXPECT_EQ(slots(skills), c.slots);
    // Teaching also writes the slots back to switches 56 to 59, so the two must agree. They agree
    // too when the fifth skill finds no room and nothing moves.
    EXPECT_EQ((std::vector<int>{fn(56), fn(57), fn(58), fn(59)}), c.slots) << "the switches";
    // Switch 55 is 1 as soon as the first slot holds a skill and 0 when the slots stay empty.
    EXPECT_EQ(fn(55), c.slots[0] > 0 ? 1 : 0);
    for (const auto& [n, value] : c.switches) EXPECT_EQ(fn(n), value) << "switch " << n;
    // A warrior has no one-target choice of his own; his case goes through the mage's getter,
    // which must still give 0.
    EXPECT_EQ(c.roleType == kTaoist ? skills->GetTaoistOneTargetSkill()
                                    : skills->GetMagicOneTargetSkill(),
              c.oneTarget);
  }
}

TEST_F(HangUpSetsNetTest, AWarriorsChargeSkillIsSlotted) {
  // 10120 is not one of the warrior's fixed pair, so only the charge type in its row can bring it
  // into a slot.
  learn({10120}, ESWT_Charge);
  EXPECT_EQ(slots(skills), (std::vector<int>{10120, 0, 0, 0}));
}

TEST_F(HangUpSetsNetTest, TheClassChoicesOnlyMoveUpTheirRanks) {
  using Setter = void (SkillManager::*)(int);
  using Getter = int (SkillManager::*)() const;
  // Pointers to members let one table drive four pairs of setter and getter. Each row starts from
  // 0, and the last type accepted must remain: from 10209 the step to 10212 is taken, while from
  // 10201 the step to 10209 is not. The surrounded choice has no ranks, so even 77 is stored.
  const struct {
    const char* name;
    Setter set;
    Getter get;
    std::vector<int> given;
    int chosen;
  } cases[] = {
      {"one target: 10209 after 10201 is ignored",
       &SkillManager::SetMagicOneTargetSkill,
       &SkillManager::GetMagicOneTargetSkill,
       {10201, 10209},
       10201},
      {"one target: up from 10209 through 10212",
       &SkillManager::SetMagicOneTargetSkill,
       &SkillManager::GetMagicOneTargetSkill,
       {10209, 10212},
       10212},
      {"one target: 0 clears",
       &SkillManager::SetMagicOneTargetSkill,
       &SkillManager::GetMagicOneTargetSkill,
       {10201, 0},
       0},
      {"one target: an unlisted type is never taken",
       &SkillManager::SetMagicOneTargetSkill,
       &SkillManager::GetMagicOneTargetSkill,
       {10203},
       0},
      {"several targets: 10213 after 10204 is ignored",
       &SkillManager::SetMagicMultiTargetSkill,
       &SkillManager::GetMagicMultiTargetSkill,
       {10204, 10213},
       10204},
      {"surrounded: stored as given",
       &SkillManager::SetMagicSurroundedByTargetSkill,
       &SkillManager::GetMagicSurroundedByTargetSkill,
       {10214, 77},
       77},
      {"taoist: only 10301",
       &SkillManager::SetTaoistOneTargetSkill,
       &SkillManager::GetTaoistOneTargetSkill,
       {10301, 10302},
       10301},
  };
  SkillManager* s = skills;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (s->*c.set)(0);
    for (int type : c.given) (s->*c.set)(type);
    EXPECT_EQ((s->*c.get)(), c.chosen);
  }
}

TEST_F(HangUpSetsNetTest, AKeyMovesFromTheTypeThatHeldItAsFileLines) {
  const std::string section = "Skill_Key_Set_" + std::to_string(kLocal);
  // The saved key is in the config before the skill is taught. The lines are named by type,
  // without the level, so SkillKey_10301 serves skill 1030101.
  m_cfg->setInt64(section, "SkillKey_10301", 3);
  learn({10203, 10301, 10302});
  skills->UpdateKeySkill(1030201, 4);
  ASSERT_EQ(skills->GetKeySkill(3), 1030101);

  // Key 3 still belongs to 10301, so giving it to 10203 must also set the old holder's key to 0;
  // otherwise two skills would answer to one key.
  skills->UpdateKeySkill(1020301, 3);
  EXPECT_EQ(skills->GetSkillKey(1020301), 3);
  EXPECT_EQ(skills->GetSkillKey(1030101), 0);
  EXPECT_EQ(skills->GetKeySkill(3), 1020301);
  // Key 0 means that a skill has no key, so looking it up finds nothing, although 10301 now stands
  // at 0.
  EXPECT_EQ(skills->GetKeySkill(0), 0);
  // Taking a key away writes a line with 0 and does not delete the line, which is why
  // SkillKey_10302=0 is expected in the file.
  skills->UpdateKeySkill(1030201, 0);
  // The file is read back from disk, so the config must be flushed first.
  ASSERT_TRUE(m_cfg->flush());
  std::istringstream file(readFile(m_root.file("ClientConfig.cfg")));
  std::vector<std::string> keys;
  for (std::string line; std::getline(file, line);)
    if (line.rfind("SkillKey_", 0) == 0) keys.push_back(line);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"SkillKey_10203=3", "SkillKey_10301=0", "SkillKey_10302=0"}));
}

}  // namespace
