// The instances over a real connection to the test server: entering
// through the posthouse with its level and state checks and the question
// on one map, the sweep timed on the server's clock with one end request,
// the entry answers' notices and crossing rules, the crossing rules across
// a map change, the instance data, leaving with and without its question;
// the bytes of every request.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/InstanceMgr.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kMe = 7;
constexpr uint32_t kField = 3017;
// The only id that isInstanceMap in InstanceFaces accepts, so a test enters or leaves an instance
// just by changing mapId between this and kField.
constexpr uint32_t kCave = 3020;  // an instance map

// Level 0 and Level 30 give one open row and one restricted row. DakID comes back as the
// destination in the posthouse request, and BossDropInfo is what the manager exposes as
// instanceDescript.
constexpr const char* kTables = R"sql(
CREATE TABLE InstanceInfo(Title TEXT, Level INTEGER, Icon TEXT, BossDropInfo TEXT, DakID INTEGER);
INSERT INTO InstanceInfo VALUES
  ('Wolf Den', 0, 'den.png', 'fangs', 601), ('Deep Cave', 30, 'cave.png', 'gems', 602);
)sql";

// Each text spells out its own id, so an expected notice such as "text 238" proves which row of
// the String table was looked up.
std::string textsSql() {
  std::string sql = "CREATE TABLE String(ID INTEGER, str TEXT);\n";
  for (int id :
       {238, 239, 240, 241, 242, 243, 244, 2054, 2101, 2102, 2103, 2205, 2206, 2207, 13037, 13038})
    sql += "INSERT INTO String VALUES(" + std::to_string(id) + ", 'text " + std::to_string(id) +
           "');\n";
  return sql;
}

// Stands in for the game around the instance manager. The crossing rules and the instance data are
// noted as strings in calls, in the order they arrive, so tests can compare order and arguments
// together.
class InstanceFaces : public testfaces::RecordedFaces {
 public:
  unsigned curMapId() const override { return mapId; }
  bool isInstanceMap(unsigned id) const override { return id == kCave; }
  void setCross(int people, int monster) override {
    calls.push_back("setCross " + std::to_string(people) + " " + std::to_string(monster));
  }
  void setInstanceData(int data) override {
    calls.push_back("setInstanceData " + std::to_string(data));
  }
  unsigned mapId = kField;
};

class InstanceNetTest : public ::testing::Test {
 protected:
  // The folder is a function static, so the tests of one run share it and the databases are built
  // by the first SetUp alone. Tests must therefore treat the tables as read-only.
  static TempFolder& data() {
    static TempFolder folder("instance-data");
    return folder;
  }
  void SetUp() override {
    setSqliteKey(build_settings::kDataKey);
    std::filesystem::create_directories(data().file("DB"));
    // This one check stands for both databases, because String.db is built in the same branch. A
    // table added later needs to be built here too, or it will be missing.
    if (!std::filesystem::exists(data().file("DB/InstanceInfo.db"))) {
      ASSERT_TRUE(testdb::buildFromSql(data().file("DB/InstanceInfo.db"), build_settings::kDataKey,
                                       kTables));
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, textsSql()));
    }
    m_paths = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    faces.localId = kMe;
    // One below the level of Deep Cave, so a test that means to enter index 1 has to raise the
    // level itself.
    faces.level = 29;
    faces.registerAll();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    // Init comes after the key, the search paths and the faces are in place, since it fills
    // m_InstanceInfo_Vec from the table built above.
    instances()->Init();
    // The result is dropped on purpose: this moves the fence past whatever was sent while
    // connecting, so the first requests() of a test holds only what the test caused.
    fence.since(link.conn());
  }
  // The manager is a singleton that outlives the fixture, so its sweep and time-limit fields are
  // put back by hand. Without that, a test that leaves m_Index at 2 or a limit of 1800 would
  // change how the next one starts.
  void TearDown() override {
    instances()->Destroy();
    instances()->m_Index = -1;
    instances()->m_YanHuoTimeLeft = -1;
    instances()->m_IsInYanHuo = false;
    instances()->_isSaodangOver = false;
    instances()->_time = 0;
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    engine::FileUtils::getInstance()->setSearchPaths(m_paths);
  }
  static InstanceMgr* instances() { return InstanceMgr::getInstance(); }
  std::vector<Bytes> requests() { return fence.since(link.conn()); }
  // Reading empties the recorded list, as calls() does too, so each check sees only the notices
  // since the previous one. The display time is left out of the comparison.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& [text, seconds] : faces.notices) out.push_back(text);
    faces.notices.clear();
    return out;
  }
  std::vector<std::string> calls() {
    auto out = faces.calls;
    faces.calls.clear();
    return out;
  }
  // Only the third field varies; the remaining ones are expected as zeros. Comparing whole
  // messages means a changed width or order of fields fails the test as well.
  static Bytes posthouse(uint32_t destination) {
    return Expected("NET_SIC_posthouse").u32(0).u32(0).u32(destination).u8(0).u32(0).done();
  }
  static Bytes cancelTrade() { return Expected("NET_SIC_exchange_cancel").done(); }

  InstanceFaces faces;
  testnet::ServerLink link;
  testnet::FencedRequests fence;
  std::vector<std::string> m_paths;
};

// The cases pin both sides of the level limit, 29 refused and 30 admitted for a row of Level 30,
// and the attributes that block entry. A refused entry sends no posthouse request, and the trading
// case sends the cancel in its place.
TEST_F(InstanceNetTest, EnteringChecksTheLevelAndTheStateFirst) {
  ASSERT_EQ(instances()->m_InstanceInfo_Vec.size(), 2u);
  EXPECT_EQ(instances()->m_InstanceInfo_Vec[1].title, "Deep Cave");
  EXPECT_EQ(instances()->m_InstanceInfo_Vec[1].udakID, 602u);
  EXPECT_EQ(instances()->m_InstanceInfo_Vec[0].instanceDescript, "fangs");
  struct Case {
    const char* label;
    uint8_t index;
    int level;
    int attribute;  // set to 1 for the case; 0 none
    std::vector<Bytes> sent;
    std::vector<std::string> notices;
  } cases[] = {
      {"an index equal to the size", 2, 29, 0, {}, {}},
      {"level 0 lets a level-1 player in", 0, 1, 0, {posthouse(601)}, {}},
      {"level 30 stops level 29", 1, 29, 0, {}, {"text 238"}},
      {"level 30 lets level 30 in", 1, 30, 0, {posthouse(602)}, {}},
      {"in joint practice", 0, 30, 10010, {}, {"text 2101"}},
      {"keeping a stall", 0, 30, 10011, {}, {"text 2102"}},
      {"trading: only the trade is cancelled", 0, 30, 10012, {cancelTrade()}, {}},
  };
  for (const Case& c : cases) {
    faces.level = c.level;
    faces.attributes.clear();
    if (c.attribute) faces.attributes[c.attribute] = 1;
    // Set again before each case. The check after the loop therefore speaks for the last one, the
    // trading case: automatic action is switched off even when the player isn't sent anywhere.
    AutoActionMgr::getInstance()->b_auto_action = true;
    instances()->GotoInstanceMap(c.index);
    EXPECT_EQ(requests(), c.sent) << c.label;
    EXPECT_EQ(notices(), c.notices) << c.label;
  }
  EXPECT_FALSE(AutoActionMgr::getInstance()->b_auto_action) << "automatic action switched off";
  faces.attributes.clear();
  // An empty table takes no index; no local player takes none either.
  instances()->Destroy();
  // With the table destroyed, index 0 equals the size and is out of range. After Init the index is
  // valid again, so the second call is stopped by the missing local player alone.
  instances()->GotoInstanceMap(0);
  instances()->Init();
  faces.localId.reset();
  instances()->GotoInstanceMap(0);
  EXPECT_TRUE(requests().empty());
}

// Level 40 clears the limit of 30, so the question is the one thing between the call and the
// request. The recorded string joins title, text, OK and Cancel labels with bars.
TEST_F(InstanceNetTest, TheAskingMapSendsOnlyAfterOk) {
  faces.mapId = InstanceMgr::kAskingMap;
  faces.level = 40;
  instances()->GotoInstanceMap(1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"askTwoButton 提示|text 13037|确定|取消"}));
  EXPECT_TRUE(requests().empty()) << "Cancel sends nothing";
  // Runs the OK handler kept from the last question. The destination, 602 for index 1, has to
  // survive in that handler, as nothing else is passed here.
  faces.lastOk();
  EXPECT_EQ(requests(), (std::vector<Bytes>{posthouse(602)}));
}

TEST_F(InstanceNetTest, TheSweepEndsItsTimeWithOneRequest) {
  // The accepted range ends at 11: 12 and -1 are dropped without a request, while 11 goes out
  // unchanged as the one field.
  for (int index : {12, -1}) instances()->InstanceSaodangBegin(index);
  EXPECT_TRUE(requests().empty()) << "indexes 12 and -1";
  instances()->InstanceSaodangBegin(11);
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_instance_saodang").u32(11).done()}));

  const tagDWORDTime start(26, 3, 5, 12, 0, 0);
  faces.serverTime = start;
  // The answer carries the sweep's index and then a code. Code 0 starts the sweep, with index 4
  // stored in m_Index.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_instance_saodang").u32(4).u32(0).done()}));
  EXPECT_EQ(instances()->m_Index, 4);
  struct Step {
    uint32_t seconds;  // after the start
    size_t sent;
  } steps[] = {{300, 0}, {600, 0}, {601, 1}, {700, 0}, {900, 0}};
  for (const Step& s : steps) {
    // The time is moved on the server's clock, while the updates add up to only 3 seconds over the
    // five steps. At 600 s nothing is sent and at 601 s one request is, so the limit must be
    // passed, not just reached. The second update at each step shows that the request isn't
    // repeated.
    faces.serverTime = IncreaseTime(start, s.seconds);
    instances()->update(0.3f);
    instances()->update(0.3f);
    EXPECT_EQ(requests().size(), s.sent) << s.seconds << " s";
  }
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_saodang_over").u32(0).done()}));
  EXPECT_EQ(instances()->m_Index, -1);
  instances()->update(1);
  EXPECT_TRUE(requests().empty());
  // A running sweep reported by the server, and the start's refusals.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_get_saodang_data").u32(2).u32(start).done(),
                            Expected("NET_SIS_instance_saodang").u32(1).u32(103).done(),
                            Expected("NET_SIS_instance_saodang").u32(1).u32(105).done(),
                            Expected("NET_SIS_instance_saodang").u32(1).u32(106).done(),
                            Expected("NET_SIS_saodang_over").u32(1).done()}));
  // The refusals name index 1, yet m_Index stays at the 2 reported by the server, so a refused
  // start leaves a running sweep alone. The closing message with 1 doesn't reset it either, unlike
  // the earlier one with 0.
  EXPECT_EQ(instances()->m_Index, 2);
  EXPECT_EQ(static_cast<uint32_t>(instances()->m_BeginTime), static_cast<uint32_t>(start));
  EXPECT_EQ(notices(), (std::vector<std::string>{"text 2205", "text 2207"}));
  // The server clock still stands where the last step left it, at start plus 900 s, and the
  // reported begin time is start, hence 900.
  EXPECT_EQ(instances()->getContinueSecond(), 900);
}

TEST_F(InstanceNetTest, EntryAnswersAndMapChangesSetTheCrossingRules) {
  // The fields are the time limit, the answer code, then the crossing rules for people and
  // monsters. The rules are signed and cast, so a negative value would travel with its bits
  // unchanged.
  auto entry = [](uint32_t limit, uint32_t code, int32_t people, int32_t monster) {
    return Expected("NET_SIS_enter_instance")
        .u32(limit)
        .u32(code)
        .u32(static_cast<uint32_t>(people))
        .u32(static_cast<uint32_t>(monster))
        .done();
  };
  auto newMap = [](uint32_t map, int32_t people, int32_t monster) {
    return Expected("NET_SIS_goto_new_map")
        .u32(map)
        .zeros(24)
        .u32(static_cast<uint32_t>(people))
        .u32(static_cast<uint32_t>(monster))
        .done();
  };
  ASSERT_TRUE(link.deliver({newMap(kCave, 1, 1)}));
  EXPECT_TRUE(calls().empty()) << "no time limit yet";
  struct Case {
    const char* label;
    Bytes answer;
    std::vector<std::string> calls;
    std::vector<std::string> notices;
  } cases[] = {
      {"code 16 only sets the rules", entry(0, 16, 1, 0), {"setCross 1 0"}, {}},
      {"code 36", entry(0, 36, 0, 1), {"setCross 0 1"}, {"text 2054"}},
      {"code 14", entry(0, 14, 0, 0), {"setCross 0 0"}, {"text 238"}},
      {"code 102", entry(0, 102, 0, 0), {"setCross 0 0"}, {"text 244"}},
      {"entered without a limit", entry(0xFFFFFFFF, 0, 1, 1), {}, {}},
  };
  // Answers with a non-zero code apply their crossing rules at once, whatever notice follows. Code
  // 0 means entered and applies none here.
  for (const Case& c : cases) {
    ASSERT_TRUE(link.deliver({c.answer})) << c.label;
    EXPECT_EQ(calls(), c.calls) << c.label;
    EXPECT_EQ(notices(), c.notices) << c.label;
  }
  // Neither the refusals, which carry limit 0, nor the entry with 0xFFFFFFFF started a time limit.
  EXPECT_EQ(instances()->m_YanHuoTimeLeft, -1);
  // This entry carries the rules 1 1 but causes no setCross: the next calls() holds just the one
  // from the map change. For a timed entry the rules come with the new map, and only once the
  // limit is running, which is why the first newMap above did nothing.
  ASSERT_TRUE(link.deliver({entry(1800, 0, 1, 1)}));
  EXPECT_EQ(instances()->m_YanHuoTimeLeft, 1800);
  EXPECT_TRUE(instances()->m_IsInYanHuo);
  ASSERT_TRUE(link.deliver({newMap(kCave, 1, 0), newMap(InstanceMgr::kAskingMap, 0, 0)}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"setCross 1 0"})) << "the asking map keeps them";
  // The first field is a player id. The message for player 9 is ignored and only the local
  // player's data, 5, gets through.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_set_instance_data").u32(kMe).u32(5).done(),
                            Expected("NET_SIS_set_instance_data").u32(9).u32(6).done()}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"setInstanceData 5"}));
  android::LogCapture log;
  // One field where the entry answer has four. The handler must refuse it by length before reading
  // the rest, and the log line is the visible trace of that.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_enter_instance").u32(0).done()}));
  EXPECT_EQ(log.count("NET_SIS_enter_instance: "), 1u) << "a short answer is dropped";
}

TEST_F(InstanceNetTest, LeavingAsksWhenToldAndOnlyFromAnInstanceMap) {
  // The order matters in the comparison: first the leave message with the player's id, then the
  // posthouse request for the destination.
  const std::vector<Bytes> leave = {Expected("NET_SIS_initiative_leave_map").u32(kMe).done(),
                                    posthouse(601)};
  instances()->LeaveInstanceMap(601, false, false, 0);
  EXPECT_TRUE(requests().empty()) << "not on an instance map";
  EXPECT_FALSE(instances()->IsPlayerInInstanceMap());
  faces.mapId = kCave;
  EXPECT_TRUE(instances()->IsPlayerInInstanceMap());
  // The second argument chooses whether to ask, and false sends straight away. The last one, 42,
  // is kept in _iTaskID.
  instances()->LeaveInstanceMap(601, false, true, 42);
  EXPECT_EQ(requests(), leave);
  EXPECT_EQ(instances()->_iTaskID, 42);
  // With the question asked for, both messages wait for OK, and then the same pair goes out as
  // without it.
  instances()->LeaveInstanceMap(601, true, false, 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"askTwoButton 提示|text 13038|确定|取消"}));
  EXPECT_TRUE(requests().empty());
  faces.lastOk();
  EXPECT_EQ(requests(), leave);
}

}  // namespace
