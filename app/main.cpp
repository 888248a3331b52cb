// The Linux host: stands where the Java activity loads the library.
//
// It hands the device state over through the utility handler's natives
// (no channel platform, and a network whenever the pump asks), calls the
// load hook and the launch hooks, and ticks the director from a real clock
// at the configured frame rate; the job (HostJob.h) plays the Java side
// and the player from the splash to the exit, walking the --walk tiles.
//
// It prints the job's trace, one line per step, and a summary. It ends
// with 0 when the pump ends the process after the exit event, 1 when the
// job did not get through in time or a box came, 2 for wrong options;
// every failure says why in one line. No password or digest is printed.
#include "jni/hellocpp/main.h"

#include <rapidjson/document.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "GameApplication.h"
#include "HostJob.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"

namespace {

using android::LogPriority;

constexpr const char* kUsage =
    "usage: kelvhost --port N --resources DIR --writable DIR --accounts FILE [--host H] "
    "[--seconds N] [--walk MAP:X,Y]... [--final-map MAP]";

struct options {
  std::string host = "127.0.0.1";
  int port = 0;
  int seconds = 40;  // the whole job's time limit
  std::string resources;
  std::string writable;
  std::string accounts;
  std::vector<HostWalk> walks;
  int final_map = 0;
};

void trace(const char* fmt, const std::string& a = "") {
  android::log_print(LogPriority::Info, "host", fmt, a.c_str());
}

// "MAP:X,Y" with a map from 1 and tiles from 0.
bool parse_walk(const char* text, HostWalk& walk) {
  unsigned map = 0;
  int x = -1, y = -1, used = 0;
  if (std::sscanf(text, "%u:%d,%d%n", &map, &x, &y, &used) != 3 || text[used] != '\0') return false;
  if (map == 0 || x < 0 || y < 0) return false;
  walk = {map, CCMapPoint(x, y)};
  return true;
}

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
    std::string* text = key == "--host"        ? &o.host
                        : key == "--resources" ? &o.resources
                        : key == "--writable"  ? &o.writable
                        : key == "--accounts"  ? &o.accounts
                                               : nullptr;
    if (text) {
      *text = value;
      continue;
    }
    if (key == "--walk") {
      HostWalk walk;
      if (!parse_walk(value, walk))
        return "--walk takes MAP:X,Y, not \"" + std::string(value) + "\"";
      o.walks.push_back(walk);
      continue;
    }
    int* number = key == "--port"        ? &o.port
                  : key == "--seconds"   ? &o.seconds
                  : key == "--final-map" ? &o.final_map
                                         : nullptr;
    if (!number) return "unknown option " + key;
    const int most = number == &o.port ? 65535 : 1000000;
    if (!parse_positive(value, most, *number))
      return key + " takes a whole number from 1 to " + std::to_string(most) + ", not \"" + value +
             "\"";
  }
  if (o.port == 0) return "--port is missing";
  if (o.resources.empty()) return "--resources is missing";
  if (o.writable.empty()) return "--writable is missing";
  if (o.accounts.empty()) return "--accounts is missing";
  return "";
}

// The first account of the test server's accounts file with a user name
// and a password: what the player types on the login screen.
bool read_account(const std::string& path, std::string& user, std::string& password) {
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("accounts") ||
      !doc["accounts"].IsArray())
    return false;
  for (const rapidjson::Value& a : doc["accounts"].GetArray()) {
    if (!a.IsObject() || !a.HasMember("user") || !a["user"].IsString()) continue;
    if (!a.HasMember("password") || !a["password"].IsString()) continue;
    user = a["user"].GetString();
    password = a["password"].GetString();
    if (!user.empty() && !password.empty()) return true;
  }
  return false;
}

// Ticks the director from a real clock until the pump ends the process,
// the job fails or the time is up.
std::string run_frames(HostJob& job, const options& opt) {
  using clock = std::chrono::steady_clock;
  engine::Director* director = engine::Director::getInstance();
  const auto frame = std::chrono::duration_cast<clock::duration>(
      std::chrono::duration<double>(director->getAnimationInterval()));
  const auto deadline = clock::now() + std::chrono::seconds(opt.seconds);
  auto last = clock::now();
  for (auto next = last + frame; clock::now() < deadline; next += frame) {
    std::this_thread::sleep_until(next);
    const auto now = clock::now();
    director->tick(std::chrono::duration<float>(now - last).count());
    last = now;
    job.frame();
    if (!job.failure().empty()) return job.failure();
    if (director->isEnded()) return "the game was closed";
  }
  return "timed out after " + std::to_string(opt.seconds) + " s at the " +
         hostStageName(job.stage()) + " stage";
}

}  // namespace

int main(int argc, char** argv) {
  options opt;
  const std::string wrong = parse(argc, argv, opt);
  if (!wrong.empty()) {
    android::log_print(LogPriority::Error, "host", "%s; %s", wrong.c_str(), kUsage);
    return 2;
  }
  std::string user, password;
  if (!read_account(opt.accounts, user, password)) {
    android::log_print(LogPriority::Error, "host",
                       "main job failed: no account with a user and a password in %s",
                       opt.accounts.c_str());
    return 1;
  }
  engine::Clock::useSystemMillis(true);
  hostWiring(opt.resources, opt.writable);
  android::JavaVM vm;
  JNI_OnLoad(&vm, nullptr);
  trace("library loaded: the application object is built");
  engine::Application* app = engine::Application::getInstance();
  app->initGLContextAttrs();
  HostPlan plan;
  plan.host = opt.host;
  plan.port = opt.port;
  plan.user = user;
  plan.password = password;
  plan.walks = opt.walks;
  plan.finalMap = static_cast<unsigned>(opt.final_map);
  HostJob job(plan);
  app->applicationDidFinishLaunching();
  trace("launched at %s frames per second",
        std::to_string(std::lround(1.0 / engine::Director::getInstance()->getAnimationInterval())));
  const std::string failure = run_frames(job, opt);
  if (failure.empty()) return 0;
  android::log_print(LogPriority::Error, "host", "main job failed: %s", failure.c_str());
  return 1;
}
