/*
 * Keeps the recharge state in one lazily made instance, builds signed payment addresses and sends
 * HTTP requests for scripts. MakeRechargeUrl turns an order into a base and a query, which
 * PostToPayUrl can join and hand to the Java side, while ToWebView loads an address inside the
 * recharge window. PostToUrl goes through SendScriptRequest, which checks the address, applies the
 * download settings to the HTTP client and sends. The payment host and keys live outside the
 * instance and must be set before an address is made.
 */
#include "Script/WebPay.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Script/CppLua.h"
#include "Texture/DownloadSettings.h"
#include "Tools/c_md5_creator.h"
#include "ZrExtend/ZrLayer.h"
#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/Log.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/ui/WebView.h"

namespace {

constexpr const char* kTag = "WebPay";
// The text that gets signed: account, server, amount, goods type, key. Account 1001, server 5,
// amount 10, goods type 2 and key K give "1001&5&10&2&K".
constexpr const char* strPayMd5Fmt = "%d&%d&%d&%d&%s";
constexpr const char* kAliPayPath = "/Ali_UrlInter.aspx?ReqJson=";
// The order differs from the signed text: the goods type comes first here. The leading "&" follows
// the "ReqJson=" that ends the path, whose own value stays empty.
constexpr const char* strAliPayJson = "&TypeID=%d&UID=%d&SerID=%d&Amount=%d&Sign=%s&SpreaderID=%d";
constexpr const char* kWechatPayPath = "/WeiScan_UrlInter.aspx?ReqJson=";
// Both kinds share one format, so a change to the first changes this one too.
constexpr const char* strWechatJson = strAliPayJson;

WebPay* g_webPay = nullptr;

// Kept apart from the instance, so the settings outlive DestroyInstance.
RechargeSettings& rechargeSettings() {
  static RechargeSettings settings;
  return settings;
}

}  // namespace

WebPay* WebPay::GetInstance() {
  if (!g_webPay) g_webPay = new WebPay();
  return g_webPay;
}

void WebPay::DestroyInstance() {
  delete g_webPay;
  g_webPay = nullptr;
}

void WebPay::SetRechargeSettings(const RechargeSettings& settings) {
  rechargeSettings() = settings;
}

const RechargeSettings& WebPay::GetRechargeSettings() { return rechargeSettings(); }

bool WebPay::IsWebAddress(const std::string& url, const char* caller) {
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return true;
  android::log_print(android::LogPriority::Error, kTag,
                     "%s: only http and https addresses are reached", caller);
  return false;
}

void SendScriptRequest(const std::string& method, const std::string& url, const std::string& body,
                       const char* caller,
                       std::function<void(bool succeed, const std::string& body)> completion) {
  // Leaves before a request exists, so a caller waiting for its completion hears nothing.
  if (!WebPay::IsWebAddress(url, caller)) return;
  using engine::network::HttpClient;
  using engine::network::HttpRequest;
  const DownloadSettings downloads = getDownloadSettings();
  engine::network::HttpClientSettings settings;
  settings.trustStore = downloads.trustStore;
  settings.connectTimeoutSeconds = downloads.connectTimeoutSeconds;
  settings.timeoutSeconds = downloads.timeoutSeconds;
  settings.maxResponseBytes = downloads.maxRequestAnswerBytes;
  HttpClient* client = HttpClient::getInstance();
  // Set again before each send, so that a change in the download settings reaches the next
  // request.
  client->setSettings(settings);
  auto* request = new HttpRequest();
  // The comparison is exact: "get" in lower case becomes UNKNOWN.
  request->setRequestType(method == "GET"    ? HttpRequest::Type::GET
                          : method == "POST" ? HttpRequest::Type::POST
                                             : HttpRequest::Type::UNKNOWN);
  request->setUrl(url);
  // The size is passed along, so the body may contain zero bytes.
  request->setRequestData(body.data(), body.size());
  request->setTag("Post data");
  if (completion)
    request->setResponseCallback(
        [completion = std::move(completion)](HttpClient*, engine::network::HttpResponse* response) {
          const std::vector<char>& data = *response->getResponseData();
          completion(response->isSucceed(), std::string(data.begin(), data.end()));
        });
  client->send(request);
  // Gives up this function's own reference. It has to follow send, and the request must not be
  // touched afterwards.
  request->release();
}

bool WebPay::PostToUrl(const std::string& url, const std::string& post) {
  // The callback looks the instance up instead of capturing this, so an answer that arrives after
  // DestroyInstance meets a new instance and not a dangling pointer.
  SendScriptRequest("POST", url, post, "post_to_url",
                    [](bool, const std::string&) { GetInstance()->OnHttpRequestCompleted(); });
  return true;
}

int WebPay::PostToPayUrl(const std::string& url, const std::string& post) {
  // Joined with nothing in between, so the two parts must already fit together, as the base and
  // query of MakeRechargeUrl do.
  const std::string address = url + post;
  AndroidAppWebPay::GetInstance()->android_WebPayToUrl(address.c_str());
  return 0;
}

void WebPay::ToWebView(const std::string& url) {
  // The window is looked up before the address is checked, so a refused address is logged only
  // while the window is open.
  ZrLayer* window = CppLua::getInstance()->GetUsedLayer("RechargeUI");
  if (!window) return;
  if (!IsWebAddress(url, "ToWebView")) return;
  engine::ui::WebView* view = engine::ui::WebView::create();
  if (!view) return;
  view->setContentSize(engine::Size(800, 600));
  view->setPosition(engine::Vec2(640, 390));
  view->loadURL(url);
  view->setOnShouldStartLoading([](engine::ui::WebView*, const std::string&) { return true; });
  view->setOnDidFailLoading([](engine::ui::WebView*, const std::string&) {});
  view->setVisible(true);
  window->addChild(view);
}

void WebPay::MakeRechargeUrl(int kind, int goodsTypeId, uint32_t amount, uint32_t accountId,
                             uint32_t serverId, int agentsId, std::string* base,
                             std::string* query) {
  // Cleared first, so that an unknown kind leaves both empty. Neither pointer may be null.
  base->clear();
  query->clear();
  const RechargeSettings& settings = rechargeSettings();
  const char* path = nullptr;
  const char* json = nullptr;
  const std::string* key = nullptr;
  if (kind == 1) {
    path = kAliPayPath;
    json = strAliPayJson;
    key = &settings.aliPayKey;
  } else if (kind == 2) {
    path = kWechatPayPath;
    json = strWechatJson;
    key = &settings.wechatKey;
  } else {
    return;
  }
  // Every number as signed decimal, as the payment service checks it.
  char text[1024];
  // The casts make large ids negative: 4294967295 is written as -1. The query below casts in the
  // same way, so its numbers match the signed ones.
  std::snprintf(text, sizeof text, strPayMd5Fmt, static_cast<int>(accountId),
                static_cast<int>(serverId), static_cast<int>(amount), goodsTypeId, key->c_str());
  unsigned char digest[16];
  const std::string sign = c_md5_creator().make(text, digest);
  std::fill(std::begin(text), std::end(text), '\0');
  char filled[1024];
  std::snprintf(filled, sizeof filled, json, goodsTypeId, static_cast<int>(accountId),
                static_cast<int>(serverId), static_cast<int>(amount), sign.c_str(), agentsId);
  *base = settings.payHost + path;
  *query = filled;
}
