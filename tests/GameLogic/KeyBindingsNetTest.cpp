// The key table over a real connection, with the local player and the
// roles around him built as the world builds them: keys without an action,
// the PK-mode key counting on from the server's mode, the trade key at the
// selection or at whoever stands in front, the mount key and its refusals,
// the poison switch written to the file at each press, the hang-up and
// take keys, the team, friend and question keys and the feature notices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/AutoGameCfg.h"
#include "Base/NeighbourCalls.h"
#include "Base/message_id.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StallMgr.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/MessageBoxUi.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerSource.h"
#include "Role/Monster.h"
#include "Social/ChatMgr.h"
#include "Social/SocialMgr.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"
#include "support/ExpectedBytes.h"
#include "support/GroundItems.h"
#include "support/ManagerFaces.h"
#include "support/PlayerTest.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "testserver/Fields.h"
#include "testserver/Frames.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kFront = 9001;  // a player one tile in front (facing up)
constexpr uint32_t kAside = 9002;  // a player two tiles to the right
constexpr uint32_t kBeast = 8001;  // a monster
constexpr uint32_t kMount = 3001001;

// Row 13328 is the ending the feature notices share: 'achievements' and 'not here yet' are joined
// by a space into one notice, and key 38 shows the ending alone.
constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (13328, 'not here yet'), (13336, 'achievements'), (13340, 'fok'),
  (13350, 'monsters'), (13351, 'pet mode'), (13352, 'hero equip'), (13353, 'hero call'),
  (13354, 'hero lock'), (13355, 'hero attack'), (13356, 'hero state'), (13357, 'hero guard'),
  (13358, 'hero bag'), (13361, 'role change'), (13362, 'talk lock'), (13364, 'boss key'),
  (13365, 'reload');
)sql";

// These are the messages the fixture's request recorder is given. A key that sends another kind of
// message needs its name added here before a test can compare it through requests().
const std::vector<std::string> kRequests = {"NET_SIC_change_pk_value",  "NET_SIC_stop_pet_move",
                                            "NET_SIC_exchange_request", "NET_SIC_Down_Mount",
                                            "NET_SIC_role_pickup_item", "NET_SIC_invite_join_team",
                                            "NET_SIC_kick_member",      "NET_SIC_role_make_friend"};

// The map as the keys read it: the tile grid, and the grid line's switch.
class KeyFaces : public testfaces::RecordedFaces {
 public:
  explicit KeyFaces(const testplayer::GridMap& grid) : m_grid(grid) {}
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const override {
    return m_grid.getPostionForDir(point, dir);
  }
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override {
    return m_grid.getTitleForMap(point);
  }
  CCMapPoint mapTiles() const override { return {100, 100}; }
  // The switch is remembered as well as recorded, because the grid key has to read it back to turn
  // it: three presses give 1, 0, 1.
  void ShowLine(bool show) override {
    gridShown = show;
    calls.push_back(std::string("ShowLine ") + (show ? "1" : "0"));
  }
  bool isShowLine() const override { return gridShown; }
  void ReviveBackCity() override { calls.push_back("ReviveBackCity"); }
  bool gridShown = false;

 private:
  const testplayer::GridMap& m_grid;
};

class KeyBindingsNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The table is built only when the data folder does not hold it yet, so tests sharing that
    // folder build it once.
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The writable path belongs to a global object, so the old one is kept for TearDown. The new
    // folder has to be in place before the settings store is made and writes its file.
    m_writable = files->getWritablePath();
    files->setWritablePath(writable.path());
    store = std::make_unique<AutoGameCfg>();
    // The manager gets a bare pointer while the fixture keeps ownership, so TearDown clears it
    // before the store is destroyed.
    keys()->setCfg(store.get());
    keys()->Reset();
    setManagerRoles(&roleManagerManagerRoles());
    setManagerWidgets(&faces);
    setManagerMap(&faces);
    setManagerWorld(&faces);
    ChatMgr::getInstance()->Init();
    SocialMgr::getInstance()->Init();
    // Direction (0, 1) has to come out as OD_UP, which the assertion below confirms; the keys
    // without a selection depend on it to find the role at (10, 11).
    local->setDirection(engine::Vec2(0, 1));
    front = setUp(new testrole::TexturedPlayer(), kFront, at(10, 11));
    setUp(new testrole::TexturedPlayer(), kAside, at(12, 10));
    front->_level = aside()->_level = local->_level = 10;
    front->setName("Lin");
    aside()->setName("Mei");
    ASSERT_EQ(roleManagerManagerRoles().localPlayer()->dir, OD_UP) << "facing the one in front";
    ExchangeBusinessMgr::getInstance()->Init();
    StallMgr::getInstance()->Init();
    // The records are emptied last, so what the setup itself caused is not counted as the work of
    // a key.
    forget();
    clearNeighbourCalls();
  }
  // The managers are singletons that outlive the test, so hang-up, equipment and team state are
  // put back by hand. The four managers started in SetUp are destroyed in reverse order, and the
  // base class comes down last because its roles and connection were set up first.
  void TearDown() override {
    StallMgr::getInstance()->Destroy();
    ExchangeBusinessMgr::getInstance()->Destroy();
    SkillManager::getInstance()->setHangUp(false, 0);
    PackageManager::getInstance()->_equipment.clear();
    TeamMgr* team = TeamMgr::getInstance();
    team->m_LocalPlayerID = team->m_TeamLeaderID = kTeamNone;
    team->m_TeammatesInfo.clear();
    SocialMgr::getInstance()->Destroy();
    ChatMgr::getInstance()->Destroy();
    keys()->setCfg(nullptr);
    keys()->Reset();
    setManagerWidgets(nullptr);
    setManagerMap(nullptr);
    setManagerWorld(nullptr);
    engine::FileUtils::getInstance()->setWritablePath(m_writable);
    PlayerTest::TearDown();
  }

  static AutoGameSetMgr* keys() { return AutoGameSetMgr::getInstance(); }
  Player* aside() { return static_cast<Player*>(roles->findRoleOny(kAside)); }
  void select(uint32_t id) { roles->setSelectedRole(id); }

  // Returns the requests since the last call and forgets them, so each check sees only its own key
  // presses. The first recorded() is the base's and its result is dropped; it is called for its
  // effect, before the recorder is read.
  std::vector<Bytes> requests() {
    std::vector<Bytes> out;
    recorded();
    for (const auto& r : keyRequests.recorded()) out.push_back(r.bytes);
    keyRequests.clear();
    return out;
  }
  // Joins text and duration, for example "not here yet @2", so one comparison covers both, and
  // empties the list for the next key.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& [text, seconds] : faces.notices)
      out.push_back(text + " @" + std::to_string(seconds));
    faces.notices.clear();
    return out;
  }
  static Bytes invite(uint32_t id) { return Expected("NET_SIC_exchange_request").u32(id).done(); }

  // Members are destroyed in reverse order, so the store goes before the folder its file is
  // written to.
  TempFolder writable;
  std::unique_ptr<AutoGameCfg> store;
  testserver::PlayerMoves keyRequests{link.server(), kRequests};
  KeyFaces faces{grid};
  Player* front = nullptr;

 private:
  std::string m_writable;
};

TEST_F(KeyBindingsNetTest, KeysWithoutAnActionDoNothing) {
  // The bound keys are 2 to 45 without 3 and 5, which makes 44 - 2 = 42. The tests in this file
  // press 31 of them for an effect and 11 that do nothing.
  EXPECT_EQ(keys()->m_mapBindFunc.size(), 42u);
  for (int key : {-1, 0, 1, 3, 5, 46, 1000}) {
    keys()->DoOldFun(key);
    // Checked after the press, because looking up an unbound key must not add it to the table. The
    // key -1 becomes 4294967295 in the cast.
    EXPECT_FALSE(keys()->m_mapBindFunc.contains(static_cast<uint32_t>(key))) << key;
  }
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(neighbourCalls().empty());
}

// Eight presses from the server's mode 0 run through every mode and back;
// after a reset the count starts again from the mode the server gave last.
TEST_F(KeyBindingsNetTest, ThePkKeyCountsOnFromTheServersMode) {
  local->setAttribute(ERA_PK_MODE, 0);
  // The attribute stays at 0 during all eight presses, so the modes 1 to 7 and then 0 come from
  // the key's own count and not from what the server says.
  for (int press = 0; press < 8; ++press) keys()->DoOldFun(31);
  std::vector<Bytes> expected;
  for (int32_t mode : {1, 2, 3, 4, 5, 6, 7, 0})
    expected.push_back(Expected("NET_SIC_change_pk_value").u32(static_cast<uint32_t>(mode)).done());
  EXPECT_EQ(requests(), expected);

  // The count stands at 0 after the loop, so this press sends 1; had it read the new attribute 7,
  // it would have wrapped to 0. After the reset the attribute 4 is read and 5 goes out.
  local->setAttribute(ERA_PK_MODE, 7);
  keys()->DoOldFun(31);
  keys()->Reset();
  local->setAttribute(ERA_PK_MODE, 4);
  keys()->DoOldFun(31);
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_change_pk_value").u32(1).done(),
                                            Expected("NET_SIC_change_pk_value").u32(5).done()}))
      << "the mode kept until the reset, then the server's";
}

TEST_F(KeyBindingsNetTest, ThePetKeySendsTheBareHeader) {
  keys()->DoOldFun(41);
  EXPECT_EQ(requests(), std::vector<Bytes>{Expected("NET_SIC_stop_pet_move").done()});
}

TEST_F(KeyBindingsNetTest, TheTradeKeyInvitesTheSelectionOrThePlayerInFront) {
  keys()->DoOldFun(16);
  EXPECT_EQ(requests(), std::vector<Bytes>{invite(kFront)}) << "no selection: the one in front";
  // The player in front is still there, so this shows that a selection comes before him.
  select(kAside);
  keys()->DoOldFun(16);
  EXPECT_EQ(requests(), std::vector<Bytes>{invite(kAside)});
  // The selection is kept, which leaves the running trade as the only reason for sending nothing.
  local->setAttribute(ERA_Exchange, 1);
  keys()->DoOldFun(16);
  EXPECT_TRUE(requests().empty()) << "trading already";
}

TEST_F(KeyBindingsNetTest, TheTradeKeyAtAMonsterInFrontDoesNothing) {
  // Frees the tile in front for the monster. The fixture's pointer to that player must not be used
  // after this.
  roles->freeRole(kFront);
  Monster* beast = setUp(new Monster(), kBeast, at(10, 11));
  beast->setName("Wolf");
  keys()->DoOldFun(16);
  // The first press looked at the tile in front with nothing selected; this one goes through the
  // selection, so both ways of finding a partner refuse a monster.
  select(kBeast);
  keys()->DoOldFun(16);
  EXPECT_TRUE(requests().empty());
}

TEST_F(KeyBindingsNetTest, TheMountKeyNeedsAMountAndNoStall) {
  // The role rides from the start, so the only things that change between the three presses are
  // the mount in its slot and the stall.
  local->setAttribute(ERA_RideState, 1);
  keys()->DoOldFun(21);
  EXPECT_TRUE(requests().empty()) << "no mount in its slot";

  // The equipment is keyed by slot, and indexing it creates the missing record. Clear() has to run
  // before the fields are filled, or it would wipe them.
  tagStallGoodsInfo& mount = PackageManager::getInstance()->_equipment[EEP_Ride_New];
  mount.Clear();
  mount.byIndex = EEP_Ride_New;
  mount.n64_Serial = 77;
  mount.typeID = kMount;
  // The stall is opened by the server's message rather than by setting a field, and the assertion
  // makes sure that the next refusal really happens while stalling.
  ASSERT_TRUE(link.deliver({testserver::Fields(14).put(8, 0u).message("NET_SIS_stall_start")}));
  ASSERT_TRUE(StallMgr::getInstance()->IsBeginStalling());
  keys()->DoOldFun(21);
  EXPECT_TRUE(requests().empty()) << "while stalling";

  StallMgr::getInstance()->CloseStallState();
  keys()->DoOldFun(21);
  EXPECT_EQ(requests(), std::vector<Bytes>{Expected("NET_SIC_Down_Mount").done()})
      << "riding: dismounts";
}

// The file holds the switch after each press.
TEST_F(KeyBindingsNetTest, ThePoisonKeyTogglesItsSwitchAndWritesTheFileEachTime) {
  // The title names the section of the settings file, so it has to be set before the first press
  // and match the one read back below.
  keys()->m_strPlayerTitle = "Secret_7";
  // The starting value is read rather than assumed, so the test holds for either: the first press
  // gives 1 - before and the second returns to it.
  const int before = keys()->GetAutoGameFunEvent(EAutoGame_AutoSkill_DualPoison);
  for (int press : {1, 2}) {
    keys()->DoOldFun(19);
    const int now = keys()->GetAutoGameFunEvent(EAutoGame_AutoSkill_DualPoison);
    EXPECT_EQ(now, press == 1 ? 1 - before : before);
    // A new object is made for each press, so the value comes from the file and not from the
    // store's memory. The fallback -5 is neither 0 nor 1, so a missing entry cannot pass for a
    // switch.
    AutoGameCfg reread;
    EXPECT_EQ(reread.getInt("Secret_7", "EAutoGameFnc_31", -5), now) << "press " << press;
  }
}

TEST_F(KeyBindingsNetTest, TheHangUpKeyTurnsHangUpOnAroundTheRoleAndOff) {
  // The range of 5 comes back below as a length of 160, that is 5 * 32, measured from where the
  // role stood at the press.
  keys()->SetAutoGameFunEvent(EAutoGame_AutoFightRange, 5);
  SkillManager* skills = SkillManager::getInstance();
  keys()->DoOldFun(39);
  EXPECT_TRUE(skills->getHangUp());
  EXPECT_EQ(skills->getHangUpCenter(), local->getPosition());
  EXPECT_EQ(skills->getHangUpLenByCenter(), 160);
  keys()->DoOldFun(39);
  EXPECT_FALSE(skills->getHangUp());
}

TEST_F(KeyBindingsNetTest, TheTakeKeyPicksTheFirstItemOnTheRolesTile) {
  GroundItemManager* grounds = GroundItemManager::getInstance();
  grounds->init();
  testground::place(4401, 1001001, local->getPosition());
  keys()->DoOldFun(40);
  const std::vector<Bytes> sent = requests();
  // The manager is shut down before the assertion, since a failing ASSERT leaves the function at
  // once and would leave it running for the tests that follow.
  grounds->destroy();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(testnet::u32At(sent[0], 8), 4401u) << "the item's serial";
}

TEST_F(KeyBindingsNetTest, TeamAndFriendKeysNeedASelectedPlayerAndAFreeRole) {
  // Each refusal has a single cause: the first case lacks only a selection, the second has one but
  // the role keeps a stall, and the third clears the stall and sends both requests.
  const struct {
    uint32_t selected;
    bool busy;
    bool asked;  // the team invitation and the friend request go out
  } cases[] = {{0, false, false}, {kAside, true, false}, {kAside, false, true}};
  for (const auto& c : cases) {
    select(c.selected);
    local->setAttribute(ERA_Stall, c.busy ? 1 : 0);
    clearNeighbourCalls();
    keys()->DoOldFun(13);
    keys()->DoOldFun(15);
    const std::vector<Bytes> sent = requests();
    // The size is asserted before the entries are read. The order follows the presses, key 13 for
    // the team and then key 15 for the friend.
    ASSERT_EQ(sent.size(), c.asked ? 2u : 0u) << c.selected << " " << c.busy;
    if (c.asked) {
      EXPECT_EQ(testserver::id_of(sent[0]), message_id_crc("NET_SIC_invite_join_team"));
      EXPECT_EQ(testnet::u32At(sent[0], 8), kAside);
      // The player in view passes the friends' checks; the key gives no name.
      EXPECT_EQ(sent[1], Expected("NET_SIC_role_make_friend").u32(kAside).zeros(64).done());
    }
    EXPECT_TRUE(neighbourCalls().empty());
  }
  // The kick goes out only from the leader's key, for a member.
  TeamMgr* team = TeamMgr::getInstance();
  // The kick relies on what the last case left behind: the aside player still selected and no
  // stall. A case added at the end of the table has to keep it so.
  tagTeammateData member;
  member.uRoleID = kAside;
  team->m_TeammatesInfo.push_back(member);
  // The leader's id is still unset at this point, so the local id 7 does not match it and the key
  // is refused; setting the leader to 7 is the only change before the second press.
  team->m_LocalPlayerID = 7;
  keys()->DoOldFun(14);
  EXPECT_TRUE(requests().empty()) << "not the leader";
  team->m_TeamLeaderID = 7;
  keys()->DoOldFun(14);
  const std::vector<Bytes> sent = requests();
  ASSERT_EQ(sent.size(), 1u) << "the leader only";
  EXPECT_EQ(sent[0], Expected("NET_SIC_kick_member").u32(7).u32(kAside).done());
}

TEST_F(KeyBindingsNetTest, TheQuestionGridAndReviveKeysReachTheirNeighbours) {
  // Key 45 is pressed three times to show that it toggles, which gives the three ShowLine entries
  // after the revive call.
  for (int key : {17, 18, 32, 35, 45, 45, 45}) keys()->DoOldFun(key);
  // The two leave questions stand over the scene, in the order asked.
  std::vector<std::string> asked;
  // Other nodes may hang on the scene too: the cast drops those that are not message boxes, and
  // tag 109 picks out the questions meant here.
  for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
    if (auto* box = dynamic_cast<MessageBoxUi*>(child); box && child->getTag() == 109)
      asked.push_back(box->getText());
  StringMgr* texts = StringMgr::getInstance();
  // The expected texts are fetched by id from the same string manager, so the check is about which
  // questions appear and in what order, not about their wording.
  EXPECT_EQ(asked, (std::vector<std::string>{texts->getString(13371), texts->getString(13372)}));
  EXPECT_EQ(faces.calls,
            (std::vector<std::string>{"ReviveBackCity", "ShowLine 1", "ShowLine 0", "ShowLine 1"}));
}

TEST_F(KeyBindingsNetTest, FeatureKeysShowTheirNotices) {
  const struct {
    int key;
    const char* notice;
  } cases[] = {
      {8, "achievements not here yet"}, {12, "fok not here yet"},
      {22, "monsters not here yet"},    {23, "pet mode not here yet"},
      {24, "hero equip not here yet"},  {25, "hero call not here yet"},
      {26, "hero lock not here yet"},   {27, "hero attack not here yet"},
      {28, "hero state not here yet"},  {29, "hero guard not here yet"},
      {30, "hero bag not here yet"},    {33, "role change not here yet"},
      {34, "talk lock not here yet"},   {36, "boss key not here yet"},
      {37, "reload not here yet"},      {38, "not here yet"},
  };
  // Reading the notices empties them, so every key has to show exactly one notice of its own, for
  // 2 seconds.
  for (const auto& c : cases) {
    keys()->DoOldFun(c.key);
    EXPECT_EQ(notices(), std::vector<std::string>{std::string(c.notice) + " @2"}) << c.key;
  }
  // These eleven keys belong to the 42 bound ones, unlike those in KeysWithoutAnActionDoNothing,
  // yet they must leave no trace. The checks after the loop cover them together, and the last two
  // cover the feature keys above as well.
  for (int key : {2, 4, 6, 7, 9, 10, 11, 20, 42, 43, 44}) keys()->DoOldFun(key);
  EXPECT_TRUE(notices().empty()) << "the keys that do nothing";
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(neighbourCalls().empty());
}

}  // namespace
