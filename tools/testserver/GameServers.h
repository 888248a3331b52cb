// The login server and the game server of the test server: two listeners
// on 127.0.0.1 with ports the system picks, over one store of accounts,
// their roles and the verify codes issued.
//
// The login server checks a plain proof's user name and password digest
// (the MD5 of the account's password followed by the salt, made here with
// OpenSSL) and a JSON proof's type, id and token, and answers with the
// game server's port and a new verify code, or 25 while the account still
// owes its identity check; before each proof result it may send the
// server's type, version and clock, queue places and an "SdkInfo" JSON
// document. It takes the identity check and registrations. The game
// server admits an account only with its newest verify code, then answers
// the role list, the creation, deletion and choice of a role (the choice
// with the map entry, in either order, and bodies), the initial state (in
// the 32-bit or the _ex layout, with the ready message after it when
// asked) and counts heartbeats. Every answer is written byte by byte here,
// not with the client's structs, so a layout fault shows on both sides.
//
// New roles may start from a given record (a world's entry), and a hook
// sees each successful choice, so a world can keep its roles' records.
//
// A script says, per step, what the next requests of that step get: the
// answer, a refusal with a code, silence, an answer held back until
// released, a wait (code 6 now, the answer held back), or the connection
// closed or reset before or after answering. A step without script lines
// answers. Handlers run on the connections' reader threads; every
// operation is safe from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testserver/TestServer.h"

namespace testserver {

// The steps are numbered in the order of a login's requests.
enum class Step { Proof, Join, RoleList, Choice, RoleState, RealName, Register, Create, Delete };

struct Reply {
  enum Kind {
    Answer,
    Refuse,
    Silent,
    Late,
    Wait,  // a proof's code 6 now, its answer held back until released
    CloseBefore,
    CloseAfter,
    ResetBefore,
    ResetAfter,
  };
  Kind kind = Answer;
  uint32_t code = 0;  // the refusal's error code
};

struct Buff {
  uint32_t id = 0;
  int64_t timeLeft = 0;
  int64_t maxTime = 0;
  int32_t warpTimes = 0;
};

// A role of an account, where it enters the map, and the initial state the
// game server sends for it.
struct Role {
  uint32_t id = 0;
  std::u16string name;
  int32_t level = 1;
  uint32_t classType = 1;
  uint8_t sex = 1;
  uint16_t hair = 0;
  uint32_t mapId = 0;
  std::array<float, 3> pos{};
  std::array<float, 3> dir{};
  int32_t crossPeople = 0;
  int32_t crossMonster = 0;
  std::array<int64_t, 150> attributes{};
  int64_t curLevelExp = 0;
  uint32_t state = 0;
  int64_t roleState = 0;
  uint32_t pkState = 0;
  int32_t pkValue = 0;
  uint32_t guildId = 0xFFFFFFFF;  // none
  int64_t totalRecharge = 0;
  int32_t exploits = 0;
  int32_t equipRating = 0;
  int32_t vipLevel = 0;
  uint32_t vipDeadline = 0;
  int32_t signLevel = 0;
  uint32_t spouseId = 0;
  uint32_t charm = 0;
  int32_t instanceData = 0;
  uint32_t redLipFlag = 0;
  uint8_t displaySet = 0;
  std::array<uint32_t, 8> equipIds{};
  std::vector<Buff> buffs;
  bool forbidden = false;  // listed as disabled
};

struct Account {
  std::string user;      // a plain proof's user name
  std::string password;  // as typed; the proof carries its salted digest
  std::string platform;  // a JSON proof's type, id and token
  std::string uid;
  std::string token;
  uint32_t id = 0;
  std::vector<Role> roles;
  // Proofs are answered 25 until an identity check with these passes.
  bool realName = false;
  std::string legalName;  // UTF-8
  std::string identity;
  std::string digest;  // a registered account's digest, as received
};

// What the login server sends before each proof result.
struct Preamble {
  bool serverType = false;     // NET_SIS_server_type: a 64-bit server
  uint32_t version = 0;        // NET_SIS_server_version, when not 0
  uint32_t time = 0;           // NET_SIS_synchronize_time's word, when not 0
  int queue = 0;               // this many NET_L2C_queue, the places counting down
  std::string sdkId;           // an "SdkInfo" document with this ID, when not empty
  bool byteOrderMark = false;  // its text opens with EF BB BF
};

// How the game server answers the choice of a role and its initial state.
struct Selection {
  bool mapEntryFirst = false;    // NET_SIS_goto_new_map before NET_SIS_select_role
  std::vector<uint32_t> bodies;  // a body and its removal per id, after both
  bool ready = false;            // NET_SIS_client_ready in the initial state's frame
};

// A plain proof's password digest: the MD5 of the password followed by the
// salt, in lower-case hexadecimal, made here with OpenSSL.
std::string saltedDigest(const std::string& password, const std::string& salt);

// The initial state of the role, as the game server sends it.
Bytes roleStateMessage(const Role& role, bool layout64);

class GameServers {
 public:
  // Error codes of the checks: a proof of no account, a join with a code
  // that is not the account's newest, the proof of an account that owes
  // its identity check; an identity check with empty fields, of no
  // account, or with the wrong name or number; a registration of a user
  // name taken or empty; a creation with a name the account has; a
  // deletion of a role the account does not have.
  static constexpr uint32_t kBadProof = 3;
  static constexpr uint32_t kBadJoin = 10;
  static constexpr uint32_t kOwesRealName = 25;
  static constexpr uint32_t kRealNameEmpty = 1;
  static constexpr uint32_t kRealNameNoAccount = 2;
  static constexpr uint32_t kRealNameWrong = 3;
  static constexpr uint32_t kUserTaken = 22;
  static constexpr uint32_t kUserEmpty = 23;
  static constexpr uint32_t kNameTaken = 12;
  static constexpr uint32_t kNoSuchRole = 22;

  // The salt of the password digests, shared with the client.
  explicit GameServers(std::string salt);
  GameServers();
  ~GameServers();
  GameServers(const GameServers&) = delete;
  GameServers& operator=(const GameServers&) = delete;

  // The login server on `loginPort` (0: one the system picks).
  bool start(uint16_t loginPort = 0);
  uint16_t loginPort() const { return m_login.port(); }
  uint16_t gamePort() const { return m_game.port(); }
  TestServer& login() { return m_login; }
  TestServer& game() { return m_game; }

  void addAccount(const Account& account);
  // Accounts from a JSON text: {"accounts": [{"user", "password",
  // "platform", "uid", "token", "id", "roles": [{"id", "name", "level"}]}]};
  // false, adding none, when it does not parse.
  bool addAccounts(const std::string& json);
  // The account's roles as they stand now.
  std::vector<Role> roles(uint32_t accountId) const;
  // The role of any account with this id as it stands now.
  std::optional<Role> role(uint32_t roleId) const;
  // Changes the role of that id under the lock; false when there is none.
  bool changeRole(uint32_t roleId, const std::function<void(Role&)>& change);
  // Roles created from now on start as copies of this one, with the id,
  // name, sex and class of their creation.
  void setNewRoles(const Role& base);
  // Called on the game connection's thread once a choice succeeded, before
  // its answer goes out (with the role record as it then stands).
  using Chosen = std::function<void(Connection& conn, uint32_t roleId)>;
  void setChosen(Chosen chosen);
  // One line per request with its telling fields (never a password field,
  // a token, a verify code or a registration's texts), from the
  // connections' threads.
  using Trace = std::function<void(const std::string& line)>;
  void setTrace(Trace trace);
  // The _ex layout of the initial state from now on, or the 32-bit one.
  void setLayout64(bool on);
  bool layout64() const;
  void setPreamble(const Preamble& preamble);
  // The preamble's NET_SIS_synchronize_time word alone (0: none sent).
  void setClock(uint32_t time);
  void setSelection(const Selection& selection);
  // Accounts registered from now on owe their identity check, which
  // passes with this legal name (UTF-8) and identity number.
  void askRealNameOfRegistered(const std::string& legalName, const std::string& identity);
  // The game connection that brings the count-th heartbeat is closed
  // after it, once; 0 never.
  void dropAtHeartbeat(int count);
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
  // The requests of both servers, by message name, in arrival order; the
  // world's own state requests (init-state types other than the role's
  // attributes) and its load reports are kept apart.
  std::vector<std::string> requests() const;
  // The world's init-state types and load reports ("load") in arrival order.
  std::vector<std::string> worldRequests() const;
  // A registration's fields as received: user name and identity number.
  std::vector<std::pair<std::string, std::string>> registrations() const;

 private:
  using Answer = std::vector<Bytes>;

  void onPlainProof(Connection& conn, const Bytes& msg);
  void onJsonProof(Connection& conn, const Bytes& msg);
  void onRealName(Connection& conn, const Bytes& msg);
  void onRegistration(Connection& conn, const Bytes& msg);
  void onJoin(Connection& conn, const Bytes& msg);
  void onRoleList(Connection& conn, const Bytes& msg);
  void onCreate(Connection& conn, const Bytes& msg);
  void onDelete(Connection& conn, const Bytes& msg);
  void onChoice(Connection& conn, const Bytes& msg);
  void onRoleState(Connection& conn, const Bytes& msg);
  void onLoadComplete(Connection& conn, const Bytes& msg);
  void onHeartbeat(Connection& conn, const Bytes& msg);

  using Make = std::function<Answer(uint32_t code)>;

  // Answers a proof of the account found (none: refused).
  void answerProof(Connection& conn, const Account* account);
  // Applies the step's next reply: `make` builds the answer with the
  // checks' code (0 when they passed) or with the refusal's.
  void reply(Step step, Connection& conn, TestServer& server, uint32_t checked, const Make& make);
  Reply nextReply(Step step);
  // The account of a game connection, found under the lock; null when it
  // has none.
  Account* gameAccount(const Connection& conn);
  std::string digestOf(const Account& account) const;
  Answer preamble() const;
  void note(const char* name, const std::string& fields = "");

  const std::string m_salt;
  TestServer m_login;
  TestServer m_game;

  mutable std::mutex m_mutex;
  std::deque<Account> m_accounts;             // stable: handlers keep pointers to accounts
  std::map<uint32_t, uint32_t> m_newestCode;  // by account id
  uint32_t m_nextCode = 0x5a17;
  uint32_t m_nextRole = 7001;
  std::map<size_t, uint32_t> m_gameAccount;  // game connection index to account id
  std::map<size_t, uint32_t> m_chosenRole;   // game connection index to role id
  bool m_layout64 = false;
  Preamble m_preamble;
  Selection m_selection;
  std::optional<Role> m_newRole;
  Chosen m_chosen;
  int m_dropAtHeartbeat = 0;
  std::map<Step, std::deque<Reply>> m_scripts;
  struct Held {
    TestServer* server;
    size_t connection;
    Answer answer;
  };
  std::vector<Held> m_late;
  std::vector<std::string> m_requests;
  std::vector<std::string> m_worldRequests;
  Trace m_trace;
  std::vector<std::pair<std::string, std::string>> m_registrations;
  std::optional<std::pair<std::string, std::string>> m_askRealName;
  std::atomic<int> m_heartbeats{0};
};

}  // namespace testserver
