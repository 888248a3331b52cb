// The role display tables, the tuning table and the guild records, from
// real encrypted table files that the data builder made from the CSV
// sources in tests/Role/tables; queries are counted with SQLite's trace
// hook. The number texts of creature rows as one table of cases.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/ClientClock.h"
#include "DB/DB_CMD.h"
#include "DB/c_db_manager.h"
#include "GameLogic/PackageManager.h"
#include "GameUI/NPCMgr.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/CreatureText.h"
#include "Role/LocalPlayerSource.h"
#include "support/RoleTest.h"

namespace {

using Access = RoleManagerTestAccess;

// For a statement the trace hands the statement, then its SQL text.
int countQueries(unsigned, void* counter, void*, void*) {
  // The context pointer is the int that countOn registered for this connection.
  ++*static_cast<int*>(counter);
  return 0;
}

class RoleTablesTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    // File name first, table name second. They differ for the mounts, whose rows live in a table
    // called ActivityInfo inside RideData.db.
    const std::pair<const char*, const char*> tables[] = {
        {"DisplayData", "DisplayData"},   {"RideData", "ActivityInfo"},
        {"RideModeData", "RideModeData"}, {"SpecialEffect", "SpecialEffect"},
        {"CreatureInfo", "CreatureInfo"}, {"PlayerMaxExp", "PlayerMaxExp"}};
    for (auto [file, table] : tables) {
      const std::string path = data().file(std::string("DB/") + file + ".db");
      // A table file that already exists in the data folder is kept, so a changed CSV only takes
      // effect once the built file is gone.
      if (!std::filesystem::exists(path)) build(path, file, table);
    }
  }

  // Builds one encrypted table file from its CSV source. The ASSERT macros need a void function
  // and leave only this one: after a failure the caller carries on with its next step, and the
  // test is marked as failed. If adding the CSV fails, nothing is written.
  static void build(const std::string& path, const std::string& file, const char* table) {
    std::string csv;
    const std::string sources = std::string(build_settings::kSourceDir) + "/tests/Role/tables/";
    ASSERT_TRUE(databuilder::readTextFile(sources + file + ".csv", csv)) << file;
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv(table, csv) && builder.write(path, build_settings::kDataKey))
        << builder.error();
  }
  void TearDown() override {
    // The hooks hold pointers into m_counts, and the connections belong to the database manager,
    // so tracing has to be switched off before the fixture and its counters go away.
    for (sqlite3* db : m_traced) sqlite3_trace_v2(db, 0, nullptr, nullptr);
    RoleTest::TearDown();
  }

  // Counts every statement run on the table file from now on.
  int* countOn(const std::string& file) {
    // Running a trivial statement gets the file opened, so that its connection can be looked up in
    // the next line. It runs before the hook is installed and is therefore not counted.
    DB_CMD open(file, "SELECT 1", true);
    stuDBObject* db = c_db_manager::inst().getDBForName(DB_CMD::resolvePath(file, true), false);
    EXPECT_TRUE(db && db->m_db);
    // A valid pointer even on failure, so that a test may dereference its counter; the failed
    // expectation above already reports the problem.
    if (!db || !db->m_db) return &m_unused;
    m_counts.push_back(0);
    // SQLite keeps one trace callback per connection, so a second countOn for the same file would
    // take over from the first, whose counter would then stand still.
    sqlite3_trace_v2(db->m_db, SQLITE_TRACE_STMT, countQueries, &m_counts.back());
    m_traced.push_back(db->m_db);
    return &m_counts.back();
  }

 private:
  // A deque, because push_back leaves the addresses of its elements valid. The hooks and the tests
  // keep pointers to these counters, which a growing vector would move.
  std::deque<int> m_counts;
  std::vector<sqlite3*> m_traced;
  int m_unused = 0;
};

TEST_F(RoleTablesTest, DisplayRows) {
  int* queries = countOn("DisplayData");
  // 0 and the largest 32-bit value both stand for no display: they give the empty record with
  // white colour, run no query and leave nothing in the cache.
  for (unsigned none : {0u, 4294967295u}) {
    RoleManager::DisplayData d = roles->getDisplayData(none);
    EXPECT_EQ(d._animFile + d._animFileW + d._animRiderFile + d._animRiderFileW, "");
    EXPECT_EQ(d._r + d._g + d._b, 3 * 255);
    EXPECT_EQ(d.effectId, 0u);
  }
  EXPECT_EQ(*queries, 0);
  EXPECT_TRUE(Access::displays(roles).empty());

  RoleManager::DisplayData d = roles->getDisplayData(3001);
  EXPECT_EQ(d._animFile, "m3001");
  EXPECT_EQ(d._animFileW, "w3001");
  EXPECT_EQ(d._animRiderFile, "rm3001");
  EXPECT_EQ(d._animRiderFileW, "rw3001");
  // 300 - 256 = 44.
  EXPECT_EQ(d._r, 44) << "300 cut to its low byte";
  EXPECT_EQ(d._g, 20);
  EXPECT_EQ(d._b, 255);
  EXPECT_EQ(d.effectId, 5u);
  EXPECT_EQ(roles->getDisplayData(3002)._animFile, "man") << "the later row wins";
  // One query for each of 3001 and 3002; the duplicate rows of 3002 come back from a single
  // statement.
  EXPECT_EQ(*queries, 2);

  EXPECT_EQ(roles->getDisplayData(9999)._animFile, "");
  EXPECT_EQ(roles->getDisplayData(9999)._r, 255);
  // The empty answer for 9999 is remembered, so the second call adds nothing. Creature rows behave
  // differently, see CreatureRows.
  EXPECT_EQ(*queries, 3) << "a missing id is queried once";
  roles->getDisplayData(3001);
  EXPECT_EQ(*queries, 3);

  // The first flag picks the woman's file and the second the rider's, which together select one of
  // the four file names of the row.
  Player player;
  EXPECT_EQ(player.getDisplayFile(3002, false, false), "man");
  EXPECT_EQ(player.getDisplayFile(3002, true, false), "woman");
  EXPECT_EQ(player.getDisplayFile(3002, false, true), "riding man");
  EXPECT_EQ(player.getDisplayFile(3002, true, true), "riding woman");
}

TEST_F(RoleTablesTest, MountRows) {
  int* queries = countOn("RideData");
  RoleManager::RideData r = roles->getRideData(1);
  EXPECT_EQ(r.rideName, "Pony");
  EXPECT_EQ(r.shadowFile, "shadow1");
  EXPECT_EQ(r.life + r.mana + r.hit + r.miss, 100);
  EXPECT_EQ(r.baoji, 50);
  EXPECT_EQ(r.mianbao, 60);
  EXPECT_EQ(r.battlePt, 70);
  EXPECT_EQ(r.speed, 80);
  EXPECT_EQ(r.lvExp, 90);
  EXPECT_EQ(r.effect, 3);
  // Level 0 is looked up like any other, unlike display id 0. The record of a missing row has
  // effect -1, so that no effect can be told from effect 0.
  EXPECT_EQ(roles->getRideData(0).effect, -1);
  EXPECT_EQ(roles->getRideData(0).rideName, "");
  roles->getRideData(0);
  roles->getRideData(1);
  // Five calls, two distinct levels: 1 was found, 0 was not, and both results stay cached.
  EXPECT_EQ(*queries, 2) << "every level once, found or not";
}

TEST_F(RoleTablesTest, MountModelRowsBySex) {
  int* queries = countOn("RideModeData");
  RoleManager::RideModeData man = roles->getRideModeData(3, 1);
  EXPECT_EQ(man.rideName, "Tiger");
  EXPECT_EQ(man.roleAnimFile, "rider man");
  EXPECT_EQ(man.photo, "photo1");
  EXPECT_EQ(man.life, 11);
  EXPECT_EQ(man.changeName, 21);
  // Any reading of the column as a flag has to accept 2 as true, not just 1.
  EXPECT_TRUE(man.canRideInSafe) << "canraid 2";
  // The cache key joins the model and the sex: model 3 with sex 1 is 31. The two sexes of a model
  // are thus separate entries, and the woman's row below needs a query of its own.
  EXPECT_EQ(Access::rideModes(roles).count(31), 1u);
  roles->getRideModeData(3, 1);
  EXPECT_EQ(*queries, 1);
  RoleManager::RideModeData woman = roles->getRideModeData(3, 0);
  EXPECT_EQ(woman.rideName, "Tigress");
  EXPECT_FALSE(woman.canRideInSafe);
  EXPECT_EQ(*queries, 2);
  EXPECT_EQ(roles->getRideModeData(3, 2).rideName, "") << "no row of that sex";
  EXPECT_EQ(roles->getRideModeData(0, 1).rideName, "");
  EXPECT_EQ(roles->getRideModeData(4294967295u, 1).rideName, "");
  // Only sex 2 reached the table; the ids 0 and 4294967295 are turned away before a query.
  EXPECT_EQ(*queries, 3);
}

TEST_F(RoleTablesTest, SpecialEffectRows) {
  int* queries = countOn("SpecialEffect");
  // Here only the largest 32-bit value means no effect. 0 is an ordinary id with a row, so a
  // shared check for both values would lose that row.
  EXPECT_EQ(roles->getSpecialEffectData(4294967295u).animFile, "");
  EXPECT_EQ(roles->getSpecialEffectData(4294967295u).red, 255);
  EXPECT_EQ(*queries, 0);
  EXPECT_EQ(roles->getSpecialEffectData(0).animFile, "zero") << "0 is asked for";
  RoleManager::SpecialEffectData s = roles->getSpecialEffectData(5);
  EXPECT_EQ(s.animFile, "spark");
  EXPECT_EQ(s.count, 8);
  EXPECT_EQ(s.index, 9);
  EXPECT_EQ(s.offsetX, -10);
  EXPECT_EQ(s.offsetY, 11);
  EXPECT_EQ(s.red + s.green + s.blue, 39);
  roles->getSpecialEffectData(5);
  // One query each for 0 and 5; the repeated 5 comes from the cache.
  EXPECT_EQ(*queries, 2);
}

TEST_F(RoleTablesTest, CreatureRows) {
  int* queries = countOn("CreatureInfo");
  RoleManager::CreatureInfo c = roles->getCreatureInfo(1001u);
  // The row was asked for as 1001, yet id holds 777, the same as funid. Code that needs the row's
  // own number must keep the one it asked with.
  EXPECT_EQ(c.id, 777);
  EXPECT_EQ(c.funid, 777);
  EXPECT_EQ(c.Context, "a wolf");
  EXPECT_EQ(c.keyname, "wolf");
  EXPECT_EQ(c.animFile, "anim_wolf");
  // The C++ literal is a backslash followed by the letter n, two characters and not a line break.
  EXPECT_EQ(c.creatureName, "Grey\\nWolf") << "kept as written; the roles break the line";
  EXPECT_EQ(c.level, 12);
  EXPECT_EQ(c.boss, 9);
  EXPECT_EQ(c.nSoundBorn, 31);
  EXPECT_EQ(c.creaturetype, 1);
  EXPECT_EQ(c.mapname, "plains");
  EXPECT_EQ(c.nMap, 101);
  EXPECT_EQ(c.funtype, 14);
  EXPECT_EQ(c.doopen, 129);
  EXPECT_EQ(c.xpos, 40);
  EXPECT_EQ(c.ypos, 41);
  EXPECT_EQ(c.nSoundTransBody, 32);
  EXPECT_EQ(c.nSoundWarn, 33);
  EXPECT_EQ(c.nSoundStand, 34);
  EXPECT_EQ(c.nSoundAttack, 35);
  EXPECT_EQ(c.nSoundAttacked, 36);
  EXPECT_EQ(c.nSoundDeath, 37);
  EXPECT_EQ(c.strFace, "face_wolf");
  EXPECT_EQ(c.skeleton, "bones");
  EXPECT_EQ(c.iconminimap, "mini_wolf");
  EXPECT_EQ(c.FootApertureFileName, "ring");
  EXPECT_EQ(c.nScaleSize, 150);
  EXPECT_EQ(c.wingAniName + c.weaponAniName + c.headAniName, "wingweaponhead");
  // Each offset gets its own decimal place, so one number checks all four: body 1, name 2, blood
  // 3, blood number 4 make 1 + 20 + 300 + 4000.
  EXPECT_EQ(c.nOffsetBody + c.nOffsetName * 10 + c.nOffsetBlood * 100 + c.nOffsetBloodNum * 1000,
            4321);
  EXPECT_EQ(c.isShowName, 1);
  EXPECT_EQ(c.nameColor, engine::Color3B(10, 20, 30));
  // The row's single box has to fill all the rectangles, not just the first.
  for (const engine::Rect& r : c.rcBound) EXPECT_EQ(r, engine::Rect(10, 20, 60, 40));
  EXPECT_EQ(*queries, 1);

  // Loading by id also files the row under its key name, so this lookup finds it without a query.
  EXPECT_EQ(roles->getCreatureInfo(std::string("wolf")).id, 777) << "by its key, from the cache";
  EXPECT_EQ(roles->getCreatureInfo(1001u).keyname, "wolf");
  EXPECT_EQ(*queries, 1);

  // A row without an animation is returned but not cached: three calls are three queries, 1 + 3 =
  // 4. It is not entered under its key either, which makes the lookup by name below the fifth.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(roles->getCreatureInfo(1002u).keyname, "ghost");
  EXPECT_EQ(*queries, 4) << "a row without an animation is asked for again";
  EXPECT_EQ(Access::creatureKeys(roles).count("ghost"), 0u);
  EXPECT_EQ(roles->getCreatureInfo(std::string("ghost")).keyname, "ghost");
  EXPECT_EQ(*queries, 5);

  // A missing id yields the defaults, scale 100 and a white name. That answer is not cached, so
  // the two calls raise the count from 5 to 7.
  RoleManager::CreatureInfo none = roles->getCreatureInfo(5555u);
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.nScaleSize, 100);
  EXPECT_EQ(none.nameColor, engine::Color3B::WHITE);
  roles->getCreatureInfo(5555u);
  EXPECT_EQ(*queries, 7) << "a missing id is asked for again";
  // Id 0 and the empty key return the defaults without asking the table.
  EXPECT_EQ(roles->getCreatureInfo(0u).nScaleSize, 100);
  EXPECT_EQ(roles->getCreatureInfo(std::string()).nScaleSize, 100);
  EXPECT_EQ(*queries, 7);

  RoleManager::CreatureInfo mouse = roles->getCreatureInfo(std::string("mouse"));
  // The scale of 100 is only for a missing row. A row that says 0 is taken at its word, and its
  // name colour likewise comes out black instead of the white default.
  EXPECT_EQ(mouse.nScaleSize, 0) << "monstersize 0 stays 0";
  EXPECT_EQ(mouse.nOffsetBody, 7);
  EXPECT_EQ(mouse.nOffsetName, 0);
  EXPECT_EQ(mouse.nameColor, engine::Color3B(0, 0, 0));
  EXPECT_EQ(*queries, 8);
  roles->getCreatureInfo(1003u);
  EXPECT_EQ(*queries, 8) << "found by key, cached by id too";
}

// The NPC function service reads the creature rows through the face the
// role manager registers.
TEST_F(RoleTablesTest, AnNpcsFunctionIdIsGivenOnlyForItsOwnFunctionType) {
  setRichTextRoles(&roleManagerRichText());
  // A value that no row holds, so that an untouched output can be told from a written one.
  int open = -5;
  // Row 1001 has function type 14. Asking for 13 gives the largest 32-bit value as refusal and
  // must not write to the output.
  EXPECT_EQ(NPCMgr::getInstance()->GetNPCFunID(1001, 13, open), 0xFFFFFFFFu);
  EXPECT_EQ(open, -5) << "left as it was";
  EXPECT_EQ(NPCMgr::getInstance()->GetNPCFunID(1001, 14, open), 777u);
  EXPECT_EQ(open, 129);
  // NPC id 0 yields the default record, whose function type 0 equals the requested 0. The call
  // therefore succeeds with function id 0 and does not give the refusal value.
  EXPECT_EQ(NPCMgr::getInstance()->GetNPCFunID(0, 0, open), 0u) << "an empty record's type is 0";
  // The registration is global, so it is taken back for the tests that follow.
  setRichTextRoles(nullptr);
}

TEST(CreatureText, BoundRects) {
  using R = engine::Rect;
  // first, second and last are the expected rects[0], rects[1] and rects[7], out of the eight that
  // readBoundRects fills.
  struct Case {
    const char* bound;
    R first;
    R second;
    R last;
  };
  // A missing size in the first box becomes 60 x 40, and so does a size of 5 x 5, while 10 x 10 is
  // kept. Later boxes start from the first: "x" copies it whole, "{3,4}" takes its own corner and
  // the size 30 x 40. Unlisted boxes repeat the first, and those after the eighth are ignored. A
  // width or height beyond 32 bits falls back to its default.
  const Case cases[] = {
      {"", {}, {}, {}},
      {"{1,2}", {}, {}, {}},  // 5 characters or fewer: nothing
      {"{1,2,3}", {1, 2, 60, 40}, {1, 2, 60, 40}, {1, 2, 60, 40}},
      {"{10,20,5,5}", {10, 20, 60, 40}, {10, 20, 60, 40}, {10, 20, 60, 40}},
      {"{1,2,30,40}|x|{0,0,0,0}|{5,5,50,50}", {1, 2, 30, 40}, {1, 2, 30, 40}, {1, 2, 30, 40}},
      {"{1,1,10,10}|{2,2,20,20}|{3,3,30,30}|{4,4,40,40}|{5,5,50,50}|{6,6,60,60}|{7,7,70,70}|"
       "{8,8,80,80}|{9,9,90,90}|{10,10,100,100}",
       {1, 1, 10, 10},
       {2, 2, 20, 20},
       {8, 8, 80, 80}},
      {"{0,0,0,0}|{5,5,50,50}", {}, {}, {}},
      {"{1,2,30,40}|{3,4}", {1, 2, 30, 40}, {3, 4, 30, 40}, {1, 2, 30, 40}},
      {"{ -3,+4, 30,40}", {-3, 4, 30, 40}, {-3, 4, 30, 40}, {-3, 4, 30, 40}},
      {"{1,2,3000000000,40}", {1, 2, 60, 40}, {1, 2, 60, 40}, {1, 2, 60, 40}},
      {"{1,2,-2147483648,2147483647}", {1, 2, 60, 2147483647.0f}, {}, {}},
      {"{1,2,30,2147483648}", {1, 2, 30, 40}, {}, {}},
  };
  for (const Case& c : cases) {
    R rects[8];
    readBoundRects(c.bound, rects);
    EXPECT_EQ(rects[0], c.first) << c.bound;
    // Rows that leave both of these empty check the first rectangle only.
    if (c.second == R() && c.last == R()) continue;
    EXPECT_EQ(rects[1], c.second) << c.bound;
    EXPECT_EQ(rects[7], c.last) << c.bound;
  }
}

TEST(CreatureText, NameColoursAndScans) {
  struct Case {
    const char* text;
    engine::Color3B colour;
  };
  // Each number is cut to its low byte: 256 gives 0, -1 and 511 give 255. Blue missing from
  // "{1,2}" is 0, while "{1}" and the empty text are too short and stay white. Text without the
  // brace, or with a first number too large for 32 bits, gives black.
  const Case cases[] = {{"{10,20,30}", {10, 20, 30}},
                        {"{1,2}", {1, 2, 0}},
                        {"{1}", {255, 255, 255}},
                        {"1,2,3", {0, 0, 0}},
                        {"{256,-1,511}", {0, 255, 255}},
                        {"{99999999999,5,5}", {0, 0, 0}},
                        {"", {255, 255, 255}}};
  for (const Case& c : cases) EXPECT_EQ(readNameColor(c.text), c.colour) << c.text;

  // Filled with 9 so that slots the scan does not reach can be recognised. The return value is the
  // count of numbers read before the text stopped matching.
  int32_t v[4] = {9, 9, 9, 9};
  EXPECT_EQ(scanBracedInts("{1,2 ,3,4}", v, 4), 2) << "no space before a comma";
  EXPECT_EQ(v[0] + v[1], 3);
  EXPECT_EQ(v[2], 9) << "values that do not scan keep theirs";
  // The brace must be the very first character, and a sign without digits is no number.
  EXPECT_EQ(scanBracedInts(" {1}", v, 1), 0);
  EXPECT_EQ(scanBracedInts("{-}", v, 1), 0);
  EXPECT_EQ(scanBracedInts("{-2147483648}", v, 1), 1);
  // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
  // in front would have a wider type.
  EXPECT_EQ(v[0], -2147483647 - 1);
}

// The tuning table has a folder of its own: other tests start the world
// with the defaults.
// The class curves lie 100000 apart; role type 4 reads the plain level's
// row. A level without a row keeps what was there before.
TEST_F(RoleTablesTest, NeededExperienceByLevelAndClass) {
  // before is put into _curMaxExp ahead of the call and after is expected from it. Level 6 needs
  // 6000000000, which only fits in 64 bits; level 7 has no row, so 42 must survive.
  const struct {
    int level;
    int64_t roleType;
    int64_t before, after;
  } cases[] = {{5, 0, 1, 500}, {5, 1, 1, 1500},       {5, 2, 1, 2500}, {5, 3, 1, 3500},
               {5, 4, 1, 500}, {6, 0, 1, 6000000000}, {7, 0, 42, 42},  {7, 2, 42, 42}};
  LocalPlayer* player = startWorld();
  for (const auto& c : cases) {
    // Emptied for each case, so that every value is read from the table and not left over from an
    // earlier case.
    player->_mapPlayerMaxExp.clear();
    player->_level = c.level;
    player->setAttribute(ERA_ROLETYPE, c.roleType);
    player->_curMaxExp = c.before;
    player->updateCurMaxExp();
    EXPECT_EQ(player->_curMaxExp, c.after) << c.level << " type " << c.roleType;
  }
}

// A level's value is read once per player and then taken from its cache.
TEST_F(RoleTablesTest, NeededExperienceIsCached) {
  int* queries = countOn("PlayerMaxExp");
  LocalPlayer* player = startWorld();
  player->_level = 5;
  player->setAttribute(ERA_ROLETYPE, 1);
  player->updateCurMaxExp();
  // Zeroed so that the second call has to write 1500 again. With the query count still at 1, the
  // value can only have come from the cache.
  player->_curMaxExp = 0;
  player->updateCurMaxExp();
  EXPECT_EQ(player->_curMaxExp, 1500);
  EXPECT_EQ(*queries, 1);
  player->_level = 7;
  player->updateCurMaxExp();
  player->updateCurMaxExp();
  EXPECT_EQ(player->_curMaxExp, 1500) << "no row: unchanged";
  // 1 + 2: both calls for level 7 reach the table, because a missing row leaves nothing in the
  // cache.
  EXPECT_EQ(*queries, 3) << "a missing row is asked again";
}

TEST_F(RoleTablesTest, TuningRows) {
  TempFolder tuning;
  std::filesystem::create_directories(tuning.file("DB"));
  build(tuning.file("DB/GlobalVariable.db"), "GlobalVariable", "GlobalVariable");
  const std::vector<std::string> paths = files()->getSearchPaths();
  // Only the temporary folder is searched while the tuning is loaded. The old paths come back
  // right after the load, before any expectation is checked.
  files()->setSearchPaths({tuning.path()});
  // Old entries, to show that loading replaces the list and does not append to it.
  PackageManager::gGatherItemId = {1, 2, 3};
  roles->initGlobleVariable();
  files()->setSearchPaths(paths);
  EXPECT_FLOAT_EQ(Role::gDoubleClickTime, 0.3f);
  EXPECT_TRUE(Role::gMonsterDeathBody) << "2 is on";
  EXPECT_FALSE(Role::gShowSkeletion);
  EXPECT_EQ(PackageManager::gGatherItemId, (std::vector<int32_t>{5, 7}))
      << "only keys that begin with gather_itemid, in row order";
  EXPECT_EQ(Role::gRoleBaseSpeed, 120) << "the later row wins; keys match exactly";
  EXPECT_EQ(Role::gRoleRunBaseSpeed, 240);
  EXPECT_FLOAT_EQ(Role::gRoleAttackTime, 1.5f);
  EXPECT_EQ(Role::gCommomOffSet.RoleName, engine::Vec2(3, -80));
  EXPECT_EQ(Role::gRideOffSet.Title, engine::Vec2(-4, 12));
  EXPECT_EQ(Role::gCommomOffSet.Blood, engine::Vec2(0, -16)) << "keys not in the table stay";
  EXPECT_EQ(Role::gSoundPlayerDead[1], 88);
  EXPECT_EQ(Role::gStrRoleSelect, "sel_ring");
  EXPECT_EQ(Role::gStrRoleNudeModelM, "nude_m");
  EXPECT_EQ(Role::gStrRoleNudeModelW, "10030001");
  EXPECT_EQ(RoleHeadBloodUi::g_strBloodUIPNPC, "npc_bar");
  EXPECT_EQ(PackageManager::MsgCostId, 42);

  Player player;
  // A player copies the base speed when it is constructed, so players made before the tuning is
  // loaded would not pick up a new value through this path.
  EXPECT_EQ(player._nRoleBaseSpeed, 120);
  // These are static values shared by every test in the process, so they are put back by hand. The
  // checks above are EXPECT and not ASSERT, which lets this part run even after a failed one. A
  // test of a further tuning key needs its reset here too.
  Role::gRoleBaseSpeed = Role::gRoleRunBaseSpeed = 0;
  Role::gRoleAttackTime = 0;
  Role::gDoubleClickTime = kDefaultDoubleClickTime;
  Role::gMonsterDeathBody = false;
  Role::gCommomOffSet = Role::gRideOffSet = Role::OffSetConfig();
  Role::gSoundPlayerDead[1] = 0;
  Role::gStrRoleSelect = "200100010120001";
  Role::gStrRoleNudeModelM = "10010001";
  RoleHeadBloodUi::g_strBloodUIPNPC = "200100010117005";
  PackageManager::MsgCostId = 0;
  PackageManager::gGatherItemId.clear();
}

TEST_F(RoleTablesTest, GuildPairKeysAreExact) {
  // The smaller id goes into the upper 32 bits and the larger into the lower, which makes the key
  // the same for either order of the pair.
  EXPECT_EQ(RoleManager::getAlliaWarValue(3, 5), (int64_t{3} << 32) | 5);
  EXPECT_EQ(RoleManager::getAlliaWarValue(5, 3), RoleManager::getAlliaWarValue(3, 5));
  // With the short shift, 1 * 256 + 300 and 2 * 256 + 44 are both 556, and two unrelated guild
  // pairs would share one record.
  EXPECT_NE(RoleManager::getAlliaWarValue(1, 300), RoleManager::getAlliaWarValue(2, 44))
      << "both were 556 when the smaller id was only shifted by 8 bits";
  // The largest id fills the lower half completely. It must be widened as unsigned: sign extension
  // would set the upper half too and wipe out the smaller id there.
  EXPECT_NE(RoleManager::getAlliaWarValue(0xFFFFFFFF, 1), RoleManager::getAlliaWarValue(1, 0));

  roles->AddAlliaGuild(5, 3, 100, 60);
  // The same pair in reverse order maps to the key already taken, so this war record is dropped
  // and the alliance with its start time 100 remains.
  roles->AddWarGuild(3, 5, 200, 30);
  const int64_t key = RoleManager::getAlliaWarValue(3, 5);
  // ASSERT, because the record is dereferenced further down.
  ASSERT_NE(roles->getAlliaData(key), nullptr);
  EXPECT_TRUE(roles->isAlliaGuild(key)) << "the first record of a pair stands";
  EXPECT_FALSE(roles->isWarGuild(key));
  // ID1 keeps the id that was passed first; only the key sorts the pair.
  EXPECT_EQ(roles->getAlliaData(key)->ID1, 5u);
  EXPECT_EQ(roles->getAlliaData(key)->startTime, 100);

  roles->AddWarGuild(1, 300, 0, 0);
  EXPECT_TRUE(roles->isWarGuild(RoleManager::getAlliaWarValue(300, 1)));
  // A pair without a record is neither at war nor allied, so callers cannot take one answer as the
  // opposite of the other.
  EXPECT_FALSE(roles->isWarGuild(RoleManager::getAlliaWarValue(2, 44)));
  EXPECT_FALSE(roles->isAlliaGuild(RoleManager::getAlliaWarValue(2, 44)));
  roles->clearAlliaWarData();
  EXPECT_EQ(roles->getAlliaData(key), nullptr);
}

TEST(RoleTypes, BySexAndClass) {
  struct Case {
    bool man;
    EClassType type;
    eRoleType role;
  };
  // Warrior and mage have types of their own; the other classes tried, including EV_Null and
  // EV_End, fall through to the taoist type of the sex. An unknown class thus still yields a
  // usable role type.
  const Case cases[] = {{true, EV_Warrior, RT_MWARRIOR}, {true, EV_Mage, RT_MMAGE},
                        {true, EV_Taoist, RT_MTAOIST},   {true, EV_Blader, RT_MTAOIST},
                        {true, EV_Null, RT_MTAOIST},     {false, EV_Warrior, RT_WWARRIOR},
                        {false, EV_Mage, RT_WMAGE},      {false, EV_Taoist, RT_WTAOIST},
                        {false, EV_End, RT_WTAOIST}};
  for (const Case& c : cases) EXPECT_EQ(RoleManager::GetRoleType(c.man, c.type), c.role);
}

}  // namespace
