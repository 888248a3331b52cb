// The server's broadcasts over a real connection to the test server, with
// the templates in a "Msg" table and the texts in a "String" table the data
// builder made. The notice board is a recording face ("channel|text"); the
// chat's system lines are read from the chat's own tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "Social/ChatMgr.h"
#include "Social/HearSayMgr.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TableReads.h"
#include "support/TempFolder.h"

namespace {

using testserver::Bytes;
using Names = std::vector<std::string>;

// The role id for events that are about no role, such as the castle and the free texts. Those
// lines are expected at once, without a wait for a name.
constexpr uint32_t kNone = 0xFFFFFFFF;
// Lin and Mei are named in SetUp and again before each table case. Wu and Yan start unknown, so an
// event about them shows whether the manager waits for a name or drops the event.
constexpr uint32_t kLin = 9001;
constexpr uint32_t kMei = 9002;
constexpr uint32_t kWu = 9005;
constexpr uint32_t kYan = 9006;

// A function-local static, so the tests in one run share a single folder, created on first use.
TempFolder& data() {
  static TempFolder folder("hearsay-net");
  return folder;
}

// Runs from SetUp before every test. The DB folder has to exist first, because SQLite does not
// create missing folders for a database file.
void buildTables() {
  std::filesystem::create_directories(data().file("DB"));
  std::string msg = "ID:INTEGER,Msg:TEXT\n";
  // The numbers at the end of the mount and bell texts are fixed text, not filled in. "mount 3"
  // stands only under id 3025, so seeing it on the board proves that level 3 picked that template.
  // Where a text has both markers, ** takes the role and *** the item or the second role.
  const std::map<int, std::string> templates = {
      {2003, "castle taken by ***"},
      {2004, "castle kept by ***"},
      {2100, "*** is VIP2"},
      {2101, "*** is VIP3"},
      {2102, "*** is VIP4"},
      {2103, "** used it on ***"},
      {3001, " won ***"},
      {3002, "** gave a gift to ***"},
      {3003, " identified ***"},
      {3004, " identified *** well"},
      {3005, "** married ***"},
      {3007, "** made *** +15"},
      {3008, "title 0 ***"},
      {3010, "title 2 ***"},
      {3014, "** made *** +10"},
      {3015, "** made *** +6"},
      {3016, "** rang the bell"},
      {3022, "** rang 1"},
      {3025, "** mount 3"},
      {3034, "** mount 12"},
      {3039, "** used ***"},
      {4464, "free A"},
      {70000, "free B"},
  };
  for (const auto& [id, text] : templates) msg += std::to_string(id) + "," + text + "\n";
  testdb::buildTableOnce(data().file("DB/Msg.db"), "Msg", msg);
  testdb::buildTableOnce(data().file("DB/String.db"), "String",
                         "ID:INTEGER,str:TEXT\n2030,closing in ** s\n");
}

class BoardFaces : public testfaces::RecordedFaces {
 public:
  Names board;
  std::map<unsigned, MapFacts> maps;
  void PlayBoardMsg(const std::string& text, int channel) override {
    board.push_back(std::to_string(channel) + "|" + text);
  }
  // A map that was never put in gives nullopt. The table case with map 4 relies on this to show
  // nothing.
  std::optional<MapFacts> mapFacts(unsigned id) const override {
    const auto at = maps.find(id);
    if (at == maps.end()) return std::nullopt;
    return at->second;
  }
};

// Seven u32 fields with the role first and the type last; three unused ones between are zero. A
// guild name follows only when there is one, with one unit more than its length for the closing
// zero. A type of -1 travels as 0xFFFFFFFF.
Bytes event(int type, uint32_t role, uint32_t p0 = 0, uint32_t p1 = 0,
            const std::u16string& guild = u"") {
  Expected e("NET_SIS_HearSayChannel");
  e.u32(role).u32(p0).u32(p1).u32(0).u32(0).u32(0).u32(static_cast<uint32_t>(type));
  if (!guild.empty()) e.utf16(guild, guild.size() + 1);
  return e.done();
}

// A zero, the count, then an id and a name field of a fixed 32 units for each role. The count
// comes from the list, so it agrees with the entries.
Bytes names(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
  Expected e("NET_SIS_role_get_some_name");
  e.u32(0).u32(static_cast<uint32_t>(list.size()));
  for (const auto& [id, name] : list) e.u32(id).utf16(name, 32);
  return e.done();
}

// A role chat message with no speaker, where only the channel and text vary. The marquee test
// expects channel 10 on the board and channel 4 not there.
Bytes affiche(uint8_t channel, const std::u16string& text) {
  return Expected("NET_SIS_role_char")
      .u32(0)
      .u32(kNone)
      .u32(kNone)
      .u8(channel)
      .u8(0)
      .u32(0)
      .u8(0)
      .utf16(text, text.size() + 1)
      .done();
}

Bytes shutdown(int seconds) {
  return Expected("NET_SIS_ShutDown_Time").u32(static_cast<uint32_t>(seconds)).done();
}

// The managers are singletons that outlive a test, so state is cleared at both ends: what SetUp
// relies on being empty it empties itself, and TearDown leaves nothing behind for the next test.
class HearSayNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildTables();
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    // Names cached by an earlier test would let an event show at once where this one expects it to
    // wait.
    NameMgr2::getInstance()->clear();
    faces.registerAll();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    HearSayMgr::getInstance()->Init();
    // Events left waiting would be counted by the checks on the size of this container.
    HearSayMgr::getInstance()->m_hearsay_name.clear();
    // Item 500 has a name and 501 is left out on purpose, for the case of an unnamed item.
    testitems::addItemType(testitems::typeRow(500, PIT_YaoPin, "Sword"));
    testitems::addItemType(testitems::typeRow(1500147, PIT_YaoPin, "Orb"));
    EquipTypeData helm;
    helm.name = "Helm";
    testitems::addEquipType(600, helm);
    faces.maps[3].name = "Town";
    // Comes last because it needs the open link, and the names must be cached before the test body
    // starts.
    ASSERT_TRUE(deliver({names({{kLin, u"Lin"}, {kMei, u"Mei"}})}));
  }
  void TearDown() override {
    HearSayMgr::getInstance()->Destroy();
    HearSayMgr::getInstance()->m_hearsay_name.clear();
    ChatMgr::getInstance()->Destroy();
    testitems::clearCatalogue();
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  // Joins the messages into one payload, so the client receives them back to back and has to split
  // them itself. They are handled in the order of the list.
  bool deliver(const std::vector<Bytes>& messages) {
    Bytes payload;
    for (const Bytes& m : messages) payload.insert(payload.end(), m.begin(), m.end());
    return link.deliver({payload});
  }
  // Reads the chat's tab and empties it, so that the next call returns only newer lines.
  static Names chatLines() {
    Names out;
    for (const auto& r : ChatMgr::getInstance()->m_receive_chat_array[ERCC_All])
      out.push_back(r.chat_text);
    ChatMgr::getInstance()->m_receive_chat_array[ERCC_All].clear();
    return out;
  }

  BoardFaces faces;
  testdb::DataKeyScope key;
  testnet::ServerLink link;
  // The search paths from before the test, put back by TearDown.
  std::vector<std::string> m_paths;
};

TEST_F(HearSayNetTest, EventsFollowTheirRulesWithCachedAndWaitingNames) {
  struct Case {
    const char* what;
    std::vector<Bytes> messages;
    Names board;
    // Only some kinds of event are repeated in the chat: here the mount, the item used on a map
    // and the special items. The others expect an empty list, which is checked too.
    Names chat;
    // No case sets this, so each one also proves that no event is left waiting at its end.
    size_t waiting = 0;
  };
  // For example, type 4 with level 3 takes template 3025, "** mount 3", and shows "2|Lin mount 3";
  // levels 2 and 13 lie just outside the range. For the free texts, 70000 - 65536 = 4464, so an id
  // cut to 16 bits would show "free A" twice.
  const Case cases[] = {
      {"a mount at level 3, the template beginning with its marker",
       {event(4, kLin, 3)},
       {"2|Lin mount 3"},
       {"Lin mount 3"}},
      {"mount levels 2 and 13", {event(4, kLin, 2), event(4, kLin, 13)}, {}, {}},
      {"identified equipment",
       {event(0, kLin, 500, 0), event(0, kLin, 500, 1)},
       {"2|Lin identified Sword", "2|Lin identified Sword well"},
       {}},
      {"identification of kind 2 neither shows nor waits", {event(0, kWu, 500, 2)}, {}, {}},
      {"an unnamed item shows nothing", {event(0, kLin, 501, 0)}, {}, {}},
      {"title 6 neither shows nor waits", {event(18, kWu, 6)}, {}, {}},
      {"titles", {event(18, kLin, 2), event(21, kLin, 0)}, {"2|title 2 Lin", "2|title 0 Lin"}, {}},
      {"VIP rank 5 waits, then shows nothing", {event(20, kWu, 5), names({{kWu, u"Wu"}})}, {}, {}},
      {"VIP rank 3", {event(20, kLin, 3)}, {"2|Lin is VIP3"}, {}},
      {"strengthening waits for its name",
       {event(5, kYan, 600, 6), names({{kYan, u"Yan"}})},
       {"2|Yan made Helm +6"},
       {}},
      {"strengthening of other kinds",
       {event(8, kLin, 600, 15), event(14, kLin, 600, 3)},
       {"2|Lin made Helm +15"},
       {}},
      {"an item used on a known map",
       {event(10, kLin, 3, 1), event(12, kLin, 4, 1)},
       {"2|Lin used it on Town"},
       {"Lin used it on Town"}},
      {"a lottery prize", {event(19, kLin, 500)}, {"2|Lin won Sword"}, {}},
      {"special items",
       {event(25, kLin, 1500143), event(25, kLin, 1500140), event(25, kLin, 1500147)},
       {"2|Lin rang 1", "2|Lin used Orb"},
       {"Lin rang 1", "Lin used Orb"}},
      {"free texts by the whole id",
       {event(16, kNone, 4464), event(16, kNone, 70000)},
       {"1|free A", "1|free B"},
       {}},
      {"the castle with the guild's name",
       {event(11, kNone, 0, 1, u"Wolves"), event(11, kNone, 0, 0, u"Bears"),
        event(11, kNone, 0, 2, u"Elk")},
       {"1|castle taken by Wolves", "1|castle kept by Bears"},
       {}},
      {"ignored types",
       {event(2, kLin), event(3, kLin), event(7, kLin), event(9, kLin), event(-1, kLin),
        event(26, kLin)},
       {},
       {}},
      {"a gift between two named roles", {event(24, kLin, kMei)}, {"2|Lin gave a gift to Mei"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases teach the cache Wu and Yan. Without this, a later case about them would no
    // longer meet an unknown name.
    NameMgr2::getInstance()->clear();
    ASSERT_TRUE(deliver({names({{kLin, u"Lin"}, {kMei, u"Mei"}})}));
    ASSERT_TRUE(deliver(c.messages));
    // The exchange empties the board as it reads it, so a line cannot count for two cases.
    EXPECT_EQ(std::exchange(faces.board, {}), c.board);
    EXPECT_EQ(chatLines(), c.chat);
    EXPECT_EQ(HearSayMgr::getInstance()->m_hearsay_name.size(), c.waiting);
  }
}

TEST_F(HearSayNetTest, AMarriageIsShownOnceBothNamesAreKnownInEitherOrder) {
  // Lin is already cached, so only Wu's name is missing.
  ASSERT_TRUE(deliver({event(1, kWu, kLin)}));
  EXPECT_TRUE(faces.board.empty());
  ASSERT_TRUE(deliver({names({{kWu, u"Wu"}})}));
  EXPECT_EQ(std::exchange(faces.board, {}), (Names{"2|Wu married Lin"}));
  // Each pass uses new ids, since the names from the pass before stay cached. With true, 9100
  // becomes One and then 9101 Two: "One married Two". With false, 9201 is named One first and 9200
  // Two after it: "Two married One". The order in the line follows the event, not the arrival of
  // the names.
  for (const bool firstFirst : {true, false}) {
    SCOPED_TRACE(firstFirst);
    const uint32_t a = firstFirst ? 9100u : 9200u, b = firstFirst ? 9101u : 9201u;
    ASSERT_TRUE(deliver({event(1, a, b)}));
    ASSERT_TRUE(deliver({names({{firstFirst ? a : b, u"One"}})}));
    EXPECT_TRUE(faces.board.empty());
    ASSERT_TRUE(deliver({names({{firstFirst ? b : a, u"Two"}})}));
    EXPECT_EQ(std::exchange(faces.board, {}),
              (Names{firstFirst ? "2|One married Two" : "2|Two married One"}));
  }
  EXPECT_TRUE(HearSayMgr::getInstance()->m_hearsay_name.empty());
}

TEST_F(HearSayNetTest, TheMarqueeAnnouncementsAndShutdownGoToTheBoard) {
  // Fills the whole field, leaving no room for a closing zero. Each character takes three bytes in
  // UTF-8, so 170 make 510 bytes and one more would need 513, past the 511 available.
  std::u16string full(kMarqueeUnits, u'中');
  Bytes marquee = Expected("NET_SIS_paomadeng_string").utf16(full, kMarqueeUnits).done();
  std::string cut;
  for (int i = 0; i < 170; ++i) cut += "中";  // 511 bytes hold 170 whole characters
  // Five messages but three lines: the channel 4 text and the shutdown of 0 seconds leave nothing
  // on the board.
  ASSERT_TRUE(deliver(
      {marquee, affiche(10, u"hello all"), affiche(4, u"map talk"), shutdown(0), shutdown(30)}));
  EXPECT_EQ(faces.board, (Names{"0|" + cut, "0|hello all", "0|closing in 30 s"}));
}

TEST_F(HearSayNetTest, ShortMessagesAreDroppedWithOneLine) {
  android::LogCapture log;
  Bytes shortEvent = event(4, kLin, 3);
  shortEvent.resize(35);
  // Byte 4 is set to the new size so that the stated length matches the bytes sent. The message
  // then arrives as a whole one that is too short for its fields.
  shortEvent[4] = 35;
  // Built without its only field, the seconds.
  Bytes shortClose = Expected("NET_SIS_ShutDown_Time").done();
  ASSERT_TRUE(deliver({shortEvent, shortClose}));
  EXPECT_EQ(log.count("NET_SIS_HearSayChannel: "), 1u);
  EXPECT_EQ(log.count("NET_SIS_ShutDown_Time: "), 1u);
  EXPECT_TRUE(faces.board.empty());
}

TEST_F(HearSayNetTest, WaitingEventsAreBoundedOldestFirst) {
  HearSayMgr::getInstance()->m_maxWaiting = 2;
  android::LogCapture log;
  // With room for two, the third event pushes out the one for 9300 and logs one line. Naming 9300
  // later therefore shows nothing, while 9302 still shows its mount. The event for 9301 stays
  // until TearDown clears it.
  ASSERT_TRUE(deliver({event(4, 9300, 3), event(4, 9301, 3), event(4, 9302, 3)}));
  EXPECT_EQ(HearSayMgr::getInstance()->m_hearsay_name.size(), 2u);
  EXPECT_EQ(log.count("NET_SIS_HearSayChannel: "), 1u);
  ASSERT_TRUE(deliver({names({{9300, u"Gone"}, {9302, u"Kept"}})}));
  EXPECT_EQ(faces.board, (Names{"2|Kept mount 3"}));
  // The manager lives on after this test and TearDown does not touch the limit, so it is put back
  // here.
  HearSayMgr::getInstance()->m_maxWaiting = 200;
}

TEST_F(HearSayNetTest, DestroyUnbindsTheFour) {
  HearSayMgr::getInstance()->Destroy();
  for (const char* name :
       {"NET_SIS_HearSayChannel", "NET_SIS_paomadeng_string", "NET_SIS_ShutDown_Time"})
    EXPECT_EQ(link.client().handler_count(name), 0u) << name;
  ASSERT_TRUE(deliver({shutdown(30)}));
  EXPECT_TRUE(faces.board.empty());
  // A second Init must not bind again, or each message would be handled twice.
  HearSayMgr::getInstance()->Init();
  HearSayMgr::getInstance()->Init();
  EXPECT_EQ(link.client().handler_count("NET_SIS_ShutDown_Time"), 1u);
}

}  // namespace

// Each template is read from the "Msg" table once, counted on SQLite's own
// trace hook; ids 65,536 apart are two templates.
TEST_F(HearSayNetTest, EachTemplateIsReadFromItsTableOnce) {
  // Earlier tests may have filled this cache, and then no read would be counted.
  HearSayMgr::getInstance()->m_LocalMsgMatchInfo_Map.clear();
  testdb::TableReads reads("Msg");
  ASSERT_TRUE(reads.attached());
  ASSERT_TRUE(deliver({event(4, kLin, 3), event(4, kLin, 3)}));
  EXPECT_EQ(reads.take(), 1);
  // Three events but two reads, as the second 4464 comes from the cache. The count starts again
  // after each take, so the read of the mount template is not in it.
  ASSERT_TRUE(deliver({event(16, kNone, 4464), event(16, kNone, 70000), event(16, kNone, 4464)}));
  EXPECT_EQ(reads.take(), 2);
  EXPECT_EQ(std::exchange(faces.board, {}),
            (Names{"2|Lin mount 3", "2|Lin mount 3", "1|free A", "1|free B", "1|free A"}));
}
