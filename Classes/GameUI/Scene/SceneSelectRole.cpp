/*
 * Builds the role selection stage and ties SelectRoleMgr to its time on screen: onEnter opens the
 * manager and onExit closes it. init registers the scene with World before the script runs.
 */
#include "GameUI/Scene/SceneSelectRole.h"

#include "Framework/SelectRoleMgr.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/SelectRoleLayerUI.h"
#include "GameUI/Scene/FrontEndScene.h"
#include "Utils/UIHelper.h"

SceneSelectRole::SceneSelectRole() { SetSceneGray(false); }

bool SceneSelectRole::init() {
  if (!Scene::init()) return false;
  World::SetScene(this);
  addBlackLayer(this);
  if (runSceneScript("SceneSelectRole")) return true;
  // A native window that cannot be made leaves the black layer alone on screen; the stage still
  // counts as made.
  if (SelectRoleLayerUI* screen = SelectRoleLayerUI::create()) addChild(screen);
  return true;
}

void SceneSelectRole::onEnter() {
  Scene::onEnter();
  SelectRoleMgr::getInstance()->open();
}

void SceneSelectRole::onExit() {
  Scene::onExit();
  SelectRoleMgr::getInstance()->close();
}
