#include "Socket/c_tcp_client.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>

#include "Proto/NetCore.h"
#include "Socket/net_view.h"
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

// A pieced message being joined on the receive thread: the data of its
// pieces so far, in one pool buffer that grows as they come.
struct c_tcp_client::s_joining {
  c_pool_ptr<uint8_t> data;
  uint32_t length = 0;    // bytes collected
  uint32_t capacity = 0;  // bytes the buffer was taken for
  uint32_t pieces = 0;

  void clear() {
    data.reset();
    length = capacity = pieces = 0;
  }
};

c_tcp_client& c_tcp_client::getSingleton() {
  static c_tcp_client client;
  return client;
}

c_tcp_client::c_tcp_client() {
  _pThreadSend = std::make_unique<c_thread>(_send_thread_func, _wake_send_thread, this);
}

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
      m_recv_thread =
          std::make_unique<c_thread>(_recv_thread_func, _wake_recv_thread, m_link.get());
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
  // What is still queued goes back to the pool with these lists.
  std::list<pooled_cmd> received;
  std::list<s_queued_cmd> unsent;
  {
    std::lock_guard<c_safe_list<pooled_cmd>> lock(m_recv_q);
    received.splice(received.end(), m_recv_q);
    m_recv_bytes = 0;
  }
  {
    std::lock_guard<c_safe_list<s_queued_cmd>> lock(m_send_q);
    unsent.splice(unsent.end(), m_send_q);
  }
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

void c_tcp_client::end_send_thread() { _pThreadSend.reset(); }

void c_tcp_client::step() {
  m_stepping = true;
  reap_attempts();
  if (m_connected) {
    if (m_report_connected.exchange(false)) _sig_connected.emit();
    dispatch();
  }
  if (!m_connected && m_running) {
    // What the peer sent before it went away was received whole: handlers
    // see it before they hear of the loss.
    dispatch();
    report_disconnect();
  }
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
  // Nothing queued since the last batch: the queue's lock is not taken. A
  // frame being queued meanwhile waits for the next step.
  if (m_connected && m_queued.load(std::memory_order_acquire) == m_queued_at_batch.load()) return;
  std::list<pooled_cmd> batch;
  while (m_used_nodes.size() + m_spare_size > kSpareNodes && !m_used_nodes.empty())
    m_used_nodes.pop_back();
  {
    std::lock_guard<c_safe_list<pooled_cmd>> lock(m_recv_q);
    m_queue_locks.fetch_add(1, std::memory_order_relaxed);
    m_queued_at_batch.store(m_queued.load(std::memory_order_relaxed), std::memory_order_relaxed);
    batch.splice(batch.end(), m_recv_q);
    m_recv_bytes = 0;
    m_spare_nodes.splice(m_spare_nodes.end(), m_used_nodes);
    m_spare_size = m_spare_nodes.size();
  }
  m_recv_room.notify_one();
  // A close() or connect() from a handler starts a new attempt and gives
  // back the rest.
  const uint32_t conn = m_attempt;
  handler_signal handlers;
  uint32_t handlers_id = 0;
  uint32_t handlers_version = 0;
  bool found = false;
  for (pooled_cmd& cmd : batch) {
    if (m_attempt != conn) return;
    const uint32_t version = m_cmd_version.load();
    if (!found || cmd->id != handlers_id || version != handlers_version) {
      std::lock_guard<c_safe_map<uint32_t, handler_signal>> lock(m_cmd_map);
      m_lookups.fetch_add(1, std::memory_order_relaxed);
      auto it = m_cmd_map.find(cmd->id);
      handlers = it != m_cmd_map.end() ? it->second : handler_signal();
      handlers_id = cmd->id;
      handlers_version = version;
      found = true;
    }
    m_dispatched.fetch_add(1, std::memory_order_relaxed);
    handlers.emit(cmd.get());
    cmd.reset();
  }
  m_used_nodes.splice(m_used_nodes.end(), batch);
}

c_tcp_client::s_recv_counts c_tcp_client::recv_counts() const {
  const auto read = [](const std::atomic<uint64_t>& n) {
    return n.load(std::memory_order_relaxed);
  };
  return {read(m_queued),           read(m_copies),     read(m_queue_locks),
          read(m_lookups),          read(m_dispatched), read(m_queued_at_batch),
          read(m_queue_bytes_most), read(m_holds),      read(m_new_nodes)};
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
  pooled_cmd copy = m_pool->lend<s_net_cmd>(msg->size);
  if (!copy) return;
  std::memcpy(copy.get(), msg, msg->size);
  {
    std::lock_guard<c_safe_list<s_queued_cmd>> lock(m_send_q);
    m_send_q.push_back({std::move(copy), conn});
  }
  {
    std::lock_guard<std::mutex> lock(_ThreadSendMutex);
    m_send_wake = true;
  }
  _cv_ThreadSend.notify_one();
}

void* c_tcp_client::_send_thread_func(c_thread* t) {
  auto* client = static_cast<c_tcp_client*>(t->lock_user_data());
  t->unlock_user_data();
  client->onThreadSend();
  return nullptr;
}

// Called by the send thread's c_thread when it is told to stop.
void c_tcp_client::_wake_send_thread(c_thread* t) {
  auto* client = static_cast<c_tcp_client*>(t->lock_user_data());
  t->unlock_user_data();
  {
    std::lock_guard<std::mutex> lock(client->_ThreadSendMutex);
    client->_bThreadEnd = true;
  }
  client->_cv_ThreadSend.notify_all();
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
      item = std::move(m_send_q.front());
      m_send_q.pop_front();
    }
    write_queued(item);
  }
}

// Sends on the connection the message was queued for, or discards it.
void c_tcp_client::write_queued(const s_queued_cmd& item) {
  std::shared_ptr<c_tcp_socket> socket;
  {
    std::lock_guard<std::mutex> lock(m_conn_mutex);
    if (m_connected && m_running && item.conn == m_attempt) socket = m_socket;
  }
  if (socket && socket->send(item.cmd.get(), m_send_lzo) != SS_DONE) mark_lost(item.conn);
}

void* c_tcp_client::_recv_thread_func(c_thread* t) {
  auto* link = static_cast<s_link*>(t->lock_user_data());
  t->unlock_user_data();
  link->client->receive_loop(*t, *link);
  return nullptr;
}

// Called by the receive thread's c_thread when it is told to stop.
void c_tcp_client::_wake_recv_thread(c_thread* t) {
  auto* link = static_cast<s_link*>(t->lock_user_data());
  t->unlock_user_data();
  c_tcp_client* client = link->client;
  // Taken and let go so the notice cannot fall between a check and a wait.
  { std::lock_guard<c_safe_list<pooled_cmd>> lock(client->m_recv_q); }
  client->m_recv_room.notify_all();
}

// Each frame is queued as soon as it is split, after the pieces among its
// messages were joined, so that step() hands out one frame while the next
// is unpacked; the thread yields between frames.
void c_tcp_client::receive_loop(c_thread& t, const s_link& link) {
  const uint32_t binId = message_id_crc("NET_SIS_bin_content");
  s_joining joining;
  std::list<pooled_cmd> batch;
  std::list<pooled_cmd> ready;
  std::list<pooled_cmd> spare;
  // The socket fills this thread's spare nodes while the thread runs.
  struct lend_spare {
    c_tcp_socket& socket;
    lend_spare(c_tcp_socket& s, std::list<pooled_cmd>& nodes) : socket(s) {
      socket.set_spare_nodes(&nodes);
    }
    ~lend_spare() { socket.set_spare_nodes(nullptr); }
  } lent(*link.socket, spare);
  uint64_t copied = link.socket->copies();
  uint64_t made = link.socket->new_nodes();
  while (t.is_running() && m_connected) {
    const e_socket_status st = link.socket->receive(batch, m_recv_lzo);
    m_copies.fetch_add(link.socket->copies() - copied, std::memory_order_relaxed);
    copied = link.socket->copies();
    m_new_nodes.fetch_add(link.socket->new_nodes() - made, std::memory_order_relaxed);
    made = link.socket->new_nodes();
    if (st == SS_DISCONNECTED || st == SS_ERROR) {
      queue_received(t, ready, spare);
      mark_lost(link.id);
      break;
    }
    take_pieces(batch, joining, binId, ready);
    ready.splice(ready.end(), batch);
    if (!queue_received(t, ready, spare)) return;
    c_thread::yield();
  }
  queue_received(t, ready, spare);
}

// Moves ready into the queue as far as the limit allows, waiting for room
// for the rest, and takes the nodes steps gave back into spare; false when
// the thread was told to stop meanwhile.
bool c_tcp_client::queue_received(c_thread& t, std::list<pooled_cmd>& ready,
                                  std::list<pooled_cmd>& spare) {
  if (ready.empty()) return true;
  std::unique_lock<c_safe_list<pooled_cmd>> lock(m_recv_q);
  m_queue_locks.fetch_add(1, std::memory_order_relaxed);
  if (spare.size() < kSpareNodes) spare.splice(spare.end(), m_spare_nodes);
  const auto fits = [&](size_t bytes) {
    return m_recv_bytes == 0 || m_recv_bytes + bytes <= m_recv_limit;
  };
  for (;;) {
    auto end = ready.begin();
    size_t n = 0;
    for (; end != ready.end() && fits((*end)->size); ++end, ++n) m_recv_bytes += (*end)->size;
    m_recv_q.splice(m_recv_q.end(), ready, ready.begin(), end);
    m_queued.fetch_add(n, std::memory_order_release);
    if (m_recv_bytes > m_queue_bytes_most.load(std::memory_order_relaxed))
      m_queue_bytes_most.store(m_recv_bytes, std::memory_order_relaxed);
    if (ready.empty()) return true;
    m_holds.fetch_add(1, std::memory_order_relaxed);
    m_recv_room.wait(lock, [&] { return !t.is_running() || fits(ready.front()->size); });
    if (!t.is_running()) return false;
  }
}

// Takes the pieces out of the frame's messages; each is given back once its
// data are collected. A joined message goes to ready at once, ahead of the
// other messages of the frame that held its last piece.
void c_tcp_client::take_pieces(std::list<pooled_cmd>& batch, s_joining& joining, uint32_t binId,
                               std::list<pooled_cmd>& ready) {
  for (auto it = batch.begin(); it != batch.end();) {
    if ((*it)->id != binId) {
      ++it;
      continue;
    }
    add_piece(it->get(), joining, ready);
    it = batch.erase(it);
  }
}

void c_tcp_client::add_piece(const s_net_cmd* cmd, s_joining& joining,
                             std::list<pooled_cmd>& ready) {
  auto piece = net_view_tail(cmd, "NET_SIS_bin_content", &NET_SIS_bin_content::data);
  if (!piece) {
    joining.clear();
    return;
  }
  const uint32_t flag = piece->flag;
  if (flag != NET_SIS_bin_content::kMiddle && flag != NET_SIS_bin_content::kLast) {
    if (joining.pieces > 0)
      android::log_write(LogPriority::Warn, "net",
                         "NET_SIS_bin_content: unfinished pieced message abandoned");
    joining.clear();
  }
  if (!append_piece(joining, piece.bytes(), piece.size())) return;
  if (flag == NET_SIS_bin_content::kLast) join_pieces(joining, piece->totalLen, ready);
}

// Adds a piece's data. Data that pass what a joined message may hold
// abandon the collection at once, so unfinished pieces never hold more;
// the buffer at least doubles when it grows, so a message of many small
// pieces is copied a few times, not once per piece.
bool c_tcp_client::append_piece(s_joining& joining, const uint8_t* data, uint32_t n) {
  const uint64_t need = uint64_t{joining.length} + n;
  if (need > c_cmd_adapter::kMaxFrame) {
    android::log_print(LogPriority::Warn, "net",
                       "NET_SIS_bin_content: pieces pass %u bytes; pieced message abandoned",
                       c_cmd_adapter::kMaxFrame);
    joining.clear();
    return false;
  }
  if (need > joining.capacity) {
    const uint64_t capacity = std::min<uint64_t>(
        std::max<uint64_t>(need, uint64_t{joining.capacity} * 2), c_cmd_adapter::kMaxFrame);
    c_pool_ptr<uint8_t> grown = m_pool->lend<uint8_t>(capacity);
    if (!grown) {
      android::log_print(LogPriority::Error, "net",
                         "NET_SIS_bin_content: no buffer of %llu bytes; pieced message abandoned",
                         static_cast<unsigned long long>(capacity));
      joining.clear();
      return false;
    }
    if (joining.length > 0) {
      std::memcpy(grown.get(), joining.data.get(), joining.length);
      m_copies.fetch_add(1, std::memory_order_relaxed);
    }
    joining.data = std::move(grown);
    joining.capacity = static_cast<uint32_t>(capacity);
  }
  if (n > 0) {
    std::memcpy(joining.data.get() + joining.length, data, n);
    m_copies.fetch_add(1, std::memory_order_relaxed);
  }
  joining.length = static_cast<uint32_t>(need);
  ++joining.pieces;
  return true;
}

void c_tcp_client::join_pieces(s_joining& joining, uint32_t total, std::list<pooled_cmd>& ready) {
  pooled_cmd joined;
  if (total >= sizeof(s_net_cmd) && total <= c_cmd_adapter::kMaxFrame && joining.length == total) {
    if (joining.capacity == total) {
      // The buffer is exactly the message: it becomes the message.
      joined = pooled_cmd(reinterpret_cast<s_net_cmd*>(joining.data.release()),
                          joining.data.get_deleter());
    } else {
      joined = m_pool->lend<s_net_cmd>(total);
      if (joined) {
        std::memcpy(joined.get(), joining.data.get(), total);
        m_copies.fetch_add(1, std::memory_order_relaxed);
      }
    }
  }
  if (joined && (joined->size < sizeof(s_net_cmd) || joined->size > total)) joined.reset();
  if (!joined)
    android::log_print(LogPriority::Warn, "net",
                       "NET_SIS_bin_content: pieced message of %u bytes dropped (pieces hold %u)",
                       total, joining.length);
  joining.clear();
  if (joined) ready.push_back(std::move(joined));
}
