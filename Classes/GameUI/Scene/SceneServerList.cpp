/*
 * Builds the server list stage from its script, or from a logo and a native list when the script
 * does not run. Leaving it closes LoginMgr if the login is script-driven.
 */
#include "GameUI/Scene/SceneServerList.h"

#include "Framework/LoginMgr.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/SelectServerUI.h"
#include "GameUI/Scene/FrontEndScene.h"
#include "Utils/UIHelper.h"

namespace {

constexpr int kServerListZOrder = 1000;

}  // namespace

SceneServerList::SceneServerList() { SetSceneGray(false); }

bool SceneServerList::init() {
  if (!Scene::init()) return false;
  addBlackLayer(this);
  World::SetScene(this);
  if (runSceneScript("SceneServerList")) return true;
  addCentredPicture(this, "logo1.jpg");
  if (SelectServerUI* list = SelectServerUI::create()) {
    list->SetFirstSelect();
    // The high z-order keeps the list above the logo, which is added with the default order.
    addChild(list, kServerListZOrder);
  }
  return true;
}

void SceneServerList::onExit() {
  Scene::onExit();
  if (LoginMgr::getInstance()->isLuaLogin()) LoginMgr::getInstance()->close();
}
