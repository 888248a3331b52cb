// The NPC effect and plain image bindings: animations hung from an NPC in
// view by its type id, and pictures loaded from image files. None of their
// texts is converted.
#include <cstdint>
#include <string>

#include "Base/StringHelpers.h"
#include "Role/NPC.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/sprites/Sprite.h"

using namespace bindings;

namespace {

// The display node of the NPC of that type in view, or null.
engine::Node* npcNode(lua_State* L) {
  const auto type = static_cast<uint32_t>(LuaGetInt64(L, 1));
  NPC* npc = RoleManager::getInstance()->findNPC(type);
  return npc ? npc->getNode() : nullptr;
}

}  // namespace

int cc_LuaNormalImageCreate(lua_State* L) {
  const std::string windowName = LuaGetString(L, 1);
  engine::Node* parent = nodeArg(L, 2);
  if (!parent) return pushCreated(L, nullptr);
  // Only a picture below the search folders: a script names a resource,
  // not any file of the machine.
  const std::string path = LuaGetString(L, 3);
  if (path.empty() || !staysBelow(path, "/\\")) {
    android::log_print(android::LogPriority::Warn, "DefineLuaUI", "image file %s refused",
                       path.c_str());
    return pushCreated(L, nullptr);
  }
  engine::Sprite* image = engine::Sprite::create(path);
  if (!image) return pushCreated(L, nullptr);
  image->SetNodeType(NT_Image);
  parent->addChild(image);
  if (CppLua::getInstance()->GetUsedLayer(windowName))
    CppLua::getInstance()->AddNodeInfo(windowName, "", image);
  return pushCreated(L, image);
}

int cc_LuaAddEffectToNPC(lua_State* L) {
  engine::Node* node = npcNode(L);
  if (!node) return 0;
  CLuaNode* effect = CLuaNode::create();
  if (!effect) return 0;
  effect->setPosition(LuaGetFloat(L, 4), LuaGetFloat(L, 5));
  effect->setName(LuaGetString(L, 2));
  effect->loadZPK(LuaGetString(L, 3), 0, 0, 0, {});
  node->addChild(effect);
  return 0;
}

// Only the first child of the name: several effects may share it.
int cc_LuaDelEffectForNPC(lua_State* L) {
  engine::Node* node = npcNode(L);
  if (!node) return 0;
  const std::string name = LuaGetString(L, 2);
  for (engine::Node* child : node->getChildren()) {
    if (child->getName() == name) {
      child->removeFromParent();
      break;
    }
  }
  return 0;
}
