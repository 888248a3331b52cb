// The automatic-play window's globals: switches, the automatic skills and
// the per-class picks of hang-up, pick-up settings per item type, talk
// lines, potion protection and the key functions. The settings manager
// writes every change to "AutoGame.cfg" at once. The key-setting page
// keeps no data: its globals answer fixed empty values.
#include <set>
#include <string>

#include "Base/TextEncoding.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GoodsNameManager.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/TranslateWord.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/android/Log.h"

namespace {

// The slots toLua_AutoGetBaoHuData answers for are 0 ... 9.
constexpr int kProtectionSlots = 10;
// Stands in for the name when a slot has no item type or its type has no known name.
constexpr const char* kNoPotion = "----";

AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }
SkillManager* skills() { return SkillManager::getInstance(); }

// Returns 1 because a Lua C function reports how many results it pushed; a getter can thus return
// this call directly.
int pushInt(lua_State* L, int value) {
  lua_pushinteger(L, value);
  return 1;
}

int pushAutoItemData(lua_State* L, const AutoItemData* data) {
  // No record means no results at all, not an empty table, so a script must test for nil before it
  // reads a field.
  if (!data) return 0;
  lua_newtable(L);
  // The key strings are what scripts index the table by; changing one here breaks them.
  LUA_PUSH_S_STRGBK(L, "Name", data->strName);
  LUA_PUSH_S_NUMBER(L, "Id", data->uItemTypeID);
  LUA_PUSH_S_NUMBER(L, "Type", data->iItemType);
  LUA_PUSH_S_NUMBER(L, "Show", data->iAutoShow);
  LUA_PUSH_S_NUMBER(L, "Take", data->iAutoTake);
  LUA_PUSH_S_NUMBER(L, "Best", data->iShowBest);
  return 1;
}

int toLua_SetAutoGameFuc(lua_State* L) {
  const int fn = LuaGetInt(L, 1);
  // The switch is stored before the ground items are refreshed, so that a refresh which reads it
  // finds the new value. Only the pick-all and show-all switches need that refresh here.
  settings()->SetAutoGameFunEvent(static_cast<EAutoGameFnc>(fn), LuaGetInt(L, 2));
  if (fn == EAutoGame_AutoPickAllItem)
    GroundItemManager::getInstance()->updateGroundItemAutoPick();
  else if (fn == EAutoGame_AutoShowAllItem)
    GroundItemManager::getInstance()->updateShowName();
  return 0;
}

int toLua_GetAutoGameFuc(lua_State* L) {
  return pushInt(L, settings()->GetAutoGameFunEvent(static_cast<EAutoGameFnc>(LuaGetInt(L, 1))));
}

int toLua_SetAutoGameSkill(lua_State* L) {
  settings()->SetAutoSkill(LuaGetInt(L, 1), LuaGetInt(L, 2));
  return 0;
}

// This and the seven functions after it keep their picks in the skill manager, not in the settings
// manager that toLua_SetAutoGameSkill writes to.
int toLua_SetMagicOneTarget(lua_State* L) {
  skills()->SetMagicOneTargetSkill(LuaGetInt(L, 1));
  return 0;
}
int toLua_GetMagicOneTarget(lua_State* L) { return pushInt(L, skills()->GetMagicOneTargetSkill()); }
int toLua_SetMagicMultiTarget(lua_State* L) {
  skills()->SetMagicMultiTargetSkill(LuaGetInt(L, 1));
  return 0;
}
int toLua_GetMagicMultiTarget(lua_State* L) {
  return pushInt(L, skills()->GetMagicMultiTargetSkill());
}
int toLua_SetMagicSurrounded(lua_State* L) {
  skills()->SetMagicSurroundedByTargetSkill(LuaGetInt(L, 1));
  return 0;
}
int toLua_GetMagicSurrounded(lua_State* L) {
  return pushInt(L, skills()->GetMagicSurroundedByTargetSkill());
}
int toLua_SetTaoistOneTarget(lua_State* L) {
  skills()->SetTaoistOneTargetSkill(LuaGetInt(L, 1));
  return 0;
}
int toLua_GetTaoistOneTarget(lua_State* L) {
  return pushInt(L, skills()->GetTaoistOneTargetSkill());
}

// The word is matched as the script's bytes.
int toLua_AutoSortItem(lua_State* L) {
  // The script gets nothing back from this call; it reads the list afterwards through
  // toLua_AutoGetItemNum and toLua_AutoGetItemData.
  settings()->GetAutoItemList(LuaGetInt(L, 1), LuaGetString(L, 2));
  return 0;
}

int toLua_AutoGetItemNum(lua_State* L) {
  return pushInt(L, static_cast<int>(settings()->GetAutoItemList().size()));
}

int toLua_AutoGetItemData(lua_State* L) {
  const int index = LuaGetInt(L, 1);
  const std::vector<uint32_t>& shown = settings()->GetAutoItemList();
  // Indices count from 0, unlike Lua's own arrays: with three items shown, 0, 1 and 2 are valid,
  // while 3 and -1 give no result.
  if (index < 0 || static_cast<size_t>(index) >= shown.size()) return 0;
  // The list holds only type ids, so each entry's record is looked up by its id.
  return pushAutoItemData(L, settings()->GetAutoItemData(shown[static_cast<size_t>(index)]));
}

// Takes a type id rather than a position, so it does not depend on what the shown list holds at
// the moment.
int toLua_AutoGetItemDataByID(lua_State* L) {
  return pushAutoItemData(L, settings()->GetAutoItemData(LuaGetUInt(L, 1)));
}

int toLua_AutoSetItemTakeUp(lua_State* L) {
  settings()->SetAutoItemTakeUp(LuaGetUInt(L, 1), LuaGetInt(L, 2), true);
  return 0;
}
int toLua_AutoSetItemShowBest(lua_State* L) {
  settings()->SetAutoItemShowBest(LuaGetUInt(L, 1), LuaGetInt(L, 2));
  return 0;
}
int toLua_AutoSetItemShowName(lua_State* L) {
  settings()->SetAutoItemShowName(LuaGetUInt(L, 1), LuaGetInt(L, 2), true);
  return 0;
}

// The key-setting page.
int toLua_AutoGetKeySetNum(lua_State* L) { return pushInt(L, 0); }
int toLua_AutoGetKeySetData(lua_State*) { return 0; }
int toLua_AutoGetKeyValue(lua_State* L) { return pushInt(L, 0); }
// Pushes all four values, so a script that unpacks them gets empty strings and zeros instead of
// nil.
int toLua_AutoGetKeyString(lua_State* L) {
  lua_pushstring(L, "");
  lua_pushstring(L, "");
  lua_pushinteger(L, 0);
  lua_pushinteger(L, 0);
  return 4;
}
int toLua_AutoChangeKeyResult(lua_State* L) {
  // The result is whatever lies on top of the stack, which is the last argument: a call with (5,
  // 7) answers 7. Without arguments a nil is pushed, so that there is still one value to return.
  if (lua_gettop(L) == 0) lua_pushnil(L);
  return 1;
}
int toLua_AutoKeySaveAll(lua_State*) { return 0; }
int toLua_AutoKeyResetDefault(lua_State*) { return 0; }

// The text as the box's tokens make it. A line break or NUL would break
// the settings file, which refuses it: the line keeps its old text.
int toLua_AutoSetTalkInfo(lua_State* L) {
  const int kind = LuaGetInt(L, 1);
  std::string text = LuaGetString(L, 2);
  ZrEditBox* box = bindings::widgetArg<ZrEditBox>(L, 3, NT_Edit);
  // Without a live edit box the text cannot be translated, and nothing is stored.
  if (!box) return 0;
  // Must come before the line break test, which has to judge the text in the form that will be
  // stored.
  TranslateWord(text, box);
  if (kind < 1 || kind > 4) return 0;
  // The length 3 is given because the set contains a NUL, at which a plain C string would end.
  if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    android::log_print(android::LogPriority::Warn, "AutoGame",
                       "UI_AutoSetTalkInfo: talk line %d refused: a line break in its text", kind);
    return 0;
  }
  // Kinds 1 ... 3 are the numbered lines, stored at index 0 ... 2; kind 4 is the single back text,
  // which has its own setter.
  if (kind == 4)
    settings()->SetTalk_BackStrInfo(text);
  else
    settings()->SetTalk_OneInfo(kind - 1, text);
  return 0;
}

// Mirrors the kinds of toLua_AutoSetTalkInfo. An unknown kind still returns one string, an empty
// one, so the script never gets nil here.
int toLua_AutoGetTalkInfo(lua_State* L) {
  const int kind = LuaGetInt(L, 1);
  std::string text;
  if (kind >= 1 && kind <= 3)
    text = settings()->GetTalk_OneInfo(kind - 1);
  else if (kind == 4)
    text = settings()->GetTalk_BackStrInfo();
  const std::string gbk = UTF8ToGBK(text);
  // The size is passed along, so the string's length does not depend on a terminating NUL.
  lua_pushlstring(L, gbk.data(), gbk.size());
  return 1;
}

// Potions and teleport stones of the bag, one entry per type, by type id.
int toLua_AutoGetUseItemList(lua_State* L) {
  PackageManager* package = PackageManager::getInstance();
  // The set merges equal types and sorts them: slots with types 30, 12 and 30 give two entries, 12
  // and then 30.
  std::set<uint32_t> types;
  // Without a bag the set stays empty, and the script gets an empty table rather than nil.
  if (PackageManager::ItemMap* bag = package->getItemMap(EICT_Bag))
    for (const auto& [slot, record] : *bag) {
      if (record.isEquip()) continue;
      const ItemTypeData* prototype = package->getPackateForTypeid(record.typeID);
      // A type without a prototype is left out; the naming loop below relies on this.
      if (prototype && (prototype->type == 1 || prototype->type == 2)) types.insert(record.typeID);
    }
  lua_createtable(L, static_cast<int>(types.size()), 0);
  int index = 0;
  for (uint32_t type : types) {
    // The key is raised before it is pushed, so the entries are numbered from 1 as Lua arrays are.
    lua_pushinteger(L, ++index);
    lua_createtable(L, 0, 2);
    LUA_PUSH_S_NUMBER(L, "ID", type);
    // The prototype is used without a null test because only types whose prototype was found
    // entered the set.
    LUA_PUSH_S_STRGBK(L, "Name", package->getPackateForTypeid(type)->name);
    // At this point the entry is at -1, its number at -2 and the outer table at -3. The call pops
    // the first two, which leaves the outer table on top for the next round and for the return.
    lua_settable(L, -3);
  }
  return 1;
}

int toLua_AutoSetBaoHuValueType(lua_State* L) {
  settings()->SetBaoHuValueType(LuaGetInt(L, 1));
  return 0;
}

// A slot out of range or without data gives no results. Otherwise there are six, and scripts take
// them by position: type id, name, start switch, number, percent and delay.
int toLua_AutoGetBaoHuData(lua_State* L) {
  const int slot = LuaGetInt(L, 1);
  if (slot < 0 || slot >= kProtectionSlots) return 0;
  const BaoHuData* data = settings()->getOneBaoHuData(slot);
  if (!data) return 0;
  std::string name = kNoPotion;
  // Type id 0 marks a slot without an item and skips the lookup. An id the name manager does not
  // know also keeps the dashes, while the id itself is still returned.
  if (data->iItemTypeID != 0)
    if (const GoodsNameInfo* info =
            GoodsNameManager::getInstance()->GetGoodsNameInfo(data->iItemTypeID))
      name = info->strName;
  lua_pushnumber(L, data->iItemTypeID);
  const std::string gbk = UTF8ToGBK(name);
  lua_pushlstring(L, gbk.data(), gbk.size());
  lua_pushinteger(L, data->iStartUp);
  lua_pushinteger(L, data->iValueNum);
  lua_pushinteger(L, data->iValuePercent);
  lua_pushinteger(L, data->iDelayTime);
  return 6;
}

// This and the next three setters take the slot first and the new value second, and return nothing
// to the script.
int toLua_AutoSetBaoHuItem(lua_State* L) {
  settings()->SetBaoHuItem(LuaGetInt(L, 1), LuaGetUInt(L, 2));
  return 0;
}
int toLua_AutoSetBaoHuStart(lua_State* L) {
  settings()->SetBaoHuStartUp(LuaGetInt(L, 1), LuaGetInt(L, 2));
  return 0;
}
int toLua_AutoSetBaoHuValue(lua_State* L) {
  settings()->SetBaoHuValue(LuaGetInt(L, 1), LuaGetInt(L, 2));
  return 0;
}
int toLua_AutoSetBaoHuTime(lua_State* L) {
  settings()->SetBaoHuDelay(LuaGetInt(L, 1), LuaGetInt(L, 2));
  return 0;
}

// The picture comes first and the word it stands for second: ("a", "b") registers "[b]" to be
// shown as "<Image=a>". The brackets are added here, so scripts pass the bare word.
int toLua_AutoSetFaceData(lua_State* L) {
  const std::string picture = LuaGetString(L, 1);
  const std::string word = LuaGetString(L, 2);
  settings()->SetSpecialWord("[" + word + "]", "<Image=" + picture + ">");
  return 0;
}

int toLua_UseMount(lua_State*) {
  settings()->Key_Ride();
  return 0;
}

int toLua_DoOldFun(lua_State* L) {
  const int id = LuaGetInt(L, 1);
  // Id 0 means no function and is ignored.
  if (id != 0) settings()->DoOldFun(id);
  return 0;
}

}  // namespace

// Must run before a script calls one of these globals. The strings are the names scripts use and
// have to stay exactly as spelled, "UI_AutoKeySeySaveAll" included; the C++ functions behind them
// can be renamed freely.
void RegisterLuaAutoGame() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_SetAutoGameFuc", toLua_SetAutoGameFuc);
  lua->RegFunc("UI_GetAutoGameFuc", toLua_GetAutoGameFuc);
  lua->RegFunc("UI_SetAutoGameSkill", toLua_SetAutoGameSkill);
  lua->RegFunc("UI_SetAutoGameMagicOneTargetSkill", toLua_SetMagicOneTarget);
  lua->RegFunc("UI_GetAutoGameMagicOneTargetSkill", toLua_GetMagicOneTarget);
  lua->RegFunc("UI_SetAutoGameMagicMultiTargetSkill", toLua_SetMagicMultiTarget);
  lua->RegFunc("UI_GetAutoGameMagicMultiTargetSkill", toLua_GetMagicMultiTarget);
  lua->RegFunc("UI_SetAutoGameMagicSurroundedByTargetSkill", toLua_SetMagicSurrounded);
  lua->RegFunc("UI_GetAutoGameMagicSurroundedByTargetSkill", toLua_GetMagicSurrounded);
  lua->RegFunc("UI_SetAutoGameTaoistOneTargetSkill", toLua_SetTaoistOneTarget);
  lua->RegFunc("UI_GetAutoGameTaoistOneTargetSkill", toLua_GetTaoistOneTarget);
  lua->RegFunc("UI_AutoSortItem", toLua_AutoSortItem);
  lua->RegFunc("UI_AutoGetItemNum", toLua_AutoGetItemNum);
  lua->RegFunc("UI_AutoGetItemData", toLua_AutoGetItemData);
  lua->RegFunc("UI_AutoGetItemDataByID", toLua_AutoGetItemDataByID);
  lua->RegFunc("UI_AutoSetItemTakeUp", toLua_AutoSetItemTakeUp);
  lua->RegFunc("UI_AutoSetItemShowBest", toLua_AutoSetItemShowBest);
  lua->RegFunc("UI_AutoSetItemShowName", toLua_AutoSetItemShowName);
  lua->RegFunc("UI_AutoGetKeySetNum", toLua_AutoGetKeySetNum);
  lua->RegFunc("UI_AutoGetKeySetData", toLua_AutoGetKeySetData);
  lua->RegFunc("UI_AutoGetKeyValue", toLua_AutoGetKeyValue);
  lua->RegFunc("UI_AutoGetKeyString", toLua_AutoGetKeyString);
  lua->RegFunc("UI_AutoChangeKeyResult", toLua_AutoChangeKeyResult);
  lua->RegFunc("UI_AutoKeySeySaveAll", toLua_AutoKeySaveAll);
  lua->RegFunc("UI_AutoKeySeyResetDefault", toLua_AutoKeyResetDefault);
  lua->RegFunc("UI_AutoSetTalkInfo", toLua_AutoSetTalkInfo);
  lua->RegFunc("UI_AutoGetTalkInfo", toLua_AutoGetTalkInfo);
  lua->RegFunc("UI_AutoGetUseItemList", toLua_AutoGetUseItemList);
  lua->RegFunc("UI_AutoSetBaoHuValueType", toLua_AutoSetBaoHuValueType);
  lua->RegFunc("UI_AutoGetBaoHuData", toLua_AutoGetBaoHuData);
  lua->RegFunc("UI_AutoSetBaoHuItem", toLua_AutoSetBaoHuItem);
  lua->RegFunc("UI_AutoSetBaoHuStart", toLua_AutoSetBaoHuStart);
  lua->RegFunc("UI_AutoSetBaoHuValue", toLua_AutoSetBaoHuValue);
  lua->RegFunc("UI_AutoSetBaoHuTime", toLua_AutoSetBaoHuTime);
  lua->RegFunc("UI_AutoSetFaceData", toLua_AutoSetFaceData);
  lua->RegFunc("UI_UseMount", toLua_UseMount);
  // The one global here without the UI_ prefix.
  lua->RegFunc("LuaDoOldFun", toLua_DoOldFun);
}
