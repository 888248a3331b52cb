// Messages are read and written at the byte offsets of the protocol, with
// little-endian words, never through the client's structs.
#include "testserver/GameServers.h"

#include <openssl/evp.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "BuildSettings.h"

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
  Writer& f32(float v) { return raw(&v, 4); }
  Writer& text(const std::string& t) { return raw(t.data(), t.size()); }
  Writer& zeros(size_t n) {
    m_bytes.insert(m_bytes.end(), n, 0);
    return *this;
  }
  // Takes 2 * units bytes whatever the text's length: a shorter text is filled up with zeros, a
  // longer one cut. A text of exactly `units` units has no zero after it.
  Writer& utf16(const std::u16string& text, size_t units) {
    for (size_t i = 0; i < units; ++i) u16(i < text.size() ? text[i] : 0);
    return *this;
  }
  Bytes message(const char* name) const {
    return testserver::message(message_id_crc(name), m_bytes);
  }

 private:
  // Copies the value as it lies in memory, so the words are little-endian because the machine is.
  Writer& raw(const void* v, size_t n) {
    const auto* p = static_cast<const uint8_t*>(v);
    m_bytes.insert(m_bytes.end(), p, p + n);
    return *this;
  }
  Bytes m_bytes;
};

uint8_t u8At(const Bytes& msg, size_t at) { return msg.size() > at ? msg[at] : 0; }

// A field beyond the message's end reads as 0, here as in u8At(), so handlers need no length check
// of their own before reading. Where 0 would be a meaningful value, they test msg.size() as well.
uint32_t u32At(const Bytes& msg, size_t at) {
  uint32_t v = 0;
  if (msg.size() >= at + 4) std::memcpy(&v, msg.data() + at, 4);
  return v;
}

// The zero-ended text of a char field; "" when the message is too short.
std::string textAt(const Bytes& msg, size_t at, size_t width) {
  if (msg.size() < at + width) return "";
  const char* p = reinterpret_cast<const char*>(msg.data() + at);
  // strnlen stops at the width, so a field filled to its last byte, without a zero, is read whole
  // and no further.
  return std::string(p, strnlen(p, width));
}

// A UTF-16 text field of `units` units, up to its zero unit.
std::u16string utf16At(const Bytes& msg, size_t at, size_t units) {
  std::u16string text;
  // Unlike textAt(), this keeps the units that did arrive when the message ends inside the field.
  for (size_t i = 0; i < units && msg.size() >= at + 2 * i + 2; ++i) {
    const auto unit = static_cast<char16_t>(msg[at + 2 * i] | msg[at + 2 * i + 1] << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

void writeSimRole(Writer& w, const Role& role) {
  // The client finds these fields by their offsets, so the order and widths are fixed and the runs
  // of zeros hold places that must stay. Adding or dropping one byte shifts everything behind it,
  // including the following roles in a role list, which are written back to back.
  w.u16(role.hair).zeros(8).u8(role.sex).u8(static_cast<uint8_t>(role.classType)).u8(0);
  for (uint32_t id : role.equipIds) w.u32(id).zeros(4);
  w.u32(0);
  w.utf16(role.name, 32).u32(role.id).u32(role.mapId).u32(static_cast<uint32_t>(role.level));
  w.u32(role.classType).u8(role.displaySet).zeros(12).zeros(2).u32(0).u8(role.forbidden ? 1 : 0);
}

Bytes mapEntry(const Role& role) {
  Writer w;
  w.u32(role.mapId);
  for (float v : role.pos) w.f32(v);
  for (float v : role.dir) w.f32(v);
  w.u32(static_cast<uint32_t>(role.crossPeople)).u32(static_cast<uint32_t>(role.crossMonster));
  return w.message("NET_SIS_goto_new_map");
}

Bytes sdkInfo(const Preamble& p) {
  Writer w;
  if (p.byteOrderMark) w.u8(0xEF).u8(0xBB).u8(0xBF);
  w.text("{\"MsgName\": \"SdkInfo\", \"ID\": \"" + p.sdkId + "\", \"Plat\": \"test\"}");
  return w.message("NET_SIS_json_base_msg");
}

}  // namespace

std::string saltedDigest(const std::string& password, const std::string& salt) {
  // The password comes first and the salt after it; the other order gives another digest. The
  // result is compared as text with what the client sends, so the lower-case hex digits matter
  // too.
  const std::string salted = password + salt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(salted.data(), salted.size(), digest, &n, EVP_md5(), nullptr);
  std::string hex;
  char two[3];
  for (unsigned int i = 0; i < n; ++i) {
    // Two digits for each byte, with a leading zero: 0x0a becomes "0a". Without the padding the
    // text could fall short of MD5's 32 digits.
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

Bytes roleStateMessage(const Role& role, bool layout64) {
  Writer w;
  // The two layouts differ in the width of the fields written through this helper; the others are
  // the same in both. The narrow layout keeps the low 32 bits, so 5000000000 goes out as
  // 705032704.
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
  // The number of buffs stands here in the fixed part, far ahead of the records themselves, which
  // come last in the message. Both are taken from role.buffs, so they agree.
  w.u32(static_cast<uint32_t>(role.buffs.size())).u32(role.classType).u32(0).u32(0).zeros(255);
  value(role.totalRecharge);
  w.u32(static_cast<uint32_t>(role.exploits)).u32(static_cast<uint32_t>(role.equipRating));
  w.u32(static_cast<uint32_t>(role.vipLevel)).u32(role.vipDeadline);
  w.u32(static_cast<uint32_t>(role.signLevel)).u32(role.spouseId).u32(role.charm);
  w.u32(static_cast<uint32_t>(role.instanceData)).u32(role.redLipFlag).utf16(role.name, 32);
  // A record takes 16 bytes in the narrow layout and 24 in the wide one, so three buffs add 48 or
  // 72 bytes.
  for (const Buff& b : role.buffs) {
    w.u32(b.id);
    value(b.timeLeft);
    value(b.maxTime);
    w.u32(static_cast<uint32_t>(b.warpTimes));
  }
  // The message's name is what tells the client the layout, so it has to follow the same flag as
  // the widths above.
  return w.message(layout64 ? "NET_SIS_get_role_init_state_att_ex"
                            : "NET_SIS_get_role_init_state_att");
}

GameServers::GameServers(std::string salt) : m_salt(std::move(salt)) {
  using namespace std::placeholders;
  // Handlers run on the reader thread of the connection that sent the message, so those of two
  // clients, or of the login and the game server, may run at the same time. What they share is
  // therefore reached under m_mutex. A message has to be registered on the server the client sends
  // it to, and its handler passes that same server to reply().
  m_login.handle("NET_C2L_proof", std::bind(&GameServers::onPlainProof, this, _1, _2));
  m_login.handle("NET_C2L_json_proof", std::bind(&GameServers::onJsonProof, this, _1, _2));
  m_login.handle("NET_C2L_realName", std::bind(&GameServers::onRealName, this, _1, _2));
  m_login.handle("NET_C2L_regist_account_spreader",
                 std::bind(&GameServers::onRegistration, this, _1, _2));
  m_game.handle("NET_SIC_join_game", std::bind(&GameServers::onJoin, this, _1, _2));
  m_game.handle("NET_SIC_enum_role", std::bind(&GameServers::onRoleList, this, _1, _2));
  m_game.handle("NET_SIC_create_role", std::bind(&GameServers::onCreate, this, _1, _2));
  m_game.handle("NET_SIC_delete_role", std::bind(&GameServers::onDelete, this, _1, _2));
  m_game.handle("NET_SIC_select_role", std::bind(&GameServers::onChoice, this, _1, _2));
  m_game.handle("NET_SIC_get_role_init_state", std::bind(&GameServers::onRoleState, this, _1, _2));
  m_game.handle("NET_SIC_get_delay", std::bind(&GameServers::onHeartbeat, this, _1, _2));
  m_game.handle("NET_SIC_load_complete", std::bind(&GameServers::onLoadComplete, this, _1, _2));
}

GameServers::GameServers() : GameServers(build_settings::kLoginSalt) {}

GameServers::~GameServers() {
  // The handlers are bound to `this`, so both servers are stopped before the members those
  // handlers use are destroyed.
  m_login.stop();
  m_game.stop();
}

// The game server first: the login server's threads read its port, and
// starting them after it is set is what orders the two.
bool GameServers::start(uint16_t loginPort) {
  // The login server is not started when the game server fails. When the login server fails, the
  // game server keeps running until the destructor stops it.
  return m_game.start() && m_login.start("127.0.0.1", loginPort);
}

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
  // A missing key, or a value of another type, reads as "" here and as 0 in `number`, where a
  // negative number counts as another type too. Such gaps do not make the list fail.
  const auto text = [](const rapidjson::Value& v, const char* key) -> std::string {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : "";
  };
  const auto number = [](const rapidjson::Value& v, const char* key) -> uint32_t {
    return v.HasMember(key) && v[key].IsUint() ? v[key].GetUint() : 0;
  };
  // Gathered apart and added after the whole text was read, so an entry that is not an object
  // returns false without leaving half of the accounts behind.
  std::vector<Account> accounts;
  for (const rapidjson::Value& a : doc["accounts"].GetArray()) {
    if (!a.IsObject()) return false;
    Account account;
    account.user = text(a, "user");
    account.password = text(a, "password");
    account.platform = text(a, "platform");
    account.uid = text(a, "uid");
    account.token = text(a, "token");
    account.id = number(a, "id");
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

std::vector<Role> GameServers::roles(uint32_t accountId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const Account& a : m_accounts)
    if (a.id == accountId) return a.roles;
  return {};
}

// Searches the roles of every account and returns a copy of the first with this id, so later
// changes do not show in it.
std::optional<Role> GameServers::role(uint32_t roleId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const Account& a : m_accounts)
    for (const Role& r : a.roles)
      if (r.id == roleId) return r;
  return std::nullopt;
}

// `change` runs with m_mutex held, so it must not call methods of this class that lock it, such as
// role() or setClock(): the mutex is not recursive and the thread would wait for itself.
bool GameServers::changeRole(uint32_t roleId, const std::function<void(Role&)>& change) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (Account& a : m_accounts)
    for (Role& r : a.roles)
      if (r.id == roleId) {
        change(r);
        return true;
      }
  return false;
}

void GameServers::setNewRoles(const Role& base) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The pattern for roles made by onCreate(), which then puts the client's name, sex and class and
  // a new id over it.
  m_newRole = base;
}

void GameServers::setChosen(Chosen chosen) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_chosen = std::move(chosen);
}

void GameServers::setLayout64(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_layout64 = on;
}

bool GameServers::layout64() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_layout64;
}

void GameServers::setPreamble(const Preamble& preamble) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_preamble = preamble;
}

void GameServers::setClock(uint32_t time) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Changes the time alone and leaves the rest of the preamble as it was. A time of 0 leaves the
  // time message out.
  m_preamble.time = time;
}

void GameServers::setSelection(const Selection& selection) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_selection = selection;
}

// 0 turns the drop off. The count is compared with the number of heartbeats from all connections
// together, counted since this object was made, so a number already passed has no effect.
void GameServers::dropAtHeartbeat(int count) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropAtHeartbeat = count;
}

void GameServers::script(Step step, std::vector<Reply> replies) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Adds to the step's queue instead of replacing it. Each request that reaches reply() uses up
  // one entry, so two scripted replies cover the next two requests of that step, from whichever
  // connection they come.
  auto& queue = m_scripts[step];
  queue.insert(queue.end(), replies.begin(), replies.end());
}

void GameServers::releaseLate() {
  std::vector<Held> held;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The swap takes the held answers over and leaves the list empty, so each is sent once, in the
    // order they were held. Sending waits until the lock is gone, so a slow client does not stop
    // the handlers.
    held.swap(m_late);
  }
  for (const Held& h : held)
    if (auto conn = h.server->wait_connection(h.connection, std::chrono::milliseconds(0)))
      conn->send_messages(h.answer);
}

bool GameServers::kick() {
  const size_t n = m_game.connection_count();
  // Connections are numbered from 0, so after three were accepted the newest is number 2. With
  // none, n - 1 would wrap around, hence the test of n.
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
  // Copied under the lock and called after it, so a trace function may itself use requests() or
  // other locking methods. The handlers call note() before they reply, so a test that has seen an
  // answer also finds its request in the list.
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
  // The first request of an unscripted step creates an empty queue here; an empty queue gives the
  // default Reply.
  auto& queue = m_scripts[step];
  if (queue.empty()) return {};
  const Reply r = queue.front();
  queue.pop_front();
  return r;
}

// The handlers' common end. `checked` is the code their own test of the request gave, and `make`
// builds the messages for a code; where a request changes accounts, roles or sessions, `make` does
// that too, and only for code 0. The script thus decides both what is sent and whether anything
// happens. `make` and the hold below lock m_mutex, so the caller must not hold it.
void GameServers::reply(Step step, Connection& conn, TestServer& server, uint32_t checked,
                        const Make& make) {
  const Reply r = nextReply(step);
  const auto hold = [&](Answer answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_late.push_back({&server, conn.index(), std::move(answer)});
  };
  switch (r.kind) {
    case Reply::Answer:
      conn.send_messages(make(checked));
      break;
    case Reply::Refuse:
      conn.send_messages(make(r.code));
      break;
    // `make` is not called, so a create request met with silence makes no role. The same goes for
    // CloseBefore and ResetBefore.
    case Reply::Silent:
      break;
    case Reply::Late:
      // The answer is built now and only its sending waits: a role made by a late create is in the
      // account before releaseLate() is called.
      hold(make(checked));
      break;
    case Reply::Wait:
      // Two answers to one request, the second sent by releaseLate(). Since 6 is not 0, building
      // the first leaves accounts and roles as they are, and the change happens once, in the
      // second.
      conn.send_messages(make(6));
      hold(make(checked));
      break;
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

std::string GameServers::digestOf(const Account& account) const {
  // Accounts registered over the wire have the client's digest and no password; the others are
  // salted here on each comparison. Takes no lock, since the proof handlers call it while holding
  // m_mutex.
  return account.digest.empty() ? saltedDigest(account.password, m_salt) : account.digest;
}

void GameServers::onPlainProof(Connection& conn, const Bytes& msg) {
  const std::string user = textAt(msg, 8, 32);
  note("NET_C2L_proof", "user " + user + ", version crc " + std::to_string(u32At(msg, 44)));
  // The field ends at 52 + 36 = 88; a shorter message gives "", which matches none of the 32-digit
  // digests.
  const std::string digest = textAt(msg, 52, 36);
  const Account* found = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Platform accounts may have no user name; without the first test an empty name field could be
    // compared against them.
    for (const Account& a : m_accounts)
      if (!a.user.empty() && a.user == user && digestOf(a) == digest) found = &a;
  }
  answerProof(conn, found);
}

void GameServers::onJsonProof(Connection& conn, const Bytes& msg) {
  const uint32_t n = u32At(msg, 8);
  rapidjson::Document doc;
  // The body is a u32 length, the text and one more byte, so a text of 100 bytes needs a message
  // of 8 + 4 + 100 + 1 = 113. The size is tested first because the subtraction would wrap around
  // for a message under 13 bytes. When the test fails nothing is parsed, text() gives "" for every
  // key, and no account matches.
  if (msg.size() >= 13 && n <= msg.size() - 13)
    doc.Parse(reinterpret_cast<const char*>(msg.data() + 12), n);
  const auto text = [&](const char* key) -> std::string {
    if (!doc.IsObject() || !doc.HasMember(key) || !doc[key].IsString()) return "";
    return doc[key].GetString();
  };
  // Says whether a token came, but not which, so tokens stay out of the trace.
  note("NET_C2L_json_proof", "type " + text("type") + ", id " + text("id") +
                                 (text("token").empty() ? ", no token" : ", with a token"));
  const Account* found = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both the token and the sign sent must equal the account's token. An account without a
    // platform cannot log in this way.
    for (const Account& a : m_accounts)
      if (!a.platform.empty() && a.platform == text("type") && a.uid == text("id") &&
          a.token == text("token") && a.token == text("sign"))
        found = &a;
  }
  answerProof(conn, found);
}

GameServers::Answer GameServers::preamble() const {
  // Locks m_mutex itself, so it must be called without it.
  std::lock_guard<std::mutex> lock(m_mutex);
  const Preamble& p = m_preamble;
  Answer out;
  if (p.serverType) out.push_back(Writer().message("NET_SIS_server_type"));
  if (p.version) out.push_back(Writer().u32(p.version).message("NET_SIS_server_version"));
  if (p.time) out.push_back(Writer().u32(p.time).message("NET_SIS_synchronize_time"));
  // The client is told every place down to the first: a queue of 3 sends 3, 2 and 1, all ahead of
  // the proof's result. A queue of 0 sends none.
  for (int place = p.queue; place > 0; --place)
    out.push_back(Writer().u32(static_cast<uint32_t>(place)).u32(10).message("NET_L2C_queue"));
  if (!p.sdkId.empty()) out.push_back(sdkInfo(p));
  return out;
}

void GameServers::answerProof(Connection& conn, const Account* account) {
  uint32_t checked = kBadProof;
  uint32_t accountId = 0;
  if (account) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An account that owes its real name is refused, even with the right password, until
    // onRealName() clears the flag.
    checked = account->realName ? kOwesRealName : 0;
    accountId = account->id;
  }
  reply(Step::Proof, conn, m_login, checked, [this, accountId](uint32_t code) {
    uint32_t verify = 0;
    if (code == 0) {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Each successful proof replaces the account's code, and onJoin() admits the newest alone. A
      // held answer took its code when it was built: if it got 7 and a second login then got 8,
      // the client that receives the 7 later is turned away from the game.
      verify = m_nextCode++;
      m_newestCode[accountId] = verify;
    }
    // The address field points nowhere: the client must use the login
    // server's address.
    Writer w;
    w.u32(code).u32(0).u32(0).u32(verify).u32(accountId).u32(0x0affff01).u32(gamePort()).u8(0);
    Answer answer = preamble();
    answer.push_back(w.message("NET_L2C_proof_result"));
    return answer;
  });
}

void GameServers::onRealName(Connection& conn, const Bytes& msg) {
  const std::string user = textAt(msg, 8, 32);
  note("NET_C2L_realName", "user " + user);
  const std::string digest = textAt(msg, 52, 36);
  // The wire carries GBK, while the accounts hold UTF-8; without the conversion a Chinese name
  // would never equal the stored one.
  const std::string legalName = GBKToUTF8(textAt(msg, 344, 32));
  const std::string identity = textAt(msg, 376, 32);
  uint32_t checked = kRealNameNoAccount;
  Account* found = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Account& a : m_accounts)
      if (!a.user.empty() && a.user == user && digestOf(a) == digest) found = &a;
    // The order decides which code is given: an unknown account comes before empty fields, and
    // empty fields before wrong ones.
    if (found && (legalName.empty() || identity.empty()))
      checked = kRealNameEmpty;
    else if (found && (legalName != found->legalName || identity != found->identity))
      checked = kRealNameWrong;
    else if (found)
      checked = 0;
  }
  reply(Step::RealName, conn, m_login, checked, [this, found, user](uint32_t code) {
    // A script may ask for code 0 even though no account matched, hence the test of `found`.
    if (code == 0 && found) {
      std::lock_guard<std::mutex> lock(m_mutex);
      found->realName = false;
    }
    Writer w;
    // textAt() returned at most 32 characters, so the subtraction cannot go below 0; a name of 5
    // gets 27 zeros.
    w.u32(code).text(user).zeros(32 - user.size());
    return Answer{w.message("NET_L2C_realName_result")};
  });
}

void GameServers::onRegistration(Connection& conn, const Bytes& msg) {
  Account account;
  account.user = textAt(msg, 12, 32);
  // Kept as the client sent it, already salted. The plain password is never known here, and
  // digestOf() uses this text as it is.
  account.digest = textAt(msg, 44, 36);
  note("NET_C2L_regist_account_spreader",
       "user " + account.user + ", question " + std::to_string(u32At(msg, 336)));
  uint32_t checked = account.user.empty() ? kUserEmpty : 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded before the outcome is known, so registrations() also lists attempts that are
    // refused.
    m_registrations.push_back({account.user, textAt(msg, 208, 128)});
    // Changes the code only while it is 0, so an empty name keeps kUserEmpty.
    for (const Account& a : m_accounts)
      if (checked == 0 && a.user == account.user) checked = kUserTaken;
  }
  reply(Step::Register, conn, m_login, checked, [this, account](uint32_t code) {
    if (code == 0) {
      std::lock_guard<std::mutex> lock(m_mutex);
      Account added = account;
      // Counted before the account is added: with two accounts present the new one gets 9002.
      // Accounts are never removed from the list, so two registered ones do not share an id.
      added.id = 9000 + static_cast<uint32_t>(m_accounts.size());
      if (m_askRealName) {
        added.realName = true;
        added.legalName = m_askRealName->first;
        added.identity = m_askRealName->second;
      }
      m_accounts.push_back(added);
    }
    return Answer{Writer().u32(code).message("NET_L2C_regist_result")};
  });
}

void GameServers::askRealNameOfRegistered(const std::string& legalName,
                                          const std::string& identity) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Applies to accounts registered from now on; those already in the list keep their flag.
  m_askRealName.emplace(legalName, identity);
}

void GameServers::onJoin(Connection& conn, const Bytes& msg) {
  const uint32_t accountId = u32At(msg, 8);
  note("NET_SIC_join_game", "account " + std::to_string(accountId));
  const uint32_t code = u32At(msg, 12);
  bool admitted = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_newestCode.find(accountId);
    // The code must be the one most recently given to this account, and the message at least 17
    // bytes long, so that a cut one does not pass with fields read as 0.
    admitted = msg.size() >= 17 && it != m_newestCode.end() && it->second == code;
  }
  reply(Step::Join, conn, m_game, admitted ? 0 : kBadJoin,
        [this, accountId, index = conn.index()](uint32_t answered) {
          if (answered == 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Ties the connection to its account. The later game messages carry no account id, and
            // gameAccount() finds it by this entry.
            m_gameAccount[index] = accountId;
          }
          return Answer{Writer().u32(answered).u32(0).message("NET_SIS_join_game")};
        });
}

// The caller holds m_mutex, and must not use the pointer after releasing it: a new account may
// move the list. Null until the connection has joined.
Account* GameServers::gameAccount(const Connection& conn) {
  const auto it = m_gameAccount.find(conn.index());
  if (it == m_gameAccount.end()) return nullptr;
  for (Account& a : m_accounts)
    if (a.id == it->second) return &a;
  return nullptr;
}

void GameServers::onRoleList(Connection& conn, const Bytes&) {
  note("NET_SIC_enum_role");
  std::vector<Role> roles;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account* account = gameAccount(conn);
    // A connection that has not joined gets no answer at all, and since reply() is not reached, no
    // scripted reply is used up. The other role handlers do the same.
    if (!account) return;
    roles = account->roles;
  }
  reply(Step::RoleList, conn, m_game, 0, [roles](uint32_t code) {
    Writer w;
    // A refusal keeps the fixed head of nine words, with a count of 0 and no roles behind it.
    const size_t n = code == 0 ? roles.size() : 0;
    w.u32(code).u32(0).u32(0).u32(0).u32(0).u32(0).u32(static_cast<uint32_t>(n));
    w.u32(0).u32(0);
    for (size_t i = 0; i < n; ++i) writeSimRole(w, roles[i]);
    return Answer{w.message("NET_SIS_enum_role")};
  });
}

void GameServers::onCreate(Connection& conn, const Bytes& msg) {
  Role role;
  const std::u16string name = utf16At(msg, 8, 32);
  const uint8_t sex = u8At(msg, 86);
  const uint32_t classType = u32At(msg, 89);
  note("NET_SIC_create_role", "class " + std::to_string(classType) + ", sex " +
                                  std::to_string(sex) + ", camp " + std::to_string(u32At(msg, 93)));
  uint32_t checked = 0;
  uint32_t accountId = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account* account = gameAccount(conn);
    if (!account) return;
    // The pattern goes in first, so that the client's own choices below replace its name, sex and
    // class.
    if (m_newRole) role = *m_newRole;
    role.name = name;
    role.sex = sex;
    role.classType = classType;
    accountId = account->id;
    // Names are compared within this account alone; another account may have a role of the same
    // name.
    for (const Role& r : account->roles)
      if (r.name == role.name) checked = kNameTaken;
  }
  reply(Step::Create, conn, m_game, checked, [this, role, accountId](uint32_t code) {
    // A refusal is the code alone, without a role behind it.
    if (code != 0) return Answer{Writer().u32(code).message("NET_SIS_create_role")};
    Role made = role;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The id is taken when the role is really made, so refused requests use up none.
      made.id = m_nextRole++;
      // Looked up again by id, because the lock was released since the check and the list may have
      // moved.
      for (Account& a : m_accounts)
        if (a.id == accountId) a.roles.push_back(made);
    }
    Writer w;
    w.u32(0);
    writeSimRole(w, made);
    return Answer{w.message("NET_SIS_create_role")};
  });
}

void GameServers::onDelete(Connection& conn, const Bytes& msg) {
  const uint32_t roleId = u32At(msg, 8);
  note("NET_SIC_delete_role", "role " + std::to_string(roleId));
  uint32_t checked = kNoSuchRole;
  uint32_t accountId = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account* account = gameAccount(conn);
    if (!account) return;
    accountId = account->id;
    // Only a role of the connection's own account can be deleted; another account's id gives
    // kNoSuchRole.
    for (const Role& r : account->roles)
      if (r.id == roleId) checked = 0;
  }
  reply(Step::Delete, conn, m_game, checked, [this, roleId, accountId](uint32_t code) {
    if (code == 0) {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (Account& a : m_accounts)
        if (a.id == accountId)
          std::erase_if(a.roles, [roleId](const Role& r) { return r.id == roleId; });
    }
    return Answer{Writer().u32(code).u32(roleId).message("NET_SIS_delete_role")};
  });
}

void GameServers::onChoice(Connection& conn, const Bytes& msg) {
  const uint32_t roleId = u32At(msg, 8);
  note("NET_SIC_select_role", "role " + std::to_string(roleId));
  Role chosen;
  bool owned = false;
  Selection selection;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account* account = gameAccount(conn);
    if (!account) return;
    for (const Role& r : account->roles)
      if (r.id == roleId) {
        owned = true;
        // A copy, because the answer is built after the lock is gone.
        chosen = r;
      }
    selection = m_selection;
  }
  reply(Step::Choice, conn, m_game, owned ? 0 : kBadJoin,
        [this, roleId, chosen, selection, &conn, index = conn.index()](uint32_t code) {
          const Bytes answer = Writer().u32(code).u32(roleId).message("NET_SIS_select_role");
          if (code != 0) return Answer{answer};
          Chosen chosenHook;
          {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Remembered for the connection: onRoleState() has no role id in its request and
            // answers for this one.
            m_chosenRole[index] = roleId;
            chosenHook = m_chosen;
          }
          // Called without the lock, so the hook may use changeRole() and send on the connection;
          // what it sends goes out ahead of this answer. The map entry below comes from the copy
          // taken earlier, so a change made by the hook shows first in the role state.
          if (chosenHook) chosenHook(conn, roleId);
          Answer out = selection.mapEntryFirst ? Answer{mapEntry(chosen), answer}
                                               : Answer{answer, mapEntry(chosen)};
          // All bodies appear before the first one goes: 5 and 6 give 5, 6, then 5 gone, 6 gone.
          for (uint32_t body : selection.bodies)
            out.push_back(Writer().u32(body).u32(900).u32(60).u32(1).f32(1).f32(0).f32(2).message(
                "NET_SIS_Creature_Boby"));
          for (uint32_t body : selection.bodies)
            out.push_back(Writer().u32(body).message("NET_SIS_Creature_Boby_Disappear"));
          return out;
        });
}

void GameServers::onRoleState(Connection& conn, const Bytes& msg) {
  // Only the attributes (type 0) are answered: the world's other types
  // are noted apart.
  uint32_t type = 0;
  // A message too short to hold a type counts as type 0 and is answered.
  if (msg.size() >= 12) std::memcpy(&type, msg.data() + 8, sizeof type);
  if (type != 0) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_worldRequests.push_back(std::to_string(type));
    return;
  }
  note("NET_SIC_get_role_init_state");
  Role role;
  bool layout64 = false;
  bool ready = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account* account = gameAccount(conn);
    if (!account) return;
    const auto chosen = m_chosenRole.find(conn.index());
    if (chosen == m_chosenRole.end()) return;
    // Read afresh from the account, not kept from the choice, so what changeRole() did in between
    // is in the answer.
    for (const Role& r : account->roles)
      if (r.id == chosen->second) role = r;
    layout64 = m_layout64;
    ready = m_selection.ready;
  }
  // The code is ignored because this message has no field for it: a scripted refusal sends the
  // same state as a plain answer.
  reply(Step::RoleState, conn, m_game, 0, [role, layout64, ready](uint32_t) {
    Answer answer{roleStateMessage(role, layout64)};
    if (ready) answer.push_back(Writer().message("NET_SIS_client_ready"));
    return answer;
  });
}

void GameServers::onLoadComplete(Connection&, const Bytes&) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Goes into the same list as the numbers of the unanswered state types, and not into requests().
  m_worldRequests.push_back("load");
}

std::vector<std::string> GameServers::worldRequests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_worldRequests;
}

void GameServers::onHeartbeat(Connection& conn, const Bytes&) {
  note("NET_SIC_get_delay");
  const int count = ++m_heartbeats;
  bool drop = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Equality, not "at least": the drop happens at one heartbeat, and a client that connects
    // again can go on sending them.
    drop = m_dropAtHeartbeat != 0 && count == m_dropAtHeartbeat;
  }
  if (drop) conn.close();
}

}  // namespace testserver
