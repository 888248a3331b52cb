// One thread per connection, so that a trickle never holds up other
// transfers; stop() shuts every connection's socket down to wake its
// thread. SIGPIPE is blocked on those threads: libssl writes with plain
// write(), and a client that gave up must not end the test process.
#include "testserver/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace testserver {
namespace {

constexpr const char* kTag = "testserver";
constexpr size_t kMaxRequestHead = size_t{16} * 1024;
constexpr size_t kChunk = 1024;
constexpr size_t kMaxRequestBody = size_t{1} << 20;

// ERR_get_error takes the oldest error off this thread's OpenSSL queue, so one call logs one error
// and any later ones stay queued.
void logSslFailure(const char* what, const std::string& subject) {
  char text[256];
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  android::log_failure(kTag, what, subject, text);
}

// Reads and writes one connection, through TLS when it has a session.
class Wire {
 public:
  // Both handles are borrowed: serve() frees the session and closes the socket, so a Wire must not
  // outlive them.
  Wire(int fd, SSL* ssl) : m_fd(fd), m_ssl(ssl) {}

  // Bytes read, 0 at the end of the stream or on failure.
  size_t read(char* buf, size_t n) {
    if (m_ssl) {
      // A clean TLS close and a failed read both come back as 0 or less, so callers see one and
      // the same end of stream.
      const int got = SSL_read(m_ssl, buf, static_cast<int>(n));
      return got > 0 ? static_cast<size_t>(got) : 0;
    }
    for (;;) {
      const ssize_t got = ::recv(m_fd, buf, n, 0);
      if (got < 0 && errno == EINTR) continue;
      return got > 0 ? static_cast<size_t>(got) : 0;
    }
  }

  // Sends all the bytes or returns false. The loop is needed because send() may take only part of
  // them. An empty string returns true without touching the socket.
  bool write(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      const size_t n = bytes.size() - at;
      ssize_t put;
      if (m_ssl)
        put = SSL_write(m_ssl, bytes.data() + at, static_cast<int>(n));
      else
        put = ::send(m_fd, bytes.data() + at, n, MSG_NOSIGNAL);
      // errno is only meaningful for the plain socket here, so a TLS failure is not retried.
      if (put < 0 && !m_ssl && errno == EINTR) continue;
      if (put <= 0) return false;
      at += static_cast<size_t>(put);
    }
    return true;
  }

 private:
  int m_fd;
  SSL* m_ssl;
};

// The request head up to its blank line, and in `rest` what came after it;
// "" when the client sent none.
std::string readHead(Wire& wire, std::string* rest) {
  std::string head;
  char buf[2048];
  // The size is tested before each read, so the head may pass the limit by one buffer: 16383 bytes
  // plus 2048 gives 18431. A blank line inside that last piece still counts.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
    const size_t n = wire.read(buf, sizeof buf);
    if (n == 0) return "";
    head.append(buf, n);
  }
  const size_t end = head.find("\r\n\r\n");
  if (end == std::string::npos) return "";
  *rest = head.substr(end + 4);
  // The blank line stays on the head, as headFields() needs a CRLF after every field. `rest` is
  // taken first because the resize drops it.
  head.resize(end + 4);
  return head;
}

// The method and the path of "<METHOD> <path> HTTP/1.x", the path without
// its query; an empty path otherwise.
std::string requestPath(const std::string& head, std::string* method) {
  // "GET /a?x=1 HTTP/1.1" gives the method "GET" and the path "/a". On failure `method` is left
  // untouched, and serve() takes the empty path to mean there is no request to answer.
  const size_t space = head.find(' ');
  if (space == std::string::npos || space == 0) return "";
  const size_t end = head.find(' ', space + 1);
  if (end == std::string::npos) return "";
  *method = head.substr(0, space);
  std::string path = head.substr(space + 1, end - space - 1);
  return path.substr(0, path.find('?'));
}

// The head's fields, names as sent, without the request line.
std::vector<std::pair<std::string, std::string>> headFields(const std::string& head) {
  std::vector<std::pair<std::string, std::string>> fields;
  // Starts at the CRLF that ends the request line. Each round steps over one CRLF, and a CRLF
  // directly after it is the blank line that ends the fields. A line without a colon is skipped.
  size_t at = head.find("\r\n");
  while (at != std::string::npos) {
    at += 2;
    const size_t end = head.find("\r\n", at);
    if (end == std::string::npos || end == at) break;
    const std::string line = head.substr(at, end - at);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      size_t v = colon + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      fields.emplace_back(line.substr(0, colon), line.substr(v));
    }
    at = end;
  }
  return fields;
}

// The request's body as its Content-Length announces it (at most
// kMaxRequestBody), starting with what came with the head.
std::string readBody(Wire& wire, const std::vector<std::pair<std::string, std::string>>& fields,
                     std::string body) {
  size_t length = 0;
  for (const auto& [name, value] : fields) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The last Content-Length wins if there are several. Text that is no number gives 0, and a
    // value too large for the type becomes its maximum, which the limit below then cuts.
    if (lower == "content-length") length = std::strtoull(value.c_str(), nullptr, 10);
  }
  length = std::min(length, kMaxRequestBody);
  char buf[2048];
  while (body.size() < length) {
    // Asking for no more than what is missing keeps the read from running past the announced body.
    const size_t n = wire.read(buf, std::min(sizeof buf, length - body.size()));
    if (n == 0) break;
    body.append(buf, n);
  }
  // Bytes that came with the head can exceed the announced length; without a Content-Length the
  // body ends up empty.
  if (body.size() > length) body.resize(length);
  return body;
}

// The path with its %XX escapes decoded, as a web server names its files.
std::string decodedPath(const std::string& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    // Both digits are checked first because stoi would throw on anything else. "/a%20b" becomes
    // "/a b", while a '%' without two hex digits is kept as it is.
    if (path[i] == '%' && i + 2 < path.size() &&
        std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      out += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

// A path that names a file inside the folder.
bool insideFolder(const std::string& path) {
  // Expects the decoded path, since an escaped ".." would not be seen here. The test is a plain
  // text search, so a name such as "a..b" is refused too, and so is "/" alone.
  return path.size() > 1 && path[0] == '/' && path.find("..") == std::string::npos &&
         path.find('\\') == std::string::npos;
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// 2147483648 bytes, one more than a signed 32-bit integer can hold.
constexpr uint64_t kHugeLength = uint64_t{2} << 30;

// `length` is the size of the whole body even when serve() then sends less or more of it; that
// mismatch is what Cut, CutAt and Overlong show the client.
std::string headOf(int status, const HttpReply& reply, uint64_t length) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                     "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  if (reply.body == HttpBody::Chunked || reply.body == HttpBody::Endless)
    head += "Transfer-Encoding: chunked\r\n";
  else
    head +=
        "Content-Length: " + std::to_string(reply.body == HttpBody::Huge ? kHugeLength : length) +
        "\r\n";
  return head + "\r\n";
}

// The body as chunks, without the last (empty) chunk.
std::string chunks(const std::string& body) {
  std::string out;
  // A body of 1500 bytes becomes a chunk of 1024, announced as "400", and one of 476, announced as
  // "1dc". An empty body gives no chunk at all.
  for (size_t at = 0; at < body.size(); at += kChunk) {
    const std::string piece = body.substr(at, kChunk);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    out += size + piece + "\r\n";
  }
  return out;
}

// The zero-sized chunk tells the client the body is complete, which is why Endless uses chunks()
// instead.
std::string chunked(const std::string& body) { return chunks(body) + "0\r\n\r\n"; }

void blockSigpipe() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

HttpServer::~HttpServer() { stop(); }

bool HttpServer::start(const std::string& folder, const TlsFiles* tls) {
  // File names are appended to this string as it stands, so the folder has to end with a slash.
  m_folder = folder;
  if (tls) {
    m_tls = SSL_CTX_new(TLS_server_method());
    if (!m_tls || SSL_CTX_use_certificate_chain_file(m_tls, tls->certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_tls, tls->key.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(m_tls) != 1) {
      logSslFailure("http: cannot use the certificate", tls->certificate);
      stop();
      return false;
    }
  }
  // The port stays 0, so the system picks one at bind() and getsockname() writes it back into
  // addr.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::listen(m_listenFd, 64) != 0 ||
      ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    android::log_failure(kTag, "http: cannot listen on", "127.0.0.1", std::strerror(errno));
    stop();
    return false;
  }
  m_port = ntohs(addr.sin_port);
  m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
  // Has to come before the thread starts: stop() leaves the flag set, and acceptLoop() would end
  // at once.
  m_stop = false;
  m_acceptor = std::thread([this] { acceptLoop(); });
  return true;
}

// Also cleans up after a start() that failed halfway, and may run twice: every handle is tested or
// may be null, and is reset at the end.
void HttpServer::stop() {
  m_stop = true;
  if (m_wakeFd >= 0) {
    const uint64_t one = 1;
    if (::write(m_wakeFd, &one, sizeof one) < 0)
      android::log_failure(kTag, "http: cannot wake", "the acceptor", std::strerror(errno));
  }
  if (m_acceptor.joinable()) m_acceptor.join();
  {
    // Taking the lock after m_stop is set means a thread that tested the flag too early is already
    // waiting when the notification comes. The lock is let go before the joins because serve()
    // needs it to finish.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Client& c : m_clients)
      if (c.fd >= 0) ::shutdown(c.fd, SHUT_RDWR);
  }
  m_cv.notify_all();
  // The acceptor is gone, so the list no longer grows.
  for (Client& c : m_clients)
    if (c.thread.joinable()) c.thread.join();
  m_clients.clear();
  if (m_listenFd >= 0) ::close(m_listenFd);
  if (m_wakeFd >= 0) ::close(m_wakeFd);
  m_listenFd = m_wakeFd = -1;
  // Comes after the joins, since the connection threads create their sessions from this context.
  SSL_CTX_free(m_tls);
  m_tls = nullptr;
}

std::string HttpServer::url(const std::string& path) const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

void HttpServer::reply(const std::string& path, HttpReply reply) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_replies[path] = std::move(reply);
}

// The count is of all requests recorded since the server was made, not of those waiting. With 3,
// the first two requests wait and the third lets them all go on.
void HttpServer::gather(size_t requests) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_gather = requests;
}

std::vector<HttpRecord> HttpServer::records() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_records;
}

std::vector<std::string> HttpServer::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

std::string HttpServer::page(int status) {
  return "<html><body>" + std::to_string(status) + " " + reason(status) + "</body></html>\n";
}

void HttpServer::release(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The path stays released, so a release may come before its request and also covers later
    // requests for that path.
    m_released.insert(path);
  }
  m_cv.notify_all();
}

void HttpServer::releaseAll() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_releaseAll = true;
  }
  m_cv.notify_all();
}

size_t HttpServer::inFlight() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_inFlight;
}

size_t HttpServer::peakInFlight() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_peakInFlight;
}

bool HttpServer::waitInFlight(size_t count, std::chrono::milliseconds deadline) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_cv.wait_for(lock, deadline, [&] { return m_inFlight >= count; });
}

bool HttpServer::waitRequests(size_t count, std::chrono::milliseconds deadline) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_cv.wait_for(lock, deadline, [&] { return m_requests.size() >= count; });
}

void HttpServer::acceptLoop() {
  while (!m_stop) {
    pollfd p[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    // The wake event is never read back, so it keeps poll() from blocking again; m_stop was set
    // before it was written, and the loop condition ends the thread.
    if (::poll(p, 2, -1) <= 0 || p[1].revents) continue;
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The thread keeps a reference to this element, so the container must not move its elements as
    // it grows. Finished clients stay in it until stop() joins them.
    Client& client = m_clients.emplace_back();
    client.fd = fd;
    client.thread = std::thread([this, &client] { serve(client); });
  }
}

HttpReply HttpServer::replyFor(const std::string& path) const {
  // Hands out a copy, so bodyFor() can turn the status into 404 without changing the stored reply.
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_replies.find(path);
  return it == m_replies.end() ? HttpReply{} : it->second;
}

bool HttpServer::waitGathered() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_cv.wait(lock, [&] { return m_stop || m_requests.size() >= m_gather; });
  return !m_stop;
}

// False once the server stops.
bool HttpServer::waitReleased(const std::string& path) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_cv.wait(lock, [&] { return m_stop || m_releaseAll || m_released.count(path) > 0; });
  return !m_stop;
}

// The path's file (or the status page), with the reply's changed byte;
// a missing file turns the reply into a 404.
std::string HttpServer::bodyFor(const std::string& path, HttpReply& reply) {
  engine::Bytes file;
  std::string why;
  const std::string name = decodedPath(path);
  // Only a 200 reads the file. Any other status, including the 404 set here, gets the small page
  // as its body.
  if (reply.status == 200 &&
      !(insideFolder(name) &&
        engine::FileUtils::getInstance()->readWholeFile(m_folder + name.substr(1), &file, &why)))
    reply.status = 404;
  std::string body =
      reply.status == 200 ? std::string(file.begin(), file.end()) : page(reply.status);
  // A negative index means no change, and one past the end is ignored. The XOR flips all eight
  // bits, so the byte is sure to differ: 0x41 becomes 0xbe.
  if (reply.changedByte >= 0 && static_cast<size_t>(reply.changedByte) < body.size())
    body[static_cast<size_t>(reply.changedByte)] ^= '\xff';
  return body;
}

// False once the server stops.
bool HttpServer::pauseTrickle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // Other notifications on m_cv do not shorten the gap, because the wait resumes until the time is
  // up or the server stops.
  return !m_cv.wait_for(lock, m_trickleGap, [&] { return m_stop.load(); });
}

void HttpServer::serve(Client& client) {
  // Comes before the handshake, which already writes to the socket through libssl.
  blockSigpipe();
  const int fd = client.fd;
  SSL* ssl = nullptr;
  if (m_tls) {
    ssl = SSL_new(m_tls);
    // After a failed handshake ssl is null while m_tls is set, so no head is read, nothing is
    // recorded and the connection is just closed.
    if (ssl && (SSL_set_fd(ssl, fd) != 1 || SSL_accept(ssl) != 1)) {
      SSL_free(ssl);
      ssl = nullptr;
    }
  }
  Wire wire(fd, ssl);
  std::string rest;
  std::string method;
  const std::string headText = (!m_tls || ssl) ? readHead(wire, &rest) : "";
  const std::string path = requestPath(headText, &method);
  bool cut = false;
  if (!path.empty()) {
    HttpRecord record;
    record.method = method;
    record.path = path;
    record.headers = headFields(headText);
    record.body = readBody(wire, record.headers, rest);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_requests.push_back(path);
      m_records.push_back(std::move(record));
      // The increment happens inside the max, so the peak includes this request.
      m_peakInFlight = std::max(m_peakInFlight, ++m_inFlight);
    }
    m_cv.notify_all();
    HttpReply reply = replyFor(path);
    const std::string body = bodyFor(path, reply);
    const std::string head = headOf(reply.status, reply, body.size());
    // Runs on the connection's thread without the lock, so calls for several connections can
    // overlap.
    if (m_trace)
      m_trace(method + " " + path + ": " + std::to_string(reply.status) + ", " +
              std::to_string(body.size()) + " bytes");
    // The reply was looked up before these waits, so changing it while a request is held has no
    // effect on that request. When the server stops, nothing is sent.
    if (waitGathered() && (!reply.hold || waitReleased(path))) {
      switch (reply.body) {
        case HttpBody::Whole:
          wire.write(head + body);
          break;
        case HttpBody::Chunked:
          wire.write(head + chunked(body));
          break;
        case HttpBody::Trickle:
          if (!wire.write(head)) break;
          for (size_t i = 0; i < body.size() && wire.write(body.substr(i, 1)) && pauseTrickle();)
            ++i;
          break;
        case HttpBody::Cut:
          // A body of 1001 bytes is cut after 500, while the head still announces 1001.
          wire.write(head + body.substr(0, body.size() / 2));
          cut = true;
          break;
        case HttpBody::CutAt:
          wire.write(head + body.substr(0, std::min(reply.cutAt, body.size())));
          cut = true;
          break;
        case HttpBody::Overlong: {
          std::string more = head + body;
          for (int i = 0; i < 10; ++i) more += body;
          wire.write(more);
          break;
        }
        case HttpBody::Endless:
        case HttpBody::Huge: {
          const std::string piece = reply.body == HttpBody::Endless ? chunks(body) : body;
          // Ends when the client goes away or the server stops, whose shutdown() makes a blocked
          // write fail. An empty piece is ruled out because writing it would succeed forever.
          bool open = wire.write(head);
          while (open && !piece.empty() && !m_stop) open = wire.write(piece);
          cut = true;
          break;
        }
      }
    }
  }
  if (ssl) {
    // After a cut the TLS closing message is left out, so the client sees the stream break off
    // instead of ending properly.
    if (!cut) SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ::close(fd);
    // Closing and marking happen under one lock, so stop() cannot shut down a descriptor number
    // that has since been reused.
    client.fd = -1;
    if (!path.empty()) --m_inFlight;
  }
  m_cv.notify_all();
}

}  // namespace testserver
