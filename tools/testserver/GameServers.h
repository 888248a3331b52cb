// The login server and the game server of the test server: two listeners
// on 127.0.0.1 with ports the system picks, over one store of accounts,
// their roles and the verify codes issued.
//
// The login server checks a proof against its accounts (a plain proof's
// user name and password field; a JSON proof's type, id and token) and
// answers with the game server's port and a new verify code; it takes a
// registration as a new account. The game server admits an account only
// with its newest verify code, then answers the role list, the choice of
// a role and its initial state (in the 32-bit or the _ex layout), and
// counts heartbeats. Every answer is written byte by byte here, not with
// the client's structs, so a layout fault shows on both sides.
//
// A script says, per step, what the next requests of that step get:
// the answer, a refusal with a code, silence, an answer held back until
// released, or the connection closed or reset before or after answering.
// A step without script lines answers. Handlers run on the connections'
// reader threads; every operation is safe from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/TestServer.h"

namespace testserver {

enum class Step { Proof, Join, RoleList, Choice, RoleState };

struct Reply {
  enum Kind { Answer, Refuse, Silent, Late, CloseBefore, CloseAfter, ResetBefore, ResetAfter };
  Kind kind = Answer;
  uint32_t code = 0;  // the refusal's error code
};

struct Buff {
  uint32_t id = 0;
  int64_t timeLeft = 0;
  int64_t maxTime = 0;
  int32_t warpTimes = 0;
};

// A role of an account and the initial state the game server sends for it.
struct Role {
  uint32_t id = 0;
  std::u16string name;
  int32_t level = 1;
  uint32_t classType = 1;
  uint8_t sex = 1;
  uint16_t hair = 0;
  uint32_t mapId = 0;
  std::array<int64_t, 150> attributes{};
  int64_t curLevelExp = 0;
  uint32_t state = 0;
  int64_t roleState = 0;
  uint32_t pkState = 0;
  int32_t pkValue = 0;
  uint32_t guildId = 0;
  int64_t totalRecharge = 0;
  int32_t exploits = 0;
  int32_t equipRating = 0;
  int32_t vipLevel = 0;
  uint32_t vipDeadline = 0;
  int32_t signLevel = 0;
  uint32_t charm = 0;
  int32_t instanceData = 0;
  uint32_t redLipFlag = 0;
  uint8_t displaySet = 0;
  std::array<uint32_t, 8> equipIds{};
  std::vector<Buff> buffs;
};

struct Account {
  std::string user;      // a plain proof's user name
  std::string password;  // the password field of its proof
  std::string platform;  // a JSON proof's type, id and token
  std::string uid;
  std::string token;
  uint32_t id = 0;
  std::vector<Role> roles;
};

class GameServers {
 public:
  // Error codes of the checks: a proof of no account, a join with a code
  // that is not the account's newest.
  static constexpr uint32_t kBadProof = 3;
  static constexpr uint32_t kBadJoin = 10;

  GameServers();
  ~GameServers();
  GameServers(const GameServers&) = delete;
  GameServers& operator=(const GameServers&) = delete;

  bool start();
  uint16_t loginPort() const { return m_login.port(); }
  uint16_t gamePort() const { return m_game.port(); }
  TestServer& login() { return m_login; }
  TestServer& game() { return m_game; }

  void addAccount(const Account& account);
  // Accounts from a JSON text: {"accounts": [{"user", "password",
  // "platform", "uid", "token", "id", "roles": [{"id", "name", "level"}]}]};
  // false, adding none, when it does not parse.
  bool addAccounts(const std::string& json);
  // One line per request with its telling fields (never a password field,
  // a token or a verify code), from the connections' threads.
  using Trace = std::function<void(const std::string& line)>;
  void setTrace(Trace trace);
  // The _ex layout of the initial state from now on, or the 32-bit one.
  void setLayout64(bool on);
  // The next requests of the step get these replies, in order.
  void script(Step step, std::vector<Reply> replies);
  // Sends the answers held back, in the order they were held.
  void releaseLate();
  // "NET_SIS_kick_Session" on the newest game connection.
  bool kick();
  // Closes the newest game connection.
  void closeGame();

  uint32_t newestVerifyCode(uint32_t accountId) const;
  int heartbeats() const { return m_heartbeats; }
  // The requests of both servers, by message name, in arrival order.
  std::vector<std::string> requests() const;
  // A registration's fields as received: user name and identity number.
  std::vector<std::pair<std::string, std::string>> registrations() const;

 private:
  using Answer = std::vector<Bytes>;

  void onPlainProof(Connection& conn, const Bytes& msg);
  void onJsonProof(Connection& conn, const Bytes& msg);
  void onRegistration(Connection& conn, const Bytes& msg);
  void onJoin(Connection& conn, const Bytes& msg);
  void onRoleList(Connection& conn, const Bytes& msg);
  void onChoice(Connection& conn, const Bytes& msg);
  void onRoleState(Connection& conn, const Bytes& msg);
  void onHeartbeat(Connection& conn, const Bytes& msg);

  using Make = std::function<Answer(uint32_t code)>;

  // Answers a proof of the account found (none: refused).
  void answerProof(Connection& conn, const Account* account);
  // Applies the step's next reply: `make` builds the answer with the
  // checks' code (0 when they passed) or with the refusal's.
  void reply(Step step, Connection& conn, TestServer& server, uint32_t checked, const Make& make);
  Reply nextReply(Step step);
  const Account* gameAccount(const Connection& conn) const;
  void note(const char* name, const std::string& fields = "");

  TestServer m_login;
  TestServer m_game;

  mutable std::mutex m_mutex;
  std::deque<Account> m_accounts;             // stable: handlers keep pointers to accounts
  std::map<uint32_t, uint32_t> m_newestCode;  // by account id
  uint32_t m_nextCode = 0x5a17;
  std::map<size_t, uint32_t> m_gameAccount;  // game connection index to account id
  std::map<size_t, uint32_t> m_chosenRole;   // game connection index to role id
  bool m_layout64 = false;
  std::map<Step, std::deque<Reply>> m_scripts;
  struct Held {
    TestServer* server;
    size_t connection;
    Answer answer;
  };
  std::vector<Held> m_late;
  std::vector<std::string> m_requests;
  Trace m_trace;
  std::vector<std::pair<std::string, std::string>> m_registrations;
  std::atomic<int> m_heartbeats{0};
};

}  // namespace testserver
