// The skill book over a real connection: the server's messages teach,
// level, remove and refuse skills, switch toggles and report the follow
// creature and the pet, with the chat lines and notices they give; the
// initial list in both layouts with honest and lying counts; the keys and
// toggle states as lines of the settings file; and the one request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Base/AutoGameCfg.h"
#include "Base/ClientCfg.h"
#include "Base/NeighbourCalls.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

using testserver::Bytes;
using testskills::Record;

constexpr uint32_t kLocal = 0x1234;
// 4660 is kLocal, 0x1234, in decimal: settings are kept in one section per role.
const std::string kSection = "Skill_Key_Set_4660";

// Two kinds of placeholder are in play. %s takes the skill's name, while in 2013 the ** takes the
// name and the * the level, as in "Fireball II is now level 2".
const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (13092, '%s is on'), (13093, '%s is off'), (2013, '** is now level *'),
  (2014, 'Not enough proficiency'), (2015, 'Level too low'), (2016, 'Not enough gold');
)sql";

// The rows every case may learn: two levels of an ordinary skill, a toggle
// and the toggle that switches it off, the 10205 toggle and its partner.
void enterRows() {
  // A row's id is the type times 100 plus the level: 1020301 is type 10203 at level 1. Messages
  // and settings use the type, the book the whole id.
  SkillTypeData fire = testskills::row(1020301);
  fire.strSkillName = "Fireball";
  fire.iCD = 1500;
  SkillTypeData fire2 = testskills::row(1020302);
  fire2.strSkillName = "Fireball II";
  SkillTypeData shield = testskills::toggle(1030101);
  shield.strSkillName = "Shield";
  // The second argument is a type, not a row id: learning Rage switches off the active skill of
  // type 10301, which is Shield.
  SkillTypeData rage = testskills::toggle(1030201, 10301);
  rage.strSkillName = "Rage";
  // Stance names type 10206, Guard. Unlike Rage, it switches its partner on again when it is
  // switched off.
  SkillTypeData stance = testskills::toggle(1020501, 10206);
  stance.strSkillName = "Stance";
  SkillTypeData guard = testskills::toggle(1020601);
  guard.strSkillName = "Guard";
  // Type 1 at level 1. It is in the book once a world is open, without any message teaching it, so
  // the expected books begin with "101 on".
  SkillTypeData basic = testskills::row(101);
  basic.strSkillName = "Basic Attack";
  for (const SkillTypeData& r : {fire, fire2, shield, rage, stance, guard, basic})
    testskills::addSkillType(r);
}

// Serves the follow creature and the pet's state. A creature id of 0 counts as following and
// 0xFFFFFFFF as none. For the pet's state, 0 gives the fighting text, and 1 and 0xFFFFFFFF both
// give the resting one.
Bytes message32(const char* name, uint32_t a) {
  Bytes body;
  testskills::wire::put(body, 0, a);
  return testskills::wire::message(name, body);
}

// The error comes first, at offset 0, and the skill at 4. Errors 24, 9 and 30 each have a notice,
// while 0 and 25 show nothing.
Bytes levelUp(uint32_t error, uint32_t skill) {
  Bytes body;
  testskills::wire::put(body, 0, error);
  testskills::wire::put(body, 4, skill);
  return testskills::wire::message("NET_SIS_level_up_skill", body);
}

// The message without its last `n` bytes, its size saying so.
Bytes cutShort(Bytes m, size_t n) {
  // The message's size is stored at byte 4 and is rewritten to match, so the shortened message
  // still arrives as a complete one and it is the handler that has to notice the missing bytes. A
  // 20-byte message cut by 1 says 19. Cutting by 0 changes nothing, and n must leave at least the
  // first 8 bytes. The message is a copy, so the caller's stays whole.
  m.resize(m.size() - n);
  const auto size = static_cast<uint32_t>(m.size());
  std::memcpy(m.data() + 4, &size, 4);
  return m;
}

// `wide` picks the message name and the record layout together, since each name goes with its own
// layout. A proficiency beyond 32 bits is shown by its low half: 0x100000008 ends up as 8.
Bytes update(uint32_t type, int32_t level, int64_t proficiency, bool wide = false) {
  return testskills::skillRecord(wide ? "NET_SIS_update_skill_ex" : "NET_SIS_update_skill",
                                 {type, level, proficiency}, wide);
}

class SkillBookNetTest : public ::testing::Test {
 protected:
  // Opens no world: each test first prepares its settings file, rows or role id and then calls
  // open(). Until then the connection is up but the skill book is not listening.
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, kTexts));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({m_root.path()});
    // The writable path belongs to a singleton, so the old one is kept for TearDown.
    // ClientConfig.cfg is read and written under the new one.
    m_oldWritable = files->getWritablePath();
    files->setWritablePath(m_root.path());
    faces.localId = kLocal;
    faces.registerAll();
    // The old book goes before the common rows are entered, the same order as in startOver().
    testskills::forgetBook();
    enterRows();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
  }
  void TearDown() override {
    // Closed first, so the settings object is gone while the writable path still names the
    // temporary folder.
    close();
    testskills::forgetBook();
    link.server().stop();
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  // The world opens over the settings file as it stands, and closes.
  void open() {
    // Closing first lets open() be called on an open world, as when the same role enters again.
    close();
    m_cfg = std::make_unique<ClientCfg>();
    // Comes before init(), which already works with the role's settings: a stored off for type 1
    // is on again once the world is open and the skill taught.
    skills->setCfg(m_cfg.get());
    skills->init();
    // Forgets the calls made while opening, so a test sees those its own messages cause.
    clearNeighbourCalls();
  }
  void close() {
    // The order matters: the manager holds a bare pointer to m_cfg's object, so it finishes with
    // the settings and lets go of them before reset() deletes the object.
    skills->destroy();
    skills->setCfg(nullptr);
    m_cfg.reset();
  }
  // Between the cases of a table: no world, no book, the common rows.
  void startOver() {
    // Needed between cases because one test object, and so one connection and one set of faces,
    // serves the whole table.
    close();
    faces.clear();
    testskills::forgetBook();
    enterRows();
  }

  // The learned skills in walking order: "id", " on" when switched on,
  // " p=N" for a proficiency, and " pet" at the end while a creature
  // follows.
  std::string book() {
    std::string out;
    // Returning true keeps the walk going, so every learned skill is listed. A typical result is
    // "101 on, 1020301 on p=5".
    skills->funSkills([&out](SkillData* s) {
      out += (out.empty() ? "" : ", ") + std::to_string(s->id) + (s->activity ? " on" : "");
      // A proficiency of 0 is left out, so a case that doesn't care about it needs no "p=0".
      if (s->proficiency) out += " p=" + std::to_string(s->proficiency);
      return true;
    });
    return out + (skills->_petExist ? " pet" : "");
  }
  // A notice shown for other than 2 seconds gets a suffix, so the comparison of texts checks the
  // duration too. Unlike a draining read, this leaves the record as it is.
  std::vector<std::string> notices() const {
    std::vector<std::string> out;
    for (const auto& [text, seconds] : faces.notices)
      out.push_back(text + (seconds == 2 ? "" : " (not 2 s)"));
    return out;
  }
  // The stored toggle states and keys of the role's section that are set.
  std::string stored(const std::vector<int>& types) {
    // Lists the types in the order given, each one's toggle state before its key. It reads through
    // m_cfg, so a world must be open.
    std::string out;
    for (int t : types)
      for (const char* key : {"SkillAct_", "SkillKey_"}) {
        const std::string name = key + std::to_string(t);
        // The empty default stands for "not stored" and is skipped, while a stored 0 is printed.
        // "SkillAct_10301=0" therefore means switched off, and a missing entry means no state was
        // ever kept.
        const std::string value = m_cfg->getString(kSection, name, "");
        if (!value.empty()) out += (out.empty() ? "" : " ") + name + "=" + value;
      }
    return out;
  }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  std::string m_oldWritable;
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
  std::unique_ptr<ClientCfg> m_cfg;
  SkillManager* skills = SkillManager::getInstance();
};

TEST_F(SkillBookNetTest, TheBooksMessagesAndToggles) {
  const struct {
    const char* name;
    // Written to the settings file before the world opens, so the case starts as a returning role
    // would.
    std::map<std::string, std::string> before;  // stored settings of the role
    // Puts skills into the book without their chat lines counting, so `chat` and `notices` hold
    // what `messages` and `act` cause.
    std::vector<Bytes> first;                   // when given, delivered, then the lines forgotten
    std::vector<Bytes> messages;
    std::function<void(SkillManager*)> act;  // after the messages
    std::string book;
    std::vector<std::string> chat;
    std::vector<std::string> notices;
    // States are kept by type, not by id. Going from 1020301 to 1020302 therefore finds
    // SkillAct_10203=1 and gives no second "is on" line, and the entry also stays after the skill
    // is removed.
    std::string stored;  // of types 1, 10203, 10301, 10302, 10205, 10206
  } cases[] = {
      {"learning switches a skill on with its line",
       {},
       {},
       {testskills::addSkill(10203, 1, 5)},
       nullptr,
       "101 on, 1020301 on p=5",
       {"Fireball is on"},
       {},
       "SkillAct_1=1 SkillAct_10203=1"},
      {"the same id twice is learned once; the proficiency follows",
       {},
       {testskills::addSkill(10203, 1, 5)},
       {testskills::addSkill(10203, 1, 9)},
       nullptr,
       "101 on, 1020301 on p=9",
       {},
       {},
       "SkillAct_1=1 SkillAct_10203=1"},
      {"another level replaces the older record, on as stored",
       {},
       {testskills::addSkill(10203, 1, 5)},
       {testskills::addSkill(10203, 2)},
       nullptr,
       "101 on, 1020302 on",
       {},
       {},
       "SkillAct_1=1 SkillAct_10203=1"},
      {"a stored key is kept, a stored off is switched on again",
       {{"SkillKey_10203", "4"}, {"SkillAct_10203", "0"}},
       {},
       {testskills::addSkill(10203, 1)},
       nullptr,
       "101 on, 1020301 on",
       {"Fireball is on"},
       {},
       "SkillAct_1=1 SkillAct_10203=1 SkillKey_10203=4"},
      {"an id without a row is not learned",
       {},
       {},
       {testskills::addSkill(10203, 7), testskills::addSkill(4242, 1)},
       nullptr,
       "101 on",
       {},
       {},
       "SkillAct_1=1"},
      {"101 is switched on silently",
       {{"SkillAct_1", "0"}},
       {},
       {testskills::addSkill(1, 1)},
       nullptr,
       "101 on",
       {},
       {},
       "SkillAct_1=1"},
      {"a toggle switches its active partner off",
       {},
       {testskills::addSkill(10301, 1)},
       {testskills::addSkill(10302, 1)},
       nullptr,
       "101 on, 1030101, 1030201 on",
       {"Rage is on", "Shield is off"},
       {},
       "SkillAct_1=1 SkillAct_10301=0 SkillAct_10302=1"},
      {"an inactive partner stays as it is",
       {},
       {testskills::addSkill(10301, 1)},
       {testskills::addSkill(10302, 1)},
       [](SkillManager* s) {
         // The first two chat lines come from the message. Switching Rage off and on adds its own
         // two but no second "Shield is off", because Shield is no longer active by then.
         s->deactiveSkill(1030201);
         s->activeSkill(1030201);
       },
       "101 on, 1030101, 1030201 on",
       {"Rage is on", "Shield is off", "Rage is off", "Rage is on"},
       {},
       "SkillAct_1=1 SkillAct_10301=0 SkillAct_10302=1"},
      {"switching type 10205 off gives its partner back silently",
       {},
       {testskills::addSkill(10206, 1), testskills::addSkill(10205, 1)},
       {},
       [](SkillManager* s) { s->deactiveSkill(1020501); },
       "101 on, 1020501, 1020601 on",
       {"Stance is off"},
       {},
       "SkillAct_1=1 SkillAct_10205=0 SkillAct_10206=1"},
      {"an ordinary skill is not switched off; unknown ids are ignored",
       {},
       {testskills::addSkill(10203, 1)},
       {testskills::removeSkill(4242)},
       [](SkillManager* s) {
         // None of the three may leave a trace: 1020301 is no toggle, and 4242 is not in the book.
         s->deactiveSkill(1020301);
         s->deactiveSkill(4242);
         s->activeSkill(4242);
       },
       "101 on, 1020301 on",
       {},
       {},
       "SkillAct_1=1 SkillAct_10203=1"},
      {"an update at the same level only sets the proficiency",
       {},
       {testskills::addSkill(10203, 1, 5)},
       {update(10203, 1, 7), update(10203, 1, 0x100000008, true)},
       nullptr,
       "101 on, 1020301 on p=8",
       {},
       {},
       "SkillAct_1=1 SkillAct_10203=1"},
      {"an update to a new level names the new record and its level",
       {},
       {testskills::addSkill(10203, 1, 5)},
       {update(10203, 2, 3)},
       nullptr,
       "101 on, 1020302 on p=3",
       {},
       {"Fireball II is now level 2"},
       "SkillAct_1=1 SkillAct_10203=1"},
      {"an update to a level without a row leaves the type unlearned",
       {},
       {testskills::addSkill(10203, 1, 5)},
       {update(10203, 9, 3), update(10301, 1, 3)},
       nullptr,
       "101 on",
       {},
       {},
       "SkillAct_1=1 SkillAct_10203=1"},
      {"removing a learned skill; an unknown id is ignored",
       {},
       {testskills::addSkill(10203, 1), testskills::addSkill(10301, 1)},
       {testskills::removeSkill(1020301), testskills::removeSkill(1020302)},
       nullptr,
       "101 on, 1030101 on",
       {},
       {},
       "SkillAct_1=1 SkillAct_10203=1 SkillAct_10301=1"},
      {"level-up results",
       {},
       {},
       {levelUp(24, 1020301), levelUp(9, 1020301), levelUp(30, 1020301), levelUp(0, 1020301),
        levelUp(25, 1020301)},
       nullptr,
       "101 on",
       {},
       {"Not enough proficiency", "Level too low", "Not enough gold"},
       "SkillAct_1=1"},
      {"the follow creature comes and goes; the pet's states",
       {},
       {message32("NET_SIS_follow_creature_change", 0xFFFFFFFF)},
       {message32("NET_SIS_follow_creature_change", 0), message32("NET_SIS_stop_pet_move", 0),
        message32("NET_SIS_stop_pet_move", 1), message32("NET_SIS_stop_pet_move", 0xFFFFFFFF)},
       nullptr,
       "101 on pet",
       {},
       {"战宠处于战斗状态", "战宠处于休息状态", "战宠处于休息状态"},
       "SkillAct_1=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    // Empties the file, or the states stored by the previous case would decide how this one's
    // skills are switched.
    writeFile(m_root.file("ClientConfig.cfg"), "");
    {
      // Lives in its own block so that it is gone before open() builds another ClientCfg over the
      // same file.
      ClientCfg settings;
      for (const auto& [key, value] : c.before) settings.setString(kSection, key, value);
    }
    open();
    if (!c.first.empty()) {
      ASSERT_TRUE(link.deliver(c.first));
      faces.clear();
    }
    ASSERT_TRUE(link.deliver(c.messages));
    // Runs after deliver() has returned, so the calls act on the book the messages left.
    if (c.act) c.act(skills);
    EXPECT_EQ(book(), c.book);
    EXPECT_EQ(faces.chatTexts(), c.chat);
    EXPECT_EQ(notices(), c.notices);
    EXPECT_EQ(stored({1, 10203, 10301, 10302, 10205, 10206}), c.stored);
  }
}

TEST_F(SkillBookNetTest, ASystemLineIsTheServersSystemRecord) {
  open();
  ASSERT_TRUE(link.deliver({testskills::addSkill(10203, 1)}));
  // An ASSERT, because the next line takes a reference to the first element.
  ASSERT_EQ(faces.chat.size(), 1u);
  const s_receive_chat_info& line = faces.chat[0];
  EXPECT_EQ(line.send_role_id, 0xFFFFFFFFu);
  EXPECT_EQ(line.receive_role_id, 0xFFFFFFFFu);
  EXPECT_EQ(line.send_channel, 12);
  // Joined, the two names are empty only if both are.
  EXPECT_EQ(line.send_role_name + line.receive_role_name, "");
  EXPECT_EQ(line.receive_Time, 0xFFFFFFFFu);
  EXPECT_EQ(line.iJob, -1);
  EXPECT_EQ(line.is_auto_reply + line.is_gm, 0);
  EXPECT_EQ(line.chat_text, "Fireball is on");
}

TEST_F(SkillBookNetTest, AddedSkillsUpdateTheHangUpSets) {
  // The switches on a store of this folder, forgotten again at the end.
  struct Switches {
    // `store` is a member, so it exists before this body takes its address. The destructor's body
    // likewise runs before `store` is destroyed, so the manager is off it in time.
    Switches() { AutoGameSetMgr::getInstance()->setCfg(&store); }
    ~Switches() {
      AutoGameSetMgr* s = AutoGameSetMgr::getInstance();
      s->setCfg(nullptr);
      // The manager is a singleton and would hand these switches to the next test.
      s->m_mapFunEvent.clear();
      s->Reset();
    }
    AutoGameCfg store;
  } scope;
  AutoGameSetMgr* switches = AutoGameSetMgr::getInstance();
  open();
  // The common rows have no warrior's skill. The row has to be there before the message, because
  // an id without a row is not learned.
  testskills::addSkillType(testskills::row(1010201));
  ASSERT_TRUE(
      link.deliver({testskills::addSkill(10203, 1, 0, true), testskills::addSkill(10102, 1)}));
  // Walked by id, not in the order taught: the mage's skill came first in the delivery.
  EXPECT_EQ(book(), "101 on, 1010201 on, 1020301 on");
  // The set holds the type, 10102, rather than the row id 1010201, and so does the switch checked
  // below.
  EXPECT_EQ(skills->_hangUpSkill[0], 10102) << "the warrior's skill, not the mage's";
  EXPECT_EQ(skills->_hangUpSkill[1], 0);
  EXPECT_EQ(switches->GetAutoGameFunEvent(EAutoGame_AutoSetkillID), 10102);
  EXPECT_EQ(switches->GetAutoGameFunEvent(EAutoGame_AutoOpenUseSkill), 1);
  ASSERT_EQ(skills->_queueHangUpSkill.size(), 4u);
  EXPECT_EQ(skills->_queueHangUpSkill.front(), 10102);
}

TEST_F(SkillBookNetTest, TheInitialListInBothLayoutsReadsOnlyWholeEntries) {
  // The second proficiency is above 32 bits and is shown as 6, its low half, in both layouts.
  const std::vector<Record> two = {{10203, 1, 5}, {10301, 1, 0x100000006}};
  const struct {
    const char* name;
    bool wide;
    std::vector<Record> records;
    // nullopt leaves the count to initList, and a number overrides it to make the message lie. The
    // entries read are the smaller of the stated count and the whole entries present: a count of 3
    // over two entries reads two, 1 reads one, and 0 or -1 reads none.
    std::optional<int32_t> count;
    size_t cut;  // bytes taken off the end
    std::string book;
  } cases[] = {
      {"two entries", false, two, std::nullopt, 0, "101 on, 1020301 on p=5, 1030101 on p=6"},
      {"two wide entries", true, two, std::nullopt, 0, "101 on, 1020301 on p=5, 1030101 on p=6"},
      {"a count of 0", false, two, 0, 0, "101 on"},
      {"a negative count", true, two, -1, 0, "101 on"},
      {"a count above the entries", false, two, 3, 0, "101 on, 1020301 on p=5, 1030101 on p=6"},
      {"a count below the entries", true, two, 1, 0, "101 on, 1020301 on p=5"},
      {"the last entry cut short", true, two, std::nullopt, 1, "101 on, 1020301 on p=5"},
      {"no entries at all", false, {}, 0, 0, "101 on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    open();
    Bytes list;
    // A case must hold two records or none, since any other number would be sent as an empty list.
    if (c.records.size() == 2)
      list = testskills::initList({c.records[0], c.records[1]}, c.wide, c.count);
    else
      list = testskills::initList({}, c.wide, c.count);
    // Cutting one byte leaves the count at 2 but only one whole entry, so Shield is not learned.
    ASSERT_TRUE(link.deliver({cutShort(list, c.cut)}));
    EXPECT_EQ(book(), c.book);
    // The event comes exactly once for each list, also for one that taught nothing.
    EXPECT_EQ(faces.calls, (std::vector<std::string>{"event UPDATE_SKILL_UI"}));
  }
}

TEST_F(SkillBookNetTest, KeysAndTogglesAreLinesOfTheSettingsFile) {
  // The file gives keys but no toggle states, so the SkillAct_ lines checked further down are all
  // written by this world.
  writeFile(m_root.file("ClientConfig.cfg"),
            "[Skill_Key_Set_4660]\nSkillKey_10203=3\nSkillKey_10301=5\n");
  open();
  ASSERT_TRUE(link.deliver(
      {testskills::initList({{10203, 1}, {10301, 1}}), testskills::addSkill(10302, 1)}));
  // Each learned type has an entry, with 0 where the file has no key for it.
  EXPECT_EQ(skills->m_mapSkillKey,
            (std::map<int, int>{{1, 0}, {10203, 3}, {10301, 5}, {10302, 0}}));
  // Brings the file up to date before it is read back.
  ASSERT_TRUE(m_cfg->flush());
  // The lines are sorted by name, so the toggle states precede the keys. Learning 10302 switched
  // 10301 off, hence its 0. Keys that are 0 get no line.
  EXPECT_EQ(readFile(m_root.file("ClientConfig.cfg")),
            "[Skill_Key_Set_4660]\n"
            "SkillAct_1=1\n"
            "SkillAct_10203=1\n"
            "SkillAct_10301=0\n"
            "SkillAct_10302=1\n"
            "SkillKey_10203=3\n"
            "SkillKey_10301=5\n");

  // Another world of the same role reads them back: Shield stays off
  // until it is learned again.
  open();
  // Drops the chat lines of the first world, or the check for an empty chat below would see them.
  faces.clear();
  ASSERT_TRUE(link.deliver({testskills::addSkill(10302, 1)}));
  // The file keeps states and keys, not the book: Fireball and Shield are missing until the server
  // teaches them again.
  EXPECT_EQ(book(), "101 on, 1030201 on");
  EXPECT_TRUE(faces.chat.empty()) << "stored on: no line";
  EXPECT_EQ(skills->m_mapSkillKey, (std::map<int, int>{{1, 0}, {10302, 0}}));
}

TEST_F(SkillBookNetTest, WithoutALocalPlayerKeysReadZeroAndNothingIsStored) {
  writeFile(m_root.file("ClientConfig.cfg"), "[Skill_Key_Set_4660]\nSkillKey_10203=3\n");
  // Has to come before open(), because without a role id there is no section to read from or write
  // to.
  faces.localId.reset();
  open();
  ASSERT_TRUE(link.deliver({testskills::addSkill(10203, 1)}));
  EXPECT_EQ(book(), "101 on, 1020301 on");
  // The key reads 0 although the file holds 3 for this type.
  EXPECT_EQ(skills->m_mapSkillKey, (std::map<int, int>{{1, 0}, {10203, 0}}));
  ASSERT_TRUE(m_cfg->flush());
  // Unchanged even after the flush: the skill is switched on in the book, but no SkillAct_ line is
  // written for it.
  EXPECT_EQ(readFile(m_root.file("ClientConfig.cfg")), "[Skill_Key_Set_4660]\nSkillKey_10203=3\n");
}

TEST_F(SkillBookNetTest, ALearnedRecordTakesItsRowsValues) {
  // Takes the place of the common row with the same id. Each field gets its own value where it
  // can, so a value copied into the wrong one shows up.
  SkillTypeData fire = testskills::row(1020301);
  fire.strSkillName = "Fireball";
  fire.iType = 2;
  fire.iPassive = 1;
  fire.iMP = 12;
  fire.AttackRange = 4;
  fire.iPriority = 5;
  fire.iProficiency = 900;
  fire.iReadyTime = 300;
  fire.iCD = 1500;
  fire.strIcon = "icon_fire";
  fire.strDesc = "burns";
  fire.iEffectType = ST_TARGETLOOP;
  fire.iSkillTarget = TARGET_FaceDash;
  fire._warriorType = ESWT_Blaze;
  testskills::addSkillType(fire);
  open();
  ASSERT_TRUE(link.deliver({testskills::addSkill(10203, 1, 44)}));
  const SkillData* s = skills->getSkillData(1020301);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id, 1020301);
  EXPECT_EQ(s->replaceId, -1);
  EXPECT_EQ(s->type, 2);
  EXPECT_EQ(s->iPassive, 1);
  EXPECT_EQ(s->mp, 12);
  EXPECT_EQ(s->range, 4);
  EXPECT_EQ(s->priority, 5);
  // The current value comes from the message and the limit below from the row's iProficiency.
  EXPECT_EQ(s->proficiency, 44);
  EXPECT_EQ(s->maxProficienty, 900);
  EXPECT_EQ(s->level, 1);
  // The row for level 2 comes from enterRows(), and without it there would be no next level to
  // find.
  EXPECT_EQ(s->nextLevel, 2) << "the lv of row 1020302";
  EXPECT_EQ(s->num, 1);
  EXPECT_FLOAT_EQ(s->readyTime, 300);
  // The row's cooldown is divided by 1000, 1500 giving 1.5, while the ready time above is taken
  // over unscaled.
  EXPECT_FLOAT_EQ(s->cd, 1.5f);
  EXPECT_FLOAT_EQ(s->cdTime, 0);
  EXPECT_TRUE(s->canUse);
  EXPECT_EQ(s->iconFrameName, "icon_fire");
  EXPECT_EQ(s->skillName, "Fireball");
  EXPECT_EQ(s->desc, "burns");
  EXPECT_EQ(s->effectType, ST_TARGETLOOP);
  EXPECT_EQ(s->targetType, TARGET_FaceDash);
  EXPECT_EQ(s->warriorType, ESWT_Blaze);
}

TEST_F(SkillBookNetTest, LookupsWalkTheReadyTheCoolingAndTheUnusedSkills) {
  SkillTypeData fire = testskills::row(1020301);
  fire.iIndex = 3;
  fire.strIcon = "icon_fire";
  SkillTypeData shield = testskills::toggle(1030101);
  shield.iIndex = 1;
  shield.strIcon = "icon_shield";
  SkillTypeData unused = testskills::row(1040101);
  unused.iIndex = 2;
  // Type 900 at level 0, taught below as {900, 0}. It is learned like the others, but getVecSkills
  // leaves it out, as it does 101.
  SkillTypeData hidden = testskills::row(90000);
  hidden.iIndex = 4;
  for (const SkillTypeData& r : {fire, shield, unused, hidden}) testskills::addSkillType(r);
  open();
  // The order sets up the case: the list teaches Fireball, the cooldown moves it to the cooling
  // skills, and teaching it again finds it there and changes its proficiency.
  ASSERT_TRUE(
      link.deliver({testskills::initList({{10203, 1}, {10301, 1}, {900, 0}}),
                    testskills::cooldown(1020301, 5000), testskills::addSkill(10203, 1, 7)}));
  // Passing false puts the skill among the unused ones, with canUse false.
  skills->addSkill(1040101, false);

  std::vector<int> all, shown;
  std::vector<SkillData*> records;
  skills->getSkills(records);
  for (const SkillData* s : records) all.push_back(s->id);
  records.clear();
  skills->getVecSkills(records);
  for (const SkillData* s : records) shown.push_back(s->id);
  // Order within the ready skills is by id, which is why 1020301 comes after 1030101: it is
  // cooling.
  EXPECT_EQ(all, (std::vector<int>{101, 90000, 1030101, 1020301, 1040101}))
      << "ready, cooling, unused";
  EXPECT_EQ(shown, (std::vector<int>{1030101, 1020301, 1040101}));

  const SkillData* cooling = skills->getSkillData(1020301);
  ASSERT_NE(cooling, nullptr);
  EXPECT_TRUE(skills->IsSkillInCD(1020301));
  EXPECT_EQ(skills->getCDSkillForID(1020301), cooling);
  EXPECT_FLOAT_EQ(cooling->cdTime, 5) << "learned again while cooling: the same record";
  EXPECT_EQ(cooling->proficiency, 7);
  // With true, the number is taken as a type instead of a row id.
  EXPECT_EQ(skills->getSkillData(10203, true), cooling);
  EXPECT_TRUE(skills->isExistSkill(1020301));

  // getSkillDataByID also searches the unused skills, as do the two ByType lookups below.
  // getSkillData and isExistSkill do not.
  const SkillData* off = skills->getSkillDataByID(1040101);
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->canUse);
  EXPECT_EQ(skills->getSkillData(1040101), nullptr) << "the unused list is not searched";
  EXPECT_EQ(skills->getSkillData(10401, true), nullptr);
  EXPECT_FALSE(skills->isExistSkill(1040101));
  EXPECT_TRUE(skills->isExistSkillType(10401));
  EXPECT_EQ(skills->getSkillDataByType(10401), off);

  // Finds the skill by its row's iIndex, and cooling skills count as well.
  EXPECT_EQ(skills->getSkillDataByIndex(3), cooling);
  EXPECT_EQ(skills->getSkillDataByIndex(2), nullptr) << "not usable";
  EXPECT_EQ(skills->getSkillDataByIndex(4), nullptr) << "hidden";
  // The cast selects the overload that takes a position. Position 2 means iIndex 3, which is
  // Fireball.
  EXPECT_EQ(skills->getSkillId(static_cast<short>(2)), 1020301) << "the index counts from 0";
  EXPECT_EQ(skills->getSkillIcon(0), "icon_shield");
  // Position 5 would be iIndex 6, which no row has, so the icon name is empty.
  EXPECT_EQ(skills->getSkillIcon(5), "");
  // The u suffix selects the overload that takes a type. An unknown type gives -1.
  EXPECT_EQ(skills->getSkillId(10301u), 1030101);
  EXPECT_EQ(skills->getSkillId(999u), -1);
  EXPECT_FALSE(skills->IsSkillInCD(1030101));
  EXPECT_EQ(skills->getCDSkillForID(1030101), nullptr);

  skills->removeSkill(1040101);
  EXPECT_NE(skills->getSkillDataByID(1040101), nullptr) << "removing ignores the unused list";
  ASSERT_TRUE(link.deliver({testskills::removeSkill(1020301)}));
  EXPECT_FALSE(skills->isExistSkillType(10203)) << "removed from the cooling list";
}

TEST_F(SkillBookNetTest, ARoleIdAboveTheSignedRangeNamesItsSectionAsTheGameDoes) {
  // Read as a signed number this is 2147483649 - 4294967296 = -2147483647, which is what the
  // section's name must contain.
  faces.localId = 0x80000001u;
  open();
  ASSERT_TRUE(link.deliver({testskills::addSkill(10203, 1)}));
  ASSERT_TRUE(m_cfg->flush());
  EXPECT_EQ(readFile(m_root.file("ClientConfig.cfg")),
            "[Skill_Key_Set_-2147483647]\nSkillAct_1=1\nSkillAct_10203=1\n");
}

TEST_F(SkillBookNetTest, TheLevelUpRequestsBytes) {
  open();
  // The request carries the type, 1020305 / 100 = 10203, without the level. There is no row
  // 1020305, so sending does not depend on one. The 64-bit value goes out low half first.
  skills->sendSkillLevelUp(1020305, 77, 0x1122334455667788LL);
  const Bytes want =
      Expected("NET_SIC_level_up_skill").u32(10203).u32(77).u32(0x55667788).u32(0x11223344).done();
  // The request reaches the server some time after the call returns, so its messages are searched
  // until it turns up. Other messages around it do no harm.
  EXPECT_TRUE(testnet::waitFor([&] {
    const std::vector<Bytes> got = link.conn().received();
    return std::find(got.begin(), got.end(), want) != got.end();
  })) << "the request never came";
}

TEST_F(SkillBookNetTest, DestroyForgetsTheBookAndStopsListening) {
  open();
  ASSERT_TRUE(link.deliver(
      {testskills::addSkill(10203, 1), message32("NET_SIS_follow_creature_change", 3)}));
  // Gives the map a key other than 0, so that destroy() has something to forget.
  skills->m_mapSkillKey[10203] = 4;
  skills->destroy();
  // Empty also means without " pet", so the creature that was following is forgotten too.
  EXPECT_EQ(book(), "");
  EXPECT_TRUE(skills->m_mapSkillKey.empty());
  ASSERT_TRUE(link.deliver({testskills::addSkill(10301, 1)}));
  EXPECT_EQ(book(), "") << "unbound";
  for (const char* name : {"NET_SIS_add_skill", "NET_SIS_get_role_init_state_skill_ex",
                           "NET_SIS_start_skill_cooldwon"})
    EXPECT_EQ(link.client().handler_count(name), 0u) << name;
  // The second open() closes the first world, so one handler is left only if destroy() takes off
  // what init() bound.
  open();
  open();
  EXPECT_EQ(link.client().handler_count("NET_SIS_update_skill_ex"), 1u) << "bound once";
}

TEST_F(SkillBookNetTest, ShortMessagesAreDroppedWithOneLineEach) {
  open();
  // Gives the book something to lose: the removal or the update below would change this skill if
  // it were acted on.
  ASSERT_TRUE(link.deliver({testskills::addSkill(10203, 1, 5)}));
  faces.clear();
  clearNeighbourCalls();
  // Each lacks just its last byte, the smallest cut that makes a message too short.
  const std::vector<Bytes> shortOnes = {
      cutShort(testskills::addSkill(10301, 1), 1),
      cutShort(update(10203, 2, 9, true), 1),
      cutShort(levelUp(24, 1), 1),
      cutShort(testskills::removeSkill(1020301), 1),
      cutShort(message32("NET_SIS_stop_pet_move", 0), 1),
      cutShort(message32("NET_SIS_follow_creature_change", 0), 1),
      cutShort(testskills::initList({}, true, 0), 1),
  };
  android::LogCapture log;
  ASSERT_TRUE(link.deliver(shortOnes));
  // The total equals the number of messages, so a message that passed silently would show here.
  EXPECT_EQ(log.count("; dropped"), shortOnes.size());
  EXPECT_EQ(book(), "101 on, 1020301 on p=5");
  EXPECT_TRUE(faces.notices.empty());
  EXPECT_TRUE(faces.chat.empty());
  EXPECT_TRUE(faces.calls.empty()) << "no list, no event";
  // A dropped message must not get as far as the other managers either. Their calls were cleared
  // above, after the skill was taught.
  EXPECT_TRUE(neighbourCalls().empty());
}

}  // namespace
