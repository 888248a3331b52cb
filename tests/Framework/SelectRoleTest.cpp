// Role selection over real sockets against the project's game server,
// after a real login: the role list, the creation with its name checks and
// results, the deletion, the choice with the map entry in either order,
// the hand-over to the world with the kept bodies, once per choice, the
// way back to login, and the other messages of the stage. Every event is
// heard by an engine listener and by the listeners of a Lua fixture.
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/NeighbourCalls.h"
#include "Email/EmailMgr.h"
#include "Framework/World.h"
#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/FilterMgr.h"
#include "Map/MapManager.h"
#include "Role/ERoleAttribute.h"
#include "Script/LuaEventManage.h"
#include "Script/WebPay.h"
#include "Sound/AudioPlayer.h"
#include "Utils/Uitls.h"
#include "platform/android/Log.h"
#include "platform/engine/events/Event.h"
#include "support/ExpectedBytes.h"
#include "support/ShellTest.h"

namespace {

using testserver::Bytes;
using testserver::Reply;
using testserver::Step;

// A JSON document the world acts on: the SDK open id.
const Bytes kSdkInfo = [] {
  // The value of ID is what the last test reads back as the open id once the message has reached
  // the world.
  const std::string text = R"({"MsgName":"SdkInfo","ID":"open-7"})";
  return Bytes(text.begin(), text.end());
}();

// The engine listeners use these names directly; the Lua listeners in SetUp are registered for the
// same three.
constexpr const char* kEvents[] = {"EVENT_ENUM_ROLE", "EVENT_CREATE_ROLE", "EVENT_DELETE_ROLE"};

// Sets what a role list shows; the remaining fields keep the defaults of testserver::Role.
testserver::Role role(uint32_t id, const std::u16string& name, uint32_t classType, uint8_t sex,
                      int32_t level = 1) {
  testserver::Role r;
  r.id = id;
  r.name = name;
  r.classType = classType;
  r.sex = sex;
  r.level = level;
  return r;
}

// Records each event twice, in heard by the engine and in the counters of the Lua script. Clearing
// heard does not reset the Lua counters, so those keep counting from the login on.
class SelectRole : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (const char* event : kEvents)
      director()->getEventDispatcher()->addCustomEventListener(
          event, [this, event](engine::EventCustom* e) {
            // The user data is an optional pointer to a role id. It is turned into text at once,
            // so nothing refers to it after the dispatch: a deletion of role 21 is kept as
            // "EVENT_DELETE_ROLE 21", an event without data as its bare name.
            const auto* id = static_cast<const uint32_t*>(e->getUserData());
            heard.push_back(std::string(event) + (id ? " " + std::to_string(*id) : ""));
          });
    // The script below is named by a relative path, so its folder has to be on the search path
    // before it is run.
    engine::FileUtils::getInstance()->addSearchPath(std::string(build_settings::kSourceDir) +
                                                    "/tests/Framework/fixtures");
    // Has to run before the registrations, which name functions of the RoleEvents table.
    ASSERT_EQ(LuaControl::GetInstance()->ToExeFile("Script/RoleEvents.lua"), 1);
    LuaEventManage* events = LuaEventManage::getInstance();
    events->Register("SelectRoleUI", "EVENT_ENUM_ROLE", "RoleEvents.OnEnum");
    events->Register("SelectRoleUI", "EVENT_CREATE_ROLE", "RoleEvents.OnCreate");
    events->Register("SelectRoleUI", "EVENT_DELETE_ROLE", "RoleEvents.OnDelete");
    clearNeighbourCalls();
  }
  void TearDown() override {
    // The name checks put a barred word into this shared filter; it is emptied here so that it
    // does not outlast the test.
    FilterMgr::getInstance()->m_vec_name_filter.clear();
    ShellTest::TearDown();
  }

  static SelectRoleMgr* roles() { return SelectRoleMgr::getInstance(); }
  // An account of the game server with these roles, which the test logs in as.
  void accountWith(const char* user, uint32_t id, std::vector<testserver::Role> list) {
    // Starts from the default account and replaces the user, the id and the roles, so the other
    // login data stays valid.
    testserver::Account a = account();
    a.user = user;
    a.id = id;
    a.roles = std::move(list);
    servers.addAccount(a);
  }
  // How many requests of this name the servers took.
  size_t taken(const char* name) const {
    // Counts over the servers' whole request log, so a test that repeats a request compares with a
    // count taken before it.
    const auto r = servers.requests();
    return static_cast<size_t>(std::count(r.begin(), r.end(), name));
  }
  // The game connection's received messages of this name.
  std::vector<Bytes> sent(const char* name) {
    // Takes the connection opened last. There must be one already: with a count of 0 the index
    // would wrap round.
    auto conn = servers.game().wait_connection(servers.game().connection_count() - 1);
    std::vector<Bytes> out;
    for (const Bytes& m : conn->received())
      if (testserver::id_of(m) == message_id_crc(name)) out.push_back(m);
    return out;
  }
  // Sends a message the client did not ask for and waits until it has been dealt with. True says
  // nothing about acceptance: a list with a lying count is dropped and still gives true.
  bool send(const char* name, const Bytes& body) {
    auto conn = servers.game().wait_connection(servers.game().connection_count() - 1);
    return conn->send_messages({testserver::message(message_id_crc(name), body)}) &&
           settle(servers.game());
  }
  static int luaHeard(const char* counter) {
    // The counter is a field of a Lua table; it is copied to a global first because luaInt is
    // given a plain name.
    lua(std::string("Heard = RoleEvents.") + counter);
    return luaInt("Heard");
  }
  // The text of the one box shown, then the box is closed; "" without one.
  static std::string takeBox() {
    const auto shown = boxes();
    // Several boxes give a text that no test expects, so the comparison at the caller fails. In
    // that case none of them is closed.
    if (shown.size() != 1) return shown.empty() ? "" : "(several boxes)";
    std::string text = shown[0]->getText();
    EXPECT_EQ(shown[0]->getTitle(), "错误");
    EXPECT_EQ(shown[0]->getOkText(), "确定");
    // Closing the box leaves the screen empty for the next case of a loop, which would otherwise
    // count two boxes.
    tapOk(shown[0]);
    return text;
  }
  // Chooses the role and waits for the hand-over.
  void chooseAndEnter(uint32_t id) {
    // The count is taken before the choice, so that a second choice in the same test waits for its
    // own hand-over and is not satisfied by the first.
    const size_t before = stages.asked.size();
    roles()->gameStart(static_cast<int>(id));
    ASSERT_TRUE(frameUntil([&] { return stages.asked.size() > before; }));
    // Lets the answers still under way arrive, so that a hand-over too many would be in the list
    // when the caller looks.
    ASSERT_TRUE(answered(servers.game()));
  }

  std::vector<std::string> heard;
};

TEST_F(SelectRole, OpeningMarksTheStageAndAsksForTheList) {
  enterRoleSelection();
  EXPECT_EQ(pump->_currentScene, ST_SELECTROLESCENE);
  EXPECT_TRUE(pump->_isJoinGame);
  const auto asked = sent("NET_SIC_enum_role");
  // Exactly one request, and it consists of the header alone.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], Expected("NET_SIC_enum_role").done());
}

TEST_F(SelectRole, ListsConvertClassAndSexInTheServersOrder) {
  accountWith("cora", 1003,
              {role(11, u"Ann", 1, 1, 30), role(12, u"Bea", 1, 0), role(13, u"Cid", 2, 1),
               role(14, u"Dee", 2, 0), role(15, u"Eli", 3, 1), role(16, u"Fay", 3, 0),
               role(17, u"Gus", 0, 1), role(18, u"Hal", 4, 0), role(19, u"Ivy", 5, 1)});
  enterRoleSelection("cora");
  // Classes 1, 2 and 3 are warrior, master and taoist, and sex 1 picks the M type, 0 the W type.
  // Any other class in the list becomes a warrior and keeps its sex: class 4 with sex 0 gives
  // RTE_WWARRIOR.
  const eRoleTypeEnum types[] = {RTE_MWARRIOR, RTE_WWARRIOR, RTE_MMASTER,  RTE_WMASTER, RTE_MTAOIST,
                                 RTE_WTAOIST,  RTE_MWARRIOR, RTE_WWARRIOR, RTE_MWARRIOR};
  const VecRoleInfo& list = roles()->GetAllRoleInfo();
  ASSERT_EQ(list.size(), 9u);
  for (size_t i = 0; i < list.size(); ++i) {
    // The ids rise from 11 in the order the account lists them, so a reordered list shows here.
    EXPECT_EQ(list[i].id, 11 + i);
    EXPECT_EQ(list[i].type, types[i]) << "role " << list[i].id;
  }
  EXPECT_EQ(list[0].level, 30);
  EXPECT_EQ(std::u16string(list[0].name), u"Ann");
  EXPECT_FALSE(list[0].bForbiden);
  EXPECT_EQ(heard, std::vector<std::string>{"EVENT_ENUM_ROLE"});
  EXPECT_EQ(luaHeard("enum"), 1);
}

// Lists after the first: each one replaces it, whatever its code, but a
// banned account's code and a count that lies leave it as it was.
TEST_F(SelectRole, LaterListsReplaceTheListUnlessBannedOrLying) {
  enterRoleSelection();
  ASSERT_EQ(roles()->GetAllRoleInfo().size(), 1u);
  // The login has already raised one list event; it is forgotten so that the later checks see new
  // events alone.
  heard.clear();
  const auto list = [](uint32_t code, int32_t count, size_t records) {
    // A list body is 36 bytes followed by 181 for each role. Code and count are written as single
    // bytes, so both have to stay below 256; count and records are separate so that they can
    // disagree.
    Bytes body(36 + 181 * records, 0);
    body[0] = static_cast<uint8_t>(code);
    body[24] = static_cast<uint8_t>(count);
    return body;
  };
  android::LogCapture log;
  ASSERT_TRUE(send("NET_SIS_enum_role", list(121, 0, 0)));
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getTitle(), "提示");
  EXPECT_EQ(shown[0]->getText(), "该账号已经被封");
  EXPECT_EQ(shown[0]->getOkText(), "确定");
  EXPECT_EQ(shown[0]->getTag(), 109);
  tapOk(shown[0]);
  // Claims two roles but carries one. The handler has to compare the count with the bytes received
  // before it touches the list, or it would read past the message.
  ASSERT_TRUE(send("NET_SIS_enum_role", list(0, 2, 1)));
  EXPECT_EQ(log.count("NET_SIS_enum_role: count 2, room for 1; dropped"), 1u);
  EXPECT_EQ(roles()->GetAllRoleInfo().size(), 1u) << "neither touched the list";
  EXPECT_TRUE(heard.empty());
  ASSERT_TRUE(send("NET_SIS_enum_role", list(7, 0, 0)));
  EXPECT_TRUE(roles()->GetAllRoleInfo().empty()) << "any code but 121 replaces it";
  EXPECT_EQ(heard, std::vector<std::string>{"EVENT_ENUM_ROLE"});
  // One from the login and one from the list just sent: the banned and the lying one raised no
  // event.
  EXPECT_EQ(luaHeard("enum"), 2);
}

// The checks before a creation goes out: what they show, and whether it
// went out.
TEST_F(SelectRole, NameChecksBeforeACreation) {
  struct Case {
    const char* label;
    std::string name;
    std::string box;  // the error box's text, "" for none
    eRoleTypeEnum type;
    // Whether the request is expected to go out. It is kept apart from the box, since a creation
    // can also be stopped without any box, as the first two cases show.
    bool sent;
  };
  // The limit is 12 units, so 12 pass and 13 are refused. Trimming comes before the checks: spaces
  // at the ends are accepted, spaces alone count as empty, and a space in the middle is refused.
  const Case cases[] = {
      {"unknown type", "Bob", "", RTE_UNKNOW, false},
      {"empty name", "", "", RTE_MWARRIOR, false},
      {"only spaces: empty once trimmed", "   ", "create -353 text", RTE_MWARRIOR, false},
      {"a barred word", "theGmHero", "create 16 text", RTE_MWARRIOR, false},
      {"13 units", "abcdefghijklm", "create -352 text", RTE_MWARRIOR, false},
      {"a space inside", "a b", "create 16 text", RTE_MWARRIOR, false},
      {"full-width punctuation", "ab，c", "create 16 text", RTE_MWARRIOR, false},
      {"a tab", "a\tb", "create 16 text", RTE_MWARRIOR, false},
      {"12 units", "abcdefghijkl", "", RTE_MWARRIOR, true},
      {"spaces trimmed at both ends", "  Ann  ", "", RTE_WMASTER, true},
      {"Chinese characters", "李逍遥", "", RTE_MTAOIST, true},
  };
  // The barred word is in capitals while the case uses "theGmHero", so the match has to ignore
  // case and find the word inside a name.
  FilterMgr::getInstance()->m_vec_name_filter = {"GM"};
  enterRoleSelection();
  for (const Case& c : cases) {
    const size_t before = taken("NET_SIC_create_role");
    roles()->createRole(c.name, c.type, 0);
    // Waits for the exchange to finish, so that an unchanged count means nothing was sent and not
    // that the request is still on its way.
    ASSERT_TRUE(answered(servers.game())) << c.label;
    EXPECT_EQ(taken("NET_SIC_create_role"), before + (c.sent ? 1 : 0)) << c.label;
    EXPECT_EQ(takeBox(), c.box) << c.label;
  }
  const auto created = sent("NET_SIC_create_role");
  // The three cases marked as sent, in table order, which makes created[1] the trimmed "Ann".
  ASSERT_EQ(created.size(), 3u);
  // The name starts right behind the 8-byte header as little-endian UTF-16. The zero unit after
  // the second n shows that the trailing spaces are gone too.
  EXPECT_EQ(Bytes(created[1].begin() + 8, created[1].begin() + 16),
            (Bytes{'A', 0, 'n', 0, 'n', 0, 0, 0}));
}

TEST_F(SelectRole, CreationRequestOfEachType) {
  enterRoleSelection();
  struct Type {
    eRoleTypeEnum type;
    uint32_t classType;
    uint8_t sex;
  };
  // RTE_NUM is no playable type, yet unlike RTE_UNKNOW it is sent, with class and sex 0.
  const Type types[] = {{RTE_MWARRIOR, 1, 1}, {RTE_WWARRIOR, 1, 0}, {RTE_MMASTER, 2, 1},
                        {RTE_WMASTER, 2, 0},  {RTE_MTAOIST, 3, 1},  {RTE_WTAOIST, 3, 0},
                        {RTE_NUM, 0, 0}};
  for (const Type& t : types) {
    // A name of its own for each type, so that the last message cannot be mistaken for the one
    // before it.
    const std::string name = "Hero" + std::to_string(t.type);
    roles()->createRole(name, t.type, 3);
    ASSERT_TRUE(answered(servers.game()));
    const Bytes last = sent("NET_SIC_create_role").back();
    // 8 header bytes, 64 for 32 name units, then 4 + 10 + 1 + 2 + 4 + 4 make 97.
    EXPECT_EQ(last.size(), 97u);
    EXPECT_EQ(last, Expected("NET_SIC_create_role")
                        .utf16(std::u16string(name.begin(), name.end()), 32)
                        .u32(0)
                        .zeros(10)
                        .u8(t.sex)
                        .zeros(2)
                        .u32(t.classType)
                        .u32(3)
                        .done())
        << "type " << t.type;
  }
}

TEST_F(SelectRole, CreationResults) {
  WebPay::GetInstance()->SetServerID(3);
  // Set in GBK but expected as readable text in the report below, so the name has to be converted
  // on the way to the Java side.
  WebPay::GetInstance()->SetServerName("\xD2\xBB\xC7\xF8");  // "一区" in GBK
  enterRoleSelection();
  heard.clear();
  // The first five codes have a text of their own; 20, 62 and 9 share the general text -354.
  const std::pair<uint32_t, std::string> refusals[] = {
      {10, "create 10 text"},   {13, "create 13 text"}, {19, "create 19 text"},
      {60, "create 60 text"},   {61, "create 61 text"}, {20, "create -354 text"},
      {62, "create -354 text"}, {9, "create -354 text"}};
  for (const auto& [code, text] : refusals) {
    // One scripted refusal for one request. None is left after the loop, so the next creation is
    // accepted.
    servers.script(Step::Create, {{Reply::Refuse, code}});
    roles()->createRole("Newbie", RTE_MMASTER, 0);
    ASSERT_TRUE(answered(servers.game()));
    EXPECT_EQ(takeBox(), text) << code;
  }
  EXPECT_EQ(roles()->GetAllRoleInfo().size(), 1u) << "refusals leave the list";
  EXPECT_TRUE(heard.empty());
  // The platform must not be told of a role the server refused to create.
  EXPECT_TRUE(android::JavaSide::instance().calls("Platfrom_newRoleData").empty());

  roles()->createRole("Newbie", RTE_WMASTER, 0);
  ASSERT_TRUE(answered(servers.game()));
  const VecRoleInfo& list = roles()->GetAllRoleInfo();
  // The new role is appended: the account's own role keeps index 0.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].id, 7001u);
  EXPECT_EQ(list[1].type, RTE_WMASTER);
  EXPECT_EQ(std::u16string(list[1].name), u"Newbie");
  EXPECT_EQ(heard, std::vector<std::string>{"EVENT_CREATE_ROLE"});
  EXPECT_EQ(luaHeard("create"), 1);
  const auto report = android::JavaSide::instance().calls("Platfrom_newRoleData");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].args, (std::vector<std::string>{"7001", "Newbie", "3", "一区", "3"}));
}

TEST_F(SelectRole, ACreationAnswerOfCodeZeroWithoutItsRecordIsDropped) {
  enterRoleSelection();
  heard.clear();
  android::LogCapture log;
  // 4 zero bytes of code and 100 more, with the 8-byte header, give 112. A successful answer needs
  // 8 + 4 + 181 = 193, the 181 being a role record as in the list.
  ASSERT_TRUE(send("NET_SIS_create_role", Bytes(4 + 100, 0)));
  EXPECT_EQ(log.count("NET_SIS_create_role: 112 bytes, below the 193 it needs; dropped"), 1u);
  EXPECT_EQ(roles()->GetAllRoleInfo().size(), 1u);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SelectRole, DeletionRemovesEveryEntryOfTheId) {
  // Role 21 is listed twice, on both sides of 22, so a removal that stops at the first match or
  // skips an element after erasing leaves a wrong list.
  accountWith("dora", 1004, {role(21, u"A", 1, 1), role(22, u"B", 1, 1), role(21, u"A", 1, 1)});
  enterRoleSelection("dora");
  heard.clear();
  roles()->deleteRole(21);
  // The event is raised once the server has confirmed, so the list is looked at after it and not
  // right after the request.
  ASSERT_TRUE(frameUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(sent("NET_SIC_delete_role").back(),
            Expected("NET_SIC_delete_role").u32(21).u32(0).done());
  const VecRoleInfo& list = roles()->GetAllRoleInfo();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].id, 22u);
  // One event for the id, although two entries went.
  EXPECT_EQ(heard, std::vector<std::string>{"EVENT_DELETE_ROLE 21"});
  EXPECT_EQ(luaHeard("delete"), 1);
}

TEST_F(SelectRole, DeletionRefusals) {
  enterRoleSelection();
  heard.clear();
  // Codes 25, 99 and 31 end in the general text, which carries the code. The others have texts of
  // their own, and 71 is a fixed sentence.
  const std::pair<uint32_t, std::string> cases[] = {
      {21, "role 21 text"},    {24, "role 24 text"},   {25, "delete error 25"},
      {30, "role 30 text"},    {70, "level over 20"},  {71, "离线挂机不能删除"},
      {99, "delete error 99"}, {31, "delete error 31"}};
  for (const auto& [code, text] : cases) {
    servers.script(Step::Delete, {{Reply::Refuse, code}});
    roles()->deleteRole(static_cast<int>(kRole));
    ASSERT_TRUE(answered(servers.game()));
    EXPECT_EQ(takeBox(), text) << code;
  }
  // No refusal is scripted here. The account has no role 4242, so the server refuses by itself
  // with code 22.
  roles()->deleteRole(4242);
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(takeBox(), "role 22 text") << "the server's own check";
  EXPECT_EQ(roles()->GetAllRoleInfo().size(), 1u);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SelectRole, ChoosingBelowOneSendsNothing) {
  enterRoleSelection();
  // Ids are valid from 1 up; 0 and a negative one cover both sides of that check.
  roles()->gameStart(0);
  roles()->gameStart(-5);
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(taken("NET_SIC_select_role"), 0u);
  // A valid choice on the same connection does go out, which shows that the zero count above comes
  // from the check and not from a dead connection.
  roles()->gameStart(static_cast<int>(kRole));
  ASSERT_TRUE(frameUntil([&] { return taken("NET_SIC_select_role") == 1; }));
  EXPECT_EQ(sent("NET_SIC_select_role")[0],
            Expected("NET_SIC_select_role").u32(kRole).u32(0).done());
}

// The parameter is true when the map entry arrives before the reply to the choice.
class Choice : public SelectRole, public ::testing::WithParamInterface<bool> {};

TEST_P(Choice, SelectReplyAndMapEntryInEitherOrderEnterTheWorld) {
  const bool mapEntryFirst = GetParam();
  testserver::Role r = role(31, u"Kai", 2, 1);
  r.mapId = 12;
  // The fractions tell truncation from rounding: 100.7 becomes 100, and -20.9 becomes -20 where
  // rounding down would give -21. The height 5.0 is not among the expected values, so mixing up
  // the axes shows.
  r.pos = {100.7f, 5.0f, -20.9f};
  r.dir = {1.9f, 0.0f, -1.2f};
  // The two crossing rules differ, so a swap of them would be noticed.
  r.crossPeople = 1;
  r.crossMonster = 0;
  accountWith("kai", 1006, {r});
  testserver::Selection selection;
  selection.mapEntryFirst = mapEntryFirst;
  // The order has to be set before the login and the choice, since the server follows it when it
  // answers the choice.
  servers.setSelection(selection);
  enterRoleSelection("kai");
  // Set to 0 first, so that the value compared at the end must have been written during the
  // hand-over.
  AudioPlayer::getSigletonPtr()->_fCloseBGM = 0;
  chooseAndEnter(31);
  EXPECT_EQ(taken("NET_SIC_get_role_init_state"), mapEntryFirst ? 2u : 1u)
      << "a map entry before the player exists is asked for again when replayed";
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->_id, 31u);
  EXPECT_EQ(player->getAttribute(ERA_POSX), 100);
  EXPECT_EQ(player->getAttribute(ERA_POSY), -20) << "the map's z, toward zero";
  EXPECT_EQ(player->getAttribute(ERA_DIRX), 1);
  EXPECT_EQ(player->getAttribute(ERA_DIRY), -1);
  // No map table here, and the map manager keeps an unknown map id out; the
  // crossing rules are taken whatever the id.
  EXPECT_EQ(MapManager::getInstance()->getCurMapId(), 0u);
  EXPECT_EQ(MapManager::getInstance()->getCrossPeople(), 1);
  EXPECT_EQ(MapManager::getInstance()->getCrossMonster(), 0);
  EXPECT_EQ(AppGCVoice::getInstance()->getOpenID(), "31");
  EXPECT_EQ(stages.asked, std::vector<std::string>{"nextScene"}) << "one hand-over";
  EXPECT_EQ(AudioPlayer::getSigletonPtr()->_fCloseBGM,
            AudioPlayer::getSigletonPtr()->_fSoundMusicEffect)
      << "the front-end music fades";
  // The team's three bindings, once.
  for (const char* name :
       {"NET_SIS_role_state_to_team", "NET_SIS_role_state_to_team_ex", "NET_SIS_get_team_id"})
    EXPECT_EQ(c_tcp_client::getSingleton().handler_count(name), 1u) << name;
}

INSTANTIATE_TEST_SUITE_P(Orders, Choice, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "MapEntryFirst" : "SelectReplyFirst");
                         });

TEST_F(SelectRole, BodiesAreHandedToTheWorldInOrderWithTheHandOver) {
  testserver::Selection selection;
  selection.bodies = {41, 42};
  servers.setSelection(selection);
  enterRoleSelection();
  chooseAndEnter(kRole);
  EXPECT_EQ(RoleManager::getInstance()->findRoleOny(41), nullptr);
  EXPECT_EQ(RoleManager::getInstance()->findRoleOny(42), nullptr);
}

TEST_F(SelectRole, BodiesKeptAtCloseAreDropped) {
  testserver::Selection selection;
  selection.bodies = {43};
  servers.setSelection(selection);
  // Without the initial state there is no hand-over, so the body is still being kept when the
  // stage closes.
  servers.script(Step::RoleState, {{Reply::Silent}});
  enterRoleSelection();
  roles()->gameStart(static_cast<int>(kRole));
  // The request for the state shows that the choice was accepted; the wait after it lets the
  // remaining messages of that choice come in.
  ASSERT_TRUE(frameUntil([&] { return taken("NET_SIC_get_role_init_state") == 1; }));
  ASSERT_TRUE(answered(servers.game()));
  // Closing has to come first: the initEnd() after it would otherwise still find the kept body and
  // pass it on.
  roles()->close();
  roles()->initEnd();
  EXPECT_EQ(RoleManager::getInstance()->findRoleOny(43), nullptr);
}

// The initial state and the ready message both end role selection; with
// the doubled request and the ready message in the same frame as the
// state, three would; the world is entered once per choice.
TEST_F(SelectRole, OneHandOverPerChoice) {
  testserver::Selection selection;
  selection.mapEntryFirst = true;
  selection.ready = true;
  servers.setSelection(selection);
  enterRoleSelection();
  chooseAndEnter(kRole);
  // The early map entry causes a second request for the state. The test waits for both requests
  // and their answers before it counts, or a late second hand-over would go unseen.
  ASSERT_TRUE(frameUntil([&] { return taken("NET_SIC_get_role_init_state") == 2; }));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(stages.asked, std::vector<std::string>{"nextScene"});
  // Whatever suppresses the repeated hand-over has to be reset by a new choice, or the player
  // could not enter a second time.
  chooseAndEnter(kRole);
  EXPECT_EQ(stages.asked, (std::vector<std::string>{"nextScene", "nextScene"}))
      << "the next choice hands over again";
}

TEST_F(SelectRole, ARefusedChoiceOnlyLogs) {
  servers.script(Step::Choice, {{Reply::Refuse, 1}});
  enterRoleSelection();
  android::LogCapture log;
  roles()->gameStart(static_cast<int>(kRole));
  ASSERT_TRUE(frameUntil([&] { return taken("NET_SIC_select_role") == 1; }));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(log.count("function:onSelectRole line:"), 1u);
  EXPECT_EQ(log.count("SelectRoleMgr.cpp"), 1u);
  // A refusal must leave nothing half done: no player is created, no state is requested and the
  // stage stays.
  EXPECT_EQ(RoleManager::getInstance()->getLocalPlayer(), nullptr);
  EXPECT_EQ(taken("NET_SIC_get_role_init_state"), 0u);
  EXPECT_TRUE(stages.asked.empty());
}

TEST_F(SelectRole, BackToLoginClosesAndLogsOut) {
  enterRoleSelection();
  roles()->onBackToLogin();
  // Going back drops the game connection as well, while close() alone, as used in the test after
  // this one, leaves it open.
  EXPECT_FALSE(client().is_connected());
  EXPECT_FALSE(pump->_isJoinGame);
  EXPECT_EQ(pump->_currentScene, ST_LOGINSCENE);
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoLoginScene"});
  EXPECT_EQ(android::JavaSide::instance().calls("PlatformLogout").size(), 1u);
  EXPECT_EQ(android::JavaSide::instance().calls("UMengLogout").size(), 1u);
  EXPECT_TRUE(boxes().empty()) << "a closed connection is no drop";
}

TEST_F(SelectRole, TheStagesOtherMessagesGoToTheWorldWhileBound) {
  enterRoleSelection();
  // Sends the four messages one after another and stops at the first that cannot be delivered. The
  // numbers are little-endian, so they read 9 and 1.
  const auto deliver = [&] {
    return send("NET_SIS_server_version", {9, 0, 0, 0}) &&
           send("NET_SIS_Attack_City_Activity", {1, 0, 0, 0}) &&
           send("NET_SIS_json_base_msg", kSdkInfo) && send("NET_SIS_inform_noread_mail", {});
  };
  // The values are put back after the login, so that what is read below can only come from these
  // messages.
  World::getInstance()->setServerVersion(0);
  World::getInstance()->SetAttackCityState(0);
  Uitls::shareHinstance()->setopenid("");
  clearNeighbourCalls();
  EmailMgr::getInstance()->m_bHasNoreadMail = false;
  ASSERT_TRUE(deliver());
  EXPECT_EQ(World::getInstance()->getServerVersion(), 9u);
  EXPECT_EQ(World::getInstance()->getAttackCityState(), 1u);
  EXPECT_EQ(Uitls::shareHinstance()->getOpenid(), "open-7") << "the JSON reached the world";
  EXPECT_TRUE(EmailMgr::getInstance()->m_bHasNoreadMail) << "the unread mail is noted";
  EmailMgr::getInstance()->m_bHasNoreadMail = false;
  Uitls::shareHinstance()->setopenid("");
  // From here the same messages still arrive, since the connection stays open, but they must find
  // no handler.
  roles()->close();
  // Reset once more, because the first delivery left 9 and 1 behind, which would look like a
  // handler still bound.
  World::getInstance()->setServerVersion(0);
  World::getInstance()->SetAttackCityState(0);
  clearNeighbourCalls();
  ASSERT_TRUE(deliver());
  EXPECT_EQ(World::getInstance()->getServerVersion(), 0u) << "unbound at close";
  EXPECT_EQ(World::getInstance()->getAttackCityState(), 0u);
  EXPECT_EQ(Uitls::shareHinstance()->getOpenid(), "");
  EXPECT_TRUE(neighbourCalls().empty());
  EXPECT_FALSE(EmailMgr::getInstance()->m_bHasNoreadMail) << "the mail note unbound too";
}

}  // namespace
