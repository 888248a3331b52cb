#include "GameUI/Scene/FrontEndScene.h"

#include <string>

#include "Script/LuaControl.h"
#include "platform/engine/nodes/Layer.h"

bool runSceneScript(const char* table) {
  LuaControl* lua = LuaControl::GetInstance();
  if (lua->ToExeFile(std::string("Script/") + table + ".lua") != 1) return false;
  lua->CallFunc(std::string(table) + ".main", "");
  return true;
}

void addBlackLayer(engine::Node* scene) {
  scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
}
