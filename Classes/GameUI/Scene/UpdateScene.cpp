/*
 * Runs the update stage as a small state machine in _nStatus. At 0 it waits for the common files
 * and the word filter, then opens the server list and moves to 1, where update does nothing more.
 * UPDATE_PRIVATE_END sets 2, and update then fills the bar, loads the tables and queues the scene
 * as a job. UpdateManager reports progress through onUpdatePercent; doThreadWork finishes on a
 * worker and returns to the main thread for the login.
 */
#include "GameUI/Scene/UpdateScene.h"

#include <algorithm>
#include <cstdio>

#include "DB/CDBResource.h"
#include "Effect/CEffectManager.h"
#include "Framework/ClientUpdate.h"
#include "Framework/LoginMgr.h"
#include "Framework/World.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/ShopMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/TitleMgr.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/SceneManager.h"
#include "Map/MapManager.h"
#include "Script/LuaControl.h"
#include "Sound/CSoundMgr.h"
#include "Utils/Uitls.h"
#include "ZrExtend/ZrLabel.h"
#include "jni/hellocpp/JavaBridge.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/ProgressTimer.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

std::string downloadText(float percent) {
  char text[128];
  // A percent of 42.5 gives the caption followed by "[42.50%]"; snprintf cuts a longer text to the
  // buffer.
  std::snprintf(text, sizeof text, "%s[%.2f%%]", "下载基础文件", percent);
  return text;
}

}  // namespace

UpdateScene::UpdateScene() {
  _updateManager = UpdateManager::create(engine::FileUtils::getInstance()->getWritablePath());
  if (_updateManager) {
    _updateManager->setInterface(this);
    // The reference taken here keeps the manager alive for as long as the scene; the destructor
    // gives it back.
    _updateManager->retain();
  }
}

UpdateScene::~UpdateScene() {
  if (!_updateManager) return;
  // An extraction still running keeps the manager: it must not report here.
  _updateManager->setInterface(nullptr);
  _updateManager->release();
}

UpdateScene* UpdateScene::createCustom() {
  UpdateScene* scene = engine::create<UpdateScene>();
  // Status 1 skips the wait for the common files, so update stays idle until UPDATE_PRIVATE_END
  // raises it to 2.
  if (scene) scene->setDownStatus(1);
  return scene;
}

bool UpdateScene::init() {
  if (!Scene::init()) return false;
  const engine::Director* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
  if (engine::Sprite* logo = engine::Sprite::create("logo1.jpg")) {
    logo->setPosition(origin + engine::Vec2(size.width / 2, size.height / 2));
    addChild(logo);
  }
  const engine::Vec2 barPlace = origin + engine::Vec2(size.width / 2, 40);
  if (engine::Sprite* back = engine::Sprite::create("bk.png")) {
    back->setPosition(barPlace);
    addChild(back);
  }
  // Without its picture the bar still counts, it only shows nothing.
  engine::Sprite* barPicture = engine::Sprite::create("progress.png");
  _pProgress =
      barPicture ? engine::ProgressTimer::create(barPicture) : engine::ProgressTimer::create();
  _pProgress->setType(engine::ProgressTimer::Type::BAR);
  // A midpoint at x 0 together with a change rate of (1, 0) makes the bar grow from its left end,
  // across its width and not its height.
  _pProgress->setMidpoint(engine::Vec2(0, 0));
  _pProgress->setBarChangeRate(engine::Vec2(1, 0));
  _pProgress->setPosition(barPlace + engine::Vec2(12, -1));
  _pProgress->setPercentage(0);
  addChild(_pProgress);
  _label = ZrLabel::create();
  _label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
  _label->setFontSize(24);
  _label->setPosition(_pProgress->getPosition() + engine::Vec2(0, 30));
  _label->setString("检查更新文件");
  addChild(_label);
  _point = engine::Sprite::create("poing.png");
  if (_point) {
    _point->setPosition(barPlace + engine::Vec2(0, 2));
    addChild(_point);
  }
  engine::Label* version = engine::Label::create();
  version->setString("ver.58159");
  version->setPosition(origin + engine::Vec2(size.width - 35, 12));
  addChild(version);
  // Puts the marker at the bar's start before the first frame; it needs both the bar and the
  // marker, so it comes after them.
  updateProgress();
  return true;
}

void UpdateScene::updateProgress() {
  const Uitls* uitls = Uitls::shareHinstance();
  // While a package download runs, its own percentage replaces whatever the update manager last
  // reported.
  if (uitls->isDonwLoadAPK()) _pProgress->setPercentage(uitls->getApkDownLoad());
  if (!_point) return;
  const engine::Sprite* bar = _pProgress->getSprite();
  const float width = bar ? bar->getContentSize().width : 0;
  // The bar is placed by its centre, so its left end lies half a width back. With a width of 400
  // at 25 percent the marker stands at the bar's x - 200 + 100, that is 100 left of the centre.
  _point->setPositionX(_pProgress->getPositionX() - width / 2 +
                       width * _pProgress->getPercentage() / 100);
}

void UpdateScene::setBar(float percent) { _pProgress->setPercentage(percent); }

void UpdateScene::setText(const std::string& text) { _label->setString(text); }

void UpdateScene::onUpdatePercent(UpdateState state, float percent) {
  switch (state) {
    case CHECK_UPDATE:
      setText("检查更新基础文件");
      setBar(percent);
      break;
    case DOWNLOAD_RES:
      setText(downloadText(percent));
      setBar(percent);
      break;
    case DECOMPRESS:
      setText("解压基础文件");
      setBar(100);
      break;
    case DOWNLOAD_FAIL:
      // Takes back an earlier UPDATE_END, so update cannot go on to the server list after a failed
      // download.
      _commonReady = false;
      setText("下载文件失败");
      setBar(percent);
      break;
    case UPDATE_FAIL:
      _commonReady = false;
      setText("更新失败");
      setBar(percent);
      break;
    case UPDATE_END:
      // Starts the word filter, whose end update checks with isReadKeyWords. The resource database
      // is opened before readDBPublic, and _commonReady is raised last, once both calls are
      // through.
      World::getInstance()->doReadKeyWords();
      CDBResource::sharedHinstance()->open();
      ZrAnimationCache::getInstance()->readDBPublic();
      _commonReady = true;
      setText("读取数据库");
      setBar(100);
      break;
    case D_PRIVATE_MD5:
    case CHECK_PRIVATE_MD5:
      setText("检查更新游戏文件");
      setBar(100);
      break;
    case D_PRIVATE_RES: {
      char text[512];
      std::snprintf(text, sizeof text, "%s %s.zip %.2f%%", "下载游戏文件",
                    ZrAnimationCache::getInstance()->getServerID().c_str(), percent);
      setText(text);
      setBar(percent);
      break;
    }
    case DECOMPRESS_RES:
      setText("解压游戏文件");
      setBar(100);
      break;
    case UPDATE_PRIVATE_END:
      setBar(100);
      ZrAnimationCache::getInstance()->readDB();
      // Lets update go on to the data tables in a later frame instead of loading them inside the
      // manager's callback.
      _nStatus = 2;
      break;
    default:
      break;
  }
}

void UpdateScene::onUpdateTips(UpdateState state, const std::string& text) {
  if (state == CHECK_VERSION) android_updateTips(text);
}

void UpdateScene::onEnter() {
  Scene::onEnter();
  // This is where the class schedules its update. The hand-over to the server list unschedules it,
  // so the per-server part gets its frames after onEnter has run again.
  scheduleUpdate();
  if (_updateManager) _updateManager->update();
}

void UpdateScene::onExit() {
  Scene::onExit();
  unscheduleUpdate();
  if (LoginMgr::getInstance()->isLuaLogin()) LoginMgr::getInstance()->close();
}

void UpdateScene::update(float) {
  updateProgress();
  if (_nStatus == 0) {
    // Both conditions arrive separately: the files through UPDATE_END, the filter in its own time.
    // Until both hold, each frame ends here.
    if (!_commonReady || !World::getInstance()->isReadKeyWords()) return;
    LuaControl* lua = LuaControl::GetInstance();
    // LoadMain is called only if its file ran, because that file has to define it first.
    if (lua->ToExeFile("Script/PublicLoad.lua") == 1)
      lua->CallFunc("ServerlistUISet.LoadMain", "%s", Uitls::shareHinstance()->getGameID().c_str());
    unscheduleUpdate();
    SceneManager::getInstance()->gotoServerList();
    _nStatus = 1;
    return;
  }
  if (_nStatus != 2) return;
  // The bar climbs one percent a frame before the loading starts. From 97 it shows 98 and 99 in
  // two frames, reaches 100 in the third and goes on.
  if (_pProgress->getPercentage() < 100) {
    _pProgress->setPercentage(std::min(100.0f, _pProgress->getPercentage() + 1));
    if (_pProgress->getPercentage() < 100) return;
  }
  LuaControl* lua = LuaControl::GetInstance();
  lua->ToExeFile("Script/LoginGamePicSet.lua");
  lua->CallFunc("LoginGamePicSet.LoadMain", "");
  MapManager::getInstance()->init();
  MapManager::getInstance()->loadCustomMap();
  CEffectManager::getInsatance()->readDB();
  SkillManager::getInstance()->initDB();
  PackageManager::getInstance()->initDB();
  CSoundMgr::getHinstance()->initDB();
  TitleMgr::getInstance()->initDB();
  ExternMgr::getInstance()->initDB();
  ShopMgr::getInstance()->initDB();
  // Without this the next frame would find status 2 again, reload the tables and queue the job
  // twice.
  unscheduleUpdate();
  // The job's hand-over runs on the main thread later: the scene stays
  // alive until then.
  retain();
  ZrAnimationCache::getInstance()->addThreadInstance("_UpdateScene_", this);
}

// Runs as the queued job. The index is read on the worker, while everything that touches the login
// or the scene stack is posted to the main thread.
bool UpdateScene::doThreadWork() {
  ZrAnimationCache::getInstance()->loadDBResourceCustomDB();
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this] {
    LoginMgr* login = LoginMgr::getInstance();
    // A script-driven login opens LoginMgr and stays in this scene as far as this code goes;
    // otherwise the stage switcher moves to the login stage.
    if (login->isLuaLogin()) {
      login->open();
      login->onSeverLogin();
    } else {
      ClientUpdate::getInstance()->_currentScene = ST_LOGINSCENE;
      SceneManager::getInstance()->gotoLoginScene();
    }
    // Gives back the reference taken in update. It comes last because it may delete the scene.
    release();
  });
  return true;
}
