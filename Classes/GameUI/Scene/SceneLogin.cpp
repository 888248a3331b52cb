/*
 * Builds the login screen in init, and opens and closes the login manager as the stage enters and
 * leaves.
 */
#include "GameUI/Scene/SceneLogin.h"

#include "Framework/LoginMgr.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/LoginUi.h"
#include "GameUI/Scene/FrontEndScene.h"
#include "Utils/UIHelper.h"

SceneLogin::SceneLogin() { SetSceneGray(false); }

bool SceneLogin::init() {
  if (!Scene::init()) return false;
  // Set before the script runs, because its windows go on this scene.
  World::SetScene(this);
  if (runSceneScript("SceneLogin")) return true;
  if (LoginUi* login = LoginUi::create()) addChild(login);
  return true;
}

void SceneLogin::onEnter() {
  Scene::onEnter();
  LoginMgr::getInstance()->open();
}

void SceneLogin::onExit() {
  Scene::onExit();
  LoginMgr::getInstance()->close();
}
