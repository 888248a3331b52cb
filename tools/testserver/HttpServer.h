// The test server's HTTP side: answers requests with the files of one
// folder, on 127.0.0.1 with a port the operating system picks, in plain
// HTTP or over TLS (libssl, with PEM files the test makes).
//
// A path without a reply of its own serves its file, or 404 when the folder
// has none; a path never leaves the folder. On request a path answers with
// another status (404, 500, a redirect to a Location), sends its body
// chunked without a size, trickles it one byte at a time, closes the
// connection halfway through it, sends far more than it announced, or
// streams without end (chunked, or under a 2 GiB length), closes after a
// given number of body bytes, changes one byte of the body, or holds its
// answer until the test releases it. Every connection is served on a
// thread of its own and closed after one answer; the server counts the
// answers under way, so a test can wait for the transfers it expects.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace testserver {

enum class HttpBody {
  Whole,     // announced by Content-Length, sent at once
  Chunked,   // chunked transfer encoding: no size is announced
  Trickle,   // announced, then one byte per trickle gap (kTrickleGap unless set)
  Cut,       // announced, then half of it, then the connection closes
  Overlong,  // announced, then the body followed by ten times as much again
  Endless,   // chunked, the body over and over until the client lets go
  Huge,      // announced as 2 GiB, then the body over and over until the client lets go
  CutAt,     // announced, then HttpReply::cutAt bytes of it, then the connection closes
};

struct HttpReply {
  int status = 200;      // 200 sends the path's file, any other status its page()
  std::string location;  // sent as Location when not empty (redirects)
  HttpBody body = HttpBody::Whole;
  size_t cutAt = 0;       // for CutAt
  long changedByte = -1;  // when >= 0, that byte of the body is sent inverted
  bool hold = false;      // nothing is sent until release(path)
};

// One request as it came: its method, its path (without the query), the
// fields of its head as sent and its body (as its Content-Length gives it).
struct HttpRecord {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// PEM files: the server's certificate (with the chain to give) and its key.
struct TlsFiles {
  std::string certificate;
  std::string key;
};

class HttpServer {
 public:
  static constexpr std::chrono::milliseconds kTrickleGap{20};
  // Generous: it only ends a stuck test on a busy machine.
  static constexpr std::chrono::milliseconds kWaitDeadline{60000};

  HttpServer() = default;
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // One line per answered request ("GET /a/b.map: 200, 1260 bytes"), from
  // the connection's thread; set before start().
  void setTrace(std::function<void(const std::string&)> trace) { m_trace = std::move(trace); }
  // The pause after each byte of a trickle; set before start().
  void setTrickleGap(std::chrono::milliseconds gap) { m_trickleGap = gap; }

  // Serves the folder; over TLS when `tls` is given. False, with one log
  // line, when the files or the socket fail.
  bool start(const std::string& folder, const TlsFiles* tls = nullptr);
  // Ends every connection (a trickle included) and the listener.
  void stop();

  uint16_t port() const { return m_port; }
  // "http://127.0.0.1:<port>" (https over TLS) followed by the path.
  std::string url(const std::string& path) const;

  // The path's answer from now on; the path is what the request names,
  // starting with '/'.
  void reply(const std::string& path, HttpReply reply);
  // Holds every answer until this many requests have come in (or the
  // server stops), so that many transfers are under way at once.
  void gather(size_t requests);
  // The paths requested so far, in order of arrival.
  std::vector<std::string> requests() const;
  // The requests so far with their methods, fields and bodies, in order.
  std::vector<HttpRecord> records() const;
  // Lets the held answers of the path go, those waiting and those to come.
  void release(const std::string& path);
  void releaseAll();
  // Requests whose answer has not ended yet (held ones included), and the
  // most there were at once.
  size_t inFlight() const;
  size_t peakInFlight() const;
  // Wait until that many answers are under way, or that many requests have
  // come in; false when the deadline passes first.
  bool waitInFlight(size_t count, std::chrono::milliseconds deadline = kWaitDeadline);
  bool waitRequests(size_t count, std::chrono::milliseconds deadline = kWaitDeadline);

  // The body sent with a status other than 200.
  static std::string page(int status);

 private:
  struct Client {
    int fd = -1;  // -1 once the client's thread has closed it
    std::thread thread;
  };

  void acceptLoop();
  void serve(Client& client);
  bool waitGathered();
  HttpReply replyFor(const std::string& path) const;
  bool pauseTrickle();
  bool waitReleased(const std::string& path);
  std::string bodyFor(const std::string& path, HttpReply& reply);

  int m_listenFd = -1;
  int m_wakeFd = -1;
  uint16_t m_port = 0;
  std::string m_folder;
  SSL_CTX* m_tls = nullptr;
  std::function<void(const std::string&)> m_trace;
  std::chrono::milliseconds m_trickleGap = kTrickleGap;
  std::atomic<bool> m_stop{false};
  std::thread m_acceptor;

  mutable std::mutex m_mutex;  // everything below
  std::condition_variable m_cv;
  std::map<std::string, HttpReply> m_replies;
  std::vector<std::string> m_requests;
  std::vector<HttpRecord> m_records;
  size_t m_gather = 0;
  std::set<std::string> m_released;
  bool m_releaseAll = false;
  size_t m_inFlight = 0;
  size_t m_peakInFlight = 0;
  std::list<Client> m_clients;
};

}  // namespace testserver
