#include "GameUI/Scene/UpdateScene.h"

#include "Base/NeighbourCalls.h"
#include "DB/CDBResource.h"
#include "Effect/CEffectManager.h"
#include "Framework/ClientUpdate.h"
#include "Framework/LoginMgr.h"
#include "Framework/World.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/SceneManager.h"
#include "Map/MapManager.h"
#include "Sound/CSoundMgr.h"

bool UpdateScene::init() { return Scene::init(); }

void UpdateScene::onEnter() {
  Scene::onEnter();
  noteNeighbourCall("UpdateScene::onEnter");
  if (m_entries++ == 0) {
    SceneManager::getInstance()->gotoServerList();
    return;
  }
  // The data tables the world reads before the login goes on, as the
  // update's end reads them: the word filter starts loading, then the
  // resource index, the common animation table and the effect tables; the
  // rest of the loading comes with the hot update.
  World::getInstance()->doReadKeyWords();
  CDBResource::sharedHinstance()->open();
  ZrAnimationCache::getInstance()->readDBPublic();
  CEffectManager::getInsatance()->readDB();
  MapManager::getInstance()->init();
  MapManager::getInstance()->loadCustomMap();
  CSoundMgr::getHinstance()->initDB();
  LoginMgr* login = LoginMgr::getInstance();
  if (login->isLuaLogin()) {
    login->open();
    login->onSeverLogin();
    return;
  }
  ClientUpdate::getInstance()->_currentScene = ST_LOGINSCENE;
  SceneManager::getInstance()->gotoLoginScene();
}

void UpdateScene::onExit() {
  Scene::onExit();
  if (LoginMgr::getInstance()->isLuaLogin()) LoginMgr::getInstance()->close();
}
