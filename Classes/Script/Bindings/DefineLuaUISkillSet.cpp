// The skill slots of the skill-setting window and the quick keys behind
// the skill bar. A key bound from a slot holds the skill's type (the id
// without its two level digits), as the quick-key table expects.
#include "Script/Bindings/DefineLuaUISkillSet.h"

#include <string>

#include "Role/QuickKeyMgr.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrSkillSetNode.h"

using namespace bindings;

namespace {

// The keys the bar has; a key from here on reads as nothing.
constexpr int kQuickKeyCount = 19;

ZrSkillSetNode* slotArg(lua_State* L, int index) {
  return widgetArg<ZrSkillSetNode>(L, index, NT_ZrSkillSetNode);
}

// Every field is the script's: one it leaves out is empty or 0, not the
// slot's default.
SkillItemPicData picturesArg(lua_State* L, int index) {
  SkillItemPicData pictures;
  pictures.strBlockPic.clear();
  pictures.strFrontPic.clear();
  pictures.fScaleX = pictures.fScaleY = 0;
  if (!lua_istable(L, index)) return pictures;
  auto field = [&](const char* key, auto read) {
    lua_getfield(L, index, key);
    read(L, lua_gettop(L));
    lua_pop(L, 1);
  };
  field("strBlockPic", [&](lua_State* s, int i) { pictures.strBlockPic = LuaGetString(s, i); });
  field("strFrontPic", [&](lua_State* s, int i) { pictures.strFrontPic = LuaGetString(s, i); });
  field("ScaleX", [&](lua_State* s, int i) { pictures.fScaleX = LuaGetFloat(s, i); });
  field("ScaleY", [&](lua_State* s, int i) { pictures.fScaleY = LuaGetFloat(s, i); });
  return pictures;
}

}  // namespace

int cc_LuaSkillSetBoxCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(windowName);
  if (!window) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const SkillItemPicData pictures = picturesArg(L, lua_gettop(L));
  ZrSkillSetNode* slot = ZrSkillSetNode::create(window, &pictures);
  if (!slot) return pushCreated(L, nullptr);
  parent->addChild(slot, 0);
  host->AddNodeInfo(windowName, name, slot);
  return pushCreated(L, slot);
}

int cc_LuaSkillSetBoxSetID(lua_State* L) {
  if (ZrSkillSetNode* slot = slotArg(L, 1)) slot->m_iBoxID = LuaGetInt(L, 2);
  return 0;
}

int cc_LuaSkillSetBoxGetID(lua_State* L) {
  ZrSkillSetNode* slot = slotArg(L, 1);
  lua_pushinteger(L, slot ? slot->m_iBoxID : 0);
  return 1;
}

int cc_LuaSkillSetBoxSetSkill(lua_State* L) {
  if (ZrSkillSetNode* slot = slotArg(L, 1)) slot->initWithSkillItem(LuaGetUInt(L, 2));
  return 0;
}

int cc_LuaSkillSetBoxGetSkill(lua_State* L) {
  ZrSkillSetNode* slot = slotArg(L, 1);
  lua_pushnumber(L, slot ? static_cast<lua_Number>(slot->GetSkillID()) : 0);
  return 1;
}

int cc_LuaSkillSetBoxIsSelect(lua_State* L) {
  ZrSkillSetNode* slot = slotArg(L, 1);
  const engine::Vec2 point(LuaGetFloat(L, 2), LuaGetFloat(L, 3));
  lua_pushinteger(L, slot && slot->IsMouseInIcon(slot->convertToNodeSpace(point)) ? 1 : 0);
  return 1;
}

int cc_LuaSkillGetSkillIDWithKey(lua_State* L) {
  const int key = LuaGetInt(L, 1);
  if (key >= kQuickKeyCount) {
    lua_pushinteger(L, 0);
    return 1;
  }
  int id = 0;
  int kind = 0;
  QuickKeyMgr::getInstance()->GetQuickKey(key, id, kind);
  return pushInts(L, id, kind);
}

int cc_LuaSkillSetSkillIDWithKey(lua_State* L) {
  ZrSkillSetNode* slot = slotArg(L, 1);
  if (!slot) {
    lua_pushinteger(L, 0);
    return 1;
  }
  const int key = LuaGetInt(L, 2);
  const uint32_t skillId = LuaGetUInt(L, 3);
  slot->initWithSkillItem(skillId);
  QuickKeyMgr::getInstance()->SetQuickKey(key, skillId / 100, QuickKeyMgr::kSkill);
  return 0;
}

int cc_LuaSetQuickKey(lua_State* L) {
  QuickKeyMgr::getInstance()->SetQuickKey(
      LuaGetInt(L, 1), static_cast<unsigned long>(LuaGetInt(L, 2)), LuaGetInt(L, 3));
  return 0;
}
