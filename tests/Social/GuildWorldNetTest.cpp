// The guild against the test server's world in either layout: the role
// logs in and reports its load, the world's guilds answer each request
// the manager sends, and its steps bring the other players' side. What
// the records, notices and scripts then show is read back.
#include <algorithm>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "GuildNetSupport.h"
#include "support/WorldEntry.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using namespace guildtest;

constexpr uint32_t kAccount = 1001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";

// Two guilds: Wolves (signed up for the siege, holding the castle) and
// Owls, which refuses applications.
constexpr const char* kGuilds =
    "  guild 300 Wolves leader 9001 level 2 funds 12000 apply 5 siege\n"
    "  guild 300 member 9001 Lin pos 1 level 20\n"
    "  guild 300 member 9002 Mei pos 0 level 15 offline\n"
    "  guild 300 member 9003 Kai pos 4 level 18 class 2\n"
    "  guild 300 office 4 Elder\n"
    "  guild 300 notice Hunt at dusk\n"
    "  guild 300 symbol Wolf head\n"
    "  guild 301 Owls leader 9004 level 1 funds 100 refuse\n"
    "  guild 301 member 9004 Zed pos 1 level 9\n"
    "  guild castle 300 9001 9003 0 0 0\n";

std::string scenario(const std::string& roleLines, const std::string& steps) {
  return "role\n  map 10 at 5 5\n  hp 1000 1000\n  level 10\n" + std::string(kGuilds) + roleLines +
         steps;
}

// The notice expected for an error code, with its 2 seconds. Code 22 has the text 13402 + 2 =
// 13404.
std::string err(int code) { return t(GuildMgr::errorTextId(code)) + "/2"; }

// Lists the members in the manager's own order, so comparing the result checks the sorting as
// well. Each listed id must have its data, because the pointer is used without a check.
Names memberLines() {
  Names out;
  for (uint32_t id : guild()->getMember()) {
    const GuildMemberInfo* m = guild()->GetMemberData(id);
    out.push_back(std::to_string(id) + " " + m->name + " " + std::to_string(m->position) +
                  (m->onLine ? "" : " off"));
  }
  return out;
}

// Runs the real client connection against login and game servers in this process. A test calls
// enter() with a scenario, makes requests, waits with settle() and then reads the recorded
// notices, names and traces.
class GuildWorldTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    buildTables();
    // The search paths belong to the whole process, so they are kept here and put back in
    // TearDown.
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.registerAll();
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    // The map and the level agree with the role lines at the head of scenario(); a change to one
    // needs the same change in the other.
    testserver::Role role;
    role.id = kMe;
    role.name = u"Host";
    role.mapId = 10;
    role.level = 10;
    role.attributes[8] = 1000;
    role.attributes[9] = 1000;
    account.roles.push_back(role);
    // The account and the layout are set before the servers start, so the first connection already
    // meets both.
    servers.addAccount(account);
    servers.setLayout64(GetParam());
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    // The level table survives destroy(), so rows left by an earlier test are dropped before
    // init() runs.
    guild()->m_vecGuildLevelData.clear();
    guild()->init();
    guild()->SetLuaCallFunc(kScript);
    ChatMgr::getInstance()->m_shown.clear();
  }
  void TearDown() override {
    // The world's trace is printed only for a failed test. The lock is the one that the trace
    // callback takes when it adds a line.
    if (HasFailure()) {
      std::lock_guard<std::mutex> lock(m_traceMutex);
      for (const std::string& line : m_traces) std::cerr << "world: " << line << "\n";
    }
    guild()->destroy();
    guild()->SetLuaCallFunc("");
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    // Both servers stop before the world is dropped, so that no message is still being served when
    // the object that answers it goes away.
    servers.login().stop();
    servers.game().stop();
    world.reset();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  void send(const Bytes& msg) {
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // Has to be called once at the start of a test, under ASSERT_NO_FATAL_FAILURE, since a scenario
  // that does not parse only ends this function.
  void enter(const std::string& scenario) {
    testserver::ScenarioError error;
    auto parsed = testserver::parseScenario(scenario, error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    // The world is in place, with its trace set, before the role enters, so it can answer the
    // entry itself and the trace is complete.
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*parsed));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_traceMutex);
      m_traces.push_back(line);
    });
    ASSERT_NE(testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kMe}), nullptr);
    send(Expected("NET_SIC_load_complete").done());
    // The initial state's guild, as the world's entry asks for it.
    send(Expected("NET_SIC_get_role_init_state").u32(9).done());
    ASSERT_NO_FATAL_FAILURE(settle());
    // Entering raises notices, names and chat lines of its own. Dropping them lets a test compare
    // whole lists with what its own calls caused.
    forget();
  }
  // Everything the client sent has been answered, with the requests and
  // name queries the answers raised, through three rounds.
  void settle() {
    // The first pass only waits for what is already on its way. The three after it first let the
    // name manager send its queries, because an answer can bring ids with unknown names, and their
    // names come one round later.
    for (int round = 0; round < 4; ++round) {
      if (round > 0) NameMgr2::getInstance()->update(0);
      // The order counts: the fence makes sure that the server has received everything sent so
      // far, and only then does sync() take in what it answered.
      fence();
      ASSERT_TRUE(link.sync());
    }
  }
  // Looks for the whole line, not a part of it, and leaves the trace as it is, so the same line
  // can be asked for again.
  bool traced(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_traceMutex);
    return std::find(m_traces.begin(), m_traces.end(), line) != m_traces.end();
  }
  // Gives text and seconds as "text/2" and forgets them, so a test that skips this call finds the
  // old notices in its next comparison.
  Names noticeTexts() {
    Names out;
    for (const auto& [text, seconds] : faces.notices)
      out.push_back(text + "/" + std::to_string(seconds));
    faces.notices.clear();
    return out;
  }
  Names told() { return std::exchange(faces.told, {}); }
  Names chatLines() {
    Names out;
    for (const s_receive_chat_info& line : ChatMgr::getInstance()->m_shown)
      out.push_back(line.chat_text);
    ChatMgr::getInstance()->m_shown.clear();
    return out;
  }
  void forget() {
    noticeTexts();
    told();
    chatLines();
    faces.ops.clear();
  }

  testdb::DataKeyScope key;
  GuildFaces faces;
  testserver::GameServers servers;
  testnet::ServerLink link;
  // Declared after the servers it was built on, so it would go before them. The trace callback
  // writes to m_traces, which is declared later still and dies earlier, and therefore TearDown
  // resets the world explicitly.
  std::unique_ptr<testserver::WorldServer> world;
  std::vector<std::string> m_paths;

 private:
  // Sends a message that serves only as a mark. Messages on one connection arrive in order, so
  // once the server has the mark it has all that was sent before it.
  void fence() {
    const Bytes probe = Expected("NET_SIC_guild_test_probe").done();
    send(probe);
    std::vector<Bytes> all;
    EXPECT_TRUE(testnet::waitFor([&] {
      all = link.conn().received();
      // The marks are identical, so the search starts behind the last one found. From the
      // beginning it would meet an old mark and end the wait at once.
      return std::find(all.begin() + static_cast<std::ptrdiff_t>(m_fenced), all.end(), probe) !=
             all.end();
    })) << "the probe came";
    // Moves the start to just behind the mark: one found at index 7 makes it 8.
    m_fenced = static_cast<size_t>(
        std::find(all.begin() + static_cast<std::ptrdiff_t>(m_fenced), all.end(), probe) -
        all.begin() + 1);
  }

  std::mutex m_traceMutex;
  std::vector<std::string> m_traces;
  // How many of the received messages lie up to and including the last mark; zero before the first
  // fence.
  size_t m_fenced = 0;
};

// Guild lines that do not read fail the scenario at their line.
TEST(GuildScenarioLines, BadLinesFailAtTheirLine) {
  const char* lines[] = {
      "  guild 300 Wolves leader 9001 level 0 funds 1\n",  // no level 0
      "  guild 302 member 9001 Lin pos 1\n",               // no such guild
      "  guild 300 member 9009 Ann level 3\n",             // no office
      "  guild 300 office 10 Sage\n",                      // offices 0 to 9
      "  guild 300 Wolves leader 9001 level 1 funds 1\n",  // a second 300
      "  guild castle 300 1 2\n",
      "  guild 300 answer 9009 Hi\n",             // not a member
      "  guild 300 answer 9001 office 200 Hi\n",  // offices up to 127
      "  guild 300 answer 9001 office 4\n",       // no text
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    testserver::ScenarioError error;
    EXPECT_FALSE(testserver::parseScenario(scenario(line, ""), error));
    EXPECT_EQ(error.line, 15);
  }
  // The step takes two lines before the bad one, its name on 15 and its trigger on 16, so the
  // error is expected on 17.
  const char* steps[] = {"guild appoint role 200", "guild funds x", "guild sing", "guild leave"};
  for (const char* line : steps) {
    SCOPED_TRACE(line);
    testserver::ScenarioError error;
    EXPECT_FALSE(testserver::parseScenario(
        scenario("", std::string("step s\n  on NET_SIC_guild_leave\n  ") + line + "\n"), error));
    EXPECT_EQ(error.line, 17);
  }
}

// Runs the tests of the fixture twice, with the parameter going to setLayout64(). The suffix
// "base" or "ex" in a test's name tells which layout failed.
INSTANTIATE_TEST_SUITE_P(Layouts, GuildWorldTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// The role applies: the Owls refuse applications, the Wolves take it,
// and its own guild arrives with its members sorted, its office names, its
// notice and the leader's name; it leaves again.
TEST_P(GuildWorldTest, AnApplicationTakenBringsTheOwnGuild) {
  // The step waits for the second application. The first goes to the Owls and is refused, so the
  // acceptance falls to the one sent to the Wolves.
  ASSERT_NO_FATAL_FAILURE(enter(scenario("",
                                         "step accept\n  on NET_SIC_join_guild_recruit 2\n"
                                         "  guild accept\n")));
  guild()->sendAllGuildRequest(false);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(guild()->getAllGuildsList(), (std::vector<uint32_t>{300, 301}));
  const GuildInfo* wolves = guild()->GetSelGuildInfo(300);
  ASSERT_NE(wolves, nullptr);
  EXPECT_EQ(wolves->name, "Wolves");
  EXPECT_EQ(wolves->leaderName, "Lin");
  // Mei counts although she is offline. After the role has joined, the own guild has 3 + 1 = 4
  // members.
  EXPECT_EQ(wolves->memberCount, 3);
  EXPECT_EQ(wolves->level, 2);
  EXPECT_EQ(wolves->conditionLevel, 5);
  EXPECT_TRUE(guild()->GetSelGuildInfo(301)->bRefuseApply);
  guild()->sendAllGuildRequest(true);
  guild()->sendGuildSymbol(300);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(guild()->getAllGuildsList(), (std::vector<uint32_t>{300})) << "the siege's only";
  EXPECT_EQ(guild()->GetSelGuildInfo(300)->announcement, "Wolf head");
  // Clears what the lists caused, so that the refusal is the only notice in the next check.
  forget();

  guild()->sendJoinGuild(301);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(noticeTexts(), (Names{err(22)}));
  guild()->sendJoinGuild(300);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(traced("guild: Wolves took the role"));
  EXPECT_EQ(noticeTexts(), (Names{t(2136) + "/2"}));
  const sGuildDesc& desc = guild()->getGuildDesc();
  EXPECT_EQ(desc.id, 300u);
  EXPECT_EQ(desc.guild_name, "Wolves");
  EXPECT_EQ(desc.leader_id, 9001u);
  EXPECT_EQ(desc.leader_name, "Lin");
  EXPECT_EQ(desc.cur_level, 2);
  EXPECT_EQ(desc.money, 12000);
  EXPECT_EQ(desc.cur_member, 4);
  EXPECT_EQ(desc.szPosName[4], "Elder");
  EXPECT_EQ(faces.myGuild, 300u);
  EXPECT_EQ(faces.myPos, 0);
  // The leader comes first and the office holder after him. Being offline does not put Mei last:
  // she stands before the role, who is online with the same position 0.
  EXPECT_EQ(memberLines(), (Names{"9001 Lin 1", "9003 Kai 4", "9002 Mei 0 off", "1 Host 0"}));
  guild()->sendLocalGuildTenet();
  guild()->sendCastleDataRequest();
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(guild()->getBoradCast(), "Hunt at dusk");
  EXPECT_EQ(guild()->getCastleData().dwData[0], 300u);
  EXPECT_EQ(guild()->getCastleData().sName[0], "Wolves");
  // The castle line of the scenario gives 300, 9001 and 9003, so index 2 is Kai.
  EXPECT_EQ(guild()->getCastleData().sName[2], "Kai");

  guild()->sendLeaveGuild();
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(guild()->getGuildDesc().id, 0u);
  EXPECT_EQ(faces.myGuild, kNone);
  EXPECT_TRUE(traced("guild: the role left Wolves"));
}

// The role leads the Wolves: its applicants, invitations, the notice and
// symbol, the apply level, a donation, the upgrade, appointments, an
// expulsion, the refuse flag and the turnover, each answered by the world;
// refusals carry their codes.
TEST_P(GuildWorldTest, TheLeadersRequestsAreAnsweredAsTheServerDoes) {
  // The role line with position 1 makes the role the leader in place of Lin, whom kGuilds names,
  // and brings the guild to four members. The step on the expulsion lets the first one through and
  // refuses the next with code 26, which the cases rely on.
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("  guild 300 member role pos 1\n"
                     "  guild 300 applicant 9005 Bob level 12\n"
                     "  guild 300 applicant 9006 Amy level 11 class 3\n"
                     "  guild 301 applicant 9007 Cid level 5\n",
                     "step more\n  on NET_SIC_query_guild_recruit\n"
                     "  guild apply 9008 Dan level 7\n"
                     "step refused\n  on NET_SIC_guild_kick\n"
                     "  refuse NET_SIC_guild_kick 26\n")));
  EXPECT_EQ(guild()->getGuildDesc().leader_id, kMe);
  struct Case {
    // `holds` runs after the world's answers are in and looks at the manager's records; `notices`
    // is the full list that the case may leave.
    const char* what;
    std::function<void()> call;
    std::function<bool()> holds;
    Names notices;
  };
  // The size of the guild, followed through the cases: 4 at first, 5 with Bob, 6 with Cid and 5
  // again once Mei is expelled.
  const auto members = [] { return guild()->getGuildDesc().cur_member; };
  // The cases build on one another and cannot be reordered freely. Dan applies while the list is
  // being answered, so he raises the tip but is not in the list, which is therefore empty once Bob
  // is taken and Amy refused. The donation takes the funds from 12000 to 13000, and the dismissal
  // at the end fails because the leadership was given away just before.
  const Case cases[] = {
      {"the applicants, one more as the list goes",
       [] { guild()->sendWantJoinList(); },
       [] {
         Names names;
         for (const guildRecruitInfo& r : guild()->getWantJoinList()) names.push_back(r.name);
         return names == Names{"Bob", "Amy"} && guild()->newjoinTip;
       },
       {}},
      {"one taken",
       [] { guild()->sendSomebodyJoin(9005); },
       [&] { return members() == 5 && guild()->GetMemberData(9005) != nullptr; },
       {}},
      {"one refused",
       [] { guild()->sendSomebodyRefuse(9006); },
       [] { return guild()->getWantJoinList().empty(); },
       {}},
      {"an invitation by name of another guild's applicant",
       [] { guild()->InvatePlayerJoinGuildWithName("Cid"); },
       [&] { return members() == 6 && guild()->GetMemberData(9007) != nullptr; },
       {}},
      {"an invitation of nobody the world knows",
       [] { guild()->InvatePlayerJoinGuildWithID(4242); },
       [] { return true; },
       {err(24)}},
      {"the notice",
       [] { guild()->sendModifyGuild("Meet at noon"); },
       [] { return guild()->getBoradCast() == "Meet at noon"; },
       {}},
      {"the symbol",
       [] { guild()->sendGuildBring("Claw"); },
       [] { return guild()->getBringStr() == "Claw"; },
       {}},
      {"the apply level",
       [] { guild()->sendModifyLevel(12); },
       [] { return guild()->getJoinLevel() == 12; },
       {}},
      {"a donation",
       [] { guild()->sendGuildDonate(1); },
       [] { return guild()->getGuildDesc().money == 13000; },
       {t(2168) + "/2"}},
      {"the upgrade",
       [] { guild()->sendUpgradeGuild(); },
       [] { return guild()->getGuildDesc().cur_level == 3; },
       {}},
      {"an appointment",
       [] { guild()->sendGuildAppoint(9002, 4); },
       [] { return guild()->GetMemberData(9002)->position == 4; },
       {"Mei" + t(13033) + "Elder/2"}},
      {"an expulsion",
       [] { guild()->sendGuildFire(9002); },
       [&] { return members() == 5 && !guild()->GetMemberData(9002); },
       {}},
      {"an expulsion refused",
       [] { guild()->sendGuildFire(9003); },
       [] { return guild()->GetMemberData(9003) != nullptr; },
       {err(26)}},
      {"applications refused from now",
       [] { guild()->sendForbiddenApplyState(); },
       [] { return guild()->getGuildDesc().bRefulseApply; },
       {}},
      {"the leadership handed on",
       [] { guild()->confirmTrunover(9001); },
       [] {
         // The id and the name are both checked, since the name has to follow the new leader and
         // not stay that of the role.
         return guild()->getGuildDesc().leader_id == 9001 &&
                guild()->getGuildDesc().leader_name == "Lin";
       },
       {}},
      {"no dismissal but by the leader",
       [] { guild()->sendDestroyGuild(); },
       [] { return guild()->getGuildDesc().id == 300; },
       {err(26)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.call();
    // Without this wait the records would be read before the answer came, and a late notice would
    // be counted for the next case.
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(c.holds());
    EXPECT_EQ(noticeTexts(), c.notices);
    chatLines();
  }
  EXPECT_TRUE(traced("guild: Dan applied to Wolves"));
}

// A role without a guild founds one with a given serial; a taken name is
// refused. A member's invitation is answered and the role joins.
TEST_P(GuildWorldTest, CreationAndAnInvitationMakeTheRoleAMember) {
  // The step hangs on the role's request to leave. That request will be refused, but its arrival
  // alone is enough to bring the invitation.
  ASSERT_NO_FATAL_FAILURE(enter(scenario("",
                                         "step invited\n  on NET_SIC_guild_leave\n"
                                         "  guild invite 301 9004\n")));
  // The serial is given, so no token is looked for in the bag. The refusal comes from the world,
  // not from a check before sending, and code 10 has the text 13398.
  guild()->sendCreateGuild("Wolves", 77);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(noticeTexts(), (Names{err(10)}));
  guild()->sendCreateGuild("Foxes", 77);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(traced("guild: the role founded Foxes with item 77"));
  EXPECT_EQ(guild()->getGuildDesc().guild_name, "Foxes");
  EXPECT_EQ(guild()->getGuildDesc().leader_id, kMe);
  EXPECT_EQ(faces.myPos, 1);
  EXPECT_EQ(memberLines(), (Names{"1 Host 1"}));
  guild()->sendLeaveGuild();  // the leader cannot
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(noticeTexts(), (Names{err(27)}));
  // The leader cannot leave, so dismissing the guild is the way to be without one, which accepting
  // the invitation requires.
  guild()->sendDestroyGuild();
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(guild()->getGuildDesc().id, 0u);
  // The invitation came while the role still led the Foxes and has outlived their dismissal.
  ASSERT_EQ(guild()->getGuildInvateList().count(301), 1u) << "the invitation of the step";
  // Searches the operations instead of comparing them all, because they have been collecting since
  // the entry and hold others too.
  EXPECT_NE(std::find(faces.ops.begin(), faces.ops.end(), "open GuildInvateUI GuildInvateUIOpen"),
            faces.ops.end());
  guild()->ApplyToJoinGuild(301);
  ASSERT_NO_FATAL_FAILURE(settle());
  // The Owls refuse applications, yet the role gets in: the flag does not stand in the way of an
  // invitation.
  EXPECT_EQ(guild()->getGuildDesc().id, 301u);
  EXPECT_EQ(guild()->getGuildDesc().guild_name, "Owls");
  EXPECT_EQ(memberLines(), (Names{"9004 Zed 1", "1 Host 0"}));
}

// The role's lines on the guild channel reach the talk log through the
// real chat manager, with the member's answer to the first one; with it he
// appoints the role to an office.
TEST_P(GuildWorldTest, GuildLinesReachTheTalkLogAndTheFirstIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario(
      "  guild 300 member role pos 0\n  guild 300 answer 9001 office 4 Welcome home\n", "")));
  // Tied to the scope so that Destroy() also runs when an ASSERT leaves the test early, and before
  // the fixture's TearDown.
  struct ChatOn {
    ChatOn() { ChatMgr::getInstance()->Init(); }
    ~ChatOn() { ChatMgr::getInstance()->Destroy(); }
  } chat;
  ASSERT_EQ(guild()->getGuildDesc().id, 300u);
  // Entering may already have put lines into the log, so the new ones are counted from here and
  // not from zero.
  const int before = guild()->GetTalkDataCount();
  ChatMgr::getInstance()->Send_Chat("Hello", ESCC_Guild, kNone);
  // Waiting between the two lines puts the answer between them; the order of the log is checked
  // below.
  ASSERT_NO_FATAL_FAILURE(settle());
  ChatMgr::getInstance()->Send_Chat("Again", ESCC_Guild, kNone);
  ASSERT_NO_FATAL_FAILURE(settle());
  // Two lines of the role and one answer. A second answer, to "Again", would make it four.
  ASSERT_EQ(guild()->GetTalkDataCount(), before + 3);
  Names log;
  for (int i = before; i < guild()->GetTalkDataCount(); ++i) {
    const GuildTalkData* line = guild()->getTalkDataByIndex(i);
    log.push_back(line->strName + " " + std::to_string(line->iIsITalk) + " " + line->strTalkInfo);
  }
  // The number in the middle is 1 for the role's own lines and 0 for those of others.
  EXPECT_EQ(log, (Names{"Host 1 Hello", "Lin 0 Welcome home", "Host 1 Again"}));
  EXPECT_TRUE(traced("guild: 9001 answers on the guild channel: Welcome home"));
  EXPECT_TRUE(traced("guild: 9001 appointed the role to office 4"));
  EXPECT_EQ(faces.myPos, 4);
  EXPECT_EQ(guild()->GetMemberData(kMe)->position, 4);
  // For the role itself the notice begins with text 10086 in place of a name, where the
  // appointment of Mei began with hers.
  EXPECT_EQ(noticeTexts(), (Names{t(10086) + t(13033) + "Elder/2"}));
}

}  // namespace
