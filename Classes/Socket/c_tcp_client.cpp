#include "Socket/c_tcp_client.h"

#include <lzo/lzo1x.h>

#include <cstring>

#include "Proto/NetCore.h"
#include "platform/android/Log.h"

using android::LogPriority;

// One connect attempt: what its thread needs, copied so that a newer
// connect() can change the client's own fields while it runs.
struct c_tcp_client::s_attempt {
  c_tcp_client* client = nullptr;
  std::shared_ptr<c_tcp_socket> socket;
  uint32_t id = 0;
  std::string host;
  uint16_t port = 0;
  int timeout_ms = 0;
  std::atomic<bool> done{false};
  std::unique_ptr<c_thread> thread;
};

// One connection, as its receive thread sees it.
struct c_tcp_client::s_link {
  c_tcp_client* client;
  std::shared_ptr<c_tcp_socket> socket;
  uint32_t id;
};

c_tcp_client& c_tcp_client::getSingleton() {
  static c_tcp_client client;
  return client;
}

c_tcp_client::c_tcp_client() : _pThreadSend([this] { onThreadSend(); }) {}

c_tcp_client::~c_tcp_client() {
  if (!m_shut) shutdown();
}

bool c_tcp_client::initialize(float timeout, bool send_lzo, bool recv_lzo) {
  m_timeout = timeout;
  m_send_lzo = send_lzo;
  m_recv_lzo = recv_lzo;
  if (lzo_init() != LZO_E_OK) {
    android::log_write(LogPriority::Error, "net", "initialize: the LZO library failed its check");
    return false;
  }
  if (!m_pool) m_pool = std::make_unique<c_mem_pool>();
  return true;
}

bool c_tcp_client::connect(const char* host, uint16_t port) { return connect(host, port, {}); }

bool c_tcp_client::connect(const char* host, uint16_t port, std::function<void()> onFailed) {
  reap_attempts();
  close();
  if (!m_pool || m_shut) {
    android::log_write(LogPriority::Error, "net", "connect: the client is not initialised");
    fail_now(onFailed);
    return true;
  }
  if (!host || std::strlen(host) >= sizeof m_ip) {
    android::log_write(LogPriority::Error, "net", "connect: host name missing or too long");
    fail_now(onFailed);
    return true;
  }
  std::strcpy(m_ip, host);
  m_port = port;
  auto a = std::make_unique<s_attempt>();
  a->client = this;
  a->socket = std::make_shared<c_tcp_socket>(m_pool.get());
  a->socket->open();
  a->host = m_ip;
  a->port = port;
  a->timeout_ms = static_cast<int>(m_timeout * 1000.0f);
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    a->id = ++m_attempt;
    _funDisConnect = std::move(onFailed);
  }
  s_attempt* raw = a.get();
  m_attempts.push_back(std::move(a));
  raw->thread = std::make_unique<c_thread>(_conn_thread_func, nullptr, raw);
  if (!raw->thread->started()) {
    finish_attempt(*raw, false);
    raw->done = true;
  }
  return true;
}

// A failed attempt that never reached a thread.
void c_tcp_client::fail_now(const std::function<void()>& onFailed) {
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    m_running = true;
  }
  if (onFailed) onFailed();
}

void* c_tcp_client::_conn_thread_func(c_thread* t) {
  auto* a = static_cast<s_attempt*>(t->lock_user_data());
  t->unlock_user_data();
  const bool ok = a->socket->connect(a->host.c_str(), a->port, a->timeout_ms) == SS_DONE;
  a->client->finish_attempt(*a, ok);
  a->done = true;
  return nullptr;
}

void c_tcp_client::finish_attempt(s_attempt& a, bool ok) {
  std::function<void()> failed;
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    if (a.id != m_attempt) {
      // Overtaken by a newer connect() or a close(): leave its state alone.
      a.socket->close();
      return;
    }
    if (ok) {
      android::log_print(LogPriority::Info, "net", "connected to %s:%u", a.host.c_str(), a.port);
      m_socket = a.socket;
      m_link = std::make_unique<s_link>(s_link{this, a.socket, a.id});
      m_report_connected = true;
      m_running = true;
      m_connected = true;
      m_recv_thread = std::make_unique<c_thread>(_recv_thread_func, nullptr, m_link.get());
      return;
    }
    m_running = true;
    m_connected = false;
    failed = std::move(_funDisConnect);
    _funDisConnect = nullptr;
  }
  if (failed) failed();
}

// Joins the threads of attempts that have ended.
void c_tcp_client::reap_attempts() {
  m_attempts.remove_if([](const std::unique_ptr<s_attempt>& a) { return a->done.load(); });
}

void c_tcp_client::mark_lost(uint32_t conn) {
  std::lock_guard<std::mutex> lock(m_conn_mutex);
  if (conn == m_attempt) m_connected = false;
}

void c_tcp_client::close() {
  std::unique_ptr<c_thread> recv;
  std::unique_ptr<s_link> link;
  std::shared_ptr<c_tcp_socket> socket;
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    ++m_attempt;
    m_connected = false;
    m_running = false;
    m_report_connected = false;
    _funDisConnect = nullptr;
    recv = std::move(m_recv_thread);
    link = std::move(m_link);
    socket = std::move(m_socket);
  }
  // The receive thread leaves the descriptor before it is closed.
  if (socket) socket->suspend();
  recv.reset();
  if (socket) socket->close();
  link.reset();
  std::list<s_net_cmd*> received;
  std::list<s_queued_cmd> unsent;
  {
    std::lock_guard<c_safe_list<s_net_cmd*>> lock(m_recv_q);
    received.splice(received.end(), m_recv_q);
  }
  {
    std::lock_guard<c_safe_list<s_queued_cmd>> lock(m_send_q);
    unsent.splice(unsent.end(), m_send_q);
  }
  give_back(received);
  for (const s_queued_cmd& q : unsent) m_pool->dealloc(q.cmd);
}

void c_tcp_client::shutdown() {
  close();
  end_send_thread();
  // Pending attempts give up at once rather than at their time limit.
  for (auto& a : m_attempts) a->socket->cancel();
  m_attempts.clear();
  m_shut = true;
  if (!m_stepping) m_pool.reset();
}

void c_tcp_client::end_send_thread() {
  {
    std::lock_guard<std::mutex> lock(_ThreadSendMutex);
    _bThreadEnd = true;
  }
  _cv_ThreadSend.notify_all();
  if (_pThreadSend.joinable()) _pThreadSend.join();
}

void c_tcp_client::step() {
  m_stepping = true;
  reap_attempts();
  if (m_connected) {
    if (m_report_connected.exchange(false)) _sig_connected.emit();
    dispatch();
  }
  if (!m_connected && m_running) report_disconnect();
  m_stepping = false;
  if (m_shut) m_pool.reset();
}

// Exactly one report per failed attempt or lost connection.
void c_tcp_client::report_disconnect() {
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    if (m_connected || !m_running) return;
    m_running = false;
  }
  _sig_disconnected.emit();
}

void c_tcp_client::dispatch() {
  const uint32_t conn = m_attempt;
  while (m_connected && m_attempt == conn) {
    s_net_cmd* cmd;
    {
      std::lock_guard<c_safe_list<s_net_cmd*>> lock(m_recv_q);
      if (m_recv_q.empty()) return;
      cmd = m_recv_q.front();
      m_recv_q.pop_front();
    }
    handler_signal handlers;
    {
      std::lock_guard<c_safe_map<uint32_t, handler_signal>> lock(m_cmd_map);
      auto it = m_cmd_map.find(cmd->id);
      if (it != m_cmd_map.end()) handlers = it->second;
    }
    handlers.emit(cmd);
    m_pool->dealloc(cmd);
  }
}

void c_tcp_client::send_net_cmd(const s_net_cmd* msg, e_network_priority /*priority*/,
                                bool /*flag*/) {
  uint32_t conn;
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    if (!m_connected || !m_pool) return;
    conn = m_attempt;
  }
  if (msg->size < sizeof(s_net_cmd)) {
    android::log_print(LogPriority::Error, "net", "send: message 0x%08X of %u bytes dropped",
                       msg->id, msg->size);
    return;
  }
  auto* copy = static_cast<s_net_cmd*>(m_pool->alloc(msg->size));
  if (!copy) return;
  std::memcpy(copy, msg, msg->size);
  {
    std::lock_guard<c_safe_list<s_queued_cmd>> lock(m_send_q);
    m_send_q.push_back({copy, conn});
  }
  {
    std::lock_guard<std::mutex> lock(_ThreadSendMutex);
    m_send_wake = true;
  }
  _cv_ThreadSend.notify_one();
}

void c_tcp_client::onThreadSend() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(_ThreadSendMutex);
      _cv_ThreadSend.wait(lock, [this] { return _bThreadEnd || (m_send_wake && m_connected); });
      if (_bThreadEnd) return;
      m_send_wake = false;
    }
    drain_send_queue();
  }
}

void c_tcp_client::drain_send_queue() {
  for (;;) {
    s_queued_cmd item;
    {
      std::lock_guard<c_safe_list<s_queued_cmd>> lock(m_send_q);
      if (m_send_q.empty()) return;
      item = m_send_q.front();
      m_send_q.pop_front();
    }
    write_queued(item);
    m_pool->dealloc(item.cmd);
  }
}

// Sends on the connection the message was queued for, or discards it.
void c_tcp_client::write_queued(const s_queued_cmd& item) {
  std::shared_ptr<c_tcp_socket> socket;
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    if (m_connected && m_running && item.conn == m_attempt) socket = m_socket;
  }
  if (socket && socket->send(item.cmd, m_send_lzo) != SS_DONE) mark_lost(item.conn);
}

void* c_tcp_client::_recv_thread_func(c_thread* t) {
  auto* link = static_cast<s_link*>(t->lock_user_data());
  t->unlock_user_data();
  link->client->receive_loop(*t, *link);
  return nullptr;
}

void c_tcp_client::receive_loop(c_thread& t, const s_link& link) {
  const uint32_t binId = message_id_crc("NET_SIS_bin_content");
  std::list<s_net_cmd*> pieces;
  std::list<s_net_cmd*> batch;
  while (t.is_running() && m_connected) {
    const e_socket_status st = link.socket->receive(batch, m_recv_lzo);
    if (st == SS_DISCONNECTED || st == SS_ERROR) {
      mark_lost(link.id);
      break;
    }
    take_pieces(batch, pieces, binId);
    if (!batch.empty()) {
      std::lock_guard<c_safe_list<s_net_cmd*>> lock(m_recv_q);
      m_recv_q.splice(m_recv_q.end(), batch);
    }
    c_thread::yield();
  }
  give_back(pieces);
  give_back(batch);
}

void c_tcp_client::take_pieces(std::list<s_net_cmd*>& batch, std::list<s_net_cmd*>& pieces,
                               uint32_t binId) {
  for (auto it = batch.begin(); it != batch.end();) {
    s_net_cmd* cmd = *it;
    if (cmd->id != binId) {
      ++it;
      continue;
    }
    it = batch.erase(it);
    add_piece(cmd, pieces);
  }
}

void c_tcp_client::add_piece(s_net_cmd* piece, std::list<s_net_cmd*>& pieces) {
  if (piece->size < kBinContentHeader) {
    android::log_print(LogPriority::Warn, "net",
                       "NET_SIS_bin_content of %u bytes dropped with its pieced message",
                       piece->size);
    m_pool->dealloc(piece);
    give_back(pieces);
    return;
  }
  const uint32_t flag = reinterpret_cast<const NET_SIS_bin_content*>(piece)->flag;
  if (flag != NET_SIS_bin_content::kMiddle && flag != NET_SIS_bin_content::kLast) {
    if (!pieces.empty())
      android::log_write(LogPriority::Warn, "net",
                         "NET_SIS_bin_content: unfinished pieced message abandoned");
    give_back(pieces);
  }
  pieces.push_back(piece);
  if (flag == NET_SIS_bin_content::kLast) join_pieces(pieces);
}

// Joins the collected pieces into one message and queues it at once, ahead
// of the other messages of the frame that held the last piece.
void c_tcp_client::join_pieces(std::list<s_net_cmd*>& pieces) {
  const uint32_t total = reinterpret_cast<const NET_SIS_bin_content*>(pieces.back())->totalLen;
  uint64_t sum = 0;
  for (const s_net_cmd* p : pieces) sum += p->size - kBinContentHeader;
  s_net_cmd* joined = nullptr;
  if (total >= sizeof(s_net_cmd) && total <= c_cmd_adapter::kMaxFrame && sum == total)
    joined = static_cast<s_net_cmd*>(m_pool->alloc(total));
  if (joined) {
    auto* at = reinterpret_cast<uint8_t*>(joined);
    for (const s_net_cmd* p : pieces) {
      const uint32_t n = p->size - kBinContentHeader;
      std::memcpy(at, reinterpret_cast<const NET_SIS_bin_content*>(p)->data, n);
      at += n;
    }
    if (joined->size < sizeof(s_net_cmd) || joined->size > total) {
      m_pool->dealloc(joined);
      joined = nullptr;
    }
  }
  if (!joined)
    android::log_print(LogPriority::Warn, "net",
                       "NET_SIS_bin_content: pieced message of %u bytes dropped (pieces hold %llu)",
                       total, static_cast<unsigned long long>(sum));
  give_back(pieces);
  if (!joined) return;
  std::lock_guard<c_safe_list<s_net_cmd*>> lock(m_recv_q);
  m_recv_q.push_back(joined);
}

void c_tcp_client::give_back(std::list<s_net_cmd*>& list) {
  for (s_net_cmd* cmd : list) m_pool->dealloc(cmd);
  list.clear();
}
