// The guild's tests over a real connection to the test server: the texts
// ("T<id>") and the level table the data builder made, the faces with a
// local player whose guild and position follow what the manager sets,
// players in view with their guilds, the invitation window, and the
// server's guild messages written field by field from their layouts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/FilterMgr.h"
#include "GameLogic/NameMgr2.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace guildtest {

using testserver::Bytes;
using Names = std::vector<std::string>;

// The local player's role id. SetUp gives it to the faces, initGuild writes it into the message
// and joinGuild lists it as a member, so all three agree on who is local.
constexpr uint32_t kMe = 1;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr const char* kScript = "GuildUI.OnEvent";

// The text buildTables stores for an id, so t(175), "T175", is what a test expects wherever text
// 175 is shown.
inline std::string t(int id) { return "T" + std::to_string(id); }

// The ids that get a row in the String table. The ranges include both ends, so 3 to 11 adds nine
// ids; a text a test needs from the table must have its id here.
inline std::vector<int> textIds() {
  std::vector<int> ids = {175,  189,  226,  227,  228,   229,   230,   2043,  2047,
                          2109, 2120, 2121, 2168, 10085, 10086, 13388, 13650, 13651};
  for (int id = 3; id <= 11; ++id) ids.push_back(id);
  for (int id = 2136; id <= 2143; ++id) ids.push_back(id);
  for (int id = 13020; id <= 13036; ++id) ids.push_back(id);
  for (int id = 13393; id <= 13505; ++id) ids.push_back(id);
  return ids;
}

// A function-local static, so every test in the process shares one folder, made on the first call.
inline TempFolder& data() {
  static TempFolder folder("guild-net");
  return folder;
}

// Levels 1 to 3 cap members at 30, 40 and 50.
inline void buildTables() {
  // SetUp comes here before each test; create_directories accepts a folder that already exists.
  std::filesystem::create_directories(data().file("DB"));
  std::string csv = "ID:INTEGER,str:TEXT\n";
  for (int id : textIds()) csv += std::to_string(id) + "," + t(id) + "\n";
  testdb::buildTableOnce(data().file("DB/String.db"), "String", csv);
  // GuildRecordsTest shows level 1's Contribution split by 10000 into creation cost and minimum
  // level, so 10001 stands for a cost of 1 and a level of 1.
  testdb::buildTableOnce(data().file("DB/Guild.db"), "Guild",
                         "Level:INTEGER,Contribution:INTEGER,FuHuiZhangNumber:INTEGER,"
                         "ZhanglaoNumber:INTEGER,JingYingNumber:INTEGER,CountNumber:INTEGER\n"
                         "1,10001,1,2,3,30\n2,90000,2,3,4,40\n3,120000,2,4,6,50\n");
}

inline GuildMgr* guild() { return GuildMgr::getInstance(); }

// What the manager writes through these faces comes back in its later reads: setRoleGuild changes
// the guild that localPlayer and remotePlayersOfGuild report, and opening or closing a window
// changes what GetUsedLayer finds. The operations kept in `ops` let a test check their order as
// well as their result.
class GuildFaces : public testfaces::RecordedFaces {
 public:
  uint32_t myGuild = kNone;
  int myPos = -1;
  std::map<uint32_t, uint32_t> players;  // players in view and their guilds
  Names ops;                             // role and window operations in order
  bool windowOpen = false;               // "GuildInvateUI"

  // The base decides whether there is a local player at all; only the guild id and position are
  // replaced, and an empty answer passes through.
  std::optional<LocalPlayerFacts> localPlayer() const override {
    auto facts = RecordedFaces::localPlayer();
    if (facts) {
      facts->guildId = myGuild;
      facts->guildPos = myPos;
    }
    return facts;
  }
  // Only the local player and the ids in `players` can be found; any other id gets null, as for a
  // player out of view.
  Role* findRole(unsigned id) const override {
    if (!players.count(id) && !(localId && id == *localId)) return nullptr;
    return roleOf(id);
  }
  // A null role is ignored and leaves no entry. Otherwise the call is logged, as "guild 1 500" for
  // the local player joining guild 500, and the new guild is kept for later reads.
  void setRoleGuild(Role* role, uint32_t guildId) override {
    if (!role) return;
    const uint32_t id = idOf(role);
    ops.push_back("guild " + std::to_string(id) + " " + std::to_string(guildId));
    if (localId && id == *localId)
      myGuild = guildId;
    else
      players[id] = guildId;
  }
  void setRoleGuildPosName(Role* role, const std::string& name) override {
    ops.push_back("title " + std::to_string(idOf(role)) + " [" + name + "]");
  }
  // Not logged in `ops`; the effect shows through myPos and localPlayer.
  void setLocalGuildPos(int position) override { myPos = position; }
  void updateRoleGuildName() override { ops.push_back("labels"); }
  // Ids come in ascending order, from the map. The local player's guild is kept in myGuild, not
  // here, so setRoleGuild never adds that player to this list.
  std::vector<Role*> remotePlayersOfGuild(uint32_t guildId) const override {
    std::vector<Role*> out;
    for (const auto& [id, g] : players)
      if (g == guildId) out.push_back(roleOf(id));
    return out;
  }
  engine::Node* GetUsedLayer(const std::string& name) const override {
    if (name != "GuildInvateUI" || !windowOpen) return nullptr;
    // The flag's address serves only as a non-null token for an open window and must not be used
    // as a node. The const_cast is needed because the method is const.
    return reinterpret_cast<engine::Node*>(const_cast<bool*>(&windowOpen));
  }
  void DoDeleteLayer(engine::Node* window, bool remove) override {
    if (!window) return;
    ops.push_back(std::string("close window") + (remove ? " removed" : ""));
    windowOpen = false;
  }
  // Any window name sets the flag, though GetUsedLayer answers only for "GuildInvateUI".
  void OpenLuaLayer(const std::string& window, const std::string& function) override {
    ops.push_back("open " + window + " " + function);
    windowOpen = true;
  }

 private:
  // Stand-ins for the roles: addresses never looked through.
  Role* roleOf(uint32_t id) const {
    // Each id gets one heap cell holding the id itself, so its Role pointer stays the same for the
    // life of the faces and idOf can read the id back.
    auto& slot = m_roles[id];
    if (!slot) slot = std::make_unique<uint32_t>(id);
    return reinterpret_cast<Role*>(slot.get());
  }
  // Valid only for pointers that roleOf handed out.
  static uint32_t idOf(const Role* role) { return *reinterpret_cast<const uint32_t*>(role); }
  // Mutable because const lookups such as findRole create cells on demand.
  mutable std::map<uint32_t, std::unique_ptr<uint32_t>> m_roles;
};

// The server's messages.

inline Expected msg(const char* name) { return Expected(name); }

struct War {
  uint32_t id;
  uint8_t level;
  int32_t members;
  int32_t applyLevel;
  int16_t bits;
  int32_t attack;
  std::u16string name, leader;
  uint8_t refuse;  // the flag byte as sent: any value but 0 is yes
};

// `count` is written as given, apart from the number of entries, so a test can announce more or
// fewer guilds than it sends.
inline Bytes guildList(int32_t count, const std::vector<War>& guilds) {
  Expected e("NET_SIS_get_all_guild_info");
  e.u32(static_cast<uint32_t>(count));
  for (const War& g : guilds)
    e.u32(g.id)
        .u8(g.level)
        .u32(static_cast<uint32_t>(g.members))
        .u32(static_cast<uint32_t>(g.applyLevel))
        .u16(0)
        .u16(static_cast<uint16_t>(g.bits))
        .u32(static_cast<uint32_t>(g.attack))
        .utf16(g.name, 32)
        .utf16(g.leader, 32)
        .u8(g.refuse);
  return e.done();
}

struct Base {
  uint32_t id = 0;
  uint32_t leader = 0;
  uint8_t level = 0;
  int32_t applyLevel = 0;
  int64_t fund = 0;
  int16_t members = 0;
  int16_t rank = 0;
  std::vector<std::u16string> posNames;
  bool refuse = false;
};

// Appends the block that the init and synchronize messages share and returns the same Expected, so
// callers can chain their own fields after it.
inline Expected& guildBase(Expected& e, const Base& b) {
  e.u32(b.id).u32(0).u32(b.leader).u32(0).u8(b.level).zeros(3);
  e.u32(static_cast<uint32_t>(b.applyLevel));
  // The 64-bit fund goes out as two 32-bit halves, low half first: 12000 becomes 12000 and 0, and
  // 4294967301 becomes 5 and 1.
  e.u32(static_cast<uint32_t>(b.fund))
      .u32(static_cast<uint32_t>(static_cast<uint64_t>(b.fund) >> 32));
  e.zeros(12).u16(0).u16(static_cast<uint16_t>(b.members)).u16(static_cast<uint16_t>(b.rank));
  e.zeros(2 + 16 + 1 + 48 + 12);
  // Ten slots are always written, with empty text where no name is given, so the fields after them
  // keep their place; names past the tenth are dropped.
  for (size_t i = 0; i < 10; ++i) e.utf16(i < b.posNames.size() ? b.posNames[i] : u"", 12);
  return e.zeros(416).u8(b.refuse ? 1 : 0);
}

inline Bytes initGuild(const Base& b, int32_t myPos) {
  Expected e("NET_SIS_get_role_init_state_guild");
  guildBase(e, b).u32(kMe).u32(static_cast<uint32_t>(myPos)).zeros(40);
  return e.done();
}

inline Bytes syncGuild(const Base& b) {
  Expected e("NET_SIS_synchronize_guild_info");
  return guildBase(e, b).done();
}

struct Mem {
  uint32_t id;
  int8_t pos;
  int32_t level;
  uint8_t sex, klass;
  int32_t contribution;
  bool online;
};

// As in guildList, `count` is independent of the entries that follow; the error code comes before
// both.
inline Bytes memberList(uint32_t error, int16_t count, const std::vector<Mem>& members) {
  Expected e("NET_SIS_guild_get_all_member");
  e.u32(error).u16(static_cast<uint16_t>(count));
  for (const Mem& m : members)
    e.u32(m.id)
        .u8(static_cast<uint8_t>(m.pos))
        .u32(static_cast<uint32_t>(m.level))
        .u8(m.sex)
        .u8(m.klass)
        .u32(static_cast<uint32_t>(m.contribution))
        .zeros(8)
        .u8(m.online ? 1 : 0)
        .zeros(9)
        .zeros(8);
  return e.done();
}

// `head` is an optional leading number. The text's width is its length plus one, 4 for "Lin",
// where the list messages use a fixed 32.
inline Bytes text(const char* name, std::optional<uint32_t> head, const std::u16string& body) {
  Expected e(name);
  if (head) e.u32(*head);
  return e.utf16(body, body.size() + 1).done();
}

// The count is taken from the list, so here it always matches the entries.
inline Bytes names(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
  Expected e("NET_SIS_role_get_some_name");
  e.u32(0).u32(static_cast<uint32_t>(list.size()));
  for (const auto& [id, name] : list) e.u32(id).utf16(name, 32);
  return e.done();
}

inline Bytes guildName(uint32_t guildId, const std::u16string& name) {
  return text("NET_SIS_get_guild_name", guildId, name);
}

inline Bytes u32s(const char* name, std::vector<uint32_t> values) {
  Expected e(name);
  for (uint32_t v : values) e.u32(v);
  return e.done();
}

// Each test runs the real manager between the recorded faces and a live connection: deliver sends
// server messages in, requests reads what the client sent, and noticeTexts, told, ops and
// chatLines hand over what the faces and chat received. Those four empty their source, so each
// call reports only what is new.
class GuildNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildTables();
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    NameMgr2::getInstance()->clear();
    FilterMgr::getInstance()->m_vec_name_filter = {"Evil"};
    faces.localId = kMe;
    faces.registerAll();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    // The level table outlives destroy, and init does not read it again while it is in memory, so
    // it is cleared to make init load this folder's table.
    guild()->m_vecGuildLevelData.clear();
    guild()->init();
    guild()->SetLuaCallFunc(kScript);
    ChatMgr::getInstance()->m_shown.clear();
  }
  void TearDown() override {
    // Destroyed while the faces are still registered and the search paths still point at the test
    // data; those are undone afterwards.
    guild()->destroy();
    guild()->SetLuaCallFunc("");
    FilterMgr::getInstance()->m_vec_name_filter.clear();
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  bool deliver(const std::vector<Bytes>& messages) {
    Bytes payload;
    // All messages are joined into one payload, in order, so they arrive in a single delivery.
    for (const Bytes& m : messages) payload.insert(payload.end(), m.begin(), m.end());
    return link.deliver({payload});
  }
  std::vector<Bytes> requests() { return m_requests.since(link.conn()); }
  Names noticeTexts() {
    Names out;
    // Each notice reads "text/seconds", for example "T175/3".
    for (const auto& [text, seconds] : faces.notices)
      out.push_back(text + "/" + std::to_string(seconds));
    faces.notices.clear();
    return out;
  }
  Names told() { return std::exchange(faces.told, {}); }
  Names ops() { return std::exchange(faces.ops, {}); }
  Names chatLines() {
    Names out;
    for (const s_receive_chat_info& line : ChatMgr::getInstance()->m_shown)
      out.push_back(line.chat_text);
    ChatMgr::getInstance()->m_shown.clear();
    return out;
  }
  // Empties every record by reading it and dropping the result.
  void forget() {
    noticeTexts();
    told();
    ops();
    chatLines();
    requests();
  }
  // The own guild 500 at level 2 led by 9001, with the local player in
  // office `myPos`, and its member list of three.
  void joinGuild(int myPos = 2, int64_t fund = 12000) {
    // Lets a repeated call start from no guild, so the guild id seen afterwards comes from the
    // manager handling the message.
    faces.myGuild = kNone;
    Base b;
    b.id = 500;
    b.leader = 9001;
    b.level = 2;
    b.fund = fund;
    b.members = 3;
    // Position names are indexed by position: 0 is left empty and 1, the leader 9001's position in
    // the list below, is "Chief".
    b.posNames = {u"", u"Chief"};
    ASSERT_TRUE(deliver(
        {initGuild(b, myPos), memberList(0, 3,
                                         {{9001, 1, 40, 0, 1, 100, true},
                                          {kMe, static_cast<int8_t>(myPos), 30, 1, 2, 50, true},
                                          {9002, 0, 20, 0, 3, 10, false}})}));
    // Drops the effects of joining, so a test sees only what its own steps cause.
    forget();
  }
  // Names answered by the server for the ids.
  void answerNames(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(deliver({names(list)}));
  }

  // Members are destroyed in reverse order, so the link goes before the faces and this key scope
  // outlasts both.
  testdb::DataKeyScope key;
  GuildFaces faces;
  testnet::ServerLink link;
  testnet::FencedRequests m_requests;
  std::vector<std::string> m_paths;
};

}  // namespace guildtest
