// The skill, target and attack globals: the local player's skills as
// tables, their keys and cooldown events, casting, the basic attack, the
// choice and cycling of targets, and walking to loot or to a gatherable
// object. The player may not fight while pairing, running a stall or
// exchanging; those states refuse every fighting global silently.
#include <map>
#include <string>
#include <vector>

#include "DB/stuDBBuffer.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillManager.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/NPC.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"

namespace {

// The attribute attackSelection reads; it goes on only when the value is 1.
constexpr int kRoleTypeAttribute = 10006;

// The creature type UI_ChangeTarget cycles without a selection; the last
// one UI_SelectTarget asked for, monsters at first.
int curSelectType = CT_MONSTER;

SkillManager* skills() { return SkillManager::getInstance(); }
RoleManager* roles() { return RoleManager::getInstance(); }
LocalPlayer* localPlayer() { return roles()->getLocalPlayer(); }

// Pairing, a stall, an exchange.
bool busy(const LocalPlayer* player) {
  // One matching state is enough. The player is dereferenced without a test, so callers check for
  // null first, as in `!player || busy(player)`.
  for (int state : {10010, 10011, 10012})
    if (player->isInRoleStateAny(state)) return true;
  return false;
}

int pushSkillData(lua_State* L, const SkillData* skill) {
  // A null skill gives no result at all, which lets the getters below hand over a lookup without
  // testing it first.
  if (!skill) return 0;
  // Room for the 22 fields set below. The size is only an allocation hint: a field more or less
  // still works, though keeping it in step avoids a rehash.
  lua_createtable(L, 0, 22);
  LUA_PUSH_S_NUMBER(L, "id", skill->id);
  LUA_PUSH_S_NUMBER(L, "replaceId", skill->replaceId);
  LUA_PUSH_S_NUMBER(L, "type", skill->type);
  LUA_PUSH_S_NUMBER(L, "iPassive", skill->iPassive);
  LUA_PUSH_S_NUMBER(L, "mp", skill->mp);
  LUA_PUSH_S_NUMBER(L, "range", skill->range);
  LUA_PUSH_S_NUMBER(L, "priority", skill->priority);
  LUA_PUSH_S_NUMBER(L, "proficiency", skill->proficiency);
  LUA_PUSH_S_NUMBER(L, "maxProficienty", skill->maxProficienty);
  LUA_PUSH_S_NUMBER(L, "level", skill->level);
  LUA_PUSH_S_NUMBER(L, "nextLevel", skill->nextLevel);
  LUA_PUSH_S_NUMBER(L, "num", skill->num);
  LUA_PUSH_S_NUMBER(L, "readyTime", static_cast<int64_t>(skill->readyTime));
  LUA_PUSH_S_NUMBER(L, "cd", static_cast<int64_t>(skill->cd));
  LUA_PUSH_S_NUMBER(L, "cdTime", static_cast<int64_t>(skill->cdTime));
  // The two flags leave as the numbers 1 and 0. Lua treats 0 as true, so scripts must compare the
  // value instead of testing it.
  LUA_PUSH_S_NUMBER(L, "activity", skill->activity ? 1 : 0);
  LUA_PUSH_S_NUMBER(L, "canUse", skill->canUse ? 1 : 0);
  LUA_PUSH_S_STRING(L, "iconFrameName", skill->iconFrameName);
  // The name and the description use the GBK form of the macro, while the icon frame name above
  // goes through the plain one.
  LUA_PUSH_S_STRGBK(L, "skillName", skill->skillName);
  LUA_PUSH_S_STRGBK(L, "desc", skill->desc);
  LUA_PUSH_S_NUMBER(L, "effectType", skill->effectType);
  LUA_PUSH_S_NUMBER(L, "targetType", skill->targetType);
  return 1;
}

// The skill window's list: one skill per display index, the first met in
// the manager's order, by index.
std::vector<const SkillData*> skillList() {
  std::vector<const SkillData*> out;
  // With no local player the list is empty, so the count is 0 and every index lookup gives
  // nothing.
  if (!localPlayer()) return out;
  std::vector<SkillData*> learnt;
  skills()->getVecSkills(learnt);
  // The map sorts by display index, and emplace leaves an existing key alone, which is what keeps
  // the first skill. With A at index 3, B at 1 and C at 3, the result is B, A: position 0 is B, so
  // a list position is not the display index. A skill without a type row is left out.
  std::map<int, const SkillData*> byIndex;
  for (const SkillData* skill : learnt)
    if (const SkillTypeData* row = skills()->GetSkillTypeData(skill->id))
      byIndex.emplace(row->iIndex, skill);
  out.reserve(byIndex.size());
  for (const auto& [index, skill] : byIndex) out.push_back(skill);
  return out;
}

// The basic fight on the selection after a target binding picked one.
void attackSelection() {
  LocalPlayer* player = localPlayer();
  // These refusals leave the selection as it is; only the attack is withheld.
  if (!player || busy(player) || player->getAttribute(kRoleTypeAttribute) != 1) return;
  const uint32_t selected = roles()->getSelectedRole();
  if (selected < 1) return;
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  // With the first setting at 1 and the second at 0, picking a target does not start a fight: the
  // player leaves the attack state and the target stays selected.
  if (settings->GetAutoGameFunEvent(EAutoGame_AttackMode) == 1 &&
      settings->GetAutoGameFunEvent(EAutoGame_SetShift) == 0) {
    player->setExitAttackState();
    return;
  }
  player->setEnterAttackState();
  player->attackTo(selected);
}

Role* selectionInView() {
  // Id 0 means nothing is selected. Null is returned both for that and for a selected id that
  // findRole does not find, so a caller that must tell them apart reads the id itself, as
  // toLua_ChangeTarget does.
  const uint32_t selected = roles()->getSelectedRole();
  return selected ? roles()->findRole(selected, false, true) : nullptr;
}

int toLua_SkillLayerUpdateCD(lua_State* L) {
  skills()->UpdateLuaLayerSkillCD(LuaGetInt(L, 1));
  return 0;
}

int toLua_GetSkillCanUseNum(lua_State* L) {
  // Counts over the learnt skills as they come, not over skillList, so two skills sharing a
  // display index both count and the result can exceed UI_GetSkillDataNum.
  int count = 0;
  if (localPlayer()) {
    std::vector<SkillData*> learnt;
    skills()->getVecSkills(learnt);
    for (const SkillData* skill : learnt)
      if (skill->canUse) ++count;
  }
  lua_pushinteger(L, count);
  return 1;
}

int toLua_GetSkillKeyWithId(lua_State* L) {
  lua_pushinteger(L, skills()->GetSkillKey(LuaGetInt(L, 1)));
  return 1;
}

int toLua_SetSkillKeyWithId(lua_State* L) {
  skills()->UpdateKeySkill(LuaGetInt(L, 1), LuaGetInt(L, 2));
  return 0;
}

int toLua_GetSkillDataNum(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(skillList().size()));
  return 1;
}

int toLua_GetSkillDataByIndex(lua_State* L) {
  const int index = LuaGetInt(L, 1);
  // The list is rebuilt on each call. A script that walks from 0 to the count minus 1 therefore
  // sees the skills as they are at each step, and an index that has dropped out of range gives no
  // value.
  const std::vector<const SkillData*> list = skillList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
  return pushSkillData(L, list[static_cast<size_t>(index)]);
}

int toLua_GetSkillDataById(lua_State* L) {
  return pushSkillData(L, skills()->getSkillDataByID(LuaGetUInt(L, 1)));
}

int toLua_GetSkillDataByType(lua_State* L) {
  return pushSkillData(L, skills()->getSkillDataByType(LuaGetUInt(L, 1)));
}

// The last argument answers, so that a visible buff 0 still tests true.
int toLua_BuffIsVisible(lua_State* L) {
  // The top index is where the last argument sits. A call with (12, 7) returns 7 when buff 12 is
  // visible and nothing when it is hidden; with a single argument the id itself comes back.
  const int top = lua_gettop(L);
  // peekInstance may give null, and without a map no buff counts as visible.
  MapManager* map = MapManager::peekInstance();
  const stuDBBuffer* buff = map ? map->getBufferForDB(LuaGetInt(L, 1)) : nullptr;
  if (!buff || buff->nShow == 0 || top == 0) return 0;
  lua_pushvalue(L, top);
  return 1;
}

int toLua_SetSelectRole(lua_State* L) {
  roles()->setSelectedRole(LuaGetUInt(L, 1));
  return 0;
}

int toLua_SetTouchSkill(lua_State* L) {
  if (LocalPlayer* player = localPlayer()) player->setTouchSkilID(LuaGetInt(L, 1));
  return 0;
}

int toLua_GetTouchSkill(lua_State* L) {
  LocalPlayer* player = localPlayer();
  // Without a player the answer is 0, so the script still gets a number.
  lua_pushinteger(L, player ? player->getTouchSkilID() : 0);
  return 1;
}

int toLua_DoAttack(lua_State* L) {
  LocalPlayer* player = localPlayer();
  if (!player || busy(player)) return 0;
  // A non-zero argument stops the attack instead of starting one. The busy test above comes first,
  // so a busy player is not reset here, whereas UI_SelectTarget with -1 resets without that test.
  if (LuaGetInt(L, 1) != 0) {
    player->resetAttact();
    return 0;
  }
  const uint32_t selected = roles()->getSelectedRole();
  // With a target the attack state is entered before the order to attack it; with none, doAttack
  // is called without naming a target.
  if (selected != 0) {
    player->setEnterAttackState();
    player->attackTo(selected);
  } else {
    player->doAttack();
  }
  return 0;
}

int toLua_DoUseSkill(lua_State* L) {
  const int type = LuaGetInt(L, 1);
  LocalPlayer* player = localPlayer();
  // The -1 has to be caught before the cast below, which would turn it into 4294967295 and look
  // that type up.
  if (type == -1 || !player || busy(player)) return 0;
  SkillData* skill = skills()->getSkillDataByType(static_cast<unsigned>(type));
  if (!skill || skill->iPassive == 1) return 0;
  // A replaceId of -1 marks a skill cast through the player, here with a zero vector. Any other
  // skill works as a switch: it is turned off when active and on when not.
  if (skill->replaceId == -1)
    player->onUserSkillActive(skill->id, engine::Vec2(0, 0));
  else if (skill->activity)
    skills()->deactiveSkill(skill->id);
  else
    skills()->activeSkill(skill->id);
  return 0;
}

int toLua_SelectTarget(lua_State* L) {
  const int type = LuaGetInt(L, 1);
  if (type == -1) {
    // Type -1 drops the target: the selection is cleared even without a player, and the attack is
    // reset only if there is one.
    roles()->setSelectedRole(0);
    if (LocalPlayer* player = localPlayer()) player->resetAttact();
    return 0;
  }
  // Taken before the search, so that ending on the role already selected does not start the attack
  // again.
  const uint32_t before = roles()->getSelectedRole();
  // A visible target of the wanted type is kept. This returns before curSelectType is written, so
  // the remembered type stays as it was.
  if (Role* selected = selectionInView())
    if (selected->_creatureType == type) return 0;
  curSelectType = type;
  Role* next = roles()->findNextRole(static_cast<eCreatureType>(type));
  if (next && next->_id != before) attackSelection();
  return 0;
}

int toLua_ChangeTarget(lua_State*) {
  // With no selection the search uses the remembered type; with one in view, that creature's own
  // type, whatever was asked for last. A selected id that is not found starts no search.
  if (roles()->getSelectedRole() == 0)
    roles()->findNextRole(static_cast<eCreatureType>(curSelectType));
  else if (Role* selected = selectionInView())
    roles()->findNextRole(selected->_creatureType);
  attackSelection();
  return 0;
}

int toLua_PickupItem(lua_State*) {
  LocalPlayer* player = localPlayer();
  if (!player) return 0;
  // This only starts the walk towards the first item; with nothing to pick up the player stays
  // put.
  if (const GroundItem* item = GroundItemManager::getInstance()->GetFirstPickItem())
    player->runPathTo(item->getPosition(), -1);
  return 0;
}

int toLua_CollectToRoleID(lua_State* L) {
  LocalPlayer* player = localPlayer();
  if (!player) return 0;
  const std::string name = LuaGetString(L, 1);
  // The argument has three forms: empty passes 0 to DoCollect, "harvest" passes 1, and any other
  // text is looked up as an NPC key name whose id is passed. An unknown name does nothing, and an
  // NPC named "harvest" could not be reached by name.
  if (name.empty()) {
    player->DoCollect(0);
  } else if (name == "harvest") {
    player->DoCollect(1);
  } else if (const NPC* npc = roles()->findNPCForKeyName(name)) {
    player->DoCollect(npc->_id);
  }
  return 0;
}

}  // namespace

// The strings are the names scripts call, so renaming one breaks its callers without a compile
// error.
void RegistLuaSkillData() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_SkillLayerUpdateCD", toLua_SkillLayerUpdateCD);
  lua->RegFunc("UI_GetSkillCanUseNum", toLua_GetSkillCanUseNum);
  lua->RegFunc("UI_GetSkillKeyWithId", toLua_GetSkillKeyWithId);
  lua->RegFunc("UI_SetSkillKeyWithId", toLua_SetSkillKeyWithId);
  lua->RegFunc("UI_GetSkillDataNum", toLua_GetSkillDataNum);
  lua->RegFunc("UI_GetSkillDataByIndex", toLua_GetSkillDataByIndex);
  lua->RegFunc("UI_GetSkillDataById", toLua_GetSkillDataById);
  lua->RegFunc("UI_GetSkillDataByType", toLua_GetSkillDataByType);
  lua->RegFunc("UI_BuffIsVisible", toLua_BuffIsVisible);
  lua->RegFunc("UI_SetSelectRole", toLua_SetSelectRole);
  lua->RegFunc("UI_SetTouchSkill", toLua_SetTouchSkill);
  lua->RegFunc("UI_GetTouchSkill", toLua_GetTouchSkill);
  lua->RegFunc("UI_DoAttack", toLua_DoAttack);
  lua->RegFunc("UI_DoUseSkill", toLua_DoUseSkill);
  lua->RegFunc("UI_SelectTarget", toLua_SelectTarget);
  lua->RegFunc("UI_ChangeTarget", toLua_ChangeTarget);
  lua->RegFunc("UI_PickupItem", toLua_PickupItem);
  lua->RegFunc("UI_CollectToRoleID", toLua_CollectToRoleID);
}
