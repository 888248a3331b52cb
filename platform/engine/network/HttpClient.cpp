// One worker thread, started by the first request, takes the queue in
// order; each transfer is one libcurl easy handle writing into memory. The
// completion is posted to the main thread holding the core only weakly, so
// one that runs after destroyInstance finds nothing and only lets the
// request and the answer go.
#include "platform/engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/network/HttpTransfer.h"

namespace engine::network {

// The answer holds its own reference, so getHttpRequest stays valid as long as the answer lives,
// even after the worker's reference is gone. A null request is accepted and simply not counted.
HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
  if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() {
  if (m_request) m_request->release();
}

// Shared by the client, its worker and, weakly, the posted completions. A request moves from send
// through the queue to work, then back to the main thread.
struct HttpClient::Core {
  // Declared first and so destroyed last: the library stays set up until everything else here is
  // gone.
  HttpLibrary library;
  // Atomic because a running transfer polls it from progressCallback without taking the mutex.
  std::atomic<bool> stopping{false};

  mutable std::mutex mutex;  // everything below
  std::condition_variable wake;
  std::deque<HttpRequest*> queue;
  // Not joinable until the first send, which uses exactly that to tell whether a worker must be
  // started.
  std::thread worker;
  HttpClientSettings settings;
  std::vector<SentRequest> sent;
  // Raised in send and lowered after the callback has run, so it covers requests that are queued,
  // in transfer or waiting for the main thread.
  size_t pending = 0;
};

namespace {

using android::LogPriority;
constexpr const char* kTag = "HttpClient";
constexpr const char* kProtocols = "http,https";

// Read and written without a lock, also by the completions, so getInstance and destroyInstance
// belong on the main thread.
HttpClient* g_client = nullptr;

struct Sink {
  std::vector<char>* data;
  uint64_t cap;
  bool overCap = false;
};

// Collects the body in memory. Returning fewer bytes than were offered makes libcurl abort the
// transfer; overCap then tells transfer that the cap was the cause and not the network.
size_t writeCallback(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<Sink*>(target);
  const size_t bytes = size * count;
  // Compared by subtraction, which cannot wrap because the stored size never exceeds the cap. With
  // a cap of 1048576 and 1048000 bytes stored, 576 more fit and a block of 577 is refused whole.
  if (bytes > sink->cap - sink->data->size()) {
    sink->overCap = true;
    return 0;
  }
  sink->data->insert(sink->data->end(), data, data + bytes);
  return bytes;
}

// A non-zero return aborts the transfer; this is how the destructor cuts short a request in
// flight.
int progressCallback(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

const char* typeName(HttpRequest::Type type) {
  switch (type) {
    case HttpRequest::Type::GET:
      return "GET";
    case HttpRequest::Type::POST:
      return "POST";
    case HttpRequest::Type::PUT:
      return "PUT";
    case HttpRequest::Type::DELETE:
      return "DELETE";
    case HttpRequest::Type::UNKNOWN:
      break;
  }
  return nullptr;
}

// Runs the request's transfer into the answer.
void transfer(HttpRequest* request, const HttpClientSettings& settings,
              const std::atomic<bool>& stopping, HttpResponse* response) {
  // Checked before a handle exists, so an unknown type costs no connection and leaves the answer
  // failed with code 0.
  const char* method = typeName(request->getRequestType());
  if (!method) {
    android::log_print(LogPriority::Error, kTag, "#### unknown request type, nothing sent[%s]",
                       request->getTag().c_str());
    response->setErrorBuffer("unknown request type");
    return;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    android::log_write(LogPriority::Error, kTag, "#### failed to init curl!");
    response->setErrorBuffer("failed to init curl");
    return;
  }
  std::vector<char> body;
  Sink sink{&body, settings.maxResponseBytes};
  const std::vector<char>& data = request->getRequestData();
  curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // With a limit of 5, a sixth redirect ends the transfer with a library error.
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.trustStore.empty())
    curl_easy_setopt(curl, CURLOPT_CAINFO, settings.trustStore.c_str());
  // Keeps libcurl from using signals for its time-outs, which would not suit a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<void*>(&sink));
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping));
  // libcurl calls the progress callback only with this at 0; without it, stopping would go
  // unnoticed until the transfer ended by itself.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  switch (request->getRequestType()) {
    case HttpRequest::Type::GET:
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      break;
    case HttpRequest::Type::POST:
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      break;
    default:
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
      break;
  }
  if (request->getRequestType() != HttpRequest::Type::GET) {
    // The size must be set before the copy: libcurl would otherwise measure the body as a C string
    // and cut it at the first zero byte.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
    // The data pointer of an empty vector may be null, which libcurl would take as no body given,
    // hence the empty literal.
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, data.empty() ? "" : data.data());
  }
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  response->setResponseCode(status);
  // Tested first, because an answer over the cap also makes libcurl report a write error, which
  // would hide the real reason.
  if (sink.overCap) {
    android::log_print(LogPriority::Error, kTag, "#### the answer is longer than %llu bytes[%s]",
                       static_cast<unsigned long long>(sink.cap), request->getTag().c_str());
    response->setErrorBuffer("the answer is too long");
  } else if (code != CURLE_OK) {
    response->setErrorBuffer(curl_easy_strerror(code));
  } else if (status < 200 || status > 299) {
    // The body is dropped here: only a 2xx answer hands its bytes on. A 204 succeeds with an empty
    // body, while a 404 fails but keeps its code.
    response->setErrorBuffer("HTTP status " + std::to_string(status));
  } else {
    response->setSucceed(true);
    response->setResponseData(std::move(body));
  }
}

// The worker's loop. It holds the mutex only to take a request and copy the settings, so send and
// the getters never wait for a transfer.
void work(const std::shared_ptr<HttpClient::Core>& core) {
  const std::weak_ptr<HttpClient::Core> weak = core;
  for (;;) {
    HttpRequest* request = nullptr;
    HttpClientSettings settings;
    {
      std::unique_lock<std::mutex> lock(core->mutex);
      core->wake.wait(lock, [&] { return core->stopping || !core->queue.empty(); });
      // Stopping wins over a filled queue; the requests left there are released by the destructor.
      if (core->stopping) return;
      request = core->queue.front();
      core->queue.pop_front();
      settings = core->settings;
    }
    auto* response = new HttpResponse(request);
    transfer(request, settings, core->stopping, response);
    Director::getInstance()->getScheduler()->performFunctionInMainThread([weak, request, response] {
      const std::shared_ptr<HttpClient::Core> alive = weak.lock();
      // After destroyInstance the old core is gone, so a late completion cannot reach a client
      // created since.
      if (alive && !alive->stopping && g_client) {
        // Called without the mutex, so the callback may send again; pendingCount still includes
        // this request while it runs.
        if (request->getCallback()) request->getCallback()(g_client, response);
        std::lock_guard<std::mutex> lock(alive->mutex);
        --alive->pending;
      }
      // Outside the condition, so that both references are given up even when the callback is
      // skipped.
      response->release();
      request->release();
    });
  }
}

}  // namespace

HttpClient::HttpClient() : m_core(std::make_shared<Core>()) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(m_core->mutex);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    m_core->stopping = true;
  }
  m_core->wake.notify_all();
  if (m_core->worker.joinable()) m_core->worker.join();
  // The worker has ended by now, so the queue needs no lock. These are the references taken in
  // send.
  for (HttpRequest* request : m_core->queue) request->release();
}

HttpClient* HttpClient::getInstance() {
  if (!g_client) g_client = new HttpClient();
  return g_client;
}

void HttpClient::destroyInstance() {
  HttpClient* client = g_client;
  g_client = nullptr;
  delete client;
}

void HttpClient::setSettings(const HttpClientSettings& settings) {
  std::lock_guard<std::mutex> lock(m_core->mutex);
  m_core->settings = settings;
}

HttpClientSettings HttpClient::getSettings() const {
  std::lock_guard<std::mutex> lock(m_core->mutex);
  return m_core->settings;
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  // Taken before the worker can see the request; the completion or the destructor gives it back.
  request->retain();
  {
    std::lock_guard<std::mutex> lock(m_core->mutex);
    const std::vector<char>& data = request->getRequestData();
    m_core->sent.push_back(SentRequest{request->getRequestType(), request->getUrl(),
                                       std::string(data.begin(), data.end()), request->getTag()});
    m_core->queue.push_back(request);
    ++m_core->pending;
    if (!m_core->worker.joinable()) {
      // The thread holds the core and not the client, so its state lives until the loop returns.
      std::shared_ptr<Core> core = m_core;
      m_core->worker = std::thread([core] { work(core); });
    }
  }
  m_core->wake.notify_all();
}

std::vector<HttpClient::SentRequest> HttpClient::getSentRequests() const {
  std::lock_guard<std::mutex> lock(m_core->mutex);
  return m_core->sent;
}

void HttpClient::clearSentRequests() {
  std::lock_guard<std::mutex> lock(m_core->mutex);
  m_core->sent.clear();
}

size_t HttpClient::pendingCount() const {
  std::lock_guard<std::mutex> lock(m_core->mutex);
  return m_core->pending;
}

}  // namespace engine::network
