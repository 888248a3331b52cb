// The engine's HTTP client: a request (type, address, body bytes, tag and a
// completion) is sent on the client's worker thread and its completion runs
// on the main thread, from Director::tick, with a success flag and the
// answer's body.
//
// Our rules, those of every transfer of the app: certificates always
// checked against the settings' trust store (or the device's), http and
// https only, at most kMaxRedirects redirects, and an answer cut off at the
// settings' cap fails. A request succeeds when the transfer finished and
// the server answered 2xx. A request of the unknown type is not sent: it
// completes as failed, with one log line. Requests go out one at a time in
// the order they were sent; every request is recorded (type, address, body,
// tag) as it is handed over. Completions still posted when the client is
// destroyed do not run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
  using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

  HttpRequest() = default;

  void setRequestType(Type type) { m_type = type; }
  Type getRequestType() const { return m_type; }
  void setUrl(const std::string& url) { m_url = url; }
  const std::string& getUrl() const { return m_url; }
  void setRequestData(const char* data, size_t size) { m_data.assign(data, data + size); }
  const std::vector<char>& getRequestData() const { return m_data; }
  void setTag(const std::string& tag) { m_tag = tag; }
  const std::string& getTag() const { return m_tag; }
  void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
  const Callback& getCallback() const { return m_callback; }

 private:
  Type m_type = Type::UNKNOWN;
  std::string m_url;
  std::vector<char> m_data;
  std::string m_tag;
  Callback m_callback;
};

class HttpResponse : public Ref {
 public:
  explicit HttpResponse(HttpRequest* request);
  ~HttpResponse() override;

  HttpRequest* getHttpRequest() const { return m_request; }
  bool isSucceed() const { return m_succeed; }
  const std::vector<char>* getResponseData() const { return &m_data; }
  long getResponseCode() const { return m_code; }
  const std::string& getErrorBuffer() const { return m_error; }

  void setSucceed(bool succeed) { m_succeed = succeed; }
  void setResponseData(std::vector<char> data) { m_data = std::move(data); }
  void setResponseCode(long code) { m_code = code; }
  void setErrorBuffer(std::string error) { m_error = std::move(error); }

 private:
  HttpRequest* m_request;
  bool m_succeed = false;
  std::vector<char> m_data;
  long m_code = 0;
  std::string m_error;
};

struct HttpClientSettings {
  // A PEM file of the authorities HTTPS peers are checked against; empty
  // for the device's own store.
  std::string trustStore;
  long connectTimeoutSeconds = 30;
  long timeoutSeconds = 60;
  // The largest answer body.
  uint64_t maxResponseBytes = 1u << 20;
};

class HttpClient {
 public:
  struct SentRequest {
    HttpRequest::Type type;
    std::string url;
    std::string body;
    std::string tag;
  };

  static HttpClient* getInstance();
  // Ends the transfer under way, drops the queued ones and waits for the
  // worker; their completions never run.
  static void destroyInstance();

  // Taken by each request as it starts.
  void setSettings(const HttpClientSettings& settings);
  HttpClientSettings getSettings() const;

  // Keeps a reference to the request until its completion has run.
  void send(HttpRequest* request);

  std::vector<SentRequest> getSentRequests() const;
  void clearSentRequests();
  // Requests whose completion has not run yet.
  size_t pendingCount() const;

  struct Core;

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  HttpClient();
  ~HttpClient();

  std::shared_ptr<Core> m_core;
};

}  // namespace engine::network
