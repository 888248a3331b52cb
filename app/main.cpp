// The Linux host: stands where the Java activity loads the library.
//
// Its main job, for now: initialise the client as the application object
// does, connect to the server, send the heartbeat "NET_SIC_get_delay" once
// connected, and log every answer it dispatches, calling the client's
// step() at the frame rate from a real clock. It ends by itself: 0 once the
// expected answers came, 1 when the connection failed or they did not come
// in time.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "Base/DataKey.h"
#include "Base/message_id.h"
#include "BuildSettings.h"
#include "DB/CustomFolderSource.h"
#include "GameLogic/CMgrResource.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"

namespace {

using android::LogPriority;

struct options {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  int fps = 60;
  int seconds = 10;  // the whole job's time limit
  int answers = 2;   // the test server echoes the heartbeat plainly and in pieces
};

bool parse(int argc, char** argv, options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--host")
      o.host = value;
    else if (key == "--port")
      o.port = static_cast<uint16_t>(std::atoi(value));
    else if (key == "--fps")
      o.fps = std::atoi(value);
    else if (key == "--seconds")
      o.seconds = std::atoi(value);
    else if (key == "--answers")
      o.answers = std::atoi(value);
    else
      return false;
  }
  return argc % 2 == 1 && o.port != 0 && o.fps > 0 && o.seconds > 0;
}

class HostJob {
 public:
  HostJob(c_tcp_client& client, int expected) : m_client(client), m_expected(expected) {
    m_client.register_net_cmd("NET_SIC_get_delay", this, &HostJob::on_delay);
    m_client._sig_connected.connect(this, &HostJob::on_connected);
    m_client._sig_disconnected.connect(this, &HostJob::on_disconnected);
  }
  ~HostJob() {
    m_client.unregister_net_cmd("NET_SIC_get_delay", this, &HostJob::on_delay);
    m_client._sig_connected.disconnect(this, &HostJob::on_connected);
    m_client._sig_disconnected.disconnect(this, &HostJob::on_disconnected);
  }

  bool done() const { return m_failed || m_answers >= m_expected; }
  bool ok() const { return !m_failed && m_answers >= m_expected; }

 private:
  void on_connected() {
    android::log_write(LogPriority::Info, "host", "connected; sending NET_SIC_get_delay");
    const s_net_cmd heartbeat{message_id_crc("NET_SIC_get_delay"), sizeof(s_net_cmd)};
    m_client.send_net_cmd(&heartbeat, NP_INSIGNIFICANT, true);
  }
  void on_disconnected() {
    android::log_write(LogPriority::Error, "host", "disconnected");
    m_failed = true;
  }
  unsigned int on_delay(s_net_cmd* cmd) {
    ++m_answers;
    android::log_print(LogPriority::Info, "host",
                       "dispatched NET_SIC_get_delay (%u bytes), %d of %d", cmd->size, m_answers,
                       m_expected);
    return 0;
  }

  c_tcp_client& m_client;
  const int m_expected;
  int m_answers = 0;
  bool m_failed = false;
};

// Calls step() once per frame until the job is done or the time is up.
void run_frames(c_tcp_client& client, const HostJob& job, const options& opt) {
  using clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / opt.fps));
  const auto deadline = clock::now() + std::chrono::seconds(opt.seconds);
  for (auto next = clock::now(); !job.done() && clock::now() < deadline;) {
    client.step();
    engine::Director::getInstance()->tick(1.0f / opt.fps);
    next += frame;
    std::this_thread::sleep_until(next);
  }
}

}  // namespace

int main(int argc, char** argv) {
  options opt;
  if (!parse(argc, argv, opt)) {
    android::log_write(LogPriority::Error, "host",
                       "usage: kelvhost --port N [--host H] [--fps N] [--seconds N] [--answers N]");
    return 2;
  }
  setSqliteKey(build_settings::kDataKey);
  setCustomFolderSource(CMgrResource::getInstance());
  engine::Clock::useSystemMillis(true);
  c_tcp_client& client = c_tcp_client::getSingleton();
  if (!client.initialize(15.0f, false, true)) return 1;
  bool ok;
  {
    HostJob job(client, opt.answers);
    client.connect(opt.host.c_str(), opt.port);
    run_frames(client, job, opt);
    ok = job.ok();
  }
  client.shutdown();
  android::log_write(ok ? LogPriority::Info : LogPriority::Error, "host",
                     ok ? "main job done" : "main job failed");
  return ok ? 0 : 1;
}
