// The team over a real connection to the test server: every message the
// server sends goes through the client's framing and dispatch, and every
// request the manager builds is read at the server as bytes. The roles,
// widgets, map and world are a recording face: roles in view are ids the
// test places, each role operation a line in order; notices, UI events,
// script calls and questions are kept with their arguments. Texts come
// from a "String" table the data builder made ("T<id>"). The messages a
// real server sends come from the test server's world (TeamWorldTest):
// the role logs in, and the scenario's players answer; the others, forged
// or short, are sent by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameLogic/NameMgr2.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TeamMgr.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/ManagerFaces.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;
using Names = std::vector<std::string>;

// The local player's id in both fixtures: SetUp puts it into faces.localId, and messages that name
// it take the manager's branches for oneself.
constexpr uint32_t kMe = 1;
// The one "nobody" value of the tests: no team, no leader, no pending invitee or inviter, the end
// of an invite reply's id list, and the role id an invitation carries when it goes by name.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kLeader = 9001;
constexpr uint32_t kMember = 9002;
constexpr uint32_t kOther = 9003;
constexpr uint32_t kMonster = 7001;

// The String table gets a row for these ids and no others. A test that expects a notice through
// t() needs its id in this list as well.
constexpr int kTexts[] = {200,   201,   202,   203,   205,   206,   207,   210,   211,   212,
                          213,   214,   216,   217,   218,   219,   221,   222,   223,   224,
                          236,   237,   13043, 13235, 13236, 13237, 13238, 13239, 13240, 13241,
                          13242, 13243, 13244, 13245, 13246, 13247, 13248, 13249, 13250, 13251};

// Both the table rows and the expected notices come from this function, so the two can't drift
// apart: id 219 is stored as "T219" and expected as "T219".
std::string t(int id) {
  std::string text = "T";
  text += std::to_string(id);
  return text;
}

// A function-local static, so the tests of one process share a single folder and the table in it.
TempFolder& data() {
  static TempFolder folder("team-net");
  return folder;
}

// Writes lines such as "200,T200" under a header that gives each column its type. Each SetUp calls
// it on the same folder; create_directories accepts a folder that is already there.
void buildTexts() {
  std::filesystem::create_directories(data().file("DB"));
  std::string csv = "ID:INTEGER,str:TEXT\n";
  for (int id : kTexts) csv += std::to_string(id) + "," + t(id) + "\n";
  testdb::buildTableOnce(data().file("DB/String.db"), "String", csv);
}

TeamMgr* team() { return TeamMgr::getInstance(); }

// A roster record with nothing but its id set. The case of a leader change to an offline member
// counts on b_online staying false here.
tagTeammateData memberOf(uint32_t id) {
  tagTeammateData m;
  m.uRoleID = id;
  return m;
}

// The faces with roles in view and what is asked of them.
class TeamFaces : public testfaces::RecordedFaces {
 public:
  // Ends up as the sender's name in the expected invitations and applications, and an invitation
  // to this name counts as one to oneself.
  std::string myName = "Host";
  std::map<uint32_t, int> inView;      // role id to its kind (0 a player)
  std::map<uint32_t, uint32_t> teams;  // remote players' team ids
  Names ops;                           // role operations in order
  // A question keeps its two callbacks, so a test plays the user: it can leave the box open, open
  // a second one, and answer them in whatever order it likes. The text joins title, text and
  // button labels with "|".
  struct Question {
    std::string text;
    std::function<void()> ok, cancel;
  };
  std::vector<Question> questions;

  // Takes the facts of the base and replaces the name alone. When the base has no local player the
  // empty optional is passed on as it is.
  std::optional<LocalPlayerFacts> localPlayer() const override {
    auto facts = RecordedFaces::localPlayer();
    if (facts) facts->name = myName;
    return facts;
  }
  // The local player is found without an entry in inView; another id needs one. Null is how a role
  // out of view looks to the manager, as with 4444 in the tests.
  Role* findRole(unsigned id) const override {
    if (!inView.count(id) && !(localId && id == *localId)) return nullptr;
    return roleOf(id);
  }
  // Null gives -1. A role that has no entry in inView, which is the local player, counts as kind
  // 0, a player.
  int roleKind(const Role* role) const override {
    if (!role) return -1;
    const auto at = inView.find(idOf(role));
    return at == inView.end() ? 0 : at->second;
  }
  void setPlayerTeam(Role* role, uint32_t teamId, bool leader) override {
    op("team", role, std::to_string(teamId) + (leader ? " leader" : ""));
  }
  // Two different answers: nullopt says that nothing is known of this player, while a stored kNone
  // says he is known and has no team. MakeTeammate is tested with both a real team id, 8, and
  // kNone.
  std::optional<uint32_t> remotePlayerTeam(uint32_t id) const override {
    const auto at = teams.find(id);
    if (at == teams.end()) return std::nullopt;
    return at->second;
  }
  // Returns without calling either callback, so the manager goes on while the box is still open.
  // The tests with two open questions rest on this.
  void askQuestion(const std::string& title, const std::string& text, const std::string& ok,
                   const std::string& cancel, std::function<void()> onOk,
                   std::function<void()> onCancel) override {
    questions.push_back(
        {title + "|" + text + "|" + ok + "|" + cancel, std::move(onOk), std::move(onCancel)});
  }

 private:
  // Stand-ins for the roles: addresses never looked through.
  Role* roleOf(uint32_t id) const {
    // The slot is made at the first request and kept for the fixture's life, so one id gives the
    // same pointer each time. What the pointer leads to is a plain number, the id itself.
    auto& slot = m_roles[id];
    if (!slot) slot = std::make_unique<uint32_t>(id);
    return reinterpret_cast<Role*>(slot.get());
  }
  // Reads the number that roleOf stored, so it holds for pointers made there and for nothing else;
  // a null or a real Role must not come here. roleKind tests for null first, op does not.
  static uint32_t idOf(const Role* role) { return *reinterpret_cast<const uint32_t*>(role); }
  void op(const std::string& what, Role* role, const std::string& value) {
    ops.push_back(what + " " + std::to_string(idOf(role)) + (value.empty() ? "" : " " + value));
  }
  // Mutable because findRole is const and may still have to create the slot for an id it meets for
  // the first time.
  mutable std::map<uint32_t, std::unique_ptr<uint32_t>> m_roles;
};

// The notices shown since the last look, as "text/seconds".
Names takeNotices(TeamFaces& faces) {
  Names out;
  for (const auto& [text, seconds] : faces.notices)
    out.push_back(text + "/" + std::to_string(seconds));
  // Emptied so that the next look starts after this one. Without it a table-driven test would see
  // the notices of earlier cases again.
  faces.notices.clear();
  return out;
}

// The roster as "id level hp/max online".
Names rosterLines() {
  // The lines keep the order of the manager's own list, so a comparison also checks who stands
  // first. A record reads like "9001 20 500/500 on".
  Names out;
  for (const tagTeammateData& m : team()->m_TeammatesInfo)
    out.push_back(std::to_string(m.uRoleID) + " " + std::to_string(m.nLevel) + " " +
                  std::to_string(m.nHP) + "/" + std::to_string(m.nMaxHp) +
                  (m.b_online ? " on" : " off"));
  return out;
}

// A message of the server, field by field.
Expected msg(const char* name) { return Expected(name); }

// A member's state in either layout. The two differ in the message name and in the width of the
// four HP and MP values; the fields before and after them are the same. The tests read the 2 back
// as eClassEx and the 1 as bySex.
Bytes roleState(bool wide, uint32_t id, int level, int64_t hp, int64_t maxHp, bool online,
                bool leader) {
  Expected e(wide ? "NET_SIS_role_state_to_team_ex" : "NET_SIS_role_state_to_team");
  e.u32(id).u32(10).u32(2).u8(1).u32(static_cast<uint32_t>(level));
  // The wide form writes the low half first: 5000000000 goes out as 705032704, then 1. The shift
  // is done on the unsigned value, so -5 gives 0xFFFFFFFB and 0xFFFFFFFF. The narrow form sends
  // just 0xFFFFFFFB, which the client has to sign-extend to get -5 back.
  const auto v = [&](int64_t x) {
    if (wide)
      e.u32(static_cast<uint32_t>(x)).u32(static_cast<uint32_t>(static_cast<uint64_t>(x) >> 32));
    else
      e.u32(static_cast<uint32_t>(x));
  };
  // The maximum goes before the current value, the reverse of this function's parameters. Swapped,
  // the member sent as 300 of 400 would read back as 400 of 300.
  v(maxHp);
  v(hp);
  v(300);  // max MP
  v(200);
  // 69 bytes the tests leave at zero, kept so that the two flags behind them land where the client
  // reads them. Both flags take four bytes.
  e.zeros(8 + 36 + 13 + 12).u32(online ? 1 : 0).u32(leader ? 1 : 0);
  return e.done();
}

// A reply of the name service: a zero, the count, then 68 bytes for each player, 4 of id and 32
// UTF-16 units of name. Delivering it is how a test makes a name known.
Bytes names(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
  Expected e("NET_SIS_role_get_some_name");
  e.u32(0).u32(static_cast<uint32_t>(list.size()));
  for (const auto& [id, name] : list) e.u32(id).utf16(name, 32);
  return e.done();
}

// The message has a fixed length of twelve ids. A shorter list is filled up with kNone, which also
// marks its end, and a list longer than twelve would be cut by the resize. The ids are taken by
// value since they are changed here.
Bytes inviteReply(std::vector<uint32_t> ids, int agree, uint32_t error = 0) {
  Expected e("NET_SIS_invite_reply");
  ids.resize(12, kNone);
  for (uint32_t id : ids) e.u32(id);
  return e.u32(static_cast<uint32_t>(agree)).u32(error).done();
}

// Tells that a role is in a team. For kMe it sets the manager's own team id; for someone else it
// ends in setPlayerTeam on that role, if he is a player in view.
Bytes leaderSet(uint32_t role, uint32_t teamId, bool leader) {
  return msg("NET_SIS_team_leader_set").u32(role).u32(teamId).u32(leader ? 1 : 0).done();
}

// The manager, the name cache and the file utilities are singletons that outlive a test, while the
// faces and the link belong to the fixture. SetUp and TearDown therefore have to bring the
// singletons back to a known state each time.
class TeamNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildTexts();
    // Kept for TearDown, because the search paths are set for the whole process and would
    // otherwise still point at this test's folder in later tests.
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    // A name learned in an earlier test would change the notices here: several tests expect the
    // text without a name, or a notice that waits until the name comes.
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    // The faces and the connection stand before the manager is initialised, since its handlers are
    // bound on this link's client and its answers go to these faces.
    faces.registerAll();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    team()->Init_Signal();
    team()->Init();
  }
  void TearDown() override {
    // The manager lets go of its handlers first, while the client and the faces still exist. The
    // faces are unregistered before the fixture dies, so that nothing global is left referring to
    // them.
    team()->Destroy();
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  // The messages are joined into one buffer and delivered in one go, so the client has to find the
  // borders between them itself, and a test gets them dispatched in the order given.
  bool deliver(const std::vector<Bytes>& messages) {
    Bytes payload;
    for (const Bytes& m : messages) payload.insert(payload.end(), m.begin(), m.end());
    return link.deliver({payload});
  }
  // The team's requests the server read since the last call.
  // A probe sent after them shows, once the server has it, that every
  // request before it came (one connection keeps its order).
  std::vector<Bytes> requests() {
    // The probe is a message of its own that no expected list contains. It is compared as whole
    // bytes, so it can't be mistaken for a request.
    const Bytes probe = msg("NET_SIC_team_test_probe").done();
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(probe.data()), NP_NORMAL, false);
    std::vector<Bytes> out;
    const auto arrived = [&] {
      const std::vector<Bytes> all = link.conn().received();
      // The search begins at m_seen. From the start of the list it would find the probe of an
      // earlier call and return before the new requests have arrived.
      return std::find(all.begin() + static_cast<std::ptrdiff_t>(m_seen), all.end(), probe) !=
             all.end();
    };
    EXPECT_TRUE(testnet::waitFor(arrived)) << "the probe came";
    const std::vector<Bytes> all = link.conn().received();
    size_t i = m_seen;
    for (; i < all.size() && all[i] != probe; ++i) out.push_back(all[i]);
    // One past the probe, so that it is neither returned nor found again. With two requests and a
    // probe at places 0, 1 and 2, the call returns the two and leaves m_seen at 3.
    m_seen = i + 1;
    return out;
  }
  Names noticeTexts() { return takeNotices(faces); }
  // Hands the kept events over and leaves an empty list, so each check covers what came since the
  // one before.
  Names told() { return std::exchange(faces.told, {}); }
  Names roster() const { return rosterLines(); }
  // A team of three with 9001 leading, the local player in it.
  void formTeam(bool wide = false) {
    // Team 7 is named first, then the three records in the order 9001, 1, 9002, which is the order
    // the roster keeps and later tests start from. Levels are 20, 10 and 15, and the member 9002
    // starts at 300 of 400 HP.
    ASSERT_TRUE(
        deliver({leaderSet(kMe, 7, false), roleState(wide, kLeader, 20, 500, 500, true, true),
                 roleState(wide, kMe, 10, 1000, 1000, true, false),
                 roleState(wide, kMember, 15, 300, 400, true, false)}));
    // What forming the team raised is thrown away, so that a test's first check sees nothing but
    // its own messages.
    noticeTexts();
    told();
    requests();
  }

  // Being a member, it is in force from before SetUp until after TearDown, and so covers both the
  // building of the table and its reading.
  testdb::DataKeyScope key;
  TeamFaces faces;
  testnet::ServerLink link;
  std::vector<std::string> m_paths;
  // The place in the connection's list of received messages where the next call of requests()
  // begins.
  size_t m_seen = 0;
};

// Just the tests whose messages exist in both layouts use this; the parameter is true for the wide
// one and shows as "ex" in the test's name.
class TeamLayouts : public TeamNetTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Layouts, TeamLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// --- The roster ---

TEST_P(TeamLayouts, MemberStatesMakeTheRosterAndMarkTheLeader) {
  const bool wide = GetParam();
  ASSERT_TRUE(deliver({leaderSet(kMe, 7, false)}));
  EXPECT_EQ(team()->m_TeamID, 7u);
  EXPECT_EQ(faces.ops, (Names{"team 1 7"}));
  // 5000000000 doesn't fit 32 bits, so the wide run fails if a client reads or keeps four bytes
  // alone. The base run uses 500, which its message can carry.
  const int64_t big = wide ? int64_t{5000000000} : 500;
  // The third state names 9001 again and must update the first record in place, not add one: level
  // 21, HP -5, offline. It also comes without the leader flag.
  ASSERT_TRUE(deliver({roleState(wide, kLeader, 20, big, big, true, true),
                       roleState(wide, kMe, 10, 1000, 1000, true, false),
                       roleState(wide, kLeader, 21, -5, big, false, false)}));
  EXPECT_EQ(roster(), (Names{"9001 21 -5/" + std::to_string(big) + " off", "1 10 1000/1000 on"}))
      << "the local player's own record is kept; a 32-bit value is sign-extended";
  EXPECT_EQ(team()->m_TeamLeaderID, kLeader) << "a later state without the flag keeps it";
  const tagTeammateData* leader = team()->get_teammate_data(kLeader);
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->nMaxMp, 300);
  EXPECT_EQ(leader->nMP, 200);
  EXPECT_EQ(leader->eClassEx, 2);
  EXPECT_EQ(leader->bySex, 1);
  // The first event comes from the naming of the team, which clears the red point; the other three
  // are one for each state, the repeated one included.
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 6 0", "event UPDATE_TEAM_LIST",
                           "event UPDATE_TEAM_LIST", "event UPDATE_TEAM_LIST"}));
  EXPECT_TRUE(team()->IsChangeInShowRoleID(kLeader)) << "the panel shows the others";
  EXPECT_FALSE(team()->IsChangeInShowRoleID(kMe));
  EXPECT_FALSE(team()->IsChangeInShowRoleID(0)) << "an empty slot holds 0";
}

TEST_F(TeamNetTest, OtherPlayersTeamsAreSetOnTheRolesInView) {
  // Kind 1 is enough to make 7001 something other than a player. 4444 is left out on purpose, so
  // findRole gives null for it.
  faces.inView = {{kOther, 0}, {kMonster, 1}};
  ASSERT_TRUE(deliver(
      {leaderSet(kOther, 8, true), leaderSet(kMonster, 8, true), leaderSet(4444, 8, true)}));
  EXPECT_EQ(faces.ops, (Names{"team 9003 8 leader"}))
      << "a monster and a role out of view: nothing";
  // The three messages named other roles, so the local player's own team id is untouched and the
  // UI hears nothing.
  EXPECT_EQ(team()->m_TeamID, kNone);
  EXPECT_TRUE(told().empty());
}

TEST_F(TeamNetTest, SingleValuesLevelsAndOnlineChangeTheirMember) {
  ASSERT_NO_FATAL_FAILURE(formTeam());
  // One changed value of one role. By the checks below, type 8 is maximum HP, 9 is HP, 10 is
  // maximum MP and 11 is MP.
  const auto att = [](uint32_t id, int type, int value) {
    return msg("NET_SIS_single_remote_att_change")
        .u32(id)
        .u32(static_cast<uint32_t>(type))
        .u32(static_cast<uint32_t>(value))
        .done();
  };
  // The first four change the leader's record. Type 12 changes none of the values checked, and the
  // last three name the local player, 0 and an id with no record: his own 1000 HP stays although
  // the message says 1.
  ASSERT_TRUE(deliver({att(kLeader, 9, 450), att(kLeader, 8, 600), att(kLeader, 11, 150),
                       att(kLeader, 10, 350), att(kLeader, 12, 1), att(kMe, 9, 1), att(0, 9, 1),
                       att(1000000001, 9, 1)}));
  EXPECT_EQ(roster(), (Names{"9001 20 450/600 on", "1 10 1000/1000 on", "9002 15 300/400 on"}));
  EXPECT_EQ(team()->get_teammate_data(kLeader)->nMP, 150);
  EXPECT_EQ(team()->get_teammate_data(kLeader)->nMaxMp, 350);
  const auto level = [](const char* name, uint32_t id, int value) {
    return msg(name).u32(id).u32(static_cast<uint32_t>(value)).u32(0).done();
  };
  // Four messages, two effects. The local player's level isn't taken from here, so 99 is ignored,
  // and 9003 has no record; hence the two events below and not four.
  ASSERT_TRUE(deliver({level("NET_SIS_change_role_level", kMember, 16),
                       level("NET_SIS_guild_update_member_pos", kLeader, 22),
                       level("NET_SIS_change_role_level", kMe, 99),
                       level("NET_SIS_change_role_level", kOther, 5)}));
  EXPECT_EQ(team()->get_teammate_data(kMember)->nLevel, 16);
  EXPECT_EQ(team()->get_teammate_data(kLeader)->nLevel, 22) << "read as a level";
  EXPECT_EQ(team()->get_teammate_data(kMe)->nLevel, 10);
  EXPECT_EQ(told(), (Names{"event UPDATE_TEAM_LEVEL TEST", "event UPDATE_TEAM_LEVEL TEST"}));
  ASSERT_TRUE(deliver({msg("NET_SIS_member_online").u32(kMember).done(),
                       msg("NET_SIS_member_online").u32(kOther).done()}));
  EXPECT_EQ(noticeTexts(), (Names{t(223) + "/2"})) << "the name is not known yet";
  EXPECT_TRUE(told().empty());
}

TEST_F(TeamNetTest, LeaderChangesKicksAndDeparturesFollowTheServer) {
  ASSERT_NO_FATAL_FAILURE(formTeam());
  // Both names are cached in advance, so the notices below can name Lin and Mei at once. The local
  // player's record stays unnamed, which the case of a leader without a record shows.
  ASSERT_TRUE(deliver({names({{kLeader, u"Lin"}, {kMember, u"Mei"}})}));
  told();
  struct Case {
    const char* what;
    Bytes message;
    Names roster;
    uint32_t leader;
    Names notices;
    Names events;
  };
  // Each case starts from what the one before left, so they can't be reordered. A new leader
  // trades places with the first record: 9001, 1, 9002 becomes 9002, 1, 9001 when 9002 leads,
  // where moving him to the front would give 9002, 9001, 1. A leader with no record, 4444, changes
  // the leader id and leaves the order alone.
  const Case cases[] = {
      {"an error is shown and changes nothing",
       msg("NET_SIS_change_leader").u32(kLeader).u32(kMember).u32(4).done(),
       {"9001", "1", "9002"},
       kLeader,
       {t(200) + "/2"},
       {}},
      {"the member leads: his record first, his name with 219",
       msg("NET_SIS_change_leader").u32(kLeader).u32(kMember).u32(0).done(),
       {"9002", "1", "9001"},
       kMember,
       {"Mei" + t(219) + "/2"},
       {"event UPDATE_TEAM_LEADER 9002"}},
      {"the local player leads",
       msg("NET_SIS_change_leader").u32(kMember).u32(kMe).u32(0).done(),
       {"1", "9002", "9001"},
       kMe,
       {t(218) + "/2"},
       {"event UPDATE_TEAM_LEADER 1"}},
      {"a leader without a record: the first record's name",
       msg("NET_SIS_change_leader").u32(kMe).u32(4444).u32(0).done(),
       {"1", "9002", "9001"},
       4444,
       {t(219) + "/2"},
       {"event UPDATE_TEAM_LEADER 4444"}},  // unnamed
      {"a kick: his name with 237",
       msg("NET_SIS_kick_member").u32(kLeader).u32(0).done(),
       {"1", "9002"},
       4444,
       {"Lin" + t(237) + "/2"},
       {"event UPDATE_TEAM_LIST"}},
      {"a departure naming another leader runs the change",
       msg("NET_SIS_leave_team").u32(0).u32(kOther).u32(kMember).u32(3).done(),
       {"9002", "1"},
       kMember,
       {t(202) + "/2", "Mei" + t(219) + "/2"},
       {"event UPDATE_TEAM_LEADER 9002", "event UPDATE_TEAM_LIST"}},
      {"the member leaves; the local player stays alone",
       msg("NET_SIS_leave_team").u32(0).u32(kMember).u32(kMember).u32(0).done(),
       {"1"},
       kMember,
       {"Mei" + t(222) + "/2"},
       {"event UPDATE_TEAM_LIST"}},
      {"the local player leaves",
       msg("NET_SIS_leave_team").u32(0).u32(kMe).u32(kNone).u32(0).done(),
       {},
       kNone,
       {t(221) + "/2"},
       {"event UPDATE_TEAM_LIST"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(deliver({c.message}));
    Names ids;
    // Ids alone are compared here, in list order, because the order is what a change of leader
    // alters.
    for (const tagTeammateData& m : team()->m_TeammatesInfo)
      ids.push_back(std::to_string(m.uRoleID));
    EXPECT_EQ(ids, c.roster);
    EXPECT_EQ(team()->m_TeamLeaderID, c.leader);
    EXPECT_EQ(noticeTexts(), c.notices);
    EXPECT_EQ(told(), c.events);
  }
  EXPECT_EQ(team()->m_TeamID, kNone);
}

TEST_F(TeamNetTest, TheLocalPlayerKickedSees216Then217) {
  ASSERT_NO_FATAL_FAILURE(formTeam());
  ASSERT_TRUE(deliver({msg("NET_SIS_kick_member").u32(kMe).u32(0).done()}));
  EXPECT_TRUE(team()->m_TeammatesInfo.empty());
  EXPECT_EQ(team()->m_TeamID, kNone);
  EXPECT_EQ(team()->m_TeamLeaderID, kNone);
  // A kick of another member gives one notice with his name and 237. One's own gives two without a
  // name, and the list, the team and the leader are cleared together.
  EXPECT_EQ(noticeTexts(), (Names{t(216) + "/2", t(217) + "/2"}));
  EXPECT_EQ(told(), (Names{"event UPDATE_TEAM_LIST"}));
}

TEST_F(TeamNetTest, TheMapsTeamsKeepOnlyWholeRecordsWithALeader) {
  // A record of 120 bytes: four numbers of 4 bytes, a text of 20 UTF-16 units and the leader's
  // name of 32.
  const auto entry = [](Expected& e, uint32_t leader, const std::u16string& name) {
    e.u32(leader).u32(30).u32(1).u32(3).utf16(u"Hunt", 20).utf16(name, 32);
  };
  struct Case {
    const char* what;
    // Signed here and sent through a cast, so -1 travels as 0xFFFFFFFF. A client that took it as
    // unsigned would go on to read the one record behind it, which the case expects to be left
    // alone.
    int32_t count;
    std::vector<uint32_t> leaders;  // the records in the message
    bool half;                      // half a record more
    std::vector<uint32_t> kept;
  };
  const Case cases[] = {
      {"none", 0, {}, false, {}},
      {"all empty", 2, {0, 0}, false, {}},
      {"a count past the end reads what is there", 5, {9001, 9002}, true, {9001, 9002}},
      {"a negative count reads none", -1, {9001}, false, {}},
  };
  // Each message replaces the list of the one before: the third case leaves two teams and the
  // fourth, with its negative count, brings the list back to none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Expected e("NET_SIS_send_map_team_info");
    e.u32(static_cast<uint32_t>(c.count));
    for (uint32_t leader : c.leaders) entry(e, leader, u"Lin");
    // 60 bytes are half of a 120-byte record. The message promises five and holds two and a half,
    // so the client may keep two and must not build a third from the rest.
    if (c.half) e.zeros(60);
    ASSERT_TRUE(deliver({e.done()}));
    std::vector<uint32_t> kept;
    for (int i = 0; i < static_cast<int>(team()->GetNearTeamCount()); ++i)
      kept.push_back(team()->GetNearTeamInfo(i)->LeaderID);
    EXPECT_EQ(kept, c.kept);
    // The event comes even when no team is kept, so that a panel can show an empty list.
    EXPECT_EQ(told(), (Names{"event UPDATE_NEARTEAM_INFO"}));
  }
  // The last case left the list empty, so the second check asks for place 0 of an empty list, and
  // the first for a place before it.
  EXPECT_EQ(team()->GetNearTeamInfo(-1), nullptr);
  EXPECT_EQ(team()->GetNearTeamInfo(static_cast<int>(team()->GetNearTeamCount())), nullptr);
}

TEST_F(TeamNetTest, ShortMessagesAreDroppedWithOneLine) {
  // Each of these is sent as a bare message id with no body, the shortest message there is, so
  // that its handler has to notice the missing fields before it reads one.
  const char* fixed[] = {"NET_SIS_invite_join_team",
                         "NET_SIS_invite_to_leader",
                         "NET_SIS_team_leader_set",
                         "NET_SIS_invite_reply",
                         "NET_SIS_member_invite_join_team_to_leader",
                         "NET_SIS_apply_data",
                         "NET_SIS_member_invite_join_team_reply",
                         "NET_SIS_member_invite_join_team",
                         "NET_SIS_apply_join_team",
                         "NET_SIS_apply_join_team_reply",
                         "NET_SIS_kick_member",
                         "NET_SIS_change_leader",
                         "NET_SIS_leave_team",
                         "NET_SIS_member_online",
                         "NET_SIS_single_remote_att_change",
                         "NET_SIS_change_role_level",
                         "NET_SIS_guild_update_member_pos",
                         "NET_SIS_role_position_to_team",
                         "NET_SIS_send_map_team_info",
                         "NET_SIS_role_state_to_team",
                         "NET_SIS_role_state_to_team_ex",
                         "NET_SIS_get_team_id"};
  // A value other than kNone, so that a handler acting on an empty leader-set or team-id message
  // would show up as a change in the check at the end.
  team()->m_TeamID = 5;
  for (const char* name : fixed) {
    // A new capture for each name, so the count of one belongs to this message and not to those
    // before it.
    android::LogCapture log;
    ASSERT_TRUE(deliver({msg(name).done()}));
    // The colon behind the name matters: it keeps the line of "NET_SIS_role_state_to_team_ex" from
    // counting for "NET_SIS_role_state_to_team", of which it is a longer form.
    EXPECT_EQ(log.count(std::string(name) + ": "), 1u) << name;
  }
  EXPECT_EQ(team()->m_TeamID, 5u);
  EXPECT_TRUE(team()->m_TeammatesInfo.empty());
  EXPECT_TRUE(faces.notices.empty());
  EXPECT_TRUE(requests().empty());
}

TEST_F(TeamNetTest, AfterDestroyNoTeamMessageIsHandled) {
  team()->Destroy();
  for (const char* name : {"NET_SIS_team_leader_set", "NET_SIS_role_state_to_team",
                           "NET_SIS_get_team_id", "NET_SIS_invite_join_team"})
    EXPECT_EQ(link.client().handler_count(name), 0u) << name;
  // Messages with no handler are still delivered without an error; they just leave the manager as
  // it was.
  ASSERT_TRUE(
      deliver({leaderSet(kMe, 7, false), roleState(false, kLeader, 20, 500, 500, true, true)}));
  EXPECT_EQ(team()->m_TeamID, kNone);
  EXPECT_TRUE(team()->m_TeammatesInfo.empty());
  // Bound again, so that TearDown's Destroy finds the manager in the state SetUp gives it.
  team()->Init_Signal();
  team()->Init();
}

// A second world after a reset: Init_Signal binds its three again once the
// reset cleared the flag, Init's stay single, and each message is handled once.
TEST_F(TeamNetTest, ASecondWorldHandlesEachMessageOnce) {
  team()->Destroy();
  team()->Init_Signal();
  // Called twice in a row on purpose: the counts below must still be one, or each message would be
  // handled twice.
  team()->Init();
  team()->Init();
  for (const char* name :
       {"NET_SIS_team_leader_set", "NET_SIS_role_state_to_team", "NET_SIS_role_state_to_team_ex",
        "NET_SIS_get_team_id", "NET_SIS_send_map_team_info"})
    EXPECT_EQ(link.client().handler_count(name), 1u) << name;
  // The count of handlers is checked from the other side too: a single state message must raise a
  // single list event.
  ASSERT_TRUE(deliver({roleState(true, kLeader, 20, 500, 500, true, true)}));
  EXPECT_EQ(told(), (Names{"event UPDATE_TEAM_LIST"}));
  team()->InitData();
  EXPECT_FALSE(team()->m_bSignalRegister);
  team()->Init_Signal();
  EXPECT_EQ(link.client().handler_count("NET_SIS_get_team_id"), 2u)
      << "as given: only role selection calls it, before the world opens";
}

// --- Requests, invitations and errors ---

// A UTF-16 field of 16 units as the request must carry it.
Expected& name16(Expected& e, const std::u16string& name) { return e.utf16(name, 16); }

TEST_F(TeamNetTest, TheNineRequestsHaveTheirBytes) {
  // Fills the name field to its last unit. The request must carry all sixteen, with none given up
  // for a terminator.
  const std::u16string full = u"ABCDEFGHIJKLMNOP";  // 16 units: no terminator
  team()->InviteRemoteRoleJoinTeam(kOther);
  team()->InviteRemoteRoleJoinTeamWithName("ABCDEFGHIJKLMNOP");
  team()->InviteRemoteRoleJoinTeamWithName("林小美");
  team()->ApplyJoinTeam(kOther);
  team()->JoinToTeamInvite(kLeader, 1);
  team()->JoinToTeamApply(kMember, 0);
  // Set by hand in place of the server's messages: the local player leads and one member's
  // invitation is pending, so that agreeing has an inviter and an invitee to send back.
  team()->m_TeamLeaderID = kMe;
  team()->m_InviterID = kMember;
  team()->m_DestID = kOther;
  team()->onSignalLeaderAgreeMemberInvite();
  // The kick and the leader change both need a record, and the latter an online one; without this
  // message the client would refuse them and send nothing.
  ASSERT_TRUE(deliver({roleState(false, kMember, 15, 1, 1, true, false)}));
  team()->KickMember(kMember);
  team()->m_TeamID = 7;
  team()->ChangerTeamLeader(kMember);
  ASSERT_EQ(faces.questions.size(), 1u);
  EXPECT_EQ(faces.questions[0].text, "提示|" + t(207) + "|确定|取消") << "the name is not known";
  // The request to change the leader leaves when the box is agreed to, not when ChangerTeamLeader
  // is called, so its place in the list below comes from this line.
  faces.questions[0].ok();
  team()->LeaveTeam();
  team()->OnAskUpdateNearTeamInfo();
  // The same message serves both ways of inviting. By id, the 32 bytes of the invitee's name stay
  // zero; by name, the id is kNone and the name is filled. The inviter's own name follows in both.
  Expected byId("NET_SIC_invite_join_team");
  byId.u32(kOther).zeros(32);
  name16(byId, u"Host");
  Expected byName("NET_SIC_invite_join_team");
  byName.u32(kNone);
  name16(name16(byName, full), u"Host");
  Expected byCjk("NET_SIC_invite_join_team");
  byCjk.u32(kNone);
  name16(name16(byCjk, u"林小美"), u"Host");
  Expected apply("NET_SIC_apply_join_team");
  name16(apply.u32(kOther), u"Host");
  // Eleven messages of nine kinds, since the invitation is sent three times. They stand in the
  // order of the calls above, and the comparison covers order and bytes alike.
  const std::vector<Bytes> want = {
      byId.done(),
      byName.done(),
      byCjk.done(),
      apply.done(),
      msg("NET_SIC_invite_reply").u32(kLeader).u32(1).done(),
      msg("NET_SIC_apply_join_team_reply").u32(kMember).u32(0).done(),
      msg("NET_SIC_member_invite_join_team_replay").u32(kMember).u32(kOther).u32(1).done(),
      msg("NET_SIC_kick_member").u32(kMe).u32(kMember).done(),
      msg("NET_SIC_change_leader").u32(kMember).done(),
      msg("NET_SIC_leave_team").done(),
      msg("NET_SIC_get_map_team_info").done(),
  };
  EXPECT_EQ(requests(), want);
  EXPECT_EQ(noticeTexts(), (Names{t(13043) + "/1", t(13043) + "/1", t(13043) + "/1"}));
  // The pending ids go once their answer is sent; left behind, they would be taken for a question
  // that is still open.
  EXPECT_EQ(team()->m_ChangingLeaderID, kNone);
  EXPECT_EQ(team()->m_InviterID, kNone);
  EXPECT_EQ(team()->m_DestID, kNone);
}

TEST_F(TeamNetTest, TheClientRefusesWhatItCanTell) {
  // For the MakeTeammate cases: 9003 is in team 8 and is applied to, 9002 is in none and is
  // invited.
  faces.teams = {{kOther, 8}, {kMember, kNone}};
  struct Case {
    const char* what;
    std::function<void()> call;
    Names notices;
    size_t sent;
  };
  // Twelve records make a full team. The ids 100 to 111 don't include 9003, so the invitation is
  // refused for the full team, text 200, and not because he is already a member, text 201.
  const auto full = [] {
    for (uint32_t id = 100; id < 112; ++id) team()->m_TeammatesInfo.push_back(memberOf(id));
  };
  const Case cases[] = {
      {"a full team by id",
       [&] {
         full();
         team()->InviteRemoteRoleJoinTeam(kOther);
       },
       {t(200) + "/2"},
       0},
      {"a full team by name",
       [&] {
         full();
         team()->InviteRemoteRoleJoinTeamWithName("Lin");
       },
       {t(200) + "/2"},
       0},
      {"already a member",
       [] {
         team()->m_TeammatesInfo.push_back(memberOf(kOther));
         team()->InviteRemoteRoleJoinTeam(kOther);
       },
       {t(201) + "/2"},
       0},
      {"a member who does not lead, by id",
       [] {
         // Inviting by id stops without a word for a member who doesn't lead. The next case has
         // the same state and invites by name, where the request does go out.
         team()->m_TeamID = 7;
         team()->m_TeamLeaderID = kLeader;
         team()->InviteRemoteRoleJoinTeam(kOther);
       },
       {},
       0},
      {"a member who does not lead, by name: no test",
       [] {
         team()->m_TeamID = 7;
         team()->m_TeamLeaderID = kLeader;
         team()->InviteRemoteRoleJoinTeamWithName("Lin");
       },
       {t(13043) + "/1"},
       1},
      {"oneself by id and by name",
       [] {
         // Four calls that must do nothing: oneself by id, oneself by name, no id, and an empty
         // name.
         team()->InviteRemoteRoleJoinTeam(kMe);
         team()->InviteRemoteRoleJoinTeamWithName("Host");
         team()->InviteRemoteRoleJoinTeam(kNone);
         team()->InviteRemoteRoleJoinTeamWithName("");
       },
       {},
       0},
      {"applying while in a team",
       [] {
         team()->m_TeamID = 7;
         team()->ApplyJoinTeam(kOther);
       },
       {t(202) + "/2"},
       0},
      {"applying to a teammate",
       [] {
         // Both reasons to refuse hold here. The expected 201 shows that the teammate test comes
         // before the test for being in a team, which would have given 202.
         team()->m_TeamID = 7;
         team()->m_TeammatesInfo.push_back(memberOf(kOther));
         team()->ApplyJoinTeam(kOther);
       },
       {t(201) + "/2"},
       0},
      {"make teammate: a player in a team is applied to",
       [] { team()->MakeTeammate(kOther, ""); },
       {},
       1},
      {"make teammate: one in no team is invited",
       [] { team()->MakeTeammate(kMember, ""); },
       {t(13043) + "/1"},
       1},
      {"make teammate: by name", [] { team()->MakeTeammate(kNone, "Lin"); }, {t(13043) + "/1"}, 1},
      {"a kick by a non-leader", [] { team()->KickMember(kLeader); }, {t(203) + "/2"}, 0},
      {"a kick of a non-member",
       [] {
         // Leading is set so that the call gets past the leader test, which answers with 203, and
         // stops at the missing record, silently.
         team()->m_TeamLeaderID = kMe;
         team()->KickMember(kOther);
       },
       {},
       0},
      {"a kick of oneself",
       [] {
         team()->m_TeamLeaderID = kMe;
         team()->KickMember(kMe);
       },
       {},
       0},
      {"a leader change out of a team", [] { team()->ChangerTeamLeader(kLeader); }, {}, 0},
      {"a leader change by a non-leader",
       [] {
         team()->m_TeamID = 7;
         team()->ChangerTeamLeader(kLeader);
       },
       {t(203) + "/2"},
       0},
      {"a leader change to a non-member",
       [] {
         // The leader-change cases go one test further each time: no team gives nothing, not
         // leading gives 203, no record gives 205, and an offline record gives 206.
         team()->m_TeamID = 7;
         team()->m_TeamLeaderID = kMe;
         team()->ChangerTeamLeader(kOther);
       },
       {t(205) + "/2"},
       0},
      {"a leader change to an offline member",
       [] {
         team()->m_TeamID = 7;
         team()->m_TeamLeaderID = kMe;
         team()->m_TeammatesInfo.push_back(memberOf(kOther));
         team()->ChangerTeamLeader(kOther);
       },
       {t(206) + "/2"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unlike the leader-change table above, each case here starts from a reset manager, so they
    // may be reordered and must set up what they need themselves.
    team()->InitData();
    c.call();
    EXPECT_EQ(noticeTexts(), c.notices);
    EXPECT_EQ(requests().size(), c.sent);
    EXPECT_TRUE(faces.questions.empty());
  }
}

TEST_F(TeamNetTest, InvitationsAndApplicationsQueueWithTheRedPoint) {
  const auto invite = [](uint32_t from, uint32_t to, const std::u16string& name) {
    Expected e("NET_SIS_invite_join_team");
    e.u32(from).u32(to).utf16(name, 16);
    return e.done();
  };
  // The applicant's id, 82 bytes the test leaves at zero, then a name that fills its sixteen units
  // with no terminator behind it.
  Expected apply("NET_SIS_apply_data");
  apply.u32(kOther).zeros(70).zeros(12).utf16(u"ABCDEFGHIJKLMNOP", 16);
  // Three of the five are queued, namely the two invitations to the local player and the
  // application, and each lights the red point. The invitation from 9001 to 9003 does nothing, and
  // the local player's own invitation to 9003 is answered with a notice.
  ASSERT_TRUE(
      deliver({invite(kLeader, kMe, u"Lin"), invite(kMember, kMe, u"梅"),
               invite(kLeader, kOther, u"Lin"), apply.done(), invite(kMe, kOther, u"Host")}));
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 6 1", "event UPDATE_RED_POINT_TIP 6 1",
                           "event UPDATE_RED_POINT_TIP 6 1"}));
  EXPECT_EQ(noticeTexts(), (Names{t(13043) + "/2"})) << "the server tells the inviter";
  // The pending inviter is the latest one, 9002, although 9001 stands at the front of the queue.
  EXPECT_EQ(team()->m_InviterID, kMember);
  EXPECT_EQ(team()->m_ApplyID, kOther);
  // With false the call looks at the front entry. With true it drops the front first and returns
  // the one behind it, so the three entries come out as Lin, 梅 and then the application.
  const sCreateTeamData* front = team()->GetTeamAskData(false);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->uRoleID, kLeader);
  EXPECT_EQ(front->strName, "Lin");
  EXPECT_EQ(front->iGreateType, 0);
  EXPECT_EQ(team()->GetTeamAskData(false), front) << "it stays at the front";
  front = team()->GetTeamAskData(true);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->strName, "梅");
  front = team()->GetTeamAskData(true);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->strName, "ABCDEFGHIJKLMNOP") << "a full field, read within it";
  EXPECT_EQ(front->iGreateType, 1);
  // Dropping two of three entries raised no event, as the queue still held something.
  EXPECT_TRUE(told().empty());
  EXPECT_EQ(team()->GetTeamAskData(true), nullptr);
  EXPECT_EQ(team()->GetTeamAskData(true), nullptr);
  EXPECT_EQ(told(), (Names{"event UPDATE_RED_POINT_TIP 6 0", "event UPDATE_RED_POINT_TIP 6 0"}))
      << "as given: each drop from an empty queue clears it again";
  ASSERT_TRUE(deliver({invite(kLeader, kMe, u"Lin"), leaderSet(kMe, 7, false)}));
  EXPECT_EQ(team()->GetTeamAskData(false), nullptr) << "naming the team empties the queue";
}

TEST_F(TeamNetTest, AnAcceptedInvitationAddsTheListUpToItsEnd) {
  ASSERT_TRUE(deliver({names({{kLeader, u"Lin"}})}));
  // The local player stands second and is skipped. Reading ends at the first kNone, so 9003 behind
  // it must not be added even though the message holds his id.
  ASSERT_TRUE(deliver({inviteReply({kLeader, kMe, kMember, kNone, kOther}, 1)}));
  EXPECT_EQ(roster(), (Names{"9001 0 0/1 off", "9002 0 0/1 off"}))
      << "new records: level 0, max HP 1; the local player and ids after -1 left out";
  EXPECT_EQ(team()->get_teammate_data(kLeader)->strName, "Lin") << "from the cache";
  EXPECT_EQ(team()->m_TeamLeaderID, kLeader) << "the first id leads";
  // One 211 for each record added, then the notice of the new leader. Lin's name could be used
  // because it was cached before the reply came.
  EXPECT_EQ(noticeTexts(), (Names{t(211) + "/2", t(211) + "/2", "Lin" + t(219) + "/2"}));
  // The first reply repeats known ids and gives no notice. The second has error 7, which shows its
  // text, 210, and stops there.
  ASSERT_TRUE(deliver({inviteReply({kLeader, kMember}, 1), inviteReply({kLeader}, 1, 7)}));
  EXPECT_EQ(team()->m_TeammatesInfo.size(), 2u) << "known ids are skipped";
  EXPECT_EQ(noticeTexts(), (Names{t(210) + "/2"}));
}

// The name arrival's four branches: the refusal notice waits for the
// refusing player's name; the leader's question for the invitee's; a
// member's name fills his record and tells the list once his level is known.
TEST_F(TeamNetTest, NamesThatArriveFinishWhatWaitsForThem) {
  // In a refusal the first id is the inviter and the second the player who said no. His name isn't
  // known yet, so the flag and m_DestID hold the notice back.
  ASSERT_TRUE(deliver({inviteReply({kMe, kOther}, 0)}));
  EXPECT_TRUE(team()->m_bInvitedReplay);
  EXPECT_EQ(team()->m_DestID, kOther);
  EXPECT_TRUE(noticeTexts().empty());
  ASSERT_TRUE(deliver({names({{kOther, u"Kai"}})}));
  EXPECT_EQ(noticeTexts(), (Names{"Kai" + t(224) + "/2"}));
  EXPECT_FALSE(team()->m_bInvitedReplay);
  EXPECT_EQ(team()->m_DestID, kNone);
  ASSERT_TRUE(deliver({inviteReply({kMe, kOther}, 0)}));
  EXPECT_EQ(noticeTexts(), (Names{"Kai" + t(224) + "/2"})) << "a cached name at once";

  team()->m_TeamLeaderID = kMe;
  // The first id is the invitee and the second the member who invites him. The question names the
  // invitee, so it waits for the name of 4444 and not for that of the member.
  ASSERT_TRUE(
      deliver({msg("NET_SIS_member_invite_join_team_to_leader").u32(4444).u32(kMember).done()}));
  EXPECT_TRUE(team()->m_bMemberInviting);
  EXPECT_TRUE(faces.questions.empty());
  ASSERT_TRUE(deliver({names({{4444, u"Zed"}})}));
  ASSERT_EQ(faces.questions.size(), 1u);
  EXPECT_EQ(faces.questions[0].text, "提示|Zed" + t(213) + "|同意|拒绝");
  EXPECT_FALSE(team()->m_bMemberInviting);

  // Creates the record for 9002 with level 0, which is what makes the next name arrive without a
  // list event.
  ASSERT_TRUE(deliver({inviteReply({kMember}, 1)}));
  told();
  ASSERT_TRUE(deliver({names({{kMember, u"Mei"}})}));
  EXPECT_EQ(team()->get_teammate_data(kMember)->strName, "Mei");
  EXPECT_TRUE(told().empty()) << "level 0: not yet";
  // The state raises the level to 15 and gives the first event; the name behind it, now that the
  // level is known, gives the second.
  ASSERT_TRUE(
      deliver({roleState(false, kMember, 15, 1, 1, true, false), names({{kMember, u"Mei2"}})}));
  EXPECT_EQ(told(), (Names{"event UPDATE_TEAM_LIST", "event UPDATE_TEAM_LIST"}));

  // The two flags nothing sets still answer when their name comes.
  team()->m_bLeaderInviting = true;
  // Two ids used nowhere else, so that each name message can finish one waiting answer alone.
  team()->m_InviterID = 5555;
  team()->m_bApply2Leader = true;
  team()->m_ApplyID = 5556;
  requests();
  ASSERT_TRUE(deliver({names({{5555, u"A"}}), names({{5556, u"B"}})}));
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{msg("NET_SIC_invite_reply").u32(5555).u32(1).done(),
                                msg("NET_SIC_apply_join_team_reply").u32(5556).u32(1).done()}));
}

// The mend: a second question opened before the first is answered; each
// box answers for the invitee and inviter it named, and the pending ids go
// only with the box that still owns them.
TEST_F(TeamNetTest, TwoOpenQuestionsEachAnswerTheirOwn) {
  // Both invitees' names are cached, so the questions open as the messages come and are not held
  // back for a name.
  ASSERT_TRUE(deliver({names({{kOther, u"Kai"}, {4444, u"Zed"}})}));
  team()->m_TeamLeaderID = kMe;
  ASSERT_TRUE(
      deliver({msg("NET_SIS_member_invite_join_team_to_leader").u32(kOther).u32(kMember).done(),
               msg("NET_SIS_member_invite_join_team_to_leader").u32(kOther).u32(kMember).done(),
               msg("NET_SIS_member_invite_join_team_to_leader").u32(4444).u32(kLeader).done()}));
  ASSERT_EQ(faces.questions.size(), 2u) << "the same question twice is asked once";
  requests();
  // By now the pending ids name the second box, 4444 and 9001. Agreeing in the first must send
  // 9003 and 9002, which its own callback has kept, and leave the pending ids alone.
  faces.questions[0].ok();
  EXPECT_EQ(team()->m_DestID, 4444u) << "the second box's ids stay pending";
  // This box still owns the pending ids, so its answer, though a refusal, clears them.
  faces.questions[1].cancel();
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{
          msg("NET_SIC_member_invite_join_team_replay").u32(kMember).u32(kOther).u32(1).done(),
          msg("NET_SIC_member_invite_join_team_replay").u32(kLeader).u32(4444).u32(0).done()}));
  EXPECT_EQ(team()->m_DestID, kNone);
  EXPECT_EQ(team()->m_InviterID, kNone);

  team()->m_TeamID = 7;
  // Both must be online members, or ChangerTeamLeader would refuse them before asking.
  ASSERT_TRUE(deliver({roleState(false, kOther, 5, 1, 1, true, false),
                       roleState(false, 4444, 5, 1, 1, true, false)}));
  faces.questions.clear();
  team()->ChangerTeamLeader(kOther);
  team()->ChangerTeamLeader(4444);
  ASSERT_EQ(faces.questions.size(), 2u);
  EXPECT_EQ(faces.questions[0].text, "提示|" + t(207) + "Kai|确定|取消");
  // The same rule for the leader change: the first box sends 9003, while m_ChangingLeaderID stays
  // at 4444 until the second box is answered.
  faces.questions[0].ok();
  EXPECT_EQ(team()->m_ChangingLeaderID, 4444u);
  faces.questions[1].ok();
  EXPECT_EQ(requests(), (std::vector<Bytes>{msg("NET_SIC_change_leader").u32(kOther).done(),
                                            msg("NET_SIC_change_leader").u32(4444).done()}));
  EXPECT_EQ(team()->m_ChangingLeaderID, kNone);
}

TEST_F(TeamNetTest, ErrorCodesShowTheirTexts) {
  // The place in the array is the error code: code 4 shows text 200, and code 17 shows 212. A 0
  // stands for no notice, which covers success and the first code past the table's end.
  const int texts[] = {0,     203,   13235, 202,   200,   13236, 13237, 210,   206,
                       13238, 13239, 13240, 13241, 13242, 13243, 236,   13244, 212,
                       13245, 13246, 13247, 13248, 13249, 13250, 13251, 0};
  for (uint32_t code = 0; code <= 25; ++code) {
    team()->ShowError(code);
    const int want = texts[code];
    EXPECT_EQ(noticeTexts(), want ? Names{t(want) + "/2"} : Names{}) << code;
  }
  // Eight messages, six notices. Code 99 has no text, and the answer to an application counts just
  // when it names the local player, so the one for 9003 is silent. An application sent without
  // error shows 214 for one second.
  ASSERT_TRUE(deliver({msg("NET_SIS_member_invite_join_team").u32(6).done(),
                       msg("NET_SIS_member_invite_join_team").u32(99).done(),
                       msg("NET_SIS_member_invite_join_team_reply").u32(kOther).done(),
                       msg("NET_SIS_apply_join_team").u32(0).done(),
                       msg("NET_SIS_apply_join_team").u32(2).done(),
                       msg("NET_SIS_apply_join_team_reply").u32(kMe).u32(5).done(),
                       msg("NET_SIS_apply_join_team_reply").u32(kOther).u32(5).done(),
                       msg("NET_SIS_invite_to_leader").u32(8).done()}));
  EXPECT_EQ(noticeTexts(), (Names{t(13237) + "/2", t(212) + "/2", t(214) + "/1", t(13235) + "/2",
                                  t(13236) + "/2", t(206) + "/2"}));
  ASSERT_NO_FATAL_FAILURE(formTeam());
  // The message that gave text 206 a moment ago, when there was no team. Now 9001 leads, so the
  // same code is not shown.
  ASSERT_TRUE(deliver({msg("NET_SIS_invite_to_leader").u32(8).done()}));
  EXPECT_TRUE(noticeTexts().empty()) << "a member who does not lead hears nothing";
}

TEST_F(TeamNetTest, ShownMembersFollowTheRoster) {
  // The count is held between 0 and 12, the size of a full team: 20 becomes 12 and -3 becomes 0.
  team()->SetShowCount(20);
  EXPECT_EQ(team()->m_MemberShowCount, 12);
  team()->SetShowCount(-3);
  EXPECT_EQ(team()->m_MemberShowCount, 0);
  EXPECT_FALSE(team()->UpdateShowRoleID());
  team()->SetShowCount(2);
  EXPECT_TRUE(team()->UpdateShowRoleID()) << "an empty list answers true";
  // With two places to show and the local player left out, the team of three fills both, with 9001
  // and 9002.
  ASSERT_NO_FATAL_FAILURE(formTeam());
  EXPECT_TRUE(team()->IsChangeInShowRoleID(kLeader));
  EXPECT_TRUE(team()->IsChangeInShowRoleID(kMember));
  EXPECT_FALSE(team()->UpdateShowRoleID()) << "nothing changed since";
  // Once 9001 is gone, 9002 takes the first place and the second goes back to 0, the mark of an
  // empty one.
  ASSERT_TRUE(deliver({msg("NET_SIS_kick_member").u32(kLeader).u32(0).done()}));
  EXPECT_FALSE(team()->IsChangeInShowRoleID(kLeader));
  EXPECT_TRUE(team()->IsChangeInShowRoleID(kMember));
  EXPECT_EQ(team()->m_TeamShowRoleID[1], 0u);
  team()->InitData();
  EXPECT_EQ(team()->m_MemberShowCount, 2) << "kept by the reset";
  EXPECT_FALSE(team()->IsChangeInShowRoleID(kMember));
}

// --- The world's answers ---

constexpr uint32_t kAccount = 1001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";
// The ids of Kai and Zed have to match the players declared in kWorld, and the steps that name
// 9003 and 9004.
constexpr uint32_t kKai = 9003;
constexpr uint32_t kZed = 9004;

// The role and the named players of the world; the steps after it are
// each test's.
constexpr const char* kWorld =
    "role\n  map 10 at 5 5\n  hp 1000 1000\n  level 10\n"
    "player 9001\n  name Lin\nplayer 9002\n  name Mei\nplayer 9003\n  name Kai\n"
    "player 9004\n  name Zed\n";

// The requests of the team the client may send.
constexpr const char* kClientTeamRequests[] = {"NET_SIC_invite_join_team",
                                               "NET_SIC_invite_reply",
                                               "NET_SIC_member_invite_join_team_replay",
                                               "NET_SIC_apply_join_team",
                                               "NET_SIC_apply_join_team_reply",
                                               "NET_SIC_kick_member",
                                               "NET_SIC_change_leader",
                                               "NET_SIC_leave_team",
                                               "NET_SIC_get_map_team_info"};

// Catches the login server's result, which these tests handle themselves. The bytes are copied
// out, since enter() reads them only after the handler has returned.
struct Proof {
  std::vector<Bytes> got;
  unsigned on(s_net_cmd* cmd) {
    got.push_back(testnet::bytesOf(cmd));
    return 0;
  }
};

// The same faces against the test server's world in either layout: the
// role logs in and reports its load, the world's players answer as the
// test's scenario says, and a step of it goes out at each next().
class TeamWorldTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    buildTexts();
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.registerAll();
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kMe;
    role.name = u"Host";
    role.mapId = 10;
    role.level = 10;
    // The same numbers as the single-value messages use: 8 for the maximum of HP and 9 for HP. The
    // roster line "1 10 1000/1000 on" comes from these and the level above.
    role.attributes[8] = 1000;  // HP and its maximum
    role.attributes[9] = 1000;
    account.roles.push_back(role);
    servers.addAccount(account);
    // Chosen before the servers start, so the whole session runs in one layout.
    servers.setLayout64(GetParam());
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    link.client().register_net_cmd("NET_L2C_proof_result", &proof, &Proof::on);
    team()->Init_Signal();
    team()->Init();
  }
  void TearDown() override {
    // The world's own account of what it did is printed just for a failed test. The lock is needed
    // because the trace is written from the server's side while the test runs.
    if (HasFailure()) {
      std::lock_guard<std::mutex> lock(m_traceMutex);
      for (const std::string& line : m_traces) std::cerr << "world: " << line << "\n";
    }
    team()->Destroy();
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().unregister_net_cmd("NET_L2C_proof_result", &proof, &Proof::on);
    link.client().close();
    // Both servers stop before the world is dropped, so that none of their work can still reach
    // it.
    servers.login().stop();
    servers.game().stop();
    world.reset();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  void send(const Bytes& msg) {
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // The world of the steps, and the role in it with its load reported.
  void enter(const std::string& steps) {
    // The error holds the line and the message of a script that doesn't parse. The line is counted
    // in the joined text, so the lines of kWorld come first.
    testserver::ScenarioError error;
    auto parsed = testserver::parseScenario(std::string(kWorld) + steps, error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    // The world is made before the client connects, as it has to be there when the load is
    // reported: that message starts the steps marked with NET_SIC_load_complete.
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*parsed));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_traceMutex);
      m_traces.push_back(line);
    });
    ASSERT_NE(link.connect(servers.login()), nullptr);
    send(plainProof(kUser, kPassword));
    ASSERT_TRUE(link.pumpUntil([&] { return !proof.got.empty(); }));
    ASSERT_NE(link.connect(servers.game()), nullptr);
    // The login is carried over by hand: the number at byte 20 of the proof result goes back to
    // the game server together with the account id.
    send(Expected("NET_SIC_join_game")
             .u32(kAccount)
             .u32(testnet::u32At(proof.got.back(), 20))
             .u8(2)
             .done());
    send(Expected("NET_SIC_select_role").u32(kMe).u32(0).done());
    send(Expected("NET_SIC_load_complete").done());
    ASSERT_NO_FATAL_FAILURE(settle());
    // Moves the starting point past the login, so a test's first call returns its own requests
    // alone.
    requests();
  }
  // Everything the client sent has been answered, and the answers (with
  // those to the name queries they raised, sent as the name manager's
  // frame update sends them) dispatched.
  void settle() {
    // Two rounds, because a message may raise a name query, which leaves the client only at the
    // name manager's update. Kai's refusal shows it: the first round brings the refusal, the
    // second his name, and only then the notice appears.
    for (int round = 0; round < 2; ++round) {
      if (round > 0) NameMgr2::getInstance()->update(0);
      fence();
      ASSERT_TRUE(link.sync());
    }
  }
  // The world's next step, and its messages dispatched.
  void next() {
    // The steps of a scenario wait for this message, and each one sent moves the script on by one
    // step.
    send(Expected("NET_SIC_team_test_next").done());
    settle();
  }
  // The team's requests the world read since the last call.
  std::vector<Bytes> requests() {
    fence();
    std::vector<Bytes> out;
    const std::vector<Bytes> all = link.conn().received();
    // The connection also carries the login, the probes and the name queries, so the messages
    // since the last call are filtered by id. They keep the order in which they were sent.
    for (size_t i = m_seen; i < m_fenced; ++i)
      for (const char* name : kClientTeamRequests)
        if (testserver::id_of(all[i]) == message_id_crc(name)) out.push_back(all[i]);
    m_seen = m_fenced;
    return out;
  }
  bool traced(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_traceMutex);
    return std::find(m_traces.begin(), m_traces.end(), line) != m_traces.end();
  }
  Names noticeTexts() { return takeNotices(faces); }
  Names told() { return std::exchange(faces.told, {}); }

  // The role leads a team with Mei, who accepted its invitation.
  static constexpr const char* kMeiAccepts =
      "step answers\n  on NET_SIC_load_complete\n"
      "  team answer accept 9002 Mei level 15 hp 300 400\n";
  void leadWithMei() {
    // Needs kMeiAccepts in the scenario given to enter(). Afterwards the role leads a team of two,
    // and the notices, events and requests of getting there are thrown away.
    team()->InviteRemoteRoleJoinTeam(kMember);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(team()->m_TeamLeaderID, kMe);
    noticeTexts();
    told();
    requests();
  }

  testdb::DataKeyScope key;
  TeamFaces faces;
  testserver::GameServers servers;
  testnet::ServerLink link;
  // A pointer because the world can't exist before enter() has a scenario, and has to go in
  // TearDown at a chosen moment, after the servers.
  std::unique_ptr<testserver::WorldServer> world;
  Proof proof;
  std::vector<std::string> m_paths;

 private:
  // A probe after the client's messages: once the world has it, it has
  // answered every one before.
  void fence() {
    const Bytes probe = msg("NET_SIC_team_test_probe").done();
    send(probe);
    std::vector<Bytes> all;
    EXPECT_TRUE(testnet::waitFor([&] {
      all = link.conn().received();
      // Searched from m_fenced on, past the probes of earlier fences. Otherwise an old probe would
      // end the wait at once, with the new messages still unread.
      return std::find(all.begin() + static_cast<std::ptrdiff_t>(m_fenced), all.end(), probe) !=
             all.end();
    })) << "the probe came";
    m_fenced = static_cast<size_t>(
        std::find(all.begin() + static_cast<std::ptrdiff_t>(m_fenced), all.end(), probe) -
        all.begin() + 1);
  }

  std::mutex m_traceMutex;
  std::vector<std::string> m_traces;
  // Two marks, since settle() fences without returning requests: m_fenced runs ahead to the latest
  // probe, while m_seen stays where the last requests() ended, and the next call returns what lies
  // between.
  size_t m_seen = 0;
  size_t m_fenced = 0;
};

INSTANTIATE_TEST_SUITE_P(Layouts, TeamWorldTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// Invitations by id and by name to the world's players, who refuse, stay
// silent and accept; the accepted ones make a team the role leads.
TEST_P(TeamWorldTest, TheWorldsPlayersAnswerTheRolesInvitations) {
  ASSERT_NO_FATAL_FAILURE(
      enter("step answers\n  on NET_SIC_load_complete\n"
            "  team answer refuse 9003 Kai level 5 hp 100 100\n"
            "  team answer silent 9004 Zed level 5 hp 100 100\n"
            "  team answer accept 9002 Mei level 15 hp 300 400\n"
            "  team answer accept 9001 Lin level 20 hp 500 500\n"
            "  refuse NET_SIC_invite_join_team 7\n"));
  struct Case {
    const char* what;
    std::function<void()> call;
    Names roster;
    uint32_t leader;
    Names notices;
    std::string traced;
  };
  // The order matters, as the refusal by code 7 is spent on the first invitation. That one goes to
  // Mei, and the same call three cases later is accepted. Roster and leader carry on from case to
  // case.
  const Case cases[] = {
      {"the world's refusal code: its text",
       [] { team()->InviteRemoteRoleJoinTeam(kMember); },
       {},
       kNone,
       {t(13043) + "/1", t(210) + "/2"},
       ""},
      {"refused by id: the notice waits for his name",
       [] { team()->InviteRemoteRoleJoinTeam(kKai); },
       {},
       kNone,
       {t(13043) + "/1", "Kai" + t(224) + "/2"},
       "team: Kai refused the invitation"},
      {"silent by name",
       [] { team()->InviteRemoteRoleJoinTeamWithName("Zed"); },
       {},
       kNone,
       {t(13043) + "/1"},
       "team: Zed does not answer the invitation"},
      {"accepted by id: a team the role leads",
       [] { team()->InviteRemoteRoleJoinTeam(kMember); },
       {"9002 15 300/400 on", "1 10 1000/1000 on"},
       kMe,
       {t(13043) + "/1", t(211) + "/2", t(218) + "/2"},
       "team: Mei accepted the invitation"},
      {"accepted by name: one more",
       [] { team()->InviteRemoteRoleJoinTeamWithName("Lin"); },
       {"9002 15 300/400 on", "1 10 1000/1000 on", "9001 20 500/500 on"},
       kMe,
       {t(13043) + "/1", t(211) + "/2"},
       "team: Lin accepted the invitation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.call();
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(rosterLines(), c.roster);
    EXPECT_EQ(team()->m_TeamLeaderID, c.leader);
    EXPECT_EQ(noticeTexts(), c.notices);
    // A case without a trace line checks nothing here; the world's refusal by code is already seen
    // in its notice.
    EXPECT_TRUE(c.traced.empty() || traced(c.traced));
  }
  EXPECT_EQ(team()->m_TeamID, testserver::kTeamId);
  EXPECT_FALSE(team()->m_bInvitedReplay);
  Expected byId("NET_SIC_invite_join_team");
  byId.u32(kKai).zeros(32).utf16(u"Host", 16);
  Expected byName("NET_SIC_invite_join_team");
  byName.u32(kNone).utf16(u"Zed", 16).utf16(u"Host", 16);
  const std::vector<Bytes> sent = requests();
  // One request for each of the five calls: even the one refused by code and the one left
  // unanswered did go out.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[1], byId.done());
  EXPECT_EQ(sent[2], byName.done());
}

// A member's invitations reach the role as leader: both questions are
// open at once, each answers for its own invitee, and the world takes the
// one agreed to.
TEST_P(TeamWorldTest, AMembersInvitationsAskTheLeaderAndEachBoxAnswersItsOwn) {
  ASSERT_NO_FATAL_FAILURE(enter(std::string(kMeiAccepts) +
                                "step asks\n  on NET_SIC_team_test_next\n"
                                "  team ask 9002 9003 Kai level 5 hp 100 100\n"
                                "  team ask 9002 9004 Zed level 6 hp 90 100\n"));
  ASSERT_NO_FATAL_FAILURE(leadWithMei());
  // Both names known, so that both questions open as they come.
  std::string name;
  // The calls are made for the query they raise; what they write into name isn't used. The settle
  // below sends the queries in its second round and takes in the answers.
  NameMgr2::getInstance()->queryName(kKai, name);
  NameMgr2::getInstance()->queryName(kZed, name);
  ASSERT_NO_FATAL_FAILURE(settle());
  ASSERT_NO_FATAL_FAILURE(next());
  ASSERT_EQ(faces.questions.size(), 2u);
  EXPECT_EQ(faces.questions[0].text, "提示|Kai" + t(213) + "|同意|拒绝");
  EXPECT_EQ(faces.questions[1].text, "提示|Zed" + t(213) + "|同意|拒绝");
  // The box for Kai is answered while the pending ids already name Zed. The roster below shows
  // that the world acted on Kai: he joins at level 5 with 100 of 100.
  faces.questions[0].ok();
  EXPECT_EQ(team()->m_DestID, kZed) << "the second box's ids stay pending";
  faces.questions[1].cancel();
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{
          msg("NET_SIC_member_invite_join_team_replay").u32(kMember).u32(kKai).u32(1).done(),
          msg("NET_SIC_member_invite_join_team_replay").u32(kMember).u32(kZed).u32(0).done()}));
  EXPECT_EQ(rosterLines(), (Names{"9002 15 300/400 on", "1 10 1000/1000 on", "9003 5 100/100 on"}));
  EXPECT_EQ(team()->m_DestID, kNone);
  EXPECT_EQ(team()->m_InviterID, kNone);
  EXPECT_TRUE(traced("team: Zed not taken"));
}

// The members' news from the world, a step each: HP, level, position,
// going offline and coming online, and the team's id after a reset.
TEST_P(TeamWorldTest, MembersStatesFollowTheWorld) {
  struct Case {
    const char* what;
    const char* line;
    // Runs just before the step to spoil the client's state; it is null for cases that need
    // nothing. The last one clears the team id, so that the 7 checked afterwards must have come
    // from the message.
    std::function<void()> before;
    std::string mei;  // Mei's record, "level hp/max online map x z"
    uint32_t teamId;
    Names notices;
    Names events;
  };
  // The record carries on through the cases: HP 250 from the first is still there in the last. The
  // position is not kept as sent, for 12 and 5 in the script read back as 600 and 176.
  const Case cases[] = {
      {"HP", "team hurt 9002 250", nullptr, "15 250/400 on 0 0 0", 7, {}, {}},
      {"a level",
       "team level 9002 16",
       nullptr,
       "16 250/400 on 0 0 0",
       7,
       {},
       {"event UPDATE_TEAM_LEVEL TEST"}},
      {"a position", "team at 9002 11 12 5", nullptr, "16 250/400 on 11 600 176", 7, {}, {}},
      {"offline",
       "team offline 9002",
       nullptr,
       "16 250/400 off 11 600 176",
       7,
       {},
       {"event UPDATE_TEAM_LIST"}},
      {"online",
       "team online 9002",
       nullptr,
       "16 250/400 on 11 600 176",
       7,
       {"Mei" + t(223) + "/2"},
       {}},
      {"the id after the world's reset",
       "team id",
       [] { team()->m_TeamID = kNone; },
       "16 250/400 on 11 600 176",
       7,
       {},
       {}},
  };
  std::string steps = kMeiAccepts;
  // Each case becomes a step of its own, numbered so the names differ. They all wait for the same
  // message, so the order of the table is the order in which next() plays them.
  for (size_t i = 0; i < std::size(cases); ++i)
    steps += "step news" + std::to_string(i) + "\n  on NET_SIC_team_test_next\n  " + cases[i].line +
             "\n";
  ASSERT_NO_FATAL_FAILURE(enter(steps));
  ASSERT_NO_FATAL_FAILURE(leadWithMei());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    ASSERT_NO_FATAL_FAILURE(next());
    // Looked up anew in each case, because the messages in between change the list that the record
    // lives in.
    const tagTeammateData* mei = team()->get_teammate_data(kMember);
    ASSERT_NE(mei, nullptr);
    EXPECT_EQ(std::to_string(mei->nLevel) + " " + std::to_string(mei->nHP) + "/" +
                  std::to_string(mei->nMaxHp) + (mei->b_online ? " on " : " off ") +
                  std::to_string(mei->iMapID) + " " +
                  std::to_string(static_cast<int>(mei->ptPlayerPos.x)) + " " +
                  std::to_string(static_cast<int>(mei->ptPlayerPos.y)),
              c.mei);
    EXPECT_EQ(team()->m_TeamID, c.teamId);
    EXPECT_EQ(noticeTexts(), c.notices);
    EXPECT_EQ(told(), c.events);
  }
}

// The map's teams as the world tells them: the role's own first, then the
// others, an entry with LeaderID 0 among them skipped.
TEST_P(TeamWorldTest, TheMapsTeamsSkipEmptyEntries) {
  // kMeiAccepts ends inside an open step, so these lines belong to the step that runs when the
  // load is reported. A scenario that needs a later step has to open it itself, as the others do.
  ASSERT_NO_FATAL_FAILURE(enter(std::string(kMeiAccepts) +
                                "  team near 9005 Bob level 30 members 3\n"
                                "  team near empty\n"
                                "  team near 9006 Ann level 12 members 2\n"));
  const auto near = [] {
    Names out;
    for (int i = 0; i < static_cast<int>(team()->GetNearTeamCount()); ++i) {
      const tagMapTeamInfo* info = team()->GetNearTeamInfo(i);
      out.push_back(std::to_string(info->LeaderID) + " " + std::to_string(info->nLevel) + " " +
                    std::to_string(info->nTeamMemberNum));
    }
    return out;
  };
  // Asked first without a team: two of the three entries remain, as the empty one between them is
  // skipped and doesn't end the list.
  team()->OnAskUpdateNearTeamInfo();
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(near(), (Names{"9005 30 3", "9006 12 2"}));
  EXPECT_EQ(told(), (Names{"event UPDATE_NEARTEAM_INFO"}));
  ASSERT_NO_FATAL_FAILURE(leadWithMei());
  team()->OnAskUpdateNearTeamInfo();
  ASSERT_NO_FATAL_FAILURE(settle());
  // The role's own team now leads the list, with his level 10 and two members. The answer replaced
  // the first one, or the other two teams would appear twice.
  EXPECT_EQ(near(), (Names{"1 10 2", "9005 30 3", "9006 12 2"}));
  // One request and not two, since leadWithMei() has already taken the first.
  EXPECT_EQ(requests(), (std::vector<Bytes>{msg("NET_SIC_get_map_team_info").done()}));
}

// With the refusal switch on, an invitation, an application and a
// member's invitation from the world are refused at once, unasked.
TEST_P(TeamWorldTest, TheRefusalSwitchAnswersTheWorldAtOnce) {
  ASSERT_NO_FATAL_FAILURE(enter(std::string(kMeiAccepts) +
                                "step asks\n  on NET_SIC_team_test_next\n"
                                "  team invite 9001 Lin level 20 hp 500 500\n"
                                "  team apply 9003 Kai level 5 hp 100 100\n"
                                "  team ask 9002 9004 Zed level 5 hp 100 100\n"));
  ASSERT_NO_FATAL_FAILURE(leadWithMei());
  // Turned on after the team is formed, so that the switch meets all three kinds together: the
  // role must lead for a member's invitation to reach him.
  team()->SetForbiddenTeam(true);
  ASSERT_TRUE(team()->IsForbiddenTeam());
  ASSERT_NO_FATAL_FAILURE(next());
  // The three answers carry 0 for no, in the order in which the world asked. No test code
  // answered: they were sent while next() dispatched the messages.
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{
          msg("NET_SIC_invite_reply").u32(kLeader).u32(0).done(),
          msg("NET_SIC_apply_join_team_reply").u32(kKai).u32(0).done(),
          msg("NET_SIC_member_invite_join_team_replay").u32(kMember).u32(kZed).u32(0).done()}));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(traced("team: the role refused Lin"));
  EXPECT_TRUE(traced("team: Kai not taken"));
  EXPECT_TRUE(traced("team: Zed not taken"));
  // Refusing at once also means that nothing is left waiting: no queue entry, no open box and no
  // pending id that a later name could wake up.
  EXPECT_EQ(team()->GetTeamAskData(false), nullptr);
  EXPECT_TRUE(faces.questions.empty());
  EXPECT_EQ(team()->m_InviterID, kNone);
  EXPECT_EQ(team()->m_ApplyID, kNone);
  EXPECT_EQ(team()->m_DestID, kNone);
  EXPECT_EQ(rosterLines(), (Names{"9002 15 300/400 on", "1 10 1000/1000 on"}));
}

}  // namespace
