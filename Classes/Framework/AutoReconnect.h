// The connection store of the login, and the silent replay of the login
// after a lost connection in the world.
//
// It keeps everything needed to log in again without the user: the login
// server's address, the account data of the last login (in memory only:
// the digest, the token, the verify code and the registration texts are
// never logged, saved or shown), the account and verify code the login
// server handed out, and the role in play. On every new connection it
// sends the first message: the registration, the JSON proof or the plain
// proof to the login server, the join to the game server. After a drop in
// the world, ReConnect replays proof, join, role list, role choice and
// role state, and restores the local player in place. The per-frame pump
// (ClientUpdate) derives from it and decides when to try.
//
// The setters refuse, with one log line, an address of 128 characters or
// more and a text longer than its message field, so nothing sent is ever
// cut. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Base/s_net_cmd.h"
#include "platform/engine/base/Ref.h"

enum SERVER_TYPE { ST_LOGIN = 0, ST_GAME = 1, ST_NONE = 2 };

class AutoReconnect : public engine::Ref {
 public:
  enum ReConnectState { None = 0, Connecting = 1, Success = 2 };

  AutoReconnect() = default;
  ~AutoReconnect() override;

  // Each is false, storing nothing, for a text that does not fit.
  bool SaveIPAndPort(const char* ip, uint16_t port);
  // Also forgets a pending registration.
  bool setLoginData(const std::string& user, const std::string& psw, uint32_t versionId,
                    uint32_t worldCrc);
  void setQuickLoginData(const std::string& token, const std::string& uid, uint32_t versionId,
                         uint32_t worldCrc);
  // A registration is pending while the identity number is not empty.
  bool setRegisterData(const std::string& realName, const std::string& id,
                       const std::string& answer, const std::string& email,
                       const std::string& phone);
  void setLoginGameData(uint32_t accountId, uint32_t verifyCode);
  // The account name sent with the last proof.
  const std::string& getLoginAccount() const { return _strLoginAcctount; }

  ReConnectState getReConnectState() const { return _state; }
  bool isReConnecting() const { return _state != None; }
  bool isReConnectSuccess() const { return _state == Success; }
  // Attempts since the last completed replay.
  uint16_t getReConnectNum() const { return _reConnectNum; }

  // The first message on a new login-server or game-server connection.
  void sendLogin();
  void sendLoginGame();

  // One attempt of the replay, for the role to choose again.
  void ReConnect(unsigned long roleId);
  void Register();
  void Unregister();
  // A fresh login on the login server (the connection boxes' OK).
  void ConnectServer();
  void ExitGame();

  unsigned int onProof(s_net_cmd* cmd);
  unsigned int onJoinGame(s_net_cmd* cmd);
  unsigned int onEnumRoleList(s_net_cmd* cmd);
  unsigned int onSelectRole(s_net_cmd* cmd);
  unsigned int onRoleInitStateAtt(s_net_cmd* cmd);

  // The server the next connection reaches; the login manager and the
  // pump set it.
  SERVER_TYPE _type = ST_LOGIN;

 protected:
  uint16_t _reConnectNum = 0;

 private:
  void showLoginError(uint32_t code);
  void connectToLogin();

  ReConnectState _state = None;
  char _ip[128] = {};
  uint16_t _port = 0;
  uint64_t _curRoleID = 0;
  std::string _strLoginAcctount;
  std::string _userName;
  std::string _psw;
  uint32_t _dwCurVersionID = 0;
  uint32_t _dw_world_name_crc = 0;
  std::string _quick_token;
  std::string _quick_uid;
  std::string _strRealName;
  std::string _strID;
  std::string _strAnswer;
  std::string _strEmail;
  std::string _strPhone;
  uint32_t _dw_account_id = 0;
  uint32_t _dwVerifyCode = 0;
};
