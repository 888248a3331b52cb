// The switch table, loading and the automatic skills. Every value goes
// through the settings store's setters under the loaded role's section,
// which refuse a value holding a line break (it stays in memory only).
#include "GameLogic/AutoGameSetMgr.h"

#include <iterator>
#include <string>

#include "Base/AutoGameCfg.h"
#include "Base/SkillDefine.h"
#include "Base/StringHelpers.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"

namespace {

// The values Reset assigns, in ascending switch order; 25 to 27 come from
// the automatic-skill bindings. The end markers, 46 to 52, 93 and 94 stay
// without an entry.
struct SwitchDefault {
  EAutoGameFnc fn;
  int value;
};

constexpr SwitchDefault kDefaults[] = {
    {EAutoGame_PlayerName, 1},
    {EAutoGame_Hurt, 1},
    {EAutoGame_KeepWarnning, 1},
    {EAutoGame_EquipComp, 1},
    {EAutoGame_OtherPlayerAct, 1},
    {EAutoGame_ShowMonsterBody, 1},
    {EAutoGame_HideOtherWing, 0},
    {EAutoGame_SingleMonster, 0},
    {EAutoGame_ShowMySelf, 0},
    {EAutoGame_SetShift, 1},
    {EAutoGame_FlashItem, 1},
    {EAutoGame_ShowGuildName, 1},
    {EAutoGame_SordSkill, 1},
    {EAutoGame_ThrustSkill, 1},
    {EAutoGame_HideOterFaBao, 0},
    {EAutoGame_SinglePlayer, 0},
    {EAutoGame_ShowNPC, 1},
    {EAutoGame_ShowSys, 1},
    {EAutoGame_ShowBlood, 1},
    {EAutoGame_ShowTitle, 1},
    {EAutoGame_MoreTake, 1},
    {EAutoGame_Slowly, 1},
    {EAutoGame_HideOtherTitle, 0},
    {EAutoGame_BodyMonsterType, 0},
    {EAutoGame_AutoSkill_Rampage, 0},
    // 25 to 27: the bindings
    {EAutoGame_AutoSkill_WangDao, 0},
    {EAutoGame_AutoSkill_HuDun, 1},
    {EAutoGame_AutoSkill_YinShen, 0},
    {EAutoGame_AutoSkill_DualPoison, 0},
    {EAutoGame_AutoLianGong, 0},
    {EAutoGame_AutoLianGongDelay, 0},
    {EAutoGame_AutoLianGongTime, 0},
    {EAutoGame_AutoPickAllItem, 0},
    {EAutoGame_AutoShowAllItem, 0},
    {EAutoGame_TalkBegin, 0},
    {EAutoGame_TalkBeginTime, 1000},
    {EAutoGame_TalkOneBegin1, 0},
    {EAutoGame_TalkOneBegin2, 0},
    {EAutoGame_TalkOneBegin3, 0},
    {EAutoGame_TalkSound, 0},
    {EAutoGame_TalkFlit, 0},
    {EAutoGame_TalkAutoBack, 0},
    {EAutoGame_BaoHuValueType, 0},
    {EAutoGame_AutoSkill_GuardianShield, 1},
    {EAutoGame_AutoFightRange, 20},
    {EAutoGame_AutoOpenUseSkill, 0},
    {EAutoGameFnc(56), 0},
    {EAutoGameFnc(57), 0},
    {EAutoGameFnc(58), 0},
    {EAutoGameFnc(59), 0},
    {EAutoGameFnc(60), 0},
    {EAutoGameFnc(62), 0},
    {EAutoGameFnc(63), 0},
    {EAutoGameFnc(64), 0},
    {EAutoGameFnc(65), 0},
    {EAutoGameFnc(66), 0},
    {EAutoGameFnc(67), 0},
    {EAutoGame_AutoOpenUseItem, 0},
    {EAutoGameFnc(70), 0},
    {EAutoGameFnc(71), 0},
    {EAutoGameFnc(72), 0},
    {EAutoGameFnc(73), 0},
    {EAutoGameFnc(74), 0},
    {EAutoGameFnc(75), 0},
    {EAutoGameFnc(77), 50},
    {EAutoGameFnc(78), 50},
    {EAutoGameFnc(79), 50},
    {EAutoGameFnc(80), 50},
    {EAutoGameFnc(81), 50},
    {EAutoGameFnc(82), 50},
    {EAutoGameFnc(84), 0},
    {EAutoGameFnc(85), 0},
    {EAutoGameFnc(86), 0},
    {EAutoGameFnc(87), 0},
    {EAutoGameFnc(88), 0},
    {EAutoGameFnc(89), 0},
    {EAutoGame_ShowChangeAtti, 1},
    {EAutoGame_AttackMode, 1},
};
// 78 entries here and the three switches set by the bindings make the 81. A default added to or
// taken from the table must change this number too.
static_assert(std::size(kDefaults) == 78, "81 defaults with the three bindings");

constexpr int kProtectSlots = 10;

// Builds the store's keys: "iStartUp_" with 3 gives "iStartUp_3". Changing a prefix orphans the
// values already saved under it.
std::string numbered(const char* key, long long n) { return key + std::to_string(n); }

// The file keeps "Image|": an "=" would end the value when read back.
std::string fromFile(std::string text) {
  replace_str(text, "Image|", "Image=");
  return text;
}

}  // namespace

AutoGameSetMgr* AutoGameSetMgr::getInstance() {
  static AutoGameSetMgr instance;
  return &instance;
}

AutoGameSetMgr::AutoGameSetMgr() {
  m_vecBaoHuData.reserve(16);
  m_nNeedSvaeCfg = false;
  m_nNeedUpdateName = false;
  Reset();
  InitBindFunc();
}

// A store set in m_cfg takes precedence over the shared one. Loads and saves both come through
// here, so they use the same store.
AutoGameCfg& AutoGameSetMgr::cfg() const { return m_cfg ? *m_cfg : *AutoGameCfg::getInstance(); }

// Hands the value to the store without flushing, so that a caller can save several values and
// flush once. The section is the role's name set by ReadData, so a load with a known role has to
// come first.
void AutoGameSetMgr::saveInt(const std::string& key, int value) {
  cfg().setInt(m_strPlayerTitle, key, value);
}

void AutoGameSetMgr::Init() { ReadData(); }

void AutoGameSetMgr::Reset() {
  m_iMyRoleID = 0xFFFFFFFF;
  for (const SwitchDefault& d : kDefaults) {
    // The three bindings go in at their place in the switch order, just ahead of this entry.
    // SetAutoSkill also turns their switches on, so their default is 1.
    if (d.fn == EAutoGame_AutoSkill_WangDao) {
      SetAutoSkill(10104, EAutoGame_AutoSkill_Blaze);
      SetAutoSkill(10105, EAutoGame_AutoSkill_SkySplitter);
      SetAutoSkill(10106, EAutoGame_AutoSkill_SunChaser);
    }
    m_mapFunEvent[d.fn] = d.value;
  }
  m_iCurTalkLeftTime = 0;
  m_iCutTalkIndex = 0;
  m_iPlayerMode = -1;
  m_vecBaoHuData.clear();
  for (int slot = 0; slot < kProtectSlots; ++slot) {
    BaoHuData data;
    // Slots 0 to 4 start with use type 0 and slots 5 to 9 with 1. ReadData falls back to the same
    // split, so the two must change together.
    data.iUseType = slot < 5 ? 0 : 1;
    m_vecBaoHuData.push_back(data);
  }
  m_mapAutoFightAutoPick.clear();
}

void AutoGameSetMgr::Destroy() { Reset(); }

// Loads the local player's settings over fresh defaults. Reset comes first because it creates the
// switch entries and the ten protection slots that the loops below fill, and because it keeps a
// former role's slots from showing through where the store has no value.
void AutoGameSetMgr::ReadData() {
  Reset();
  const auto player = managerRoles().localPlayer();
  // Without a player the defaults stay in force and m_iMyRoleID keeps 0xFFFFFFFF from Reset.
  if (!player) return;
  m_iMyRoleID = player->id;
  // Id 0 gets no section of its own: the defaults stay and m_strPlayerTitle is left as it was.
  if (m_iMyRoleID == 0) return;
  // Role 1234 reads and writes under "Secret_1234", which keeps the settings of several roles
  // apart in one store.
  m_strPlayerTitle = "Secret_" + std::to_string(m_iMyRoleID);
  const AutoGameCfg& store = cfg();
  const std::string& section = m_strPlayerTitle;

  // Only switches that already have an entry are loaded.
  for (auto& [fn, value] : m_mapFunEvent)
    value = store.getInt(section, numbered("EAutoGameFnc_", fn), value);

  for (int i = 0; i < kProtectSlots; ++i) {
    BaoHuData& slot = m_vecBaoHuData[i];
    slot.iStartUp = store.getInt(section, numbered("iStartUp_", i), 0);
    // The store deals in signed numbers; the cast brings a negative one back to the unsigned id,
    // -1 becoming 4294967295.
    slot.iItemTypeID = static_cast<uint32_t>(store.getInt(section, numbered("iItemTypeID_", i), 0));
    slot.iUseType = store.getInt(section, numbered("iUseType_", i), i < 5 ? 0 : 1);
    slot.iValueType = store.getInt(section, numbered("iValueType_", i), 0);
    slot.iValueNum = store.getInt(section, numbered("iValueNum_", i), 1);
    slot.iValuePercent = store.getInt(section, numbered("iValuePercent_", i), 50);
    slot.iDelayTime = store.getInt(section, numbered("iDelayTime_", i), 0);
  }

  m_iAutoState = store.getInt(section, "Skill_LianGongState", 0);

  ReadItemData();

  for (int i = 0; i < 3; ++i)
    m_Talk_OneInfo[i] = fromFile(store.getString(section, numbered("m_Talk_OneInfo_", i), ""));
  m_Talk_BackStrInfo = store.getString(section, "m_Talk_BackStrInfo", "");

  // Keys 0 to 14 are then filled, a missing one with 0, so a reader finds all fifteen after a
  // completed load.
  m_mapAutoFightAutoPick.clear();
  for (int key = 0; key < 15; ++key)
    m_mapAutoFightAutoPick[key] = store.getInt(section, numbered("m_iAutoPick_", key), 0);
}

// Changes a switch at once in memory and in the store, then refreshes the ground items if the
// switch concerns them. The map is written first, so a read through GetAutoGameFunEvent during
// that refresh already sees the new value. The flush on each call makes this costly in a loop.
void AutoGameSetMgr::SetAutoGameFunEvent(EAutoGameFnc eFunc, int iEvent) {
  m_mapFunEvent[eFunc] = iEvent;
  saveInt(numbered("EAutoGameFnc_", eFunc), iEvent);
  cfg().flush();
  if (eFunc == EAutoGame_AutoPickAllItem)
    GroundItemManager::getInstance()->updateGroundItemAutoPick();
  else if (eFunc == EAutoGame_AutoShowAllItem)
    GroundItemManager::getInstance()->updateShowName();
}

// Reading a switch that has no entry adds one with the value 0. That is why the method is not
// const, and such an entry is then also looked up in the store by the next ReadData.
int AutoGameSetMgr::GetAutoGameFunEvent(EAutoGameFnc eFunc) { return m_mapFunEvent[eFunc]; }

// Ties a skill type to the switch that governs it and turns that switch on, in memory only.
// Binding 10104 to EAutoGame_AutoSkill_Blaze makes IsAutoSkill(10104) true until that switch
// becomes 0; a value loaded later by ReadData overrides the 1.
void AutoGameSetMgr::SetAutoSkill(int skillType, int eFunc) {
  m_mapAutoSkill[skillType] = eFunc;
  m_mapFunEvent[eFunc] = 1;
}

bool AutoGameSetMgr::IsAutoSkill(int skillType) {
  // find() rather than [] keeps a question about an unbound skill from adding a binding to switch
  // 0; the answer is then false.
  const auto found = m_mapAutoSkill.find(skillType);
  return found != m_mapAutoSkill.end() &&
         GetAutoGameFunEvent(static_cast<EAutoGameFnc>(found->second)) != 0;
}

bool AutoGameSetMgr::GetAutoFightAutoSkillIDEx(int type) {
  // The end marker itself is not a slot. These switches hold skill types, so they are compared
  // with the type and not tested for on or off.
  for (int slot = EAutoGame_AutokillData; slot < EAutoGame_AutokillData_End; ++slot)
    if (GetAutoGameFunEvent(static_cast<EAutoGameFnc>(slot)) == type) return true;
  return false;
}

// Uses a skill once if its cooldown allows. Nothing is queued: a skill that is not ready is
// skipped, and the caller has to try again.
void AutoGameSetMgr::UseSkill(SkillData* pSkillData) {
  if (!pSkillData) return;
  SkillManager* book = SkillManager::getInstance();
  // A skill that isManaualSkill accepts waits only for the common cooldown; any other waits only
  // for its own.
  const bool usable = SkillManager::isManaualSkill(pSkillData->id)
                          ? !book->isDuringCommonCd()
                          : !book->IsSkillInCD(pSkillData->id);
  if (!usable) return;
  // A replaceId of -1 sends the skill the way of a pressed attack button. Any other value makes it
  // a toggle: an active skill is switched off and an inactive one on, so two successful calls in a
  // row can undo each other.
  if (pSkillData->replaceId == -1)
    managerWorld().onManualAttackBtnPressed(pSkillData->id);
  else if (pSkillData->activity)
    book->deactiveSkill(pSkillData->id);
  else
    book->activeSkill(pSkillData->id);
}

// The switch's value doubles as the skill type to look up: 0 means off, and any other number is
// passed to getSkillDataByType. A type for which no skill is found does nothing.
void AutoGameSetMgr::useSkillOfSwitch(EAutoGameFnc eFunc) {
  const int type = GetAutoGameFunEvent(eFunc);
  if (type == 0) return;
  if (SkillData* skill = SkillManager::getInstance()->getSkillDataByType(type)) UseSkill(skill);
}

void AutoGameSetMgr::DoAutoSkill_Rampage() { useSkillOfSwitch(EAutoGame_AutoSkill_Rampage); }
void AutoGameSetMgr::DoAutoSkill_Blaze() { useSkillOfSwitch(EAutoGame_AutoSkill_Blaze); }
void AutoGameSetMgr::DoAutoSkill_WangDao() { useSkillOfSwitch(EAutoGame_AutoSkill_WangDao); }
void AutoGameSetMgr::DoAutoSkill_HuDun() { useSkillOfSwitch(EAutoGame_AutoSkill_HuDun); }
void AutoGameSetMgr::DoAutoSkill_YinShen() { useSkillOfSwitch(EAutoGame_AutoSkill_YinShen); }
void AutoGameSetMgr::DoAutoSkill_DualPoison() { useSkillOfSwitch(EAutoGame_AutoSkill_DualPoison); }

// Both values are handed to the store before the single flush, so key and state are written out
// together.
void AutoGameSetMgr::SetAutoKey(int iKey, int iState) {
  m_iAutoSkillKey = iKey;
  m_iAutoState = iState;
  saveInt("Skill_LianGongKey", iKey);
  saveInt("Skill_LianGongState", iState);
  cfg().flush();
}

void AutoGameSetMgr::GetAutoKey(int& iKey, int& iState) const {
  iKey = m_iAutoSkillKey;
  iState = m_iAutoState;
}

void AutoGameSetMgr::SetSpecialWord(const std::string& strKey, const std::string& strValue) {
  // Each string becomes a key in one of the two maps, so an empty one on either side refuses the
  // whole pair.
  if (strKey.empty() || strValue.empty()) return;
  m_mapSpecialWordData[strKey] = strValue;
  // The mirrored entry allows a lookup from the value back to its key. When two keys share a
  // value, the later call wins here while both keep their forward entry.
  m_mapReSpecialWordData[strValue] = strKey;
}
