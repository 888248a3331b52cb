// Casting over a real connection, a local player built as the world builds
// it and skills learned from test rows over the test server: the checks,
// the move of a used skill to the cooling list with the common cooldown
// and the lock, the count-down of the frames, the server's cast answers
// and cooldowns, the real Lua listener of "UPDATE_SKILL_CD", remote casts
// reaching the caster's state machine, and the lock released after a
// reconnection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Framework/World.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/MyProgressUi.h"
#include "Role/RoleStates.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "platform/android/Log.h"
#include "support/ChatNotices.h"
#include "support/PlayerTest.h"
#include "support/RolesInView.h"
#include "support/SkillBook.h"

namespace {

using Lines = std::vector<std::string>;

// The values of ERA_ROLETYPE that learn() gives the local player before the book is built. The
// same cast can end differently by class, as the two cases on the last skill show.
constexpr int kWarrior = 1;
constexpr int kMage = 2;
constexpr uint32_t kMonster = 1000000301;

// The rows of the tests, by what each shows.
constexpr int kBasic = 101;
// learn() splits an id into type and level: 1010201 is type 10102 at level 1. A new id has to keep
// that form, with the last two digits as the level, or the server would teach another skill.
constexpr int kPlain = 1010201;   // cooldown 2 s, MP 10
constexpr int kOther = 1010401;   // cooldown 1.5 s
constexpr int kBlaze = 1010501;   // cooldown 3 s, Blaze
constexpr int kTiny = 1010601;    // cooldown 0.001 s: no lock
constexpr int kShort = 1010901;   // cooldown 0.002 s: locked
constexpr int kToggle = 1010801;  // a toggle
constexpr int kDear = 1011101;    // MP 60
constexpr int kCharge = 1011001;  // a charge
constexpr int kNever = 1010301;   // type 10103, never cools
constexpr int kBuffer = 1020301;  // type 10203
constexpr int kPoison = 1030201;  // type 10302
constexpr int kSummon = 1030301;  // type 10303
constexpr int kSelfBuff = 1030601;
constexpr int kMark = 1030701;  // type 10307
constexpr int kGather = 90401;  // a gathering skill, 3 s to cast
// Has no entry in rows() on purpose, so it stands for a skill the book and the table do not know.
constexpr int kUnknown = 9990101;

// The cooldown is given in milliseconds, as the table holds it, while the book and seen() count in
// seconds: 1500 here reads as 1.5 there.
SkillTypeData rowOf(int id, int cdMs, int mp = 0) {
  SkillTypeData r = testskills::row(id);
  r.iCD = cdMs;
  r.iMP = mp;
  return r;
}

std::vector<SkillTypeData> rows() {
  std::vector<SkillTypeData> out = {
      rowOf(kBasic, 0),       rowOf(kPlain, 2000, 10), rowOf(kOther, 1500),    rowOf(kBlaze, 3000),
      rowOf(kTiny, 1),        rowOf(kShort, 2),        rowOf(kDear, 1000, 60), rowOf(kCharge, 1000),
      rowOf(kNever, 1000),    rowOf(kBuffer, 1000),    rowOf(kPoison, 1000),   rowOf(kSummon, 1000),
      rowOf(kSelfBuff, 1000), rowOf(kMark, 1000),      rowOf(kGather, 0),
  };
  // The toggle comes from its own helper instead of rowOf(), so its cooldown is set by hand.
  SkillTypeData toggle = testskills::toggle(kToggle);
  toggle.iCD = 1000;
  out.push_back(toggle);
  // Sets the fields rowOf() does not take. They are matched by id, so the order of the list above
  // does not matter.
  for (SkillTypeData& r : out) {
    if (r.iID == kBlaze) r._warriorType = ESWT_Blaze;
    if (r.iID == kCharge) r._warriorType = ESWT_Charge;
    if (r.iID == kSelfBuff) r.iSkillTarget = TARGET_Buffer;
    if (r.iID == kGather) r.iReadyTime = 3000;
  }
  return out;
}

// Indexed by the enum's value, so the names must stand in the enum's order, starting at 0. A state
// put in the middle of the enum would shift each later name in the answers.
const char* stateName(eSkillQueryState s) {
  static const char* const names[] = {"SQS_SUCCESS", "SQS_SUCCESS2", "SQS_BUFFER", "SQS_OUTRANGE",
                                      "SQS_INCD",    "SQS_EXIST",    "SQS_LESSMP", "SQS_NOTARGET"};
  // A value outside the table gives "?", so an unexpected state fails a comparison instead of
  // reading past the array.
  return s >= 0 && s <= SQS_NOTARGET ? names[s] : "?";
}

// %g keeps six significant digits and drops trailing zeros, so 2.0 becomes "2" and small float
// errors vanish. It also means that a lock of 999999 less a frame of 0.1 s would still print as
// 999999.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// The texts of failed casts: 13251 + code.
constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (13256, 'Out of reach'), (13261, 'Not enough rage');
)sql";

// Ties the skill book, the world, the Lua listener and the test server together. Cases act through
// the short helpers, which return text, and then compare the whole visible state with seen().
class SkillCastNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The text table is built only when it is not there yet; a file already in the data folder is
    // used as it is.
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    testview::buildCreatureTable(data());
    World::SetScene(scene());  // where the progress bar goes
    local->setAttribute(ERA_ROLETYPE, kWarrior);
    local->setAttribute(ERA_SEX, 1);
    // Chosen between the costs in rows(): enough for the 10 of kPlain, too little for the 60 of
    // kDear.
    local->setAttribute(ERA_MP, 50);
    CppLua::getInstance();  // the scripts' face of the managers
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
    // The listener appends each id to the global table "told", which seen() prints. Defining it
    // before the registration means the name exists by the time an event can arrive.
    run("told = {} function OnSkillCd(id) told[#told + 1] = id end");
    LuaEventManage::getInstance()->Register("SkillBar", "UPDATE_SKILL_CD", "OnSkillCd");
  }
  void TearDown() override {
    // The world is closed while the managers and the scripts still exist; after that the book and
    // the singletons go, so no listener or skill reaches the next test. The base fixture is taken
    // down last.
    World::getInstance()->close(false);
    testskills::forgetBook();
    LuaEventManage::destroyInstance();
    CppLua::destroyInstance();
    World::SetScene(nullptr);
    PlayerTest::TearDown();
  }

  static SkillManager* skills() { return SkillManager::getInstance(); }

  // A fresh book of this class holding these skills, taught by the server.
  void learn(int roleClass, const std::vector<int>& ids) {
    // The order matters: the old book goes first, then the class is set, because initData() reads
    // it, and the rows are in place before the server's message teaches the skills.
    testskills::forgetBook();
    local->setAttribute(ERA_ROLETYPE, roleClass);
    skills()->initData();  // reads the class, as at the world's entry
    for (const SkillTypeData& r : rows()) testskills::addSkillType(r);
    std::vector<testserver::Bytes> teach;
    // For example, 90401 is sent as type 904 at level 1, and 101 as type 1 at level 1.
    for (int id : ids)
      teach.push_back(testskills::addSkill(static_cast<uint32_t>(id / 100), id % 100));
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller in a loop
    // has to look at HasFatalFailure().
    ASSERT_TRUE(link.deliver(teach));
    for (int id : ids) ASSERT_NE(skills()->getSkillDataByID(id), nullptr) << id;
    // Cleared after the teaching, so that seen() lists only what the case itself caused.
    run("told = {}");
    // The local player lives through all cases of a test, so the results and the charge lock of
    // one case would show up in the next without this.
    local->SetSummonResult(0);
    local->SetShiDuResult(0);
    local->_bRampageLock = false;
    clearNeighbourCalls();
    testchat::clearNotices();
  }

  // One frame in the world scene's order: the roles, then the book's
  // count-down, then the engine.
  void tick(float dt) {
    roles->update(dt);
    skills()->update(dt);
    director()->tick(dt);
  }

  // Returns an empty text only so that it can end a case's act; what the use did is read from the
  // lists in seen().
  std::string use(int id, bool lock) {
    skills()->useSkill(id, lock);
    return "";
  }
  // Passes true as the last argument, and a successful cast by hand then shows the lock value
  // 999999, as use(id, true) does.
  std::string hand(int id) { return stateName(skills()->userSkillHand(id, 0, 0, true)); }
  // Only asks, with the player's present MP, and leaves the lists alone. The skill must have been
  // learned, since its data is looked up by id.
  std::string canRun(int id) {
    return stateName(skills()->canSkillRun(skills()->getSkillDataByID(id),
                                           static_cast<float>(local->getAttribute(ERA_MP)), 0,
                                           nullptr, false));
  }
  // Unlike canRun() this also uses the skill when it is accepted, so a "true" comes with a skill
  // in the cooling list.
  std::string query(int id) { return skills()->queryAndUseSkill(id, true) ? "true" : "false"; }
  std::string answer(const testserver::Bytes& message) {
    // EXPECT is needed here because ASSERT works only in functions that return void.
    EXPECT_TRUE(link.deliver({message}));
    return "";
  }
  testserver::Bytes myCast(int id, uint32_t code) {
    // The caster is the local player, so the message is the server's answer to an own cast: code 0
    // accepts it, another code refuses it.
    return testskills::cast(kId, kMonster, static_cast<uint32_t>(id), code, at(10, 10), at(12, 10));
  }

  // What a player and the scripts see of the book: the ready and cooling
  // lists with the remaining times, the common cooldown, the ids the Lua
  // listener was told, the red chat lines, and the local player's results.
  Lines seen() {
    // The first three lines are there in every case; the others are added only when there is
    // something to tell. An expected list without "charge locked" or "summon" therefore also
    // checks that these are unset.
    Lines out;
    std::string ready = "ready";
    for (const auto& [id, r] : skills()->_readyStateSkill) ready += " " + std::to_string(id);
    out.push_back(ready);
    std::string cooling = "cooling";
    for (const auto& [id, r] : skills()->_cdStateSkill)
      cooling += " " + std::to_string(id) + ":" + number(r->cdTime);
    out.push_back(cooling);
    out.push_back("common " + number(skills()->_commonCdTime));
    const std::string told = eval("table.concat(told, ' ')");
    if (!told.empty()) out.push_back("told " + told);
    // Drops the first nine characters of each notice, which the expected lines leave out. A notice
    // shorter than that would throw from substr().
    for (const std::string& line : testchat::notices()) out.push_back(line.substr(9));
    if (local->GetSummonResult() != 0)
      out.push_back("summon " + std::to_string(local->GetSummonResult()));
    if (local->GetShiDuResult() != 0)
      out.push_back("poison " + std::to_string(local->GetShiDuResult()));
    if (local->_bRampageLock) out.push_back("charge locked");
    // The tag 101 is that of the progress bar in the scene and has nothing to do with the skill id
    // 101. Without a bar the cast gives null and no line is added.
    if (auto* bar = dynamic_cast<MyProgressUi*>(scene()->getChildByTag(101)))
      out.push_back("progress " + std::to_string(bar->getSkill()));
    return out;
  }
};

// Each case starts from a fresh book, runs one act and then compares both the act's answer and the
// whole state, so a side effect on another list or on the listener also fails it.
TEST_F(SkillCastNetTest, CastingMovesSkillsBetweenTheListsAsTheServerAndTheFramesSay) {
  // Added to 13251 in 32 unsigned bits this wraps to 13250, just below the first text id.
  const uint32_t kHuge = std::numeric_limits<uint32_t>::max();
  struct Case {
    const char* what;
    int roleClass;
    std::vector<int> learned;
    std::function<std::string()> act;  // the state and the message; a check's answer
    std::string answer;
    Lines seen;
  } cases[] = {
      {"the basic attack starts no common cooldown",
       kWarrior,
       {kBasic},
       [&] { return use(kBasic, true); },
       "",
       {"ready", "cooling 101:0", "common 0"}},
      {"a Blaze skill leaves the common cooldown at 0",
       kWarrior,
       {kBlaze},
       [&] { return use(kBlaze, true); },
       "",
       {"ready", "cooling 1010501:999999", "common 0", "told 1010501"}},
      {"a used skill is locked and told",
       kWarrior,
       {kPlain, kOther},
       [&] { return use(kPlain, true); },
       "",
       {"ready 1010401", "cooling 1010201:999999", "common 0.1", "told 1010201"}},
      {"without the lock the table's cooldown runs",
       kWarrior,
       {kPlain},
       [&] { return use(kPlain, false); },
       "",
       {"ready", "cooling 1010201:2", "common 0.1", "told 1010201"}},
      {"a cooldown of 0.001 s gets no lock and nothing is told",
       kWarrior,
       {kTiny},
       [&] { return use(kTiny, true); },
       "",
       {"ready", "cooling 1010601:0", "common 0.1"}},
      {"a cooldown of 0.0005 s is ready again after the next frame",
       kWarrior,
       {kTiny},
       [&] {
         // Shortens the cooldown in the book itself, to half of the 0.001 s that the row gives.
         // The frame of 0.05 s then uses it up and leaves 0.05 of the common 0.1.
         skills()->getSkillDataByID(kTiny)->cd = 0.0005f;
         use(kTiny, true);
         tick(0.05f);
         return "";
       },
       "",
       {"ready 1010601", "cooling", "common 0.05"}},
      {"a cooldown of 0.002 s is locked",
       kWarrior,
       {kShort},
       [&] { return use(kShort, true); },
       "",
       {"ready", "cooling 1010901:999999", "common 0.1", "told 1010901"}},
      {"type 10103 never cools",
       kWarrior,
       {kNever},
       [&] { return use(kNever, true); },
       "",
       {"ready 1010301", "cooling", "common 0"}},
      {"a skill not ready is not used again",
       kWarrior,
       {kPlain},
       [&] {
         use(kPlain, true);
         // Forgets the id told by the first use, so an empty list afterwards proves that neither
         // later try went through.
         run("told = {}");
         // With the common cooldown gone, the SQS_INCD can come only from the skill's own
         // cooldown.
         skills()->_commonCdTime = 0;
         return hand(kPlain) + " " + query(kPlain);
       },
       "SQS_INCD false",
       {"ready", "cooling 1010201:999999", "common 0"}},
      {"the mage's last skill may run but is refused by the chooser",
       kMage,
       {kTiny},
       [&] {
         use(kTiny, true);
         // Long enough to end both cooldowns. The common one is not stopped at 0: 0.1 less 0.2
         // leaves the -0.1 expected below.
         tick(0.2f);
         return canRun(kTiny) + " " + query(kTiny);
       },
       "SQS_SUCCESS2 false",
       {"ready 1010601", "cooling", "common -0.1"}},
      {"a warrior's last skill is used again",
       kWarrior,
       {kTiny},
       [&] {
         use(kTiny, true);
         // The same steps as for the mage, but here the last skill is accepted, so it is cooling
         // again and the common cooldown is back at 0.1.
         tick(0.2f);
         return canRun(kTiny) + " " + query(kTiny);
       },
       "SQS_SUCCESS true",
       {"ready", "cooling 1010601:0", "common 0.1"}},
      {"by hand in the common cooldown",
       kWarrior,
       {kPlain, kOther},
       [&] {
         // kOther itself is ready; it is the 0.1 s started by this use that refuses it, and only
         // the first id is told.
         use(kPlain, true);
         return hand(kOther);
       },
       "SQS_INCD",
       {"ready 1010401", "cooling 1010201:999999", "common 0.1", "told 1010201"}},
      {"by hand once the common cooldown is over",
       kWarrior,
       {kPlain, kOther},
       [&] {
         use(kPlain, true);
         // Exactly the length of the common cooldown, so reaching 0 is enough to allow the next
         // skill.
         tick(0.1f);
         return hand(kOther);
       },
       "SQS_SUCCESS",
       {"ready", "cooling 1010201:999999 1010401:999999", "common 0.1", "told 1010201 1010401"}},
      {"by hand, a toggle",
       kWarrior,
       {kToggle},
       [&] { return hand(kToggle); },
       "SQS_INCD",
       {"ready 1010801", "cooling", "common 0"}},
      {"by hand, short of MP (50 of 60)",
       kWarrior,
       {kDear},
       [&] { return hand(kDear); },
       "SQS_LESSMP",
       {"ready 1011101", "cooling", "common 0"}},
      {"by hand, type 10203",
       kWarrior,
       {kBuffer},
       [&] { return hand(kBuffer); },
       "SQS_BUFFER",
       {"ready", "cooling 1020301:999999", "common 0.1", "told 1020301"}},
      {"by hand, no skill",
       kWarrior,
       {},
       [&] { return hand(-1); },
       "SQS_NOTARGET",
       {"ready", "cooling", "common 0"}},
      {"the server's cooldown gives the real time",
       kWarrior,
       {kPlain},
       [&] {
         // The lock stands until the server's 1500 ms replace it with 1.5 s. The listener is told
         // twice, once by the use and once by the message.
         use(kPlain, true);
         return answer(testskills::cooldown(kPlain, 1500));
       },
       "",
       {"ready", "cooling 1010201:1.5", "common 0.1", "told 1010201 1010201"}},
      {"the server's cooldown of a ready skill moves it to the cooling list",
       kWarrior,
       {kOther},
       [&] { return answer(testskills::cooldown(kOther, 250)); },
       "",
       {"ready", "cooling 1010401:0.25", "common 0", "told 1010401"}},
      {"the basic attack's cooldown is not told",
       kWarrior,
       {kBasic},
       [&] { return answer(testskills::cooldown(kBasic, 800)); },
       "",
       {"ready", "cooling 101:0.8", "common 0"}},
      {"a cooldown for a skill not learned is ignored",
       kWarrior,
       {kPlain},
       [&] { return answer(testskills::cooldown(kUnknown, 1500)); },
       "",
       {"ready 1010201", "cooling", "common 0"}},
      {"the count-down returns a skill when its time is used up",
       kWarrior,
       {kOther},
       [&] {
         answer(testskills::cooldown(kOther, 250));
         // 0.25 s less 0.3 s is below 0, so the skill goes back to the ready list. The return is
         // not told: the one id comes from the server's message.
         tick(0.3f);
         return "";
       },
       "",
       {"ready 1010401", "cooling", "common 0", "told 1010401"}},
      {"a refusal with code 2 shows no line and releases the lock",
       kWarrior,
       {kPlain},
       [&] {
         use(kPlain, true);
         // The refusal turns 999999 into 0 and tells the listener again, but the skill stays in
         // the cooling list, as only a frame moves it back.
         return answer(myCast(kPlain, 2));
       },
       "",
       {"ready", "cooling 1010201:0", "common 0.1", "told 1010201 1010201"}},
      {"a refusal with another code shows its text in red",
       kWarrior,
       {kPlain},
       [&] {
         use(kPlain, true);
         // 13251 + 5 gives 13256, the text "Out of reach".
         return answer(myCast(kPlain, 5));
       },
       "",
       {"ready", "cooling 1010201:0", "common 0.1", "told 1010201 1010201",
        "DoLuaAddTempMsg Out of reach 255,0,0 2"}},
      {"a refusal whose text id has no text shows nothing",
       kWarrior,
       {kPlain},
       [&] {
         use(kPlain, true);
         // 13251 + 40 gives 13291, which has no row in the String table; the lock is released all
         // the same.
         return answer(myCast(kPlain, 40));
       },
       "",
       {"ready", "cooling 1010201:0", "common 0.1", "told 1010201 1010201"}},
      {"a refusal whose code leaves the text ids shows nothing",
       kWarrior,
       {kPlain},
       [&] {
         use(kPlain, true);
         return answer(myCast(kPlain, kHuge));
       },
       "",
       {"ready", "cooling 1010201:0", "common 0.1", "told 1010201 1010201"}},
      {"a refused cast that was not locked keeps its time",
       kWarrior,
       {kPlain},
       [&] {
         // Without the lock the table's 2 s are already running, and the refusal neither resets
         // them nor tells the listener a second time.
         use(kPlain, false);
         return answer(myCast(kPlain, 2));
       },
       "",
       {"ready", "cooling 1010201:2", "common 0.1", "told 1010201"}},
      {"a refused charge ends the charge lock",
       kWarrior,
       {kCharge},
       [&] {
         // Set by hand, as no charge really runs here. That the refusal clears it shows in the
         // missing "charge locked" line; code 10 gives text 13261.
         local->_bRampageLock = true;
         use(kCharge, true);
         return answer(myCast(kCharge, 10));
       },
       "",
       {"ready", "cooling 1011001:0", "common 0.1", "told 1011001 1011001",
        "DoLuaAddTempMsg Not enough rage 255,0,0 2"}},
      {"a refused summon",
       kWarrior,
       {kSummon},
       [&] { return answer(myCast(kSummon, 2)); },
       "",
       {"ready 1030301", "cooling", "common 0", "summon -1"}},
      {"a refused poison",
       kWarrior,
       {kPoison},
       [&] { return answer(myCast(kPoison, 2)); },
       "",
       {"ready 1030201", "cooling", "common 0", "poison -1"}},
      {"a gathering skill's cast opens its progress bar",
       kWarrior,
       {kGather},
       [&] { return answer(myCast(kGather, 0)); },
       "",
       {"ready 90401", "cooling", "common 0", "progress 90401"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    learn(c.roleClass, c.learned);
    // Ends the test when the book could not be built, since the acts look skills up by id and
    // would work on missing data.
    if (HasFatalFailure()) return;
    EXPECT_EQ(c.act(), c.answer);
    EXPECT_EQ(seen(), c.seen);
    // learn() does not remove the bar, so one opened by this case would add a "progress" line to
    // the next.
    if (engine::Node* bar = scene()->getChildByTag(101)) bar->removeFromParent();
  }
}

// Each case places a new monster, lets the server send one cast in its name and looks at its state
// machine. The own book must stay empty throughout, as another role's cast is no business of it.
TEST_F(SkillCastNetTest, RemoteCastsStartTheCastersAttackUnlessTheyAreAwayOrRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int skill;
    uint32_t code;
    uint32_t target;
    engine::Vec2 from;
    // The first two cases share the x of -20000 and differ in y alone, so the distance in x by
    // itself does not make a cast too far away.
    engine::Vec2 to;
    bool attacks;
  } cases[] = {
      {"a cast at a point", kPlain, 0, kId, at(20, 20), {-20000, 5}, true},
      {"a cast far away", kPlain, 0, kId, at(20, 20), {-20000, -20000}, false},
      {"a refused cast", kPlain, 3, kId, at(20, 20), at(10, 10), false},
      {"a charge", kCharge, 0, kId, at(20, 20), at(10, 10), false},
      {"type 10307", kMark, 0, kId, at(20, 20), at(10, 10), false},
      {"a buff on the caster itself", kSelfBuff, 0, kMonster, at(20, 20), at(20, 20), false},
      {"a buff on another", kSelfBuff, 0, kId, at(20, 20), at(10, 10), true},
      {"a skill without a row", kUnknown, 0, kId, at(20, 20), at(10, 10), true},
      {"a destination not a number", kPlain, 0, kId, at(20, 20), {nan, 5}, false},
      {"a source not a number",
       kPlain,
       0,
       kId,
       {std::numeric_limits<float>::infinity(), 0},
       at(10, 10),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    learn(kWarrior, {});
    Role* monster = testview::place(link, kMonster, testview::kBat, at(20, 20));
    ASSERT_NE(monster, nullptr);
    tick(0);  // its first frame stands it
    ASSERT_EQ(monster->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
    // Opened after the monster is placed, so that only lines written for the cast are counted.
    android::LogCapture log;
    ASSERT_TRUE(link.deliver({testskills::cast(kMonster, c.target, static_cast<uint32_t>(c.skill),
                                               c.code, c.from, c.to, 4)}));
    // Looking at x is enough because the table puts its values that are not finite only there.
    // Such a cast must leave exactly one log line and no attack.
    const bool finite = std::isfinite(c.from.x) && std::isfinite(c.to.x);
    EXPECT_EQ(log.count("not finite"), finite ? 0u : 1u);
    if (c.attacks) {
      EXPECT_EQ(monster->getStateMachine()->CurrentState(), RoleStateAttack::getInstance());
      // Holds for the skill without a row as well: the id is taken over from the message.
      EXPECT_EQ(monster->_nSkillID, c.skill);
      EXPECT_EQ(monster->_eRoleAct, RA_ATTACK);
    } else {
      EXPECT_NE(monster->getStateMachine()->CurrentState(), RoleStateAttack::getInstance());
      EXPECT_NE(monster->_eRoleAct, RA_ATTACK);
    }
    EXPECT_EQ(seen(), (Lines{"ready", "cooling", "common 0"})) << "the own book untouched";
    // The next case uses the same id, so the monster has to go, or it would begin in the state
    // this cast left it in.
    roles->freeRole(kMonster);
  }
}

TEST_F(SkillCastNetTest, OwnCastsStandAfterAChargeAndShortMessagesAreDropped) {
  learn(kWarrior, {kCharge, kPlain});
  // Leaves a lock that the shortened messages further down would change if they were acted on.
  skills()->useSkill(kPlain, true);
  // Puts the player into the charge's state directly, so the next message meets it as the answer
  // to a running charge.
  local->changeToState(RoleStateBeforeCollide::getInstance());
  ASSERT_EQ(state(), RoleStateBeforeCollide::getInstance());
  android::LogCapture log;
  ASSERT_TRUE(link.deliver({myCast(kCharge, 0)}));
  EXPECT_EQ(state(), RoleStateStand::getInstance()) << "the charge was accepted";
  // An accepted cast of a skill without a row only writes its log line; the connection goes on to
  // deliver the next messages.
  ASSERT_TRUE(link.deliver({myCast(kUnknown, 0)}));
  EXPECT_EQ(log.count("World::onSkill NULL == skillData"), 1u);
  testserver::Bytes cast = myCast(kPlain, 2);
  cast.resize(cast.size() - 4);
  testserver::Bytes cooldown = testskills::cooldown(kPlain, 1500);
  cooldown.resize(cooldown.size() - 1);
  // Byte 4 carries the message's size, so it is set to the new one; otherwise the message would
  // announce more bytes than it has. The value must fit in one byte.
  for (testserver::Bytes* shortened : {&cast, &cooldown})
    (*shortened)[4] = static_cast<uint8_t>(shortened->size());
  ASSERT_TRUE(link.deliver({cast, cooldown}));
  EXPECT_EQ(log.count("bytes, below the"), 2u) << "each dropped with a line";
  // Had the cast been read, the lock would be 0, and had the cooldown been read, 1.5; the id would
  // also be told a second time.
  EXPECT_EQ(seen(),
            (Lines{"ready 1011001", "cooling 1010201:999999", "common 0.1", "told 1010201"}))
      << "the lock stays";
}

TEST_F(SkillCastNetTest, AReconnectionReleasesACastWhoseAnswerWasLost) {
  learn(kWarrior, {kPlain, kOther});
  skills()->useSkill(kPlain, true);
  // Runs the common cooldown of the first cast out before the second skill is used.
  tick(0.2f);
  skills()->useSkill(kOther, true);
  // kOther gets its answer, so kPlain alone is still waiting when the connection closes. This lets
  // the test tell a released lock from a real cooldown.
  ASSERT_TRUE(link.deliver({testskills::cooldown(kOther, 4000)}));
  // The answer of the first cast is lost with the connection.
  link.client().close();
  ASSERT_NE(link.connect(), nullptr);
  run("told = {}");
  World::getInstance()->InitData();
  // The pairs are type and level, so these are the two skills learned above. The list gives back
  // the unanswered kPlain with 0 but leaves kOther its 4 s, and only kPlain is told.
  ASSERT_TRUE(link.deliver({testskills::initList({{10102, 1}, {10104, 1}})}));
  EXPECT_EQ(seen(),
            (Lines{"ready 101", "cooling 1010201:0 1010401:4", "common 0.1", "told 1010201"}));
  // The next frame moves kPlain to the ready list and takes 0.1 s from kOther, 4 to 3.9. It also
  // ends the common cooldown, without which the use by hand below would be refused.
  tick(0.1f);
  EXPECT_EQ(seen(),
            (Lines{"ready 101 1010201", "cooling 1010401:3.9", "common 0", "told 1010201"}));
  EXPECT_EQ(skills()->userSkillHand(kPlain, 0, 0, false), SQS_SUCCESS) << "usable again";
}

}  // namespace
