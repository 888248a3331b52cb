// The launch reads its files in a fixed order; none of them stops it. Only
// a missing analytics app key is shown, in the system message box.
#include "GameApplication.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "Base/ClientCfg.h"
#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "DB/CustomFolderSource.h"
#include "Framework/ClientUpdate.h"
#include "Framework/LoginMgr.h"
#include "Framework/SelectRoleMgr.h"
#include "Framework/StageSwitch.h"
#include "Framework/World.h"
#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/PackageIndexSource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/HelloWorld.h"
#include "GameUI/Scene/SceneManager.h"
#include "Map/MapManager.h"
#include "Map/MapTileSearchPathMgr.h"
#include "Map/MapWorld.h"
#include "Map/MiniMapSource.h"
#include "Map/StageHold.h"
#include "Role/RoleBodyFrames.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LoadGameToLua.h"
#include "Script/LuaControl.h"
#include "Script/WebPay.h"
#include "Socket/c_tcp_client.h"
#include "Task/TaskManager.h"
#include "Utils/DesignResolution.h"
#include "Utils/Uitls.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/ZPKIndex.h"
#include "ZrExtend/ZrLabel.h"
#include "jni/hellocpp/main.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/textures/Image.h"

namespace {

constexpr const char* kTag = "GameApplication";
constexpr int kDefaultFps = 60;

// Made on first use, after the singletons the application's constructor
// brings up, so at process exit it goes first and its destructor still
// finds them.
std::unique_ptr<GameApplication>& applicationOwner() {
  static std::unique_ptr<GameApplication> owner;
  return owner;
}

// The string under the application id in a JSON file, "" when there is
// none; `section` names an object to look in first, or none.
std::string applicationString(const char* file, const char* section) {
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError()) {
    android::log_print(android::LogPriority::Error, kTag, "json error[%d]", doc.GetParseError());
    return "";
  }
  const rapidjson::Value* object = &doc;
  if (section) {
    if (!doc.IsObject() || !doc.HasMember(section)) return "";
    object = &doc[section];
  }
  const std::string& id = Uitls::shareHinstance()->applicationId();
  if (!object->IsObject()) return "";
  const auto it = object->FindMember(rapidjson::StringRef(id.c_str(), id.size()));
  if (it == object->MemberEnd() || !it->value.IsString()) return "";
  return it->value.GetString();
}

void logTypeSizes() {
  const std::pair<const char*, size_t> sizes[] = {
      {"bool: %ld", sizeof(bool)},
      {"char: %ld", sizeof(char)},
      {"wchar_t: %ld", sizeof(wchar_t)},
      {"short: %ld", sizeof(short)},
      {"int: %ld", sizeof(int)},
      {"long: %ld", sizeof(long)},
      {"long long: %ld", sizeof(long long)},
      {"float: %ld", sizeof(float)},
      {"double: %ld", sizeof(double)},
      {"void *: %ld", sizeof(void*)},
  };
  for (const auto& [format, size] : sizes)
    android::log_print(android::LogPriority::Debug, kTag, format, static_cast<long>(size));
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

// An NPC tapped on the map goes to the quest manager.
class QuestNpcTalk : public MapNpcTalk {
 public:
  bool DoNPCScript(uint32_t npcTypeId, unsigned long npcRoleId, int waitMs) override {
    return TaskManager::GetInstance()->DoNPCScript(npcTypeId, npcRoleId, waitMs);
  }
};

// The build's keys and every narrow interface the product's own managers
// answer, in one place and before the loader threads start: they read the
// key, the package index and the custom folder. The sources registered by
// their owners as they come up (the map manager's, the world's, the script
// host's, the pump's and the role manager's local player) are not here.
void registerProductSources() {
  setSqliteKey(build_settings::kDataKey);
  setLoginSalt(build_settings::kLoginSalt);
  setVoiceAppInfo(build_settings::kVoiceAppId, build_settings::kVoiceAppKey);
  HelloWorld::setChannelPackageId(build_settings::kChannelPackageId);
  WebPay::SetRechargeSettings(
      {build_settings::kPayHost, build_settings::kAliPayKey, build_settings::kWechatKey});
  setStageSwitch(SceneManager::getInstance());
  setCustomFolderSource(CMgrResource::getInstance());
  setPackageIndexSource(ZPKIndex::getInstance());
  static const MapManagerMD5 mapMD5;
  setMapMD5Source(&mapMD5);
  static CacheMiniMaps miniMaps;
  setMiniMapSource(&miniMaps);
  static QuestNpcTalk npcTalk;
  setMapNpcTalk(&npcTalk);
  // The world outlives every application object, so it stays registered.
  setMapWorld(World::getInstance());
  static RoleBodyFrames bodies;
  setRoleBodySource(&bodies);
}

}  // namespace

void appInit(android::JNIEnv*) {
  android::log_write(android::LogPriority::Debug, kTag, "appInit: creating the application");
  auto next = std::make_unique<GameApplication>();
  applicationOwner() = std::move(next);
}

int frameRateSetting(const ClientCfg& cfg) {
  const int fps = cfg.getInt("Game_Data_Set", "Fps", kDefaultFps);
  return fps > 0 ? fps : kDefaultFps;
}

GameApplication::GameApplication() {
  registerProductSources();
  c_tcp_client::getSingleton().initialize(15.0f, false, true);
  ClientUpdate::getInstance()->init();
  ZrAnimationCache::getInstance()->init();
  MapTileSearchPathMgr::getInstance();
  // The roles, then the map manager, made before the application's owner so
  // that they outlive it at exit: the destructor closes the map, whose
  // teardown reads the roles.
  RoleManager::getInstance();
  MapManager::getInstance();
}

GameApplication::~GameApplication() {
  MapTileSearchPathMgr::destroyInstance();
  exitGame(true);
  // The loader threads are joined: what their queues still held never runs.
  withdrawStageHolds();
  if (MapManager* maps = MapManager::peekInstance()) maps->destroy(true);
  LoginMgr::destroyInstance();
  SelectRoleMgr::destroyInstance();
}

void GameApplication::initGLContextAttrs() {
  engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8, 0});
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("KelvGame"));
  engine::Image::setPVRImagesHavePremultipliedAlpha(true);
  director->setProjection(engine::Director::Projection::_2D);
  director->setDisplayStats(false);
  Uitls::shareHinstance()->getAgentsID();
  applicationString("ios_version.json", nullptr);
  if (applicationString("umeng_appkey.json", "android").empty())
    engine::MessageBox("read android umeng appkey fail", "read null");
  director->setAnimationInterval(1.0 / frameRateSetting(*ClientCfg::getInstance()));
  applyDesignResolution();
  logTypeSizes();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string writable = files->getWritablePath();
  files->addSearchPath(writable);
  files->createDirectory(writable + "Custom");
  files->createDirectory(writable + "map");
  LuaControl::GetInstance()->SetPath(writable);
  CppLua::getInstance()->RegisterLua();
  LoadGameToLua::getInstance()->Init();
  engine::Label::setDefaultFontName(ZrLabel::font_simsun);
  SceneManager::getInstance()->nextScene();
  return true;
}

void GameApplication::applicationDidEnterBackground() {}

void GameApplication::applicationWillEnterForeground() {}
