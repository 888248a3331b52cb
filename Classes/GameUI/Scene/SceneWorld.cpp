/*
 * Brings the game world up and down with one scene. init registers the scene, opens the map and
 * the world, then places the local player; update drives the managers each frame, and onExit takes
 * them down. The managers are shared singletons, so what init opens must be closed on exit or it
 * would carry over into the next stage.
 */
#include "GameUI/Scene/SceneWorld.h"

#include "Act/CActorRole.h"
#include "Effect/CEffectManager.h"
#include "Framework/World.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/InstanceMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RewardMgr.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StallMgr.h"
#include "Map/MapManager.h"
#include "Role/RoleManager.h"
#include "Sound/AudioPlayer.h"
#include "Utils/UIHelper.h"

SceneWorld::SceneWorld() { SetSceneGray(false); }

bool SceneWorld::init() {
  if (!Scene::initWithPhysics()) return false;
  World::SetScene(this);
  MapManager::getInstance()->openMap();
  World::getInstance()->open();
  // The map and world are opened first because addToMap needs a map to join; without a local
  // player the scene still starts.
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer()) {
    player->initFsm();
    player->loadAnimate(0);
    player->addToMap();
  }
  scheduleUpdate();
  return true;
}

void SceneWorld::onExit() {
  Scene::onExit();
  World::getInstance()->close(false);
  RoleManager::getInstance()->destory();
  GroundItemManager::getInstance()->destroy();
  PackageManager::getInstance()->destroy();
  SkillAnimManager::getInstance()->clearAll();
  MapManager::getInstance()->destroy(false);
  // Cleared after the teardown, so the scene stays registered while the managers above shut down.
  World::SetScene(nullptr);
}

void SceneWorld::update(float dt) {
  World* world = World::getInstance();
  // During a map change the early return keeps roles, effects and the other managers from running
  // against a half-changed map.
  if (world->_gotoNewMap) {
    MapManager::getInstance()->update(dt);
    world->gotoNewMapUpdate(dt);
    return;
  }
  CActorRole::onRoleStandUpdata(dt);
  CEffectManager::getInsatance()->update(dt);
  AudioPlayer::getSigletonPtr()->update(dt);
  RoleManager::getInstance()->update(dt);
  MapManager::getInstance()->update(dt);
  world->update(dt);
  SkillManager::getInstance()->update(dt);
  GroundItemManager::getInstance()->update(dt);
  StallMgr::getInstance()->update(dt);
  NameMgr2::getInstance()->update(dt);
  InstanceMgr::getInstance()->update(dt);
  // The online gift counts down while the world runs, for the reward window.
  RewardMgr::getInstance()->update(dt);
}
