// The automatic-play switches, as far as the roles, the world and the local
// player's frame use them so far: a value per switch, 0 for a switch never
// set (on when not 0), and the per-frame steps of the automatic protection
// and chat, only counted. There is no settings screen yet.
#pragma once

#include <map>
#include <set>

enum EAutoGameFnc {
  EAutoGame_Hurt = 1,
  EAutoGame_OtherPlayerAct = 4,
  EAutoGame_SingleMonster = 7,
  EAutoGame_ShowMySelf = 8,
  EAutoGame_ShowBlood = 18,
  EAutoGame_BodyMonsterType = 23,
  EAutoGame_ShowChangeAtti = 91,
  EAutoGame_Remove_Offline = 94,
  // What other players show.
  EAutoGame_PlayerName = 0,
  EAutoGame_HideOtherWing = 6,
  EAutoGame_ShowGuildName = 11,
  EAutoGame_SinglePlayer = 15,
  EAutoGame_ShowTitle = 19,
  EAutoGame_HideOtherTitle = 22,
  EAutoGame_HideOhter = 93,
  // What the local player's actions read.
  EAutoGame_SordSkill = 12,
  EAutoGame_ThrustSkill = 13,
  EAutoGame_AutoSkill_HuDun = 29,
  EAutoGame_AutoSkill_DualPoison = 31,
  EAutoGame_AutoPickAllItem = 35,
  EAutoGame_ZhiLiao_Percent = 48,
  EAutoGame_ZhiLiao_BattlePet_Percent = 49,
  EAutoGame_AutoSkill_FireWall = 50,
  EAutoGame_AutoSkill_SpectralArmor = 51,
  EAutoGame_AutoSkill_HolyArmor = 52,
  EAutoGame_AutoSkill_GuardianShield = 53,
  EAutoGame_AutokillData = 62,
  EAutoGame_AutoOpenUseItem = 69,
};

class AutoGameSetMgr {
 public:
  static AutoGameSetMgr* getInstance();

  void Init();
  void Destroy();
  void Reset();
  int GetAutoGameFunEvent(EAutoGameFnc fn) const;
  void SetAutoGameFunEvent(EAutoGameFnc fn, int value) { m_values[fn] = value; }
  void updateProtect(float) { ++m_protectSteps; }
  void updateTalk(float) { ++m_talkSteps; }
  // One of the six automatic-fight skill slots (settings 62 to 67) holds
  // the skill type.
  bool GetAutoFightAutoSkillIDEx(int type) const;
  // The take-up switch of the item type is on; as a test sets them.
  bool IsAutoItemTakeUp(unsigned typeId) const { return m_takeUp.contains(typeId); }
  std::set<unsigned> m_takeUp;

  int m_protectSteps = 0;
  int m_talkSteps = 0;

  AutoGameSetMgr(const AutoGameSetMgr&) = delete;
  AutoGameSetMgr& operator=(const AutoGameSetMgr&) = delete;

 private:
  AutoGameSetMgr() = default;

  std::map<EAutoGameFnc, int> m_values;
};
