// The in-game recharge bridge: the chosen server's address, id and name and
// the logged-in account id, which the server list, the login and the role
// reports set and read; a signed payment address opened through the Java
// side; a fire-and-forget POST for the scripts; and the in-app web view of
// the recharge window.
//
// The payment host and the two signing keys are settings the product's
// start-up hands in; no key, signature or signed address is ever logged.
// Requests reach the network only for http and https addresses, under the
// transfer rules of the downloads (getDownloadSettings' trust store) and
// with the answer capped at its maxRequestAnswerBytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct RechargeSettings {
  // Scheme and host name the two base addresses start with.
  std::string payHost;
  std::string aliPayKey;
  std::string wechatKey;
};

class WebPay {
 public:
  static WebPay* GetInstance();
  static void DestroyInstance();

  static void SetRechargeSettings(const RechargeSettings& settings);
  static const RechargeSettings& GetRechargeSettings();

  void SetServerID(unsigned id) { m_uiServerID = id; }
  unsigned GetServerID() const { return m_uiServerID; }
  // GBK when a script set it.
  void SetServerName(const std::string& name) { _servername = name; }
  const std::string& getServerName() const { return _servername; }
  void SetServerIp(std::string ip) { m_strServerIp = std::move(ip); }
  std::string GetServerIp() const { return m_strServerIp; }
  const std::string& getServerIp() const { return m_strServerIp; }
  void SetAccountID(unsigned id) { m_uiAccountID = id; }
  unsigned GetAccountID() const { return m_uiAccountID; }

  // An HTTP POST of the bytes to the address; the answer is ignored. True
  // at once (also for an address that sends nothing).
  bool PostToUrl(const std::string& url, const std::string& post);
  void OnHttpRequestCompleted() {}
  // Asks the Java side to open url + post; 0.
  int PostToPayUrl(const std::string& url, const std::string& post);
  // Only while the window "RechargeUI" is open: a web view on it loading
  // the address.
  void ToWebView(const std::string& url);

  // The kind's signed recharge address (base and query), "" for a kind
  // other than 1 and 2.
  static void MakeRechargeUrl(int kind, int goodsTypeId, uint32_t amount, uint32_t accountId,
                              uint32_t serverId, int agentsId, std::string* base,
                              std::string* query);

  // What the network may be asked for from a script: an http or https
  // address; any other logs one line under the caller's name.
  static bool IsWebAddress(const std::string& url, const char* caller);

  WebPay(const WebPay&) = delete;
  WebPay& operator=(const WebPay&) = delete;

 private:
  WebPay() = default;

  std::string m_strServerIp = "0.0.0.0";
  uint32_t m_uiServerID = 0;
  uint32_t m_uiAccountID = 0;
  std::string _servername;
};

// Sends one script request through the engine's HTTP client under the
// rules above: type "GET" or "POST" exactly, any other method the client's
// unknown type; the tag "Post data". On the main thread the completion
// gets the success flag and the body. Nothing is sent, and nothing called,
// for an address that is not http or https.
void SendScriptRequest(const std::string& method, const std::string& url, const std::string& body,
                       const char* caller,
                       std::function<void(bool succeed, const std::string& body)> completion);
