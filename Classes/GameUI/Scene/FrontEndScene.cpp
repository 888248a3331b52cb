/*
 * Holds the steps the front-end scenes use to build their screens: running a scene's Lua script
 * and laying a black layer or a centred picture on the scene.
 */
#include "GameUI/Scene/FrontEndScene.h"

#include <string>

#include "Framework/World.h"
#include "Script/LuaControl.h"
#include "ZrExtend/WidgetSources.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/sprites/Sprite.h"

bool runSceneScript(const char* table) {
  // The script's windows go on the stage's scene through the world's
  // window services, which the world itself registers only once it opens.
  setWorldWindows(World::getInstance());
  LuaControl* lua = LuaControl::GetInstance();
  // Any result but 1 ends here without calling main, and false lets the caller fall back to its
  // own window.
  if (lua->ToExeFile(std::string("Script/") + table + ".lua") != 1) return false;
  lua->CallFunc(std::string(table) + ".main", "");
  return true;
}

void addBlackLayer(engine::Node* scene) {
  scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
}

engine::Node* addCentredPicture(engine::Node* scene, const char* file) {
  engine::Sprite* picture = engine::Sprite::create(file);
  if (!picture) return nullptr;
  const engine::Director* director = engine::Director::getInstance();
  const engine::Size half = director->getVisibleSize() / 2;
  // The origin counts too: a visible area of 960 by 640 starting at (0, 40) has its centre at
  // (480, 360).
  picture->setPosition(director->getVisibleOrigin() + engine::Vec2(half.width, half.height));
  scene->addChild(picture);
  return picture;
}
