// The Linux host: stands where the Java activity loads the library.
//
// It hands the device state over through the utility handler's natives
// (no channel platform, and a network whenever the pump asks), calls the
// load hook and the launch hooks, and ticks the director from a real clock
// at the configured frame rate; the job (HostJob.h) plays the Java side
// and the player from the splash to the exit, following the --walk plan.
//
// It prints the job's trace, one line per step, and a summary. It ends
// with 0 when the pump ends the process after the exit event, 1 when the
// job did not get through in time or a box came, 2 for wrong options;
// every failure says why in one line. No password or digest is printed.
#include "jni/hellocpp/main.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "GameApplication.h"
#include "HostJob.h"
#include "Texture/DownloadSettings.h"
#include "commandline/CommandLine.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"

namespace {

using android::LogPriority;

struct options {
  std::string host = "127.0.0.1";
  int port = 0;
  int seconds = 40;  // the whole job's time limit
  std::string resources;
  std::string writable;
  std::string accounts;
  std::vector<HostWalk> walks;
  int final_map = 0;
  std::string content_server;
  std::string camera;
};

void trace(const char* fmt, const std::string& a = "") {
  android::log_print(LogPriority::Info, "host", fmt, a.c_str());
}

void add_options(CLI::App& app, options& o) {
  app.add_option("--host", o.host, "The login server's address (default 127.0.0.1)")
      ->type_name("H");
  app.add_option("--port", o.port, "The login server's port, 1 to 65535")
      ->required()
      ->check(CLI::Range(1, 65535).description(""))
      ->type_name("N");
  app.add_option("--resources", o.resources, "The resource folder")->required()->type_name("DIR");
  app.add_option("--writable", o.writable, "The writable folder")->required()->type_name("DIR");
  app.add_option("--accounts", o.accounts,
                 "The test server's accounts file, whose first account logs in")
      ->required()
      ->type_name("FILE");
  app.add_option("--seconds", o.seconds, "The whole job's time limit, 1 to 1000000 (default 40)")
      ->check(CLI::Range(1, 1000000).description(""))
      ->type_name("N");
  app.add_option_function<std::vector<std::string>>(
         "--walk",
         [&o](const std::vector<std::string>& walks) {
           for (const std::string& text : walks) {
             HostWalk walk;
             hostPlanStep(text.c_str(), walk);
             o.walks.push_back(walk);
           }
         },
         "The plan on map MAP (from 1; tiles from 0), in the order given: tap the tile X,Y; "
         "MAP:monster:ID taps the monster and attacks it until it dies; MAP:battle:N "
         "fights with automatic battle on until N monsters died; MAP:trigger:X,Y walks to "
         "the trigger and waits for its answer; MAP:items does the bag window's acts")
      ->check(
          [](const std::string& text) {
            HostWalk walk;
            return hostPlanStep(text.c_str(), walk)
                       ? std::string()
                       : "takes MAP:X,Y, MAP:monster:ID, MAP:battle:N, MAP:trigger:X,Y or "
                         "MAP:items, not " +
                             text;
          },
          "")
      ->allow_extra_args(false)
      ->type_name("MAP:X,Y");
  app.add_option("--final-map", o.final_map, "The map the job must end on, 1 to 1000000")
      ->check(CLI::Range(1, 1000000).description(""))
      ->type_name("MAP");
  app.add_option("--camera", o.camera,
                 "The device's camera folder, where screenshots go (default: the writable folder)")
      ->type_name("DIR");
  app.add_option("--content-server", o.content_server,
                 "The content server's base address, downloads are made below it")
      ->type_name("URL");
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
  CLI::App cli{
      "The Linux host: loads the library as the app would and plays the Java side and "
      "the player against a login server.",
      "kelvhost"};
  add_options(cli, opt);
  if (const auto code = commandline::parse(cli, argc, argv)) return *code;
  std::string user, password;
  if (!read_account(opt.accounts, user, password)) {
    android::log_print(LogPriority::Error, "host",
                       "main job failed: no account with a user and a password in %s",
                       opt.accounts.c_str());
    return 1;
  }
  engine::Clock::useSystemMillis(true);
  hostWiring(opt.resources, opt.writable, opt.camera);
  DownloadSettings downloads;
  downloads.contentServer = opt.content_server;
  setDownloadSettings(downloads);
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
