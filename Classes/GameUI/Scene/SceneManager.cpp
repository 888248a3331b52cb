/*
 * Moves the game from stage to stage. changeScene is the common way in: it clears the script data,
 * lets switchTo build the scene and hand it to the director, and records the stage only when that
 * worked. nextScene and the goto methods just choose a target and go through it. switchTo reads
 * _curScene as the stage being left, so the record must not change before it returns.
 */
#include "GameUI/Scene/SceneManager.h"

#include "GameUI/Scene/HelloWorld.h"
#include "GameUI/Scene/SceneLogin.h"
#include "GameUI/Scene/SceneSelectRole.h"
#include "GameUI/Scene/SceneServerList.h"
#include "GameUI/Scene/SceneWorld.h"
#include "GameUI/Scene/UpdateScene.h"
#include "Script/CppLua.h"
#include "platform/engine/director/Director.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

template <class S>
bool replaceWith() {
  S* scene = engine::create<S>();
  if (!scene) return false;
  director()->replaceScene(scene);
  return true;
}

}  // namespace

SceneManager* SceneManager::getInstance() {
  static SceneManager instance;
  return &instance;
}

void SceneManager::changeScene(SCENE_TYPE type) {
  // Asking for the running stage does nothing, so its script data stays in place.
  if (type == _curScene) return;
  CppLua::getInstance()->ClearAllData();
  if (!switchTo(type)) return;
  _lastScene = _curScene;
  _curScene = type;
}

bool SceneManager::switchTo(SCENE_TYPE type) {
  switch (type) {
    case ET_Hello: {
      HelloWorld* scene = engine::create<HelloWorld>();
      if (!scene) return false;
      director()->runWithScene(scene);
      return true;
    }
    case ET_Update:
      if (_curScene == ET_ServerList) {
        director()->popScene();
        return true;
      }
      return replaceWith<UpdateScene>();
    case ET_ServerList: {
      SceneServerList* scene = engine::create<SceneServerList>();
      if (!scene) return false;
      if (_curScene == ET_Update)
        director()->pushScene(scene);
      else
        director()->replaceScene(scene);
      return true;
    }
    case ET_Login:
      return replaceWith<SceneLogin>();
    case ET_SelectRole:
      if (_funEvent) {
        const FunEvent hook = std::move(_funEvent);
        // The member is emptied before the hook runs: a moved-from function has no defined
        // content, and a hook that asks for role selection again must find none.
        _funEvent = nullptr;
        hook([] { replaceWith<SceneSelectRole>(); });
        return true;
      }
      return replaceWith<SceneSelectRole>();
    case ET_World:
      return replaceWith<SceneWorld>();
    default:
      return true;
  }
}

void SceneManager::nextScene() {
  switch (_curScene) {
    case ET_Hello:
      changeScene(ET_Update);
      break;
    case ET_Update:
      changeScene(ET_ServerList);
      break;
    case ET_ServerList:
      // With the server list as login stage the login is already behind, so ET_ServerList leads to
      // ET_SelectRole.
      changeScene(_loginScene == ET_ServerList ? ET_SelectRole : ET_Login);
      break;
    case ET_Login:
      changeScene(ET_SelectRole);
      break;
    case ET_SelectRole:
      changeScene(ET_World);
      break;
    default:
      changeScene(ET_Hello);
      break;
  }
}
