// The network client of the process: one connection at a time, to the
// login server and then to the game server.
//
// Threads: the caller's main thread (everything public, all handlers and
// both signals); one send thread for the client's life, asleep on a
// condition variable until messages are queued; one connect thread per
// connect attempt; one receive thread per connection, which unpacks frames,
// joins pieced messages and queues what it received for step(). All three
// are c_thread objects, stopped by destroying them.
//
// The receive queue is bounded: once the messages it holds reach the limit
// the receive thread waits, reading nothing, so TCP's own flow control holds
// the server back, until a step takes the queue or the connection ends.
// A message larger than the limit goes in alone, into an empty queue.
//
// Every message buffer comes from the client's pool and is held by an
// owner (pooled_cmd) from the moment it is taken until it is given back, on
// whatever path it leaves by. A pieced message holds one growing buffer of
// the pieces' data, never more than the 16 MiB a joined message may have.
//
// Every connect attempt is numbered. A thread acts on the client's state
// only for the attempt it belongs to, under m_conn_mutex, so an attempt
// that a newer connect() or a close() overtook changes nothing when it
// ends, and a message queued for one connection never goes out on a later
// one. No lock of the client is held while a handler runs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

#include "Base/c_mem_pool.h"
#include "Base/c_safe_list.h"
#include "Base/c_safe_map.h"
#include "Base/c_signal.h"
#include "Base/c_thread.h"
#include "Base/message_id.h"
#include "Base/s_net_cmd.h"
#include "Socket/c_tcp_socket.h"

// Accepted by send_net_cmd; the send order is the order of the calls whatever
// the priority.
enum e_network_priority { NP_CRITICAL = 0, NP_NORMAL = 1, NP_INSIGNIFICANT = 2, NP_IDLE = 3 };

class c_tcp_client {
 public:
  using handler_signal = c_signal<unsigned int, s_net_cmd*, Nil, Nil>;

  static c_tcp_client& getSingleton();

  c_tcp_client();
  ~c_tcp_client();
  c_tcp_client(const c_tcp_client&) = delete;
  c_tcp_client& operator=(const c_tcp_client&) = delete;

  // timeout: how long a connect attempt may take, in seconds.
  bool initialize(float timeout, bool send_lzo, bool recv_lzo);

  // Starts an attempt in the background; the outcome is reported by step().
  bool connect(const char* host, uint16_t port);
  // The same; onFailed runs on the connect thread when this attempt fails.
  bool connect(const char* host, uint16_t port, std::function<void()> onFailed);
  // Ends the connection without a disconnect report. A pending attempt
  // runs on to its end but no longer counts.
  void close();
  // Frees the network resources before the process exits.
  void shutdown();

  // The bytes of received messages the queue for step() may hold.
  static constexpr size_t kRecvQueueBytes = 1 << 20;
  void set_recv_queue_limit(size_t bytes) { m_recv_limit = bytes; }

  // The main-thread pump: the connect report, then the messages received
  // when it began to their handlers, in order, then the disconnect report
  // (after the messages that came before the loss).
  void step();

  // Queues a copy of the message; dropped when not connected.
  void send_net_cmd(const s_net_cmd* msg, e_network_priority priority, bool flag);

  // Handlers run on the main thread, in registration order; the message is
  // valid only during the call.
  template <class T>
  void register_net_cmd(const char* name, T* obj, unsigned int (T::*fn)(s_net_cmd*));
  template <class T>
  void unregister_net_cmd(const char* name, T* obj, unsigned int (T::*fn)(s_net_cmd*));
  // How many handlers the name has now.
  size_t handler_count(const char* name);
  // Runs right before and right after every binding change, so a test can
  // read the order in which the managers start and end by their bindings;
  // none removes it.
  void set_binding_probe(std::function<void()> probe) {
    std::lock_guard<std::mutex> lock(m_probe_mutex);
    m_binding_probe = std::move(probe);
  }

  bool is_connected() const { return m_connected; }
  // The buffer pool, for its counters; none before initialize() and after
  // shutdown().
  const c_mem_pool* pool() const { return m_pool.get(); }

  // The receive path's counts over the client's life: messages queued for
  // step(), copies of message bytes made on the way, and the client's own
  // locks taken for them (its queue, and its handler table to find a
  // message's handlers), messages step() handed to their handlers, the
  // messages queued by the time the last step took its batch, the most
  // bytes the queue held at once, the times the receive thread waited for
  // room in it, and the list nodes made for received messages (a node a
  // step is done with goes back to the receive thread, which fills it
  // again).
  struct s_recv_counts {
    uint64_t queued = 0;
    uint64_t copies = 0;
    uint64_t queue_locks = 0;
    uint64_t handler_lookups = 0;
    uint64_t dispatched = 0;
    uint64_t queued_at_batch = 0;
    uint64_t queue_bytes_most = 0;
    uint64_t holds = 0;
    uint64_t new_nodes = 0;
  };
  s_recv_counts recv_counts() const;

  c_signal<void, Nil, Nil, Nil> _sig_connected;
  c_signal<void, Nil, Nil, Nil> _sig_disconnected;

 private:
  struct s_attempt;
  struct s_link;
  struct s_joining;
  struct s_queued_cmd {
    pooled_cmd cmd;
    uint32_t conn = 0;  // the attempt whose connection it was queued for
  };

  static void* _conn_thread_func(c_thread* t);
  static void* _recv_thread_func(c_thread* t);
  static void* _send_thread_func(c_thread* t);
  static void _wake_send_thread(c_thread* t);
  static void _wake_recv_thread(c_thread* t);
  void onThreadSend();

  void finish_attempt(s_attempt& a, bool ok);
  void fail_now(const std::function<void()>& onFailed);
  void reap_attempts();
  void mark_lost(uint32_t conn);
  void report_disconnect();
  void dispatch();
  void drain_send_queue();
  void write_queued(const s_queued_cmd& item);
  void receive_loop(c_thread& t, const s_link& link);
  bool queue_received(c_thread& t, std::list<pooled_cmd>& ready, std::list<pooled_cmd>& spare);
  void take_pieces(std::list<pooled_cmd>& batch, s_joining& joining, uint32_t binId,
                   std::list<pooled_cmd>& ready);
  void add_piece(const s_net_cmd* cmd, s_joining& joining, std::list<pooled_cmd>& ready);
  bool append_piece(s_joining& joining, const uint8_t* data, uint32_t n);
  void join_pieces(s_joining& joining, uint32_t total, std::list<pooled_cmd>& ready);
  void end_send_thread();

  // Declared ahead of everything that holds its buffers, so it goes last.
  std::unique_ptr<c_mem_pool> m_pool;
  c_safe_map<uint32_t, handler_signal> m_cmd_map;
  // Changed with every registration, so step() finds a message's handlers
  // again only when the name or the registrations changed.
  std::atomic<uint32_t> m_cmd_version{0};
  c_safe_list<s_queued_cmd> m_send_q;
  c_safe_list<pooled_cmd> m_recv_q;
  size_t m_recv_bytes = 0;  // of the messages in m_recv_q, under its lock
  // Emptied nodes of dispatched messages: given back under m_recv_q's lock
  // by the next step, taken by the receive thread when it queues.
  std::list<pooled_cmd> m_spare_nodes;
  std::list<pooled_cmd> m_used_nodes;  // main thread only
  size_t m_spare_size = 0;             // m_spare_nodes' size at the last step
  // At most this many kept on either side, so that a flood's nodes go.
  static constexpr size_t kSpareNodes = 4096;
  std::atomic<size_t> m_recv_limit{kRecvQueueBytes};
  std::condition_variable_any m_recv_room;  // with m_recv_q's lock
  std::unique_ptr<c_thread> m_recv_thread;
  std::unique_ptr<s_link> m_link;
  std::list<std::unique_ptr<s_attempt>> m_attempts;  // main thread only
  std::shared_ptr<c_tcp_socket> m_socket;
  char m_ip[128] = {};
  uint16_t m_port = 0;
  float m_timeout = 15.0f;
  bool m_send_lzo = false;
  bool m_recv_lzo = true;
  bool m_stepping = false;
  bool m_shut = false;

  std::mutex m_conn_mutex;  // guards the attempt number and every change of connection state
  std::atomic<uint32_t> m_attempt{0};
  std::atomic<bool> m_connected{false};
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_report_connected{false};
  std::function<void()> _funDisConnect;
  // Run unlocked: the probe may bind handlers itself.
  void run_binding_probe() {
    std::function<void()> probe;
    {
      std::lock_guard<std::mutex> lock(m_probe_mutex);
      probe = m_binding_probe;
    }
    if (probe) probe();
  }
  std::mutex m_probe_mutex;
  std::function<void()> m_binding_probe;

  std::atomic<uint64_t> m_queued{0};
  std::atomic<uint64_t> m_copies{0};
  std::atomic<uint64_t> m_queue_locks{0};
  std::atomic<uint64_t> m_lookups{0};
  std::atomic<uint64_t> m_dispatched{0};
  std::atomic<uint64_t> m_queued_at_batch{0};
  std::atomic<uint64_t> m_queue_bytes_most{0};
  std::atomic<uint64_t> m_holds{0};
  std::atomic<uint64_t> m_new_nodes{0};

  std::atomic<bool> _bThreadEnd{false};
  bool m_send_wake = false;  // under _ThreadSendMutex
  std::mutex _ThreadSendMutex;
  std::condition_variable _cv_ThreadSend;
  std::unique_ptr<c_thread> _pThreadSend;  // started last, by the constructor
};

template <class T>
void c_tcp_client::register_net_cmd(const char* name, T* obj, unsigned int (T::*fn)(s_net_cmd*)) {
  const uint32_t id = message_id_crc(name);
  run_binding_probe();
  {
    std::lock_guard<c_safe_map<uint32_t, handler_signal>> lock(m_cmd_map);
    m_cmd_map[id].connect(obj, fn);
    ++m_cmd_version;
  }
  run_binding_probe();
}

template <class T>
void c_tcp_client::unregister_net_cmd(const char* name, T* obj, unsigned int (T::*fn)(s_net_cmd*)) {
  const uint32_t id = message_id_crc(name);
  run_binding_probe();
  {
    std::lock_guard<c_safe_map<uint32_t, handler_signal>> lock(m_cmd_map);
    auto it = m_cmd_map.find(id);
    if (it == m_cmd_map.end()) return;
    it->second.disconnect(obj, fn);
    if (it->second.empty()) m_cmd_map.erase(it);
    ++m_cmd_version;
  }
  run_binding_probe();
}

inline size_t c_tcp_client::handler_count(const char* name) {
  const uint32_t id = message_id_crc(name);
  std::lock_guard<c_safe_map<uint32_t, handler_signal>> lock(m_cmd_map);
  auto it = m_cmd_map.find(id);
  return it == m_cmd_map.end() ? 0 : it->second.size();
}
