// The client's conversation with the login server, up to the moment the
// game server accepts the account.
//
// It holds the chosen server (name, address, port, version text) and the
// account, turns them into login data (the salted password digest and two
// CRCs), hands that data to the connection store of the per-frame pump,
// which sends the first message whenever a login connection comes up, and
// handles the answers: the proof result, the queue, the identity check,
// the registration and the game server's join reply; during the login it
// also relays JSON messages to callbacks by name, takes the server's
// version and 64-bit announcement and sets the server clock. Its results
// reach the native screens as engine custom events.
//
// The password is turned into its salted digest the moment it is given
// and the typed text is wiped: only the digest is ever kept or sent, and
// no password, digest, token, verify code or registration text is logged,
// saved or shown. The salt is a setting (setLoginSalt) shared with the
// login server. A text longer than its message field is refused with one
// line, and nothing of that call is stored or sent. Main thread only.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "Base/s_net_cmd.h"

namespace engine {
class EventDispatcher;
}

// The registration form; texts UTF-8.
struct sRegInfo {
  uint32_t uCRC = 0;  // world-name CRC of the chosen server
  std::string m_strReg_userName;
  std::string m_strReg_Pass;  // as typed; onSeverSelectGeg wipes it
  std::string m_strReg_PlayerName;
  std::string m_strReg_CardID;
  int m_iReg_SelAsk = 0;
  std::string m_strReg_Answer;
  std::string m_strReg_Email;
  std::string m_strReg_Phone;
};

class LoginMgr {
 public:
  using JsonCall = std::function<void(const rapidjson::Document& doc)>;

  static LoginMgr* getInstance();
  static void destroyInstance();

  void InitJsonFun();
  void unInitJsonFun();

  // Each open binds the handlers once more; pair it with one close.
  void open();
  void close();

  void setSeverInfo(const char* name, const char* ip, const char* port, const char* version);
  void getSeverInfo(uint32_t& worldCrc, std::string& ip, std::string& port) const;
  // False, storing nothing, for an account name of more than 31 bytes.
  bool setLoginInfo(const std::string& user, const std::string& password);
  bool setLuaLogin(const std::string& user, const std::string& password);
  bool isLuaLogin() const { return _isLuaLogin; }
  void setLoginQuick(const std::string& uid, const std::string& userName, const std::string& token);

  // Starts (or restarts) a login with the stored server and account.
  void onSeverLogin();
  // The identity check on the open login connection; false, sending
  // nothing, for a legal name of more than 31 bytes in GBK or an identity
  // number of more than 31.
  bool sendRealName(const std::string& legalName, const std::string& identity);
  // Starts a registration; false, storing and sending nothing, for an
  // account name of more than 31 bytes or a text of more than 127. The
  // form's password is wiped either way.
  bool onSeverSelectGeg(sRegInfo& form, const std::string& ip, int port);

  unsigned int onSwitchServerBYTE(s_net_cmd* cmd);
  unsigned int onServerVersion(s_net_cmd* cmd);
  unsigned int onProof(s_net_cmd* cmd);
  unsigned int onRealName(s_net_cmd* cmd);
  unsigned int onJoinGame(s_net_cmd* cmd);
  unsigned int onSynchronizeTime(s_net_cmd* cmd);
  unsigned int onQueue(s_net_cmd* cmd);
  unsigned int onRegist(s_net_cmd* cmd);
  unsigned int onJsonMessage(s_net_cmd* cmd);

  LoginMgr(const LoginMgr&) = delete;
  LoginMgr& operator=(const LoginMgr&) = delete;

 private:
  LoginMgr();
  ~LoginMgr();

  void onSdkInfo(const rapidjson::Document& doc);
  // The proof's version and world-name CRCs of the stored server.
  uint32_t versionCrc() const;
  uint32_t worldCrc() const;
  void publish(const char* event, void* data = nullptr);

  static LoginMgr* m_instance;

  std::string _quick_uid;
  std::string _quick_userName;
  std::string _quick_token;
  std::unordered_map<std::string, JsonCall> _mapJsonCall;
  bool _isLuaLogin = false;
  // NOLINTBEGIN(bugprone-reserved-identifier): the chosen server, under its known names
  std::string _Name;
  std::string _IP;
  std::string _Port;
  std::string _Version;
  // NOLINTEND(bugprone-reserved-identifier)
  std::string _userName;
  std::string _pwdDigest;  // the salted digest of the typed password
  sRegInfo m_RegInfo;      // the last form, without its password
  engine::EventDispatcher* _eventDispatcher;
};

// The password salt: a setting shared with the login server, which the
// application's start-up hands in from the build settings.
void setLoginSalt(const std::string& value);
