// The in-game recharge bridge's state, as far as the login and role
// selection use it so far: the chosen server's id and name, as the server
// list sets them, and the account id from the login server's answer.
#pragma once

#include <cstdint>
#include <string>

class WebPay {
 public:
  static WebPay* GetInstance();

  void SetServerID(unsigned id) { m_uiServerID = id; }
  unsigned GetServerID() const { return m_uiServerID; }
  // GBK when a script set it.
  void SetServerName(const std::string& name) { _servername = name; }
  const std::string& getServerName() const { return _servername; }
  void SetServerIp(const std::string& ip) { _serverip = ip; }
  const std::string& getServerIp() const { return _serverip; }
  void SetAccountID(unsigned id) { m_uiAccountID = id; }
  unsigned GetAccountID() const { return m_uiAccountID; }

  WebPay(const WebPay&) = delete;
  WebPay& operator=(const WebPay&) = delete;

 private:
  WebPay() = default;

  uint32_t m_uiServerID = 0;
  uint32_t m_uiAccountID = 0;
  std::string _servername;
  std::string _serverip;
};
