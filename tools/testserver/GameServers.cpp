// Messages are read and written at the byte offsets of the protocol, with
// little-endian words, never through the client's structs.
#include "testserver/GameServers.h"

#include <rapidjson/document.h>

#include <cstring>
#include <functional>

#include "Base/message_id.h"

namespace testserver {
namespace {

// The bytes of a message body, written in order.
class Writer {
 public:
  Writer& u8(uint8_t v) {
    m_bytes.push_back(v);
    return *this;
  }
  Writer& u16(uint16_t v) { return raw(&v, 2); }
  Writer& u32(uint32_t v) { return raw(&v, 4); }
  Writer& i64(int64_t v) { return raw(&v, 8); }
  Writer& zeros(size_t n) {
    m_bytes.insert(m_bytes.end(), n, 0);
    return *this;
  }
  Writer& utf16(const std::u16string& text, size_t units) {
    for (size_t i = 0; i < units; ++i) u16(i < text.size() ? text[i] : 0);
    return *this;
  }
  Bytes message(const char* name) const {
    return testserver::message(message_id_crc(name), m_bytes);
  }

 private:
  Writer& raw(const void* v, size_t n) {
    const auto* p = static_cast<const uint8_t*>(v);
    m_bytes.insert(m_bytes.end(), p, p + n);
    return *this;
  }
  Bytes m_bytes;
};

uint32_t u32At(const Bytes& msg, size_t at) {
  uint32_t v = 0;
  if (msg.size() >= at + 4) std::memcpy(&v, msg.data() + at, 4);
  return v;
}

// The zero-ended text of a char field; "" when the message is too short.
std::string textAt(const Bytes& msg, size_t at, size_t width) {
  if (msg.size() < at + width) return "";
  const char* p = reinterpret_cast<const char*>(msg.data() + at);
  return std::string(p, strnlen(p, width));
}

void writeSimRole(Writer& w, const Role& role) {
  w.u16(role.hair).zeros(8).u8(role.sex).u8(static_cast<uint8_t>(role.classType)).u8(0);
  for (uint32_t id : role.equipIds) w.u32(id).zeros(4);
  w.u32(0);
  w.utf16(role.name, 32).u32(role.id).u32(role.mapId).u32(static_cast<uint32_t>(role.level));
  w.u32(role.classType).u8(role.displaySet).zeros(12).zeros(2).u32(0).u8(0);
}

Bytes roleState(const Role& role, bool layout64) {
  Writer w;
  const auto value = [&](int64_t v) {
    if (layout64)
      w.i64(v);
    else
      w.u32(static_cast<uint32_t>(v));
  };
  w.u16(role.hair).zeros(8).u8(role.sex).u8(static_cast<uint8_t>(role.classType)).u8(0);
  for (uint32_t id : role.equipIds) w.u32(id).zeros(4);
  w.u32(0).u8(role.displaySet);
  for (int64_t a : role.attributes) value(a);
  w.u32(static_cast<uint32_t>(role.level));
  value(role.curLevelExp);
  w.u32(0).u32(role.state).i64(role.roleState).u32(0).u32(role.pkState);
  w.u32(static_cast<uint32_t>(role.pkValue)).u32(role.guildId).zeros(6);
  w.u32(static_cast<uint32_t>(role.buffs.size())).u32(role.classType).u32(0).u32(0).zeros(255);
  value(role.totalRecharge);
  w.u32(static_cast<uint32_t>(role.exploits)).u32(static_cast<uint32_t>(role.equipRating));
  w.u32(static_cast<uint32_t>(role.vipLevel)).u32(role.vipDeadline);
  w.u32(static_cast<uint32_t>(role.signLevel)).u32(0).u32(role.charm);
  w.u32(static_cast<uint32_t>(role.instanceData)).u32(role.redLipFlag).utf16(role.name, 32);
  for (const Buff& b : role.buffs) {
    w.u32(b.id);
    value(b.timeLeft);
    value(b.maxTime);
    w.u32(static_cast<uint32_t>(b.warpTimes));
  }
  return w.message(layout64 ? "NET_SIS_get_role_init_state_att_ex"
                            : "NET_SIS_get_role_init_state_att");
}

}  // namespace

GameServers::GameServers() {
  using namespace std::placeholders;
  m_login.handle("NET_C2L_proof", std::bind(&GameServers::onPlainProof, this, _1, _2));
  m_login.handle("NET_C2L_json_proof", std::bind(&GameServers::onJsonProof, this, _1, _2));
  m_login.handle("NET_C2L_regist_account_spreader",
                 std::bind(&GameServers::onRegistration, this, _1, _2));
  m_game.handle("NET_SIC_join_game", std::bind(&GameServers::onJoin, this, _1, _2));
  m_game.handle("NET_SIC_enum_role", std::bind(&GameServers::onRoleList, this, _1, _2));
  m_game.handle("NET_SIC_select_role", std::bind(&GameServers::onChoice, this, _1, _2));
  m_game.handle("NET_SIC_get_role_init_state", std::bind(&GameServers::onRoleState, this, _1, _2));
  m_game.handle("NET_SIC_get_delay", std::bind(&GameServers::onHeartbeat, this, _1, _2));
}

GameServers::~GameServers() {
  m_login.stop();
  m_game.stop();
}

bool GameServers::start() { return m_login.start() && m_game.start(); }

void GameServers::addAccount(const Account& account) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_accounts.push_back(account);
}

bool GameServers::addAccounts(const std::string& json) {
  rapidjson::Document doc;
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("accounts") ||
      !doc["accounts"].IsArray())
    return false;
  const auto text = [](const rapidjson::Value& v, const char* key) -> std::string {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : "";
  };
  const auto number = [](const rapidjson::Value& v, const char* key) -> uint32_t {
    return v.HasMember(key) && v[key].IsUint() ? v[key].GetUint() : 0;
  };
  std::vector<Account> accounts;
  for (const rapidjson::Value& a : doc["accounts"].GetArray()) {
    if (!a.IsObject()) return false;
    Account account{text(a, "user"),
                    text(a, "password"),
                    text(a, "platform"),
                    text(a, "uid"),
                    text(a, "token"),
                    number(a, "id"),
                    {}};
    if (a.HasMember("roles") && a["roles"].IsArray()) {
      for (const rapidjson::Value& r : a["roles"].GetArray()) {
        if (!r.IsObject()) return false;
        Role role;
        role.id = number(r, "id");
        const std::string name = text(r, "name");
        role.name.assign(name.begin(), name.end());
        role.level = static_cast<int32_t>(number(r, "level"));
        account.roles.push_back(role);
      }
    }
    accounts.push_back(account);
  }
  for (const Account& a : accounts) addAccount(a);
  return true;
}

void GameServers::setLayout64(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_layout64 = on;
}

void GameServers::script(Step step, std::vector<Reply> replies) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto& queue = m_scripts[step];
  queue.insert(queue.end(), replies.begin(), replies.end());
}

void GameServers::releaseLate() {
  std::vector<Held> held;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    held.swap(m_late);
  }
  for (const Held& h : held)
    if (auto conn = h.server->wait_connection(h.connection, std::chrono::milliseconds(0)))
      conn->send_messages(h.answer);
}

bool GameServers::kick() {
  const size_t n = m_game.connection_count();
  auto conn = n ? m_game.wait_connection(n - 1, std::chrono::milliseconds(0)) : nullptr;
  return conn && conn->send_messages({Writer().message("NET_SIS_kick_Session")});
}

void GameServers::closeGame() {
  const size_t n = m_game.connection_count();
  if (auto conn = n ? m_game.wait_connection(n - 1, std::chrono::milliseconds(0)) : nullptr)
    conn->close();
}

uint32_t GameServers::newestVerifyCode(uint32_t accountId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_newestCode.find(accountId);
  return it == m_newestCode.end() ? 0 : it->second;
}

std::vector<std::string> GameServers::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

std::vector<std::pair<std::string, std::string>> GameServers::registrations() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_registrations;
}

void GameServers::setTrace(Trace trace) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_trace = std::move(trace);
}

void GameServers::note(const char* name, const std::string& fields) {
  Trace trace;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(name);
    trace = m_trace;
  }
  if (trace) trace(std::string(name) + (fields.empty() ? "" : " " + fields));
}

Reply GameServers::nextReply(Step step) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto& queue = m_scripts[step];
  if (queue.empty()) return {};
  const Reply r = queue.front();
  queue.pop_front();
  return r;
}

void GameServers::reply(Step step, Connection& conn, TestServer& server, uint32_t checked,
                        const Make& make) {
  const Reply r = nextReply(step);
  switch (r.kind) {
    case Reply::Answer:
      conn.send_messages(make(checked));
      break;
    case Reply::Refuse:
      conn.send_messages(make(r.code));
      break;
    case Reply::Silent:
      break;
    case Reply::Late: {
      Answer answer = make(checked);
      std::lock_guard<std::mutex> lock(m_mutex);
      m_late.push_back({&server, conn.index(), std::move(answer)});
      break;
    }
    case Reply::CloseBefore:
      conn.close();
      break;
    case Reply::CloseAfter:
      conn.send_messages(make(checked));
      conn.close();
      break;
    case Reply::ResetBefore:
      conn.reset();
      break;
    case Reply::ResetAfter:
      conn.send_messages(make(checked));
      conn.reset();
      break;
  }
}

void GameServers::onPlainProof(Connection& conn, const Bytes& msg) {
  const std::string user = textAt(msg, 8, 32);
  note("NET_C2L_proof", "user " + user);
  const std::string password = textAt(msg, 52, 36);
  const Account* found = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Account& a : m_accounts)
      if (!a.user.empty() && a.user == user && a.password == password) found = &a;
  }
  answerProof(conn, found);
}

void GameServers::onJsonProof(Connection& conn, const Bytes& msg) {
  const uint32_t n = u32At(msg, 8);
  rapidjson::Document doc;
  if (msg.size() >= 13 && n <= msg.size() - 13)
    doc.Parse(reinterpret_cast<const char*>(msg.data() + 12), n);
  const auto text = [&](const char* key) -> std::string {
    if (!doc.IsObject() || !doc.HasMember(key) || !doc[key].IsString()) return "";
    return doc[key].GetString();
  };
  note("NET_C2L_json_proof", "type " + text("type") + ", id " + text("id") +
                                 (text("token").empty() ? ", no token" : ", with a token"));
  const Account* found = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Account& a : m_accounts)
      if (!a.platform.empty() && a.platform == text("type") && a.uid == text("id") &&
          a.token == text("token") && a.token == text("sign"))
        found = &a;
  }
  answerProof(conn, found);
}

void GameServers::answerProof(Connection& conn, const Account* account) {
  const uint32_t accountId = account ? account->id : 0;
  reply(Step::Proof, conn, m_login, account ? 0 : kBadProof, [this, accountId](uint32_t code) {
    uint32_t verify = 0;
    if (code == 0) {
      std::lock_guard<std::mutex> lock(m_mutex);
      verify = m_nextCode++;
      m_newestCode[accountId] = verify;
    }
    // The address field points nowhere: the client must use the login
    // server's address.
    Writer w;
    w.u32(code).u32(0).u32(0).u32(verify).u32(accountId).u32(0x0affff01).u32(gamePort()).u8(0);
    return Answer{w.message("NET_L2C_proof_result")};
  });
}

void GameServers::onRegistration(Connection& conn, const Bytes& msg) {
  note("NET_C2L_regist_account_spreader");
  Account account;
  account.user = textAt(msg, 12, 32);
  account.password = textAt(msg, 44, 36);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registrations.push_back({account.user, textAt(msg, 208, 128)});
    account.id = 9000 + static_cast<uint32_t>(m_accounts.size());
    m_accounts.push_back(account);
  }
  conn.send_messages({Writer().u32(0).message("NET_L2C_regist_result")});
}

void GameServers::onJoin(Connection& conn, const Bytes& msg) {
  const uint32_t accountId = u32At(msg, 8);
  note("NET_SIC_join_game", "account " + std::to_string(accountId));
  const uint32_t code = u32At(msg, 12);
  bool admitted = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_newestCode.find(accountId);
    admitted = msg.size() >= 17 && it != m_newestCode.end() && it->second == code;
  }
  reply(Step::Join, conn, m_game, admitted ? 0 : kBadJoin,
        [this, accountId, index = conn.index()](uint32_t answered) {
          if (answered == 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_gameAccount[index] = accountId;
          }
          return Answer{Writer().u32(answered).u32(0).message("NET_SIS_join_game")};
        });
}

const Account* GameServers::gameAccount(const Connection& conn) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_gameAccount.find(conn.index());
  if (it == m_gameAccount.end()) return nullptr;
  for (const Account& a : m_accounts)
    if (a.id == it->second) return &a;
  return nullptr;
}

void GameServers::onRoleList(Connection& conn, const Bytes&) {
  note("NET_SIC_enum_role");
  const Account* account = gameAccount(conn);
  if (!account) return;
  const std::vector<Role> roles = account->roles;
  reply(Step::RoleList, conn, m_game, 0, [roles](uint32_t code) {
    Writer w;
    const size_t n = code == 0 ? roles.size() : 0;
    w.u32(code).u32(0).u32(0).u32(0).u32(0).u32(0).u32(static_cast<uint32_t>(n));
    w.u32(0).u32(0);
    for (size_t i = 0; i < n; ++i) writeSimRole(w, roles[i]);
    return Answer{w.message("NET_SIS_enum_role")};
  });
}

void GameServers::onChoice(Connection& conn, const Bytes& msg) {
  const uint32_t roleId = u32At(msg, 8);
  note("NET_SIC_select_role", "role " + std::to_string(roleId));
  const Account* account = gameAccount(conn);
  if (!account) return;
  bool owned = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Role& r : account->roles) owned = owned || r.id == roleId;
  }
  reply(Step::Choice, conn, m_game, owned ? 0 : kBadJoin,
        [this, roleId, index = conn.index()](uint32_t code) {
          if (code == 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_chosenRole[index] = roleId;
          }
          return Answer{Writer().u32(code).u32(roleId).message("NET_SIS_select_role")};
        });
}

void GameServers::onRoleState(Connection& conn, const Bytes&) {
  note("NET_SIC_get_role_init_state");
  const Account* account = gameAccount(conn);
  if (!account) return;
  Role role;
  bool layout64 = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto chosen = m_chosenRole.find(conn.index());
    if (chosen == m_chosenRole.end()) return;
    for (const Role& r : account->roles)
      if (r.id == chosen->second) role = r;
    layout64 = m_layout64;
  }
  reply(Step::RoleState, conn, m_game, 0,
        [role, layout64](uint32_t) { return Answer{roleState(role, layout64)}; });
}

void GameServers::onHeartbeat(Connection&, const Bytes&) {
  note("NET_SIC_get_delay");
  ++m_heartbeats;
}

}  // namespace testserver
