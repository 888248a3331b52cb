// The quests and the NPC click over a real connection to the test server:
// the click's wait on the network pump's clock, hidden and script NPCs,
// the quest table from the data builder, tracking, progress, removal
// (an id above 32,767 among them), acceptable quests, map limits, the
// gather interrupts and navigation; the bytes of every request.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/DataKey.h"
#include "Base/message_id.h"
#include "BuildSettings.h"
#include "GameLogic/PackageManager.h"
#include "Script/CppLua.h"
#include "Socket/c_tcp_client.h"
#include "Task/TaskManager.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "support/TestClientClock.h"

namespace {

using testserver::Bytes;

// The local player's id, set in the faces; requests that name the player carry it, and interrupts
// are compared with it.
constexpr uint32_t kMe = 7;
constexpr uint32_t kScriptNpcType = 3001;  // function type 14
constexpr uint32_t kQuestNpcType = 3002;

// Roles in view by id, each with its shown flag; the quests' calls noted.
class QuestFaces : public testfaces::RecordedFaces {
 public:
  Role* findRoleOny(unsigned id) const override { return roleOf(id); }
  Role* findRole(unsigned id) const override { return roleOf(id); }
  // Goes the other way, from pointer to id, by comparing against each role in view. It finds the
  // right one as long as no two ids in view share a pointer.
  std::optional<RoleFacts> roleFacts(const Role* role) const override {
    for (const auto& [id, shown] : inView)
      if (roleOf(id) == role) {
        RoleFacts f;
        f.id = id;
        f.visible = shown;
        return f;
      }
    return std::nullopt;
  }
  // A type that is not listed, such as the 0 in the click test, has no function type, which must
  // not keep the click from being sent.
  std::optional<int> creatureFunType(unsigned type) const override {
    if (type == kScriptNpcType) return 14;
    if (type == kQuestNpcType) return 1;
    return std::nullopt;
  }
  void closeSkillProgressUI(unsigned skill) override {
    noted.push_back("close " + std::to_string(skill));
  }
  void playStandAni(Role* role) override {
    // Reads the facts without a check, so the role has to be one in view. Interrupts for a role
    // out of view must therefore not get this far.
    noted.push_back("stand " + std::to_string(roleFacts(role)->id));
  }
  void gotoMapForName(const std::string& map, const CCMapPoint& tile, int task) override {
    noted.push_back("goto " + map + " " + std::to_string(tile._X) + "," + std::to_string(tile._Y) +
                    " " + std::to_string(task));
  }

  // The value is the shown flag: an id with false is in view but hidden, which differs from an id
  // that is absent.
  std::map<uint32_t, bool> inView;
  std::vector<std::string> noted;

 private:
  // The pointer is just an identity, the address of a byte in m_roles, and must not be
  // dereferenced. Ids in view have to differ modulo 64: 900, 901 and 902 give 4, 5 and 6.
  Role* roleOf(unsigned id) const {
    if (!inView.contains(id)) return nullptr;
    return reinterpret_cast<Role*>(const_cast<char*>(&m_roles[id % sizeof m_roles]));
  }
  char m_roles[64] = {};
};

std::string questSql() {
  std::string sql =
      "CREATE TABLE QuestInfo(id INTEGER, next_id INTEGER, accept_id INTEGER, submit_id INTEGER,"
      " type INTEGER, level INTEGER, title TEXT, description TEXT, target0 TEXT,"
      " complete_talk TEXT, do INTEGER, GatherID INTEGER, GatherItemID INTEGER,"
      " attack_id INTEGER, reward0 INTEGER, rewardCount14 INTEGER);\n";
  // The last three characters of the fourth text, the target, are the amount to reach: 'Kill wolf
  // 003' asks for 3. Quests with 0 in the do column have no counted objective. 40000 does not fit
  // a signed 16-bit number and stands before 106, so lists show whether they are sorted by id.
  // Just two reward columns exist, so the reader has to manage without the rest.
  sql +=
      "INSERT INTO QuestInfo VALUES"
      " (101, 102, 501, 501, 1, 1, 'Wolves', 'Kill three wolves', 'Kill wolf 003', 'Well done',"
      "  1, 0, 0, 9, 1001, 2),"
      " (102, 0, 501, 502, 2, 5, 'Herbs', 'Bring herbs', 'Herb 010', '', 1, 77, 4001, -1, 0, 0),"
      " (103, 0, 501, 501, 3, 10, 'Merit', '', 'x', '', 0, 0, 0, -1, 0, 0),"
      " (104, 0, 501, 501, 4, 10, 'Renown', '', 'x', '', 0, 0, 0, -1, 0, 0),"
      " (105, 0, 501, 501, 5, 10, 'Escort', '', 'x', '', 0, 0, 0, -1, 0, 0),"
      " (40000, 0, 501, 501, 2, 20, 'High', '', 'Kill 002', '', 1, 0, 0, -1, 0, 0),"
      " (106, 0, 501, 501, 2, 1, 'Short', '', 'ab', '', 1, 0, 0, -1, 0, 0);\n";
  return sql;
}

// The task manager is a singleton that outlives each test, so SetUp empties its tables and reads
// them again, and TearDown undoes the bindings and the search paths. Server messages go in through
// link.deliver(), and the client's bytes come back through requests().
class TaskNetTest : public ::testing::Test {
 protected:
  // Static, so the quest table is built by the first test that needs it and then reused by the
  // others in this process.
  static TempFolder& data() {
    static TempFolder folder("task-data");
    return folder;
  }
  void SetUp() override {
    setSqliteKey(build_settings::kDataKey);
    std::filesystem::create_directories(data().file("DB"));
    if (!std::filesystem::exists(data().file("DB/QuestInfo.db"))) {
      ASSERT_TRUE(testdb::buildFromSql(data().file("DB/QuestInfo.db"), build_settings::kDataKey,
                                       questSql()));
    }
    // The search paths belong to the whole process; they are kept here for TearDown to put back.
    m_paths = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    faces.localId = kMe;
    faces.registerAll();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    // Destroy() keeps the quest table, so what an earlier test read is still here and has to be
    // cleared by hand before it is read again.
    tasks()->m_mapAllTaskInfo.clear();
    tasks()->m_mapTaskType.clear();
    tasks()->m_mapGongXunTaskInfo.clear();
    tasks()->m_mainTaskInfo = {};
    tasks()->initDB();
    tasks()->Init();
    // The last click time also survives from test to test. Ten seconds past it is far beyond the
    // 500 ms wait, so the first click of a test is not held back.
    clock.now = tasks()->m_unLastTime + 10000;
    // Takes what the connection has sent so far and drops it, so the first requests() of a test
    // starts empty.
    fence.since(link.conn());
  }
  void TearDown() override {
    // Some tests have already called Destroy(), so it has to stand a second call. It comes first,
    // to unbind the handlers while the faces and the connection still exist.
    tasks()->Destroy();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    engine::FileUtils::getInstance()->setSearchPaths(m_paths);
  }
  static TaskManager* tasks() { return TaskManager::GetInstance(); }
  // Gives the requests sent since the last call, so each check sees just those of its own step.
  std::vector<Bytes> requests() { return fence.since(link.conn()); }
  static Bytes luaNpc(uint32_t type, uint32_t id) {
    return Expected("NET_SIC_lua_npc").u32(kMe).u32(type).u32(id).done();
  }

  QuestFaces faces;
  TestClientClock clock;
  testnet::ServerLink link;
  testnet::FencedRequests fence;
  std::vector<std::string> m_paths;
};

TEST_F(TaskNetTest, TheClickWaitsOnThePumpsClockAndSkipsHiddenNpcs) {
  faces.inView = {{900, true}, {901, false}, {902, true}};
  tasks()->m_unClickNPC_ID = 0;
  const int64_t start = clock.now;
  // Each time counts from the first click, not from the row before. The wait must be exceeded: 500
  // ms is refused, 501 taken. The hidden NPC at 1100 is 599 ms after the click at 501, so it is
  // taken and restarts the wait without sending anything. The click at 1400 is then 300 ms late
  // and refused; counted from 501 it would have passed. In the last row 11 ms beat a wait of 10.
  struct Case {
    const char* label;
    int64_t at;  // ms after the first click
    uint32_t type;
    uint32_t role;
    int wait;
    bool taken;
    std::vector<Bytes> sent;
    uint32_t clicked;
  } cases[] = {
      {"a quest NPC", 0, kQuestNpcType, 900, 500, true, {luaNpc(kQuestNpcType, 900)}, 900},
      {"300 ms after", 300, kQuestNpcType, 902, 500, false, {}, 900},
      {"500 ms after", 500, kQuestNpcType, 902, 500, false, {}, 900},
      {"501 ms after", 501, kQuestNpcType, 902, 500, true, {luaNpc(kQuestNpcType, 902)}, 902},
      {"a hidden NPC restarts the wait", 1100, kQuestNpcType, 901, 500, true, {}, 902},
      {"and is counted from", 1400, kQuestNpcType, 900, 500, false, {}, 902},
      {"a script NPC is not recorded",
       1700,
       kScriptNpcType,
       900,
       500,
       true,
       {luaNpc(kScriptNpcType, 900)},
       902},
      {"an NPC not in view still reaches the server",
       1711,
       0,
       950,
       10,
       true,
       {luaNpc(0, 950)},
       950},
  };
  for (const Case& c : cases) {
    clock.now = start + c.at;
    EXPECT_EQ(tasks()->DoNPCScript(c.type, c.role, c.wait), c.taken) << c.label;
    EXPECT_EQ(requests(), c.sent) << c.label;
    // A script NPC and a hidden one leave the recorded id as it was; requests sent later take
    // their NPC from it.
    EXPECT_EQ(tasks()->m_unClickNPC_ID, c.clicked) << c.label;
  }
  EXPECT_FALSE(tasks()->IsLuaNpc(0));
  EXPECT_FALSE(tasks()->IsLuaNpc(-1));
  EXPECT_TRUE(tasks()->IsLuaNpc(static_cast<int>(kScriptNpcType)));
}

TEST_F(TaskNetTest, TheTableIsReadByColumnName) {
  const StTaskInfo* wolves = tasks()->GetTaskInfo(101);
  ASSERT_NE(wolves, nullptr);
  EXPECT_EQ(wolves->next_id, 102);
  EXPECT_EQ(wolves->submit_id, 501u);
  EXPECT_EQ(wolves->type, TaskType_Main);
  EXPECT_EQ(wolves->title, "Wolves");
  EXPECT_EQ(wolves->desc, "Kill three wolves");
  EXPECT_EQ(wolves->target, "Kill wolf 003");
  EXPECT_EQ(wolves->complete_talk, "Well done");
  EXPECT_EQ(wolves->attack_id, 9);
  EXPECT_EQ(wolves->reward_itemID[0], 1001);
  // The table has no columns for the rewards between these two, so the value must be found by its
  // name and land in slot 14, not in the next free one.
  EXPECT_EQ(wolves->reward_itemCount[14], 2);
  EXPECT_EQ(tasks()->GetTaskInfo(102)->gatherItemID, 4001);
  ASSERT_NE(tasks()->GetTaskInfo(40000), nullptr);
  EXPECT_EQ(tasks()->GetTaskInfo(40000)->id, 40000);
  EXPECT_EQ(tasks()->GetTaskInfo(999), nullptr);
  EXPECT_EQ(tasks()->GetTaskType(104), TaskType_WeiWang);
  std::vector<uint16_t> branch;
  tasks()->GetTaskList(branch, TaskType_BranchLine);
  // Sorted by id and not in table order, where 40000 comes before 106. The escort and merit quests
  // have other types and stay out.
  EXPECT_EQ(branch, (std::vector<uint16_t>{102, 106, 40000}));
  EXPECT_TRUE(tasks()->GetTaskList(99).empty());
  // Merely asking for an unknown type adds an empty list under it, so the map's size is no count
  // of the types in the table.
  EXPECT_TRUE(tasks()->m_mapTaskType.contains(99)) << "an empty list is kept";
  // Before Init every query answers from empty containers.
  tasks()->Destroy();
  // After Init() quest 0 answers TASK_DO_FINISH; Destroy() takes that entry away as well.
  EXPECT_EQ(tasks()->GetTaskState(0), TASK_INVALID);
  EXPECT_EQ(tasks()->GetYaBiaoTaskID(), 0);
  EXPECT_EQ(tasks()->GetRandomGongXunTaskID(), 0);
}

TEST_F(TaskNetTest, TrackingAndProgressFollowTheServer) {
  tasks()->AppendTaskToUI(101, 0);
  EXPECT_EQ(tasks()->GetTaskState(101), TASK_GET_DOING);
  // The 3 is read from the end of the target, "Kill wolf 003".
  EXPECT_EQ(tasks()->GetTaskDoing(101)->iTotal, 3);
  tasks()->AddDoingTask(101);
  tasks()->AddDoingTask(999);  // not in the table: no entry
  // Quest 101 was entered by two calls and still stands in the list once.
  EXPECT_EQ(tasks()->m_listTaskInfo.size(), 1u);
  EXPECT_EQ(tasks()->GetDoingTaskInfo(999), nullptr);
  // Quest 102 gathers 77 but is not tracked, and the search covers tracked quests. A null entry
  // left behind by 999 would have been read here.
  EXPECT_EQ(tasks()->GetTaskInfoByGather(77), nullptr) << "no null entry is read";

  // The count in the message is the running total, not an increase: after 1 and then 2 the quest
  // stands at 2, not 3.
  auto kill = [](uint16_t id, uint16_t n) {
    return Expected("NET_SIS_quest_update_kill_creature").u16(id).u32(0).u16(n).done();
  };
  for (uint16_t n : {1, 2}) {
    ASSERT_TRUE(link.deliver({kill(101, n)}));
    EXPECT_EQ(tasks()->GetTaskDoing(101)->iCurrent, n);
    EXPECT_EQ(tasks()->GetTaskState(101), TASK_GET_DOING) << n << "/3";
    EXPECT_NE(tasks()->GetDoingTaskInfo(101), nullptr);
  }
  ASSERT_TRUE(link.deliver({kill(101, 3)}));
  EXPECT_EQ(tasks()->GetTaskState(101), TASK_DO_FINISH);
  EXPECT_EQ(tasks()->GetDoingTaskInfo(101), nullptr) << "it leaves the list";

  struct Case {
    const char* label;
    int id;
    int count;
    ETaskState state;
    int total;
  } cases[] = {
      {"target ending in 010, count 10", 102, 10, TASK_DO_FINISH, 10},
      {"below the total", 102, 9, TASK_GET_DOING, 10},
      {"no counted objective", 103, 0, TASK_DO_FINISH, -1},
      {"a target of fewer than 5 characters counts 0", 106, 0, TASK_DO_FINISH, 0},
  };
  for (const Case& c : cases) {
    // Quest 102 appears twice, and the entry finished by the first case must not decide the
    // second.
    tasks()->m_mapTaskDoing.erase(static_cast<uint16_t>(c.id));
    tasks()->AppendTaskToUI(c.id, c.count);
    EXPECT_EQ(tasks()->GetTaskState(static_cast<uint16_t>(c.id)), c.state) << c.label;
    if (c.total >= 0) {
      EXPECT_EQ(tasks()->GetTaskDoing(static_cast<uint16_t>(c.id))->iTotal, c.total) << c.label;
    }
  }
  // An item update counts like a kill.
  tasks()->AppendTaskToUI(40000, 0);
  ASSERT_TRUE(
      link.deliver({Expected("NET_SIS_quest_update_item").u16(40000).u32(0).u16(2).done()}));
  EXPECT_EQ(tasks()->GetTaskState(40000), TASK_DO_FINISH);
}

TEST_F(TaskNetTest, RemovalsAcceptableQuestsAndLimits) {
  // The number after the id is the error: 0 removes the quest, anything else leaves it as it was.
  auto removed = [](uint16_t id, uint32_t error) {
    return Expected("NET_SIS_delete_quest").u16(id).u32(error).u32(0).done();
  };
  auto canAccept = [](const char* name, uint32_t id) { return Expected(name).u32(id).done(); };
  ASSERT_TRUE(link.deliver({canAccept("NET_SIC_Add_Can_Accept_Quest", 40000),
                            canAccept("NET_SIC_Add_Can_Accept_Quest", 102),
                            canAccept("NET_SIC_Add_Can_Accept_Quest", 103),
                            canAccept("NET_SIC_Add_Can_Accept_Quest", 0)}));
  EXPECT_EQ(tasks()->GetTaskState(40000), TASK_CAN_GET);
  EXPECT_EQ(tasks()->GetTaskState(103), TASK_CAN_GET);
  // Type 3 goes into a map of its own as well, and what is in there outlasts both the removal and
  // the withdrawal tested below.
  EXPECT_TRUE(tasks()->m_mapGongXunTaskInfo.contains(103)) << "a merit quest";
  // Init() gave quest 0 this state, and the message for id 0 must not overwrite it.
  EXPECT_EQ(tasks()->GetTaskState(0), TASK_DO_FINISH) << "quest 0 is not made acceptable";
  ASSERT_TRUE(link.deliver({removed(40000, 1)}));
  EXPECT_EQ(tasks()->GetTaskState(40000), TASK_CAN_GET) << "an error changes nothing";
  ASSERT_TRUE(link.deliver({removed(40000, 0), removed(103, 0)}));
  // Read as a signed 16-bit number, 40000 would be -25536 and match no entry, so the quest would
  // stay.
  EXPECT_EQ(tasks()->GetTaskState(40000), TASK_INVALID) << "an id above 32,767 goes too";
  EXPECT_EQ(tasks()->GetTaskState(103), TASK_CAN_GET) << "a merit quest stays";
  // Withdrawing the offer drops an ordinary quest from the states, while the merit quest stays in
  // its map.
  ASSERT_TRUE(link.deliver({canAccept("NET_SIS_Del_Can_Accept_Quest", 102),
                            canAccept("NET_SIS_Del_Can_Accept_Quest", 103)}));
  EXPECT_EQ(tasks()->GetTaskState(102), TASK_INVALID);
  EXPECT_TRUE(tasks()->m_mapGongXunTaskInfo.contains(103));

  auto limit = [](uint32_t map, uint32_t n, int32_t max) {
    return Expected("NET_SIS_map_limit").u32(map).u32(n).u32(static_cast<uint32_t>(max)).done();
  };
  // Two messages for the same map: the later replaces both the number and the maximum, so 2 and 4
  // remain.
  ASSERT_TRUE(link.deliver({limit(3017, 1, 3), limit(3017, 2, 4)}));
  ASSERT_NE(tasks()->GetMapCondition(3017), nullptr);
  EXPECT_EQ(tasks()->GetMapCondition(3017)->iValue, 2);
  EXPECT_EQ(tasks()->GetMapCondition(3017)->iCondition, 4);
  EXPECT_EQ(tasks()->GetMapCondition(1), nullptr);

  faces.inView = {{800, true}};
  // Six messages leave four notes. The player's own skill interrupt closes the bar of skill 55,
  // and 800, who is in view, is set to stand; 801 is not in view and gives nothing. The player's
  // ride and item interrupts close the bar with skill 0, while the ride interrupt of 800 is
  // ignored.
  ASSERT_TRUE(
      link.deliver({Expected("NET_SIS_skill_interrupt").u32(kMe).u32(55).done(),
                    Expected("NET_SIS_skill_interrupt").u32(800).u32(55).done(),
                    Expected("NET_SIS_skill_interrupt").u32(801).u32(55).done(),
                    Expected("NET_SIS_interrupt_begin_ride").u32(kMe).done(),
                    Expected("NET_SIS_interrupt_begin_ride").u32(800).done(),
                    Expected("NET_SIS_use_item_interrupt").u32(kMe).u32(1).u32(0).u32(5).done()}));
  EXPECT_EQ(faces.noted, (std::vector<std::string>{"close 55", "stand 800", "close 0", "close 0"}));
  // Short messages are dropped with a line each.
  android::LogCapture log;
  // The first stops after the id, before the error, and the second after the map, before the
  // numbers. Both still count as delivered, so the connection has to survive them.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_delete_quest").u16(1).done(),
                            Expected("NET_SIS_map_limit").u32(1).done()}));
  EXPECT_EQ(log.count("NET_SIS_delete_quest: "), 1u);
  EXPECT_EQ(log.count("NET_SIS_map_limit: "), 1u);
}

TEST_F(TaskNetTest, EveryRequestHasItsBytesAndNavigationRunsThePlayer) {
  // The accept and finish requests take the NPC from the last click and the escort quest from
  // m_usYaBiaoID, not from their arguments, so both are set first.
  tasks()->m_unClickNPC_ID = 900;
  tasks()->m_usYaBiaoID = 105;
  tasks()->SndAccept(101);
  tasks()->SndAcceptYaBiaoTask();
  tasks()->SndFinish(101, 1, 2);
  tasks()->SndFinishYaBiaoTask();
  tasks()->SndRemove(40000);
  tasks()->SndBuyGongXunTask(33);
  tasks()->SndRefreshBiaoCheLevel();
  // SndFinish's 1 and 2 go out as the two 16-bit fields after the zero; the escort quest sends
  // zeros there. Quest ids are unsigned 16-bit, so 40000 goes out whole.
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{
          Expected("NET_SIC_npc_accept_quest").u32(900).u16(101).done(),
          Expected("NET_SIC_npc_accept_quest").u32(900).u16(105).done(),
          Expected("NET_SIC_complete_quest").u32(900).u16(101).u32(0).u16(1).u16(2).u32(0).done(),
          Expected("NET_SIC_complete_quest").u32(900).u16(105).u32(0).u16(0).u16(0).u32(0).done(),
          Expected("NET_SIC_delete_quest").u16(40000).done(),
          Expected("NET_SIC_buy_loop_quest").u32(33).done(),
          Expected("NET_SIC_refresh_biaoche_level").u32(kMe).done(),
      }));
  tasks()->DoTaskNavigate(101, "sample_field", {12, 25});
  // No aim was passed, and -1 stands for that.
  EXPECT_EQ(tasks()->m_iNavigateAim, -1);
  // Resuming repeats the stored map, tile and quest. After the clear there is nothing stored, so
  // the second resume adds no note and two remain.
  tasks()->ResumeTaskNavigate();
  tasks()->ClearTaskNavigate();
  tasks()->ResumeTaskNavigate();
  EXPECT_EQ(faces.noted, (std::vector<std::string>{"goto sample_field 12,25 101",
                                                   "goto sample_field 12,25 101"}));
  EXPECT_EQ(tasks()->m_strNavigateMapName, "");
  // The request carries the player's own id, so without a local player there is nothing to fill in
  // and it is not sent.
  faces.localId.reset();
  tasks()->SndRefreshBiaoCheLevel();
  EXPECT_TRUE(requests().empty()) << "nothing without a local player";
}

TEST_F(TaskNetTest, InitAndDestroyBindOnceAndKeepTheTable) {
  // SetUp has already called Init(), so this is the second call. It must not bind the handlers
  // again, or each message would be handled twice.
  tasks()->Init();
  EXPECT_EQ(c_tcp_client::getSingleton().handler_count("NET_SIS_map_limit"), 1u);
  EXPECT_EQ(tasks()->GetTaskState(0), TASK_DO_FINISH) << "the escort quest's state";
  EXPECT_EQ(tasks()->GetScriptTaskTimes(12), 0);
  EXPECT_TRUE(tasks()->IsScriptTask(6));
  EXPECT_FALSE(tasks()->IsScriptTask(13));
  tasks()->Destroy();
  EXPECT_EQ(c_tcp_client::getSingleton().handler_count("NET_SIS_map_limit"), 0u);
  // The quest table is static data and survives Destroy(), which drops the bindings and the
  // states.
  EXPECT_NE(tasks()->GetTaskInfo(101), nullptr);
  // Binding again after Destroy() has to give one handler: none would leave the quests deaf to the
  // server, and two would mean an old one was left.
  tasks()->Init();
  EXPECT_EQ(c_tcp_client::getSingleton().handler_count("NET_SIS_delete_quest"), 1u);
}

}  // namespace
