/*
 * Puts message boxes onto the running scene and looks up login error texts; showErrorBox builds
 * its box and leaves the null checks to addBox.
 */
#include "Framework/ShellBoxes.h"

#include "DB/DB_CMD.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/WorldZorder.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"

MessageBoxUi* addBox(MessageBoxUi* box, int tag) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || !box) return nullptr;
  scene->addChild(box, WZ_MESSAGEBOX, tag);
  return box;
}

MessageBoxUi* showErrorBox(const std::string& text) {
  return addBox(MessageBoxUi::createWithOneBtn("错误", text.c_str(), "确定"));
}

std::string loginErrorText(uint32_t code) {
  std::string text;
  // Each row overwrites the text, so with several rows the last one stays.
  DB_CMD query("LoginError", "SELECT msg FROM LoginError WHERE id = ?1", static_cast<int>(code),
               true);
  while (query.retrieve_row()) text = query.get_text("msg");
  return text;
}
