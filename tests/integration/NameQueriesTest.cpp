// Name queries answered by the test server over a real connection: the
// name manager, the client and the checked message view together.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/NameMgr2.h"
#include "platform/android/Log.h"
#include "support/ServerLink.h"

namespace {

using testnet::appendU32;
using testnet::appendUtf16;
using testnet::u32At;
using testserver::Bytes;

// Must stay above kRoles, which copies it: the two are initialised in the order they are defined.
const std::u16string kLongName(32, u'x');  // fills its field: no terminator

// The names the server knows; any other id is answered with an empty name.
const std::map<uint32_t, std::u16string> kRoles = {
    {101, u"Ann"}, {102, u"\u5F20\u4E09"}, {103, kLongName}, {201, u"Bob"}, {204, u"Bob"}};
// Guild 8 is known but has an empty name, so its answer looks just like the one for an unknown
// guild.
const std::map<uint32_t, std::u16string> kGuilds = {{7, u"Knights"}, {8, u""}, {9, u"Lions"}};

// After the 8-byte message head come a zero word, the count and the entries, each an id and a name
// field of 32 UTF-16 units. The count is passed apart from the ids so that a test can claim more
// or fewer entries than the message holds.
Bytes roleAnswer(const std::vector<uint32_t>& ids, int32_t claimedCount) {
  Bytes body;
  appendU32(body, 0);
  appendU32(body, static_cast<uint32_t>(claimedCount));
  for (uint32_t id : ids) {
    appendU32(body, id);
    auto found = kRoles.find(id);
    appendUtf16(body, found == kRoles.end() ? u"" : found->second, 32);
  }
  return testserver::message(message_id_crc("NET_SIS_role_get_some_name"), body);
}

Bytes guildAnswer(uint32_t id) {
  Bytes body;
  appendU32(body, id);
  auto found = kGuilds.find(id);
  // The two arms differ in type, so the conditional makes a temporary string; binding it to this
  // reference keeps it alive until the function returns.
  const std::u16string& name = found == kGuilds.end() ? u"" : found->second;
  appendUtf16(body, name, name.size());  // runs to the end of the message
  return testserver::message(message_id_crc("NET_SIS_get_guild_name"), body);
}

// The count stands at byte 12 and the ids follow from byte 16, four bytes each. The count is taken
// at its word here; the batch test compares it with the message's size itself.
std::vector<uint32_t> idsOf(const Bytes& request) {
  std::vector<uint32_t> ids;
  uint32_t n = u32At(request, 12);
  for (uint32_t i = 0; i < n; ++i) ids.push_back(u32At(request, 16 + 4 * i));
  return ids;
}

// Keeps the announcements in the order they came, repeats included, so that the tests can compare
// whole lists and wait for a given number of them.
struct Recorder {
  std::vector<std::pair<unsigned, std::string>> names;
  std::vector<std::pair<unsigned, std::string>> guilds;
  void onName(unsigned int id, const std::string& name) { names.emplace_back(id, name); }
  void onGuild(unsigned int id, const std::string& name) { guilds.emplace_back(id, name); }
};

// The link and the recorder are new for each test, but the name manager is the process's single
// instance, so what it has stored can outlast the test that asked for it.
class NameQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_link.start());
    ASSERT_NE(m_link.connect(), nullptr);
    m_names->_sigGetName.connect(&m_seen, &Recorder::onName);
    m_names->_sigGetGuildName.connect(&m_seen, &Recorder::onGuild);
  }
  void TearDown() override {
    // The recorder dies with the fixture while the manager lives on; a connection left in place
    // would call into a destroyed object at the next announcement.
    m_names->_sigGetName.disconnect(&m_seen, &Recorder::onName);
    m_names->_sigGetGuildName.disconnect(&m_seen, &Recorder::onGuild);
  }

  // The server answers every request it gets.
  void answerEverything() {
    m_link.server().handle("NET_SIC_role_set_some_name", [](auto& conn, const Bytes& msg) {
      std::vector<uint32_t> ids = idsOf(msg);
      conn.send_messages({roleAnswer(ids, static_cast<int32_t>(ids.size()))});
    });
    m_link.server().handle("NET_SIC_get_guild_name", [](auto& conn, const Bytes& msg) {
      // A guild request carries a single id right after the head, at byte 8, with no count before
      // it.
      conn.send_messages({guildAnswer(u32At(msg, 8))});
    });
  }

  // One frame of the world: the name update, then the network pump.
  void frame() {
    m_names->update(1.0f / 60);
    m_link.client().step();
  }

  testnet::ServerLink m_link;
  NameMgr2* m_names = NameMgr2::getInstance();
  Recorder m_seen;
};

// The 120 ids, 1000 to 1119, go out as 50, 50 and 20 over three frames. The server must then hold
// exactly four messages: these three and the guild request sent as a marker.
TEST_F(NameQueries, BatchesOfFiftyPerFrameInQueryOrder) {
  std::string name;
  std::vector<uint32_t> asked;
  for (uint32_t id = 1000; id < 1120; ++id) {
    EXPECT_FALSE(m_names->queryName(id, name));
    asked.push_back(id);
  }
  for (int i = 0; i < 4; ++i) frame();              // the fourth frame has nothing to send
  // Had the fourth frame sent another role request, it would have arrived ahead of this one and
  // taken its place at got[3].
  EXPECT_FALSE(m_names->queryGuildName(70, name));  // a marker after the batches
  frame();
  ASSERT_TRUE(m_link.conn().wait_received(4, testnet::kDeadline));
  std::vector<Bytes> got = m_link.conn().received();
  ASSERT_EQ(got.size(), 4u);
  const uint32_t request = message_id_crc("NET_SIC_role_set_some_name");
  std::vector<uint32_t> sent;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(testserver::id_of(got[i]), request);
    // A request for 50 ids is 16 + 200 = 216 bytes, and the size field counts the head too.
    EXPECT_EQ(got[i].size(), 16 + 4 * idsOf(got[i]).size());
    EXPECT_EQ(u32At(got[i], 4), got[i].size()) << "size field";
    EXPECT_EQ(u32At(got[i], 8), 0u) << "nUserData";
    for (uint32_t id : idsOf(got[i])) sent.push_back(id);
  }
  EXPECT_EQ(idsOf(got[0]).size(), 50u);
  EXPECT_EQ(idsOf(got[1]).size(), 50u);
  EXPECT_EQ(idsOf(got[2]).size(), 20u);
  EXPECT_EQ(sent, asked);
  EXPECT_EQ(got[3],
            testserver::message(message_id_crc("NET_SIC_get_guild_name"), Bytes{70, 0, 0, 0}));
}

// Role id 0 is dropped without a request and the repeated 55 is sent once. Guild id 0 is treated
// differently: it is asked for, though also only once for two queries.
TEST_F(NameQueries, DuplicatesAndZero) {
  std::string name;
  EXPECT_FALSE(m_names->queryName(0, name));
  EXPECT_FALSE(m_names->queryName(55, name));
  EXPECT_FALSE(m_names->queryName(55, name));
  EXPECT_FALSE(m_names->queryName(56, name));
  EXPECT_FALSE(m_names->queryGuildName(0, name));
  EXPECT_FALSE(m_names->queryGuildName(0, name));
  frame();
  frame();
  ASSERT_TRUE(m_link.conn().wait_received(2, testnet::kDeadline));
  std::vector<Bytes> got = m_link.conn().received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(idsOf(got[0]), (std::vector<uint32_t>{55, 56}));
  EXPECT_EQ(u32At(got[1], 8), 0u) << "guild id 0 is asked for";
}

// Four roles are asked for but three announced, since the empty answer for 999 is neither stored
// nor announced. An empty guild name is both.
TEST_F(NameQueries, AnswersAreStoredAndAnnounced) {
  answerEverything();
  std::string name;
  for (uint32_t id : {101u, 102u, 103u, 999u}) m_names->queryName(id, name);
  m_names->queryGuildName(7, name);
  m_names->queryGuildName(8, name);
  frame();
  ASSERT_TRUE(
      m_link.pumpUntil([&] { return m_seen.names.size() == 3 && m_seen.guilds.size() == 1; }));
  // The wait above ends at one guild name; another frame is run before waiting for the second.
  frame();
  ASSERT_TRUE(m_link.pumpUntil([&] { return m_seen.guilds.size() == 2; }));

  // Role 103's name has no terminator, so reading it must stop at the field's 32 units.
  const std::string longName(32, 'x');
  EXPECT_EQ(m_seen.names, (std::vector<std::pair<unsigned, std::string>>{
                              {101, "Ann"}, {102, "\xE5\xBC\xA0\xE4\xB8\x89"}, {103, longName}}));
  EXPECT_EQ(m_seen.guilds,
            (std::vector<std::pair<unsigned, std::string>>{{7, "Knights"}, {8, ""}}));
  EXPECT_TRUE(m_names->queryName(102, name));
  EXPECT_EQ(name, "\xE5\xBC\xA0\xE4\xB8\x89");
  EXPECT_TRUE(m_names->queryGuildName(8, name));
  EXPECT_EQ(name, "") << "an empty guild name is stored";

  // The unknown id came back empty: it is still unknown and is asked again.
  size_t before = m_link.conn().received().size();
  EXPECT_FALSE(m_names->queryName(999, name));
  frame();
  ASSERT_TRUE(m_link.conn().wait_received(before + 1, testnet::kDeadline));
  // Only 999 is in the new request: the three names already stored are not asked for again.
  EXPECT_EQ(idsOf(m_link.conn().received().back()), std::vector<uint32_t>{999});
}

TEST_F(NameQueries, QueryIdAndClear) {
  answerEverything();
  std::string name;
  // The higher id is asked for first, so the lookup by name below cannot give 201 merely because
  // it was queried first.
  for (uint32_t id : {204u, 201u}) m_names->queryName(id, name);
  m_names->queryGuildName(9, name);
  frame();
  ASSERT_TRUE(
      m_link.pumpUntil([&] { return m_seen.names.size() == 2 && m_seen.guilds.size() == 1; }));
  uint32_t id = 0;
  EXPECT_TRUE(m_names->QueryID(id, "Bob"));
  EXPECT_EQ(id, 201u) << "the lower of two ids with the same name";
  // The lookup by name is case-sensitive.
  EXPECT_FALSE(m_names->QueryID(id, "bob"));

  // Clearing forgets the role names, in both directions of lookup, but keeps the guild names.
  m_names->clear();
  EXPECT_FALSE(m_names->QueryID(id, "Bob"));
  EXPECT_FALSE(m_names->queryName(201, name)) << "asked from the server again";
  EXPECT_TRUE(m_names->queryGuildName(9, name));
  EXPECT_EQ(name, "Lions");
}

// The server sends these answers without being asked, and the names that can be read are announced
// all the same.
TEST_F(NameQueries, LyingAndShortAnswersAreReadNoFurtherThanTheirSize) {
  android::LogCapture log;
  const uint32_t nameId = message_id_crc("NET_SIS_role_get_some_name");
  const uint32_t guildId = message_id_crc("NET_SIS_get_guild_name");
  // A count of 5 with two entries yields those two; a count of -1 yields none, so 103 is not
  // announced although its entry is there. The short messages are 8 + 4 = 12 and 8 + 2 = 10 bytes
  // long, below the 16 and 12 their heads need.
  m_link.conn().send_messages({
      roleAnswer({101, 102}, 5),                 // claims 5 entries, holds 2
      roleAnswer({103}, -1),                     // a negative count reads as none
      testserver::message(nameId, Bytes(4, 0)),  // too short for its head
      testserver::message(guildId, Bytes(2, 0)),
      guildAnswer(7),
  });
  // The well-formed guild answer was sent last on the same connection, so once it is announced the
  // messages before it have been handled, and the lists and the log can be checked.
  ASSERT_TRUE(m_link.pumpUntil([&] { return m_seen.guilds.size() == 1; }));
  EXPECT_EQ(m_seen.names, (std::vector<std::pair<unsigned, std::string>>{
                              {101, "Ann"}, {102, "\xE5\xBC\xA0\xE4\xB8\x89"}}));
  EXPECT_TRUE(log.contains("NET_SIS_role_get_some_name: count 5, room for 2; reading what fits"));
  EXPECT_TRUE(log.contains("NET_SIS_role_get_some_name: count -1, room for 1; reading what fits"));
  EXPECT_TRUE(log.contains("NET_SIS_role_get_some_name: 12 bytes, below the 16 it needs"));
  EXPECT_TRUE(log.contains("NET_SIS_get_guild_name: 10 bytes, below the 12 it needs"));
}

}  // namespace
