// The Linux host: stands where the Java activity loads the library.
//
// Its main job, for now: initialise the client as the application object
// does, connect to the server, send the heartbeat "NET_SIC_get_delay" once
// connected, and log every answer it dispatches, calling the client's
// step() at the frame rate from a real clock. It ends by itself: 0 once the
// expected answers came, 1 when the connection failed or they did not come
// in time, 2 for wrong options; every failure says why in one line.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "Base/DataKey.h"
#include "Base/message_id.h"
#include "BuildSettings.h"
#include "DB/CustomFolderSource.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/PackageIndexSource.h"
#include "Map/MapManager.h"
#include "Socket/c_tcp_client.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/ZPKIndex.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"

namespace {

using android::LogPriority;

constexpr const char* kHeartbeat = "NET_SIC_get_delay";
constexpr const char* kUsage =
    "usage: kelvhost --port N [--host H] [--fps N] [--seconds N] [--answers N]";

struct options {
  std::string host = "127.0.0.1";
  int port = 0;
  int fps = 60;
  int seconds = 10;  // the whole job's time limit
  int answers = 2;   // the test server echoes the heartbeat plainly and in pieces
};

// A whole positive decimal number up to `most`.
bool parse_positive(const char* text, int most, int& value) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || n <= 0 || n > most) return false;
  value = static_cast<int>(n);
  return true;
}

// Reads the options into `o`; the reason they are wrong, or empty.
std::string parse(int argc, char** argv, options& o) {
  for (int i = 1; i < argc; i += 2) {
    const std::string key = argv[i];
    if (i + 1 == argc) return key + " needs a value";
    const char* value = argv[i + 1];
    if (key == "--host") {
      o.host = value;
      continue;
    }
    int* number = key == "--port"      ? &o.port
                  : key == "--fps"     ? &o.fps
                  : key == "--seconds" ? &o.seconds
                  : key == "--answers" ? &o.answers
                                       : nullptr;
    if (!number) return "unknown option " + key;
    const int most = number == &o.port ? 65535 : 1000000;
    if (!parse_positive(value, most, *number))
      return key + " takes a whole number from 1 to " + std::to_string(most) + ", not \"" + value +
             "\"";
  }
  return o.port == 0 ? "--port is missing" : "";
}

class HostJob {
 public:
  HostJob(c_tcp_client& client, const options& opt) : m_client(client), m_opt(opt) {
    m_client.register_net_cmd(kHeartbeat, this, &HostJob::on_delay);
    m_client._sig_connected.connect(this, &HostJob::on_connected);
    m_client._sig_disconnected.connect(this, &HostJob::on_disconnected);
  }
  ~HostJob() {
    m_client.unregister_net_cmd(kHeartbeat, this, &HostJob::on_delay);
    m_client._sig_connected.disconnect(this, &HostJob::on_connected);
    m_client._sig_disconnected.disconnect(this, &HostJob::on_disconnected);
  }

  bool done() const { return m_lost || ok(); }
  bool ok() const { return !m_lost && m_answers >= m_opt.answers; }

  // Why the job failed, once it has stopped short of ok().
  std::string failure() const {
    const std::string peer = m_opt.host + ":" + std::to_string(m_opt.port);
    const std::string count = std::to_string(m_answers) + " of " + std::to_string(m_opt.answers) +
                              " answers to " + kHeartbeat;
    if (!m_connected) {
      return m_lost ? "could not connect to " + peer
                    : "timed out after " + std::to_string(m_opt.seconds) + " s: not connected to " +
                          peer;
    }
    return m_lost ? "the connection to " + peer + " was lost: " + count
                  : "timed out after " + std::to_string(m_opt.seconds) + " s: " + count;
  }

 private:
  void on_connected() {
    m_connected = true;
    android::log_print(LogPriority::Info, "host", "connected; sending %s", kHeartbeat);
    const s_net_cmd heartbeat{message_id_crc(kHeartbeat), sizeof(s_net_cmd)};
    m_client.send_net_cmd(&heartbeat, NP_INSIGNIFICANT, true);
  }
  void on_disconnected() { m_lost = true; }
  unsigned int on_delay(s_net_cmd* cmd) {
    ++m_answers;
    android::log_print(LogPriority::Info, "host", "dispatched %s (%u bytes), %d of %d", kHeartbeat,
                       cmd->size, m_answers, m_opt.answers);
    return 0;
  }

  c_tcp_client& m_client;
  const options& m_opt;
  int m_answers = 0;
  bool m_connected = false;
  bool m_lost = false;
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
  const std::string wrong = parse(argc, argv, opt);
  if (!wrong.empty()) {
    android::log_print(LogPriority::Error, "host", "%s; %s", wrong.c_str(), kUsage);
    return 2;
  }
  setSqliteKey(build_settings::kDataKey);
  setCustomFolderSource(CMgrResource::getInstance());
  setPackageIndexSource(ZPKIndex::getInstance());
  setMapMD5Source(MapManager::getInstance());
  engine::Clock::useSystemMillis(true);
  c_tcp_client& client = c_tcp_client::getSingleton();
  if (!client.initialize(15.0f, false, true)) {
    android::log_write(LogPriority::Error, "host",
                       "main job failed: the network client did not initialise");
    return 1;
  }
  std::string failure;
  {
    HostJob job(client, opt);
    client.connect(opt.host.c_str(), static_cast<uint16_t>(opt.port));
    run_frames(client, job, opt);
    if (!job.ok()) failure = job.failure();
  }
  client.shutdown();
  if (!failure.empty()) {
    android::log_print(LogPriority::Error, "host", "main job failed: %s", failure.c_str());
    return 1;
  }
  android::log_write(LogPriority::Info, "host", "main job done");
  return 0;
}
