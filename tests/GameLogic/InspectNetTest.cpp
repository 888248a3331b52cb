// Inspecting another player over a real connection, with the test server's
// own writers of the equipment view (both layouts), the offline answer and
// the role card, the name cache's answers and the window "OtherRoleEquip"
// in real Lua: the requests and when they go again, the values kept, the
// names that arrive late, the card's signature, the window opened again,
// and messages that lie about their size.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "GameLogic/StringMgr.h"
#include "Role/LocalPlayerSource.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "Script/ManagerFaces.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/PlayerTest.h"
#include "support/TableFiles.h"
#include "support/TestClientClock.h"
#include "testserver/Fields.h"
#include "testserver/RoleMessages.h"
#include "testserver/Scenario.h"
#include "testserver/WorldInspect.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

constexpr uint32_t kLin = 9001;
constexpr uint32_t kMei = 9002;
constexpr uint32_t kGuild = 300;
constexpr uint32_t kSword = 2001001;
constexpr uint32_t kRing = 2009001;
// All 32 bits set mean "none": the manager gives this for a missing guild and for an attribute
// index out of range.
constexpr uint32_t kNone = 0xFFFFFFFF;

constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (178, 'the player is offline');
)sql";

// Only these messages are recorded, so other traffic of the client does not disturb the
// comparisons.
const std::vector<std::string> kRequests = {"NET_SIC_get_remote_role_equip_info",
                                            "NET_SIC_get_role_card", "NET_SIC_get_guild_name"};

std::string sampleScript() {
  std::ifstream in(std::string(build_settings::kSourceDir) +
                   "/data/sample/scripts/OtherRoleEquip.lua");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The world's windows as the inspection closes them.
class InspectFaces : public testfaces::RecordedFaces {
 public:
  // The call is recorded and a real layer is also removed from the world, so that a window opened
  // again meets the true state. A node that is not a ZrLayer is only recorded.
  void DoDeleteLayer(engine::Node* window, bool remove) override {
    calls.push_back("DoDeleteLayer");
    if (auto* layer = dynamic_cast<ZrLayer*>(window))
      World::getInstance()->DoDeleteLayer(layer, remove);
  }
};

// The parameter picks the layout of the equipment view, true for the wide one, so each test runs
// once for either.
class InspectNetTest : public testplayer::PlayerTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The table is built only when the folder does not hold it yet.
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    std::filesystem::create_directories(folder.file("Script"));
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Lua is started.
    std::ofstream(folder.file("Script/OtherRoleEquip.lua")) << sampleScript();
    CppLua::getInstance();
    RegistLuaUI();
    World::SetScene(scene());
    setWorldWindows(World::getInstance());
    setManagerScriptHost(&cppLuaManagerHost());
    setManagerRoles(&roleManagerManagerRoles());
    setManagerWidgets(&faces);
    setManagerWorld(&faces);
    // The type of a piece must be in the catalogue before a view arrives, because its slot is
    // looked up there.
    addEquip(kSword, EEP_RightHand);
    addEquip(kRing, EEP_Finger1);
    NameMgr2::getInstance()->clear();
    inspect()->init();
    lin.name = u"Lin";
    lin.record.level = 20;
    lin.record.maxHp = 500;
    lin.record.hp = 480;
    lin.record.display[1] = kSword;
    lin.inspect.guild = kGuild;
    lin.inspect.guildName = u"Wolves";
    lin.inspect.spouse = kMei;
    lin.inspect.classType = 2;
    lin.inspect.power = 4200;
    lin.inspect.charm = 30;
    lin.inspect.honour = 12;
    lin.inspect.pk = 5;
    // The second number is the slot and the last value tells whether the piece is bound: the sword
    // goes to slot 0, the ring to slot 6 and bound.
    lin.inspect.equipment = {{kSword, 0, 10, false}, {kRing, 6, 3, true}};
    lin.inspect.star = 3;
    lin.inspect.city = u"Lake";
    lin.inspect.signature = u"by the lake";
    forget();
  }
  void TearDown() override {
    // The manager is destroyed while the world and Lua still stand. The pointers to the faces are
    // cleared afterwards, because the faces are a member and die with the fixture.
    inspect()->Destroy();
    NameMgr2::getInstance()->clear();
    testitems::clearCatalogue();
    setManagerWidgets(nullptr);
    setManagerWorld(nullptr);
    setWorldWindows(nullptr);
    World::SetScene(nullptr);
    CppLua::destroyInstance();
    PlayerTest::TearDown();
  }

  static RemoteRoleStateMgr* inspect() { return RemoteRoleStateMgr::getInstance(); }
  // The city or the signature of the packed card, up to its zero.
  static std::u16string cardText(bool city) {
    unsigned char bytes[sizeof(tagRoleSocialInfo)];
    // The card is packed, so its text can begin at an odd address; copying bytes avoids reading a
    // misaligned char16_t.
    std::memcpy(bytes, &inspect()->m_RemoteSocialData, sizeof bytes);
    // The city has 7 units from byte 1, and 1 + 7 * 2 = 15 is where the signature's 31 units
    // begin.
    const size_t at = city ? 1 : 15;
    const size_t units = city ? 7 : 31;
    std::u16string out;
    // The bound is needed beside the zero, because a text that fills its field has no zero within
    // these units.
    for (size_t i = 0; i < units; ++i) {
      char16_t unit = 0;
      std::memcpy(&unit, bytes + at + 2 * i, 2);
      if (unit == 0) break;
      out.push_back(unit);
    }
    return out;
  }
  static void addEquip(uint32_t typeId, EEquipPos slot) {
    EquipTypeData row;
    row.posIndex = slot;
    testitems::addEquipType(typeId, row);
  }
  static Bytes roleName(uint32_t id, const std::u16string& name) {
    // One answer with a single name: the count 1 at byte 12, the id at 16 and the name from 20,
    // two bytes a unit. The 84 bytes leave room for 32 units.
    Fields f(16 + 68);
    f.put(8, int32_t{0}).put(12, int32_t{1}).put(16, id);
    for (size_t i = 0; i < name.size(); ++i) f.put(20 + 2 * i, name[i]);
    return f.message("NET_SIS_role_get_some_name");
  }
  static Bytes guildName(uint32_t id, const std::u16string& name) {
    return testserver::RoleMessages::guildName(id, name);
  }
  bool wide() const { return GetParam(); }
  // Taking the requests also clears them, so each call returns what was sent since the last one.
  // Some tests call it only to throw earlier requests away.
  std::vector<Bytes> requests() {
    std::vector<Bytes> out;
    recorded();
    for (const auto& r : asked.recorded()) out.push_back(r.bytes);
    asked.clear();
    return out;
  }
  // The order is part of the expectation: the equipment is asked for first, then the card.
  static std::vector<Bytes> bothRequests(uint32_t id) {
    return {Expected("NET_SIC_get_remote_role_equip_info").u32(id).done(),
            Expected("NET_SIC_get_role_card").u32(id).done()};
  }
  Bytes view(uint32_t id, const testserver::Player& player) {
    return testserver::equipView(id, player, wide());
  }
  // Counts in the script's own table. Before the script has made that table, or its counter, the
  // expression gives 0 instead of an error.
  int windowOpenings() { return std::stoi(eval("OtherRoleEquip and OtherRoleEquip.opened or 0")); }
  // Asks for Lin and lets the world answer him, card and all.
  void inspectLin() {
    // Asking comes first, because it sets the player whose answers are accepted; a view or card
    // delivered without it would be ignored.
    inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
    ASSERT_TRUE(link.deliver({view(kLin, lin), testserver::roleCard(kLin, lin.inspect)}));
  }

  TestClientClock clock;
  testserver::PlayerMoves asked{link.server(), kRequests};
  InspectFaces faces;
  testserver::Player lin;
};

TEST_P(InspectNetTest, AskingSendsBothRequestsAndKeepsTheView) {
  clock.now = 1000;
  inspectLin();
  EXPECT_EQ(requests(), bothRequests(kLin));
  RemoteRoleStateMgr* m = inspect();
  EXPECT_EQ(m->GetRoleID(), kLin);
  EXPECT_EQ(m->GetRoleName(), "Lin");
  EXPECT_EQ(m->m_RemoteRole_Tag.level, 20);
  // Attribute 8 is the greatest health and 9 the present one, as the player was set up.
  EXPECT_EQ(m->GetRoleSignalDataInfo(8), 500u);
  EXPECT_EQ(m->GetRoleSignalDataInfo(9), 480u);
  // 149 is the last valid index and reads 0 here; 150 and -1 lie outside and give the value for
  // none.
  EXPECT_EQ(m->GetRoleSignalDataInfo(149), 0u);
  EXPECT_EQ(m->GetRoleSignalDataInfo(150), kNone);
  EXPECT_EQ(m->GetRoleSignalDataInfo(-1), kNone);
  EXPECT_EQ(m->getGuildID(), kGuild);
  EXPECT_EQ(m->getSpouseID(), kMei);
  EXPECT_EQ(m->getClassType(), 2);
  EXPECT_EQ(m->getSex(), 1);
  EXPECT_EQ(m->getFightLi(), 4200);
  EXPECT_EQ(m->getMeiLi(), 30u);
  EXPECT_EQ(m->getRongyu(), 12);
  EXPECT_EQ(m->getPKValue(), 5);
  EXPECT_EQ(m->m_displayAttrId[1], kSword);
  EXPECT_EQ(m->m_vecEquipID, (std::vector<uint64_t>{kSword, kRing}));
  ASSERT_NE(m->GetEquipDataWithPos(0), nullptr);
  EXPECT_EQ(m->GetEquipDataWithPos(0)->typeID, kSword);
  // The owner is taken from the player inspected, not from the equipment record.
  EXPECT_EQ(m->GetEquipDataWithPos(0)->unOwnerID, kLin);
  ASSERT_NE(m->GetEquipInfoByIndex(static_cast<EEquipPos>(6)), nullptr);
  EXPECT_TRUE(m->GetEquipInfoByIndex(static_cast<EEquipPos>(6))->m_bBind);
  // A slot for which the view had no record gives a null pointer, so callers must check before
  // use.
  EXPECT_EQ(m->GetEquipDataWithPos(1), nullptr);
  EXPECT_EQ(m->m_RemoteSocialData.byStar, 3);
  EXPECT_EQ(cardText(true), u"Lake");
  EXPECT_EQ(cardText(false), u"by the lake");
  EXPECT_EQ(windowOpenings(), 1);
  EXPECT_NE(CppLua::getInstance()->GetUsedLayer("OtherRoleEquip"), nullptr);
  EXPECT_EQ(RemoteRoleStateMgr::GetEquipPos(kRing), EEP_Finger1);
  EXPECT_EQ(RemoteRoleStateMgr::GetEquipPos(UINT64_MAX), -1);
}

// Within 15 s the held view is shown again; at 15 s, or for another
// player, both requests go out again.
TEST_P(InspectNetTest, TheSamePlayerIsAskedAgainOnlyAfterFifteenSeconds) {
  clock.now = 1000;
  inspectLin();
  frame(0);  // the window's frame ends: only the registry and the scene hold it
  requests();
  // Asked at 1000, the view is held while less than 15000 ms have passed: 15999 is 14999 ms later,
  // 16000 exactly 15000.
  clock.now = 15999;
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(windowOpenings(), 2) << "opened again with the data held";
  // The window already open is deleted once before it is opened again; the first opening had
  // nothing to delete.
  EXPECT_EQ(std::count(faces.calls.begin(), faces.calls.end(), "DoDeleteLayer"), 1);
  EXPECT_EQ(inspect()->m_RemoteRole_Tag.level, 20);
  clock.now = 16000;
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  EXPECT_EQ(requests(), bothRequests(kLin));
  // The clock has not moved since the last request, so only the different id can let this one
  // through.
  inspect()->RefreshRemoteRoleAllInfo(kMei, "Mei");
  EXPECT_EQ(requests(), bothRequests(kMei));
}

TEST_P(InspectNetTest, AnOfflinePlayerIsNotAskedAgainWithinTheWindow) {
  clock.now = 5000;
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  // Eight bytes are no more than the message's head, whose size stands at byte 4; the answer
  // carries no id.
  ASSERT_TRUE(link.deliver({Fields(8).message("NET_SIS_get_remote_role_equip_info_offline")}));
  EXPECT_EQ(faces.notices,
            (std::vector<std::pair<std::string, int>>{{"the player is offline", 2}}));
  requests();
  // The time runs from the request at 5000, not from the offline answer: 19999 is still within it
  // and 20000 is not.
  clock.now = 19999;
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(windowOpenings(), 0);
  clock.now = 20000;
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  EXPECT_EQ(requests(), bothRequests(kLin));
}

TEST_P(InspectNetTest, NoIdAndOnesOwnIdOpenNoWindow) {
  // The second value differs from the first in 64 bits, but its low 32 bits are all ones too, so
  // both count as no id.
  for (uint64_t none : {uint64_t{kNone}, uint64_t{0x1FFFFFFFF}}) {
    inspect()->RefreshRemoteRoleAllInfo(none, "");
    EXPECT_TRUE(requests().empty()) << none;
  }
  inspect()->RefreshRemoteRoleAllInfo(kId, "me");
  // One's own id is asked for like another's; the difference comes only when the view arrives and
  // no window opens.
  EXPECT_EQ(requests(), bothRequests(kId));
  testserver::Player me = lin;
  ASSERT_TRUE(link.deliver({view(kId, me)}));
  EXPECT_EQ(windowOpenings(), 0) << "the own equipment windows refreshed instead";
  EXPECT_EQ(inspect()->m_RemoteRole_Tag.level, 20);
}

TEST_P(InspectNetTest, AnswersForAnotherPlayerAreIgnored) {
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  testserver::Inspection card = lin.inspect;
  // Lin's values are sent under Mei's id, so a missing id check would show at once as level 20.
  // The level stays at -1, its value before a view has arrived.
  ASSERT_TRUE(link.deliver({view(kMei, lin), testserver::roleCard(kMei, card)}));
  EXPECT_EQ(inspect()->m_RemoteRole_Tag.level, -1);
  EXPECT_EQ(inspect()->m_RemoteSocialData.byStar, 0);
  EXPECT_EQ(windowOpenings(), 0);
}

// Two records in one slot: the first stays, both type ids are listed; a
// display position of 8 or more is skipped.
TEST_P(InspectNetTest, ARepeatedSlotKeepsItsFirstPiece) {
  lin.inspect.equipment = {{kSword, 0, 10, false}, {kRing, 0, 3, false}};
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  Bytes answer = view(kLin, lin);
  // The display entries begin here and take 8 bytes each, the type id first and the position at
  // byte 4. The third entry starts at 1275 in the wide layout and 675 in the plain one, with its
  // position at 1279 or 679.
  const size_t displays = wide() ? 1259 : 659;
  answer[displays + 8 * 2 + 4] = 8;  // the third entry's position
  // The ring's id marks the entry with the bad position, so the loop at the end can tell that it
  // was stored nowhere.
  std::memcpy(answer.data() + displays + 8 * 2, &kRing, 4);
  ASSERT_TRUE(link.deliver({answer}));
  EXPECT_EQ(inspect()->GetEquipDataWithPos(0)->typeID, kSword);
  EXPECT_EQ(inspect()->m_vecEquipID, (std::vector<uint64_t>{kSword, kRing}));
  for (uint64_t id : inspect()->m_displayAttrId) EXPECT_NE(id, kRing);
}

// The guild's name: untouched without a guild, at once when cached, else
// when the cache gets its answer; the role's and the spouse's names late.
// (The cache keeps guild names for the process: each case has its own.)
TEST_P(InspectNetTest, NamesArriveFromTheCacheNowOrLater) {
  // The plain run uses guilds 400 and 402, the wide one 401 and 403, so neither finds a name the
  // other has left in the cache.
  const uint32_t guild = 400 + wide();
  lin.inspect.guild = guild;
  inspectLin();
  EXPECT_EQ(inspect()->m_GuildName, "");
  // The name of a different guild comes first and must not be taken for Lin's; the names of the
  // role and the spouse follow in the same delivery.
  ASSERT_TRUE(link.deliver({guildName(guild + 2, u"Bears"), guildName(guild, u"Wolves"),
                            roleName(kLin, u"Lin"), roleName(kMei, u"Mei")}));
  EXPECT_EQ(inspect()->m_GuildName, "Wolves");
  EXPECT_EQ(inspect()->m_RemoteRole_Tag.strName, "Lin");
  EXPECT_EQ(inspect()->m_SpouseName, "Mei");

  // Another player without guild or spouse shows neither of Lin's.
  testserver::Player mei;
  mei.record.level = 7;
  // A new player must clear the names that came late for the last one, or Mei would be shown with
  // Lin's guild and spouse.
  inspect()->RefreshRemoteRoleAllInfo(kMei, "Mei");
  ASSERT_TRUE(link.deliver({view(kMei, mei)}));
  EXPECT_EQ(inspect()->getGuildID(), kNone);
  EXPECT_EQ(inspect()->m_GuildName, "");
  EXPECT_EQ(inspect()->m_SpouseName, "");
  EXPECT_EQ(inspect()->getFightLi(), 0);
}

TEST_P(InspectNetTest, AGuildNameAlreadyCachedIsSetAtOnce) {
  const uint32_t guild = 500 + wide();
  lin.inspect.guild = guild;
  NameMgr2* names = NameMgr2::getInstance();
  std::string unused;
  // Delivered before anyone is inspected, so the name is in the cache when the view comes.
  ASSERT_TRUE(link.deliver({guildName(guild, u"Wolves")}));
  ASSERT_TRUE(names->queryGuildName(guild, unused)) << "cached";
  // Emptied so that the name checked below can only have been set by the inspection.
  inspect()->m_GuildName.clear();
  inspectLin();
  EXPECT_EQ(inspect()->m_GuildName, "Wolves");
}

// The signature takes at most what the message holds and 62 bytes.
TEST_P(InspectNetTest, TheCardsSignatureStaysWithinTheMessageAndItsField) {
  // The smallest of three limits decides: 80 bytes announced are cut to the field's 62, which is
  // 31 units, and 200 announced with 4 units sent keep just those 4.
  const struct {
    size_t units;       // written after the head
    uint8_t announced;  // bytes the card claims
    size_t keptUnits;
  } cases[] = {{11, 22, 11}, {40, 80, 31}, {4, 200, 4}, {0, 0, 0}};
  for (const auto& c : cases) {
    inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
    Fields card(56 + 2 * c.units);
    // The id is at byte 12, the star at 40, the announced length at 55 and the text from 56.
    card.put(12, kLin).put(40, uint8_t{5}).put(55, c.announced);
    // The letters repeat but none is zero, so cardText does not stop before the end of what was
    // kept.
    for (size_t i = 0; i < c.units; ++i) card.put(56 + 2 * i, static_cast<uint16_t>(u'a' + i % 26));
    ASSERT_TRUE(link.deliver({card.message("NET_SIS_get_role_card")}));
    EXPECT_EQ(inspect()->m_RemoteSocialData.byStar, 5);
    EXPECT_EQ(cardText(false).size(), c.keptUnits) << c.units << " " << int{c.announced};
    // Forgets the player, since the clock stands still and the same id would otherwise be refused
    // within the 15 seconds.
    inspect()->m_RemoteRoleID = UINT64_MAX;
  }
}

// A count past the end reads the records that fit, with one line; a view
// shorter than its head is dropped.
TEST_P(InspectNetTest, AViewWhoseCountLiesReadsTheRecordsThatFit) {
  inspect()->RefreshRemoteRoleAllInfo(kLin, "Lin");
  Bytes answer = view(kLin, lin);
  const int32_t lie = 9;
  // The number of records is at byte 12; it now claims 9 although the message holds 2.
  std::memcpy(answer.data() + 12, &lie, 4);
  android::LogCapture log;
  ASSERT_TRUE(link.deliver({answer}));
  EXPECT_EQ(inspect()->m_vecEquipID.size(), 2u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("NET_SIS_get_remote_role_equip_info"), std::string::npos);
  // Both lengths end before the display entries, which begin at 1259 and 659, so the head itself
  // is incomplete.
  Bytes cut(answer.begin(), answer.begin() + (wide() ? 1200 : 600));
  const uint32_t size = static_cast<uint32_t>(cut.size());
  // The size in the head is corrected to the shorter length, so the connection passes the message
  // on whole and it is the handler that has to drop it.
  std::memcpy(cut.data() + 4, &size, 4);
  // Empties the list left by the first answer; without this the two old records would hide whether
  // the short view was dropped.
  inspect()->ResetAllEquip();
  ASSERT_TRUE(link.deliver({cut}));
  EXPECT_TRUE(inspect()->m_vecEquipID.empty());
}

// A player in view copied instead of asked for.
TEST_P(InspectNetTest, APlayerInViewIsCopied) {
  // The other player is placed in the world under the id asked for, so the values can come from
  // there and no request is sent.
  Player* other = setUp(new testrole::TexturedPlayer(), kLin, at(12, 10));
  other->setName("Lin");
  other->_level = 33;
  other->setAttribute(8, 900);
  other->_displayAttrId[2] = kRing;
  inspect()->RequestRemoteRoleData(kLin);
  EXPECT_EQ(inspect()->m_RemoteRole_Tag.strName, "Lin");
  EXPECT_EQ(inspect()->m_RemoteRole_Tag.level, 33);
  EXPECT_EQ(inspect()->GetRoleSignalDataInfo(8), 900u);
  EXPECT_EQ(inspect()->m_displayAttrId[2], kRing);
  EXPECT_TRUE(requests().empty());
}

TEST_P(InspectNetTest, DestroyUnbindsTheAnswers) {
  inspect()->Destroy();
  // The id is set by hand so that the view would match. It is then the missing binding, not the id
  // check, that keeps the level at -1.
  inspect()->m_RemoteRoleID = kLin;
  ASSERT_TRUE(link.deliver({view(kLin, lin)}));
  EXPECT_EQ(inspect()->m_RemoteRole_Tag.level, -1);
  // Binds the answers again, so that the Destroy() in TearDown meets a manager that has been set
  // up.
  inspect()->init();
}

// The names printed for the two runs end in Wide and Plain instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Layouts, InspectNetTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Plain"; });

}  // namespace
