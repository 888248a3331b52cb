// The Linux host: stands where the Java activity loads the library.
//
// It plays the Java side: it hands the device state over through the
// utility handler's natives (no channel platform, and a network whenever
// the pump asks), calls the load hook and the launch hooks, and ticks the
// director from a real clock at the configured frame rate. For the screens
// not built yet it does what they will do: it chooses the test server on
// the server list, logs in at the login stage with the accounts file's
// first account, creates a role named by the random names when the list
// is empty, and chooses the first role. Once the role is in the world the
// pump's heartbeat goes out; the test server drops that connection, and
// the pump replays the login silently and restores the role in place.
// Then the host reports the channel SDK's exit event, and the pump ends
// the process in its next frame (status 0).
//
// Along the way it prints a trace: the stages, the connects and drops, the
// servers' answers, the replay and the restore. It ends with 1 when the
// job did not get through in time or a box came, with 2 for wrong options;
// every failure says why in one line. No password or digest is printed.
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
#include "Framework/LoginMgr.h"
#include "Framework/RandomName.h"
#include "Framework/SelectRoleMgr.h"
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
#include "Role/RoleManager.h"
#include "Socket/c_tcp_client.h"
#include "Utils/UitlsNatives.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/ZPKIndex.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/nodes/Scene.h"

namespace {

using android::LogPriority;

constexpr const char* kUsage =
    "usage: kelvhost --port N --resources DIR --writable DIR --accounts FILE [--host H] "
    "[--seconds N]";
constexpr const char* kApplicationId = "com.kelvgame.client";
constexpr const char* kVersion = "1.0.0";
// The phone's network as the Java side reports it: type 1, level 3.
constexpr const char* kNetwork = "1|3|";

struct options {
  std::string host = "127.0.0.1";
  int port = 0;
  int seconds = 40;  // the whole job's time limit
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

uint32_t u32_at(const s_net_cmd* cmd, size_t offset) {
  uint32_t value = 0;
  if (cmd->size >= offset + 4)
    std::memcpy(&value, reinterpret_cast<const char*>(cmd) + offset, sizeof value);
  return value;
}

class HostJob {
 public:
  HostJob(const options& opt, std::string user, std::string password)
      : m_opt(opt), m_user(std::move(user)), m_password(std::move(password)) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    client._sig_connected.connect(this, &HostJob::on_connected);
    client._sig_disconnected.connect(this, &HostJob::on_disconnected);
    client.register_net_cmd("NET_L2C_proof_result", this, &HostJob::on_proof);
    client.register_net_cmd("NET_SIS_join_game", this, &HostJob::on_join);
    client.register_net_cmd("NET_SIS_enum_role", this, &HostJob::on_list);
    client.register_net_cmd("NET_SIS_create_role", this, &HostJob::on_created);
    client.register_net_cmd("NET_SIS_select_role", this, &HostJob::on_choice);
    client.register_net_cmd("NET_SIS_get_role_init_state_att", this, &HostJob::on_state);
    client.register_net_cmd("NET_SIS_get_role_init_state_att_ex", this, &HostJob::on_state);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->addCustomEventListener("EVENT_ENUM_ROLE", [this](engine::EventCustom*) { choose(); });
    events->addCustomEventListener("EVENT_CREATE_ROLE", [this](engine::EventCustom*) { choose(); });
  }
  ~HostJob() {
    c_tcp_client& client = c_tcp_client::getSingleton();
    client._sig_connected.disconnect(this, &HostJob::on_connected);
    client._sig_disconnected.disconnect(this, &HostJob::on_disconnected);
    client.unregister_net_cmd("NET_L2C_proof_result", this, &HostJob::on_proof);
    client.unregister_net_cmd("NET_SIS_join_game", this, &HostJob::on_join);
    client.unregister_net_cmd("NET_SIS_enum_role", this, &HostJob::on_list);
    client.unregister_net_cmd("NET_SIS_create_role", this, &HostJob::on_created);
    client.unregister_net_cmd("NET_SIS_select_role", this, &HostJob::on_choice);
    client.unregister_net_cmd("NET_SIS_get_role_init_state_att", this, &HostJob::on_state);
    client.unregister_net_cmd("NET_SIS_get_role_init_state_att_ex", this, &HostJob::on_state);
  }

  // One look per frame: the stage, the server list once it shows, a box on
  // the running scene, and the replay's progress.
  void frame() {
    if (!m_failure.empty()) return;
    const SCENE_TYPE stage = SceneManager::getInstance()->getCurScene();
    if (stage != m_stage) enter(stage);
    if (stage == ET_ServerList && !m_confirmed &&
        dynamic_cast<SceneServerList*>(engine::Director::getInstance()->getRunningScene()))
      choose_server();
    find_box();
    follow_replay();
  }

  const std::string& failure() const { return m_failure; }
  SCENE_TYPE stage() const { return m_stage; }

 private:
  void enter(SCENE_TYPE stage) {
    m_stage = stage;
    trace("stage: %s", stage_name(stage));
    if (stage == ET_Login) login();
    if (stage == ET_World) trace("in the world: the heartbeat goes out after 10 s of client time");
  }

  // What the server list will do when the test server is chosen.
  void choose_server() {
    m_confirmed = true;
    trace("server list: choosing the test server %s", address());
    LoginMgr::getInstance()->setSeverInfo("test", m_opt.host.c_str(),
                                          std::to_string(m_opt.port).c_str(), kVersion);
    SceneManager::getInstance()->backScene();
  }

  // What the login screen will do with the typed account.
  void login() {
    trace("login: user %s, no channel platform", m_user);
    LoginMgr::getInstance()->setLoginInfo(m_user, m_password);
    trace("connecting to the login server %s", address());
    LoginMgr::getInstance()->onSeverLogin();
  }

  // What the role screen will do: a new role when there is none, else the
  // first one.
  void choose() {
    SelectRoleMgr* roles = SelectRoleMgr::getInstance();
    if (m_chosen) return;
    if (roles->GetAllRoleInfo().empty()) {
      if (m_created) return;
      m_created = true;
      const std::string name = RandomName::getInstance()->GetName(true);
      trace("no role yet: creating \"%s\", a warrior", name);
      roles->createRole(name, RTE_MWARRIOR, 0);
      return;
    }
    m_chosen = true;
    trace("choosing role %s", std::to_string(roles->GetAllRoleInfo().front().id));
    roles->gameStart(static_cast<int>(roles->GetAllRoleInfo().front().id));
  }

  std::string address() const { return m_opt.host + ":" + std::to_string(m_opt.port); }

  void on_connected() {
    trace(ClientUpdate::getInstance()->_type == ST_GAME
              ? "connected to the game server; the join goes out"
              : "connected to the login server; the proof goes out (plain)");
  }

  void on_disconnected() {
    if (m_stage == ET_World)
      trace("the connection was lost in the world; the Java side reports a network (\"%s\")",
            kNetwork);
    else
      trace("the connection was lost");
  }

  unsigned int on_proof(s_net_cmd* cmd) {
    const uint32_t code = u32_at(cmd, 8);
    if (code != 0) {
      m_failure = "the login server refused the proof with code " + std::to_string(code);
      return 0;
    }
    trace("received NET_L2C_proof_result: code 0, game server port %s",
          std::to_string(u32_at(cmd, 32)));
    return 0;
  }

  unsigned int on_join(s_net_cmd* cmd) {
    trace("received NET_SIS_join_game: code %s", std::to_string(u32_at(cmd, 8)));
    return 0;
  }

  unsigned int on_list(s_net_cmd* cmd) {
    trace("received NET_SIS_enum_role: code %s, %s roles", std::to_string(u32_at(cmd, 8)),
          std::to_string(u32_at(cmd, 32)));
    return 0;
  }

  unsigned int on_created(s_net_cmd* cmd) {
    const uint32_t code = u32_at(cmd, 8);
    if (code != 0)
      m_failure = "the game server refused the new role with code " + std::to_string(code);
    else
      trace("received NET_SIS_create_role: code 0");
    return 0;
  }

  unsigned int on_choice(s_net_cmd* cmd) {
    trace("received NET_SIS_select_role: code %s, role %s", std::to_string(u32_at(cmd, 8)),
          std::to_string(u32_at(cmd, 12)));
    return 0;
  }

  unsigned int on_state(s_net_cmd*) {
    trace("received the role's initial state");
    return 0;
  }

  void find_box() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren())
      if (auto* box = dynamic_cast<MessageBoxUi*>(child)) {
        m_failure = "a box came: \"" + box->getText() + "\"";
        return;
      }
  }

  // The attempts of the silent replay, then the restore, then the end.
  void follow_replay() {
    ClientUpdate* pump = ClientUpdate::getInstance();
    if (pump->getReConnectNum() > m_attempts) {
      m_attempts = pump->getReConnectNum();
      trace("reconnect attempt %s: the login is replayed silently", std::to_string(m_attempts));
    }
    if (m_done || !pump->isReConnectSuccess()) return;
    m_done = true;
    const LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
    trace("the role %s is restored in place; the scene stays the %s",
          std::to_string(player ? player->_id : 0), stage_name(m_stage));
    trace("login done; the Java side reports the SDK's exit event");
    android::log_write(LogPriority::Info, "host", "main job done");
    utility_handler::doEventThirdSDK(1);
  }

  const options& m_opt;
  std::string m_user;
  std::string m_password;
  SCENE_TYPE m_stage = ET_NULL;
  bool m_confirmed = false;
  bool m_created = false;
  bool m_chosen = false;
  bool m_done = false;
  uint16_t m_attempts = 0;
  std::string m_failure;
};

// Hands the device state over as the Java side does before the launch: no
// channel platform, and a network whenever the pump asks.
void java_side_state() {
  utility_handler::setapplicationId(kApplicationId);
  utility_handler::setVersionPhone(kVersion);
  android::JavaSide::instance().setText("GetSignalStrength", kNetwork);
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
  std::string user, password;
  if (!read_account(opt.accounts, user, password)) {
    android::log_print(LogPriority::Error, "host",
                       "main job failed: no account with a user and a password in %s",
                       opt.accounts.c_str());
    return 1;
  }
  setSqliteKey(build_settings::kDataKey);
  setLoginSalt(build_settings::kLoginSalt);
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

  java_side_state();
  android::JavaVM vm;
  JNI_OnLoad(&vm, nullptr);
  trace("library loaded: the application object is built");
  engine::Application* app = engine::Application::getInstance();
  app->initGLContextAttrs();
  HostJob job(opt, user, password);
  app->applicationDidFinishLaunching();
  trace("launched at %s frames per second",
        std::to_string(std::lround(1.0 / engine::Director::getInstance()->getAnimationInterval())));
  const std::string failure = run_frames(job, opt);
  android::log_print(LogPriority::Error, "host", "main job failed: %s", failure.c_str());
  return 1;
}
