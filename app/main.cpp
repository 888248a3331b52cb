// The Linux host: stands where the Java activity loads the library.
//
// It plays the Java side: it hands the device state over through the
// utility handler's natives, calls the load hook and the launch hooks, and
// ticks the director from a real clock at the configured frame rate. For
// the screens not built yet it does what they will do: it confirms the
// test server on the server list, and at the login stage it does as the
// login manager will (a platform login of the accounts file's test user,
// stored in the connection store, then a connect to the login server).
// Each "确定" box it sees is pressed once. Once the login server accepts a
// proof, it reports the channel SDK's exit event, and the network pump
// ends the process in its next frame (status 0).
//
// Along the way it prints a trace: the stages, the connects and drops, the
// login server's answers and the boxes. It ends with 1 when the login did
// not go through in time or a second box came, with 2 for wrong options;
// every failure says why in one line.
#include "jni/hellocpp/main.h"

#include <rapidjson/document.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "DB/CustomFolderSource.h"
#include "Framework/ClientUpdate.h"
#include "GameApplication.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/PackageIndexSource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/Scene/HelloWorld.h"
#include "GameUI/Scene/SceneManager.h"
#include "GameUI/Scene/SceneServerList.h"
#include "Map/MapManager.h"
#include "Map/MiniMapSource.h"
#include "Socket/c_tcp_client.h"
#include "Utils/Uitls.h"
#include "Utils/UitlsNatives.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/ZPKIndex.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace {

using android::LogPriority;

constexpr const char* kUsage =
    "usage: kelvhost --port N --resources DIR --writable DIR --accounts FILE [--host H] "
    "[--seconds N]";
constexpr const char* kApplicationId = "com.kelvgame.client";

struct options {
  std::string host = "127.0.0.1";
  int port = 0;
  int seconds = 20;  // the whole job's time limit
  std::string resources;
  std::string writable;
  std::string accounts;
};

void trace(const char* fmt, const std::string& a = "", const std::string& b = "") {
  android::log_print(LogPriority::Info, "host", fmt, a.c_str(), b.c_str());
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
    int* number = key == "--port" ? &o.port : key == "--seconds" ? &o.seconds : nullptr;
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

// The first platform account of the test server's accounts file: what the
// channel SDK's login would return.
bool read_platform_login(const std::string& path, std::string& platform, std::string& uid,
                         std::string& token) {
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("accounts") ||
      !doc["accounts"].IsArray())
    return false;
  for (const rapidjson::Value& a : doc["accounts"].GetArray()) {
    if (!a.IsObject() || !a.HasMember("platform") || !a["platform"].IsString()) continue;
    if (!a.HasMember("uid") || !a["uid"].IsString()) continue;
    platform = a["platform"].GetString();
    uid = a["uid"].GetString();
    token = a.HasMember("token") && a["token"].IsString() ? a["token"].GetString() : "";
    return true;
  }
  return false;
}

const char* stage_name(SCENE_TYPE stage) {
  switch (stage) {
    case ET_Hello:
      return "splash";
    case ET_Update:
      return "update";
    case ET_ServerList:
      return "server list";
    case ET_Login:
      return "login";
    case ET_SelectRole:
      return "role selection";
    case ET_World:
      return "world";
    default:
      return "none";
  }
}

class HostJob {
 public:
  HostJob(const options& opt, std::string uid, std::string token)
      : m_opt(opt), m_uid(std::move(uid)), m_token(std::move(token)) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    client._sig_connected.connect(this, &HostJob::on_connected);
    client._sig_disconnected.connect(this, &HostJob::on_disconnected);
    client.register_net_cmd("NET_L2C_proof_result", this, &HostJob::on_proof);
  }
  ~HostJob() {
    c_tcp_client& client = c_tcp_client::getSingleton();
    client._sig_connected.disconnect(this, &HostJob::on_connected);
    client._sig_disconnected.disconnect(this, &HostJob::on_disconnected);
    client.unregister_net_cmd("NET_L2C_proof_result", this, &HostJob::on_proof);
  }

  // One look per frame: the stage, the server list once it shows, and a
  // box on the running scene.
  void frame() {
    const SCENE_TYPE stage = SceneManager::getInstance()->getCurScene();
    if (stage != m_stage) enter(stage);
    if (stage == ET_ServerList && !m_confirmed &&
        dynamic_cast<SceneServerList*>(engine::Director::getInstance()->getRunningScene())) {
      m_confirmed = true;
      trace("server list: confirming the test server");
      SceneManager::getInstance()->backScene();
    }
    press_box();
  }

  const std::string& failure() const { return m_failure; }
  SCENE_TYPE stage() const { return m_stage; }

 private:
  void enter(SCENE_TYPE stage) {
    m_stage = stage;
    trace("stage: %s", stage_name(stage));
    if (stage == ET_Login) login();
  }

  // What the login manager will do with a platform login.
  void login() {
    ClientUpdate* store = ClientUpdate::getInstance();
    store->_type = ST_LOGIN;
    store->SaveIPAndPort(m_opt.host.c_str(), static_cast<uint16_t>(m_opt.port));
    store->setQuickLoginData(m_token, m_uid, 0, 0);
    trace("login: platform %s, user %s", Uitls::shareHinstance()->getPlatform(), m_uid);
    trace("connecting to the login server %s", address());
    c_tcp_client::getSingleton().connect(m_opt.host.c_str(), static_cast<uint16_t>(m_opt.port));
  }

  std::string address() const { return m_opt.host + ":" + std::to_string(m_opt.port); }

  void on_connected() {
    trace(ClientUpdate::getInstance()->_type == ST_GAME
              ? "connected to the game server; the join goes out"
              : "connected to the login server; the proof goes out (%s)",
          Uitls::shareHinstance()->getPlatform().empty() ? "plain" : "JSON");
  }

  void on_disconnected() { trace("the connection was lost"); }

  unsigned int on_proof(s_net_cmd* cmd) {
    if (cmd->size < 37) return 0;
    uint32_t code = 0;
    uint32_t port = 0;
    std::memcpy(&code, reinterpret_cast<const char*>(cmd) + 8, 4);
    std::memcpy(&port, reinterpret_cast<const char*>(cmd) + 32, 4);
    if (code != 0) {
      m_failure = "the login server refused the proof with code " + std::to_string(code);
      return 0;
    }
    trace("received NET_L2C_proof_result: code 0, game server port %s", std::to_string(port));
    trace("login done; the Java side reports the SDK's exit event");
    android::log_write(LogPriority::Info, "host", "main job done");
    utility_handler::doEventThirdSDK(1);
    return 0;
  }

  void press_box() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
      auto* box = dynamic_cast<MessageBoxUi*>(child);
      if (!box) continue;
      trace("box \"%s\": pressing \"%s\"", box->getText(), box->getOkText());
      if (++m_boxes > 1) {
        m_failure = "a second box came: could not log in at " + address();
        return;
      }
      box->onOkPressed();
      return;
    }
  }

  const options& m_opt;
  std::string m_uid;
  std::string m_token;
  SCENE_TYPE m_stage = ET_NULL;
  bool m_confirmed = false;
  int m_boxes = 0;
  std::string m_failure;
};

// Hands the device state over as the Java side does before the launch.
void java_side_state(const std::string& platform, const std::string& uid,
                     const std::string& token) {
  utility_handler::setapplicationId(kApplicationId);
  utility_handler::setVersionPhone("1.0.0");
  utility_handler::setPlatfromAndorid(platform.c_str());
  utility_handler::setPlatformLoginData(uid.c_str(), token.c_str());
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
    if (director->isEnded()) return "the game was closed from a box";
  }
  return "timed out after " + std::to_string(opt.seconds) + " s at the " + stage_name(job.stage()) +
         " stage";
}

// The mini maps' expected MD5 texts, from the map manager's base-map records.
class MapManagerMD5 : public MapMD5Source {
 public:
  std::string getMapMD5(const std::string& mapId) const override {
    return MapManager::getInstance()->getMapMD5(mapId);
  }
};

// The map nodes start their terrain's mini map through the animation cache.
class CacheMiniMaps : public MiniMapSource {
 public:
  void loadMiniMap(const std::string& mapCopy) override {
    if (CMiniMapAsyn* map = ZrAnimationCache::getInstance()->getMiniMap(mapCopy))
      map->loadMap(nullptr);
  }
};

}  // namespace

int main(int argc, char** argv) {
  options opt;
  const std::string wrong = parse(argc, argv, opt);
  if (!wrong.empty()) {
    android::log_print(LogPriority::Error, "host", "%s; %s", wrong.c_str(), kUsage);
    return 2;
  }
  std::string platform, uid, token;
  if (!read_platform_login(opt.accounts, platform, uid, token)) {
    android::log_print(LogPriority::Error, "host", "main job failed: no platform account in %s",
                       opt.accounts.c_str());
    return 1;
  }
  setSqliteKey(build_settings::kDataKey);
  setCustomFolderSource(CMgrResource::getInstance());
  setPackageIndexSource(ZPKIndex::getInstance());
  static const MapManagerMD5 mapMD5;
  setMapMD5Source(&mapMD5);
  static CacheMiniMaps miniMaps;
  setMiniMapSource(&miniMaps);
  HelloWorld::setChannelPackageId(build_settings::kChannelPackageId);
  engine::Clock::useSystemMillis(true);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // Absolute, so that a found file's path resolves as it is.
  files->setDefaultResourceRootPath(std::filesystem::absolute(opt.resources).string());
  files->setWritablePath(std::filesystem::absolute(opt.writable).string());

  java_side_state(platform, uid, token);
  android::JavaVM vm;
  JNI_OnLoad(&vm, nullptr);
  trace("library loaded: the application object is built");
  engine::Application* app = engine::Application::getInstance();
  app->initGLContextAttrs();
  HostJob job(opt, uid, token);
  app->applicationDidFinishLaunching();
  trace("launched at %s frames per second",
        std::to_string(std::lround(1.0 / engine::Director::getInstance()->getAnimationInterval())));
  const std::string failure = run_frames(job, opt);
  android::log_print(LogPriority::Error, "host", "main job failed: %s", failure.c_str());
  return 1;
}
