// The automatic-play settings of the role in the world: 95 numbered
// switches read all over the client every frame, the potion-protection
// slots, the automatic-skill bindings, the pick-up and display flags per
// item type, the automatic talk texts, the special words and the key
// table. Loaded from the role's section "Secret_<role id>" of
// "AutoGame.cfg"; every setter writes back to it. Main thread only.
//
// Bodies: AutoGameSetMgr.cpp (the store), AutoGameSetMgrItems.cpp (the
// item flags), AutoGameSetMgrProtect.cpp (protection and talk),
// AutoGameSetMgrKeys.cpp (the key actions).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Numbers between two named ones run on from the first (56 to 60 the
// hang-up skill slots, 62 to 67 the automatic buffs, and so on). Scripts
// hand in numbers of their own, so every int is a value of the type.
enum EAutoGameFnc : int {
  EAutoGame_PlayerName = 0,
  EAutoGame_Hurt = 1,
  EAutoGame_KeepWarnning = 2,
  EAutoGame_EquipComp = 3,
  EAutoGame_OtherPlayerAct = 4,
  EAutoGame_ShowMonsterBody = 5,
  EAutoGame_HideOtherWing = 6,
  EAutoGame_SingleMonster = 7,
  EAutoGame_ShowMySelf = 8,
  EAutoGame_SetShift = 9,
  EAutoGame_FlashItem = 10,
  EAutoGame_ShowGuildName = 11,
  EAutoGame_SordSkill = 12,
  EAutoGame_ThrustSkill = 13,
  EAutoGame_HideOterFaBao = 14,
  EAutoGame_SinglePlayer = 15,
  EAutoGame_ShowNPC = 16,
  EAutoGame_ShowSys = 17,
  EAutoGame_ShowBlood = 18,
  EAutoGame_ShowTitle = 19,
  EAutoGame_MoreTake = 20,
  EAutoGame_Slowly = 21,
  EAutoGame_HideOtherTitle = 22,
  EAutoGame_BodyMonsterType = 23,
  EAutoGame_AutoSkill_Rampage = 24,
  EAutoGame_AutoSkill_Blaze = 25,
  EAutoGame_AutoSkill_SkySplitter = 26,
  EAutoGame_AutoSkill_SunChaser = 27,
  EAutoGame_AutoSkill_WangDao = 28,
  EAutoGame_AutoSkill_HuDun = 29,
  EAutoGame_AutoSkill_YinShen = 30,
  EAutoGame_AutoSkill_DualPoison = 31,
  EAutoGame_AutoLianGong = 32,
  EAutoGame_AutoLianGongDelay = 33,
  EAutoGame_AutoLianGongTime = 34,
  EAutoGame_AutoPickAllItem = 35,
  EAutoGame_AutoShowAllItem = 36,
  EAutoGame_TalkBegin = 37,
  EAutoGame_TalkBeginTime = 38,
  EAutoGame_TalkOneBegin1 = 39,
  EAutoGame_TalkOneBegin2 = 40,
  EAutoGame_TalkOneBegin3 = 41,
  EAutoGame_TalkSound = 42,
  EAutoGame_TalkFlit = 43,
  EAutoGame_TalkAutoBack = 44,
  EAutoGame_BaoHuValueType = 45,
  EAutoGame_SummonSkeleton = 46,
  EAutoGame_SummonBeast = 47,
  EAutoGame_ZhiLiao_Percent = 48,
  EAutoGame_ZhiLiao_BattlePet_Percent = 49,
  EAutoGame_AutoSkill_FireWall = 50,
  EAutoGame_AutoSkill_SpectralArmor = 51,
  EAutoGame_AutoSkill_HolyArmor = 52,
  EAutoGame_AutoSkill_GuardianShield = 53,
  EAutoGame_AutoFightRange = 54,
  EAutoGame_AutoOpenUseSkill = 55,
  EAutoGame_AutoSetkillID = 56,
  EAutoGame_AutoSetkillID_End = 61,
  EAutoGame_AutokillData = 62,
  EAutoGame_AutokillData_End = 68,
  EAutoGame_AutoOpenUseItem = 69,
  EAutoGame_AutoCanUseItem = 70,
  EAutoGame_AutoCanUseItem_End = 76,
  EAutoGame_AutoUseItemIValue = 77,
  EAutoGame_AutoUseItemIValue_End = 83,
  EAutoGame_AutoUseItemID = 84,
  EAutoGame_AutoUseItemID_End = 90,
  EAutoGame_ShowChangeAtti = 91,
  EAutoGame_AttackMode = 92,
  EAutoGame_HideOhter = 93,
  EAutoGame_Remove_Offline = 94,
  EAutoGameFncCount = 95,
};

struct SkillData;
class AutoGameCfg;

// One potion-protection slot.
struct BaoHuData {
  int iStartUp = 0;
  uint32_t iItemTypeID = 0;
  int iUseType = 0;    // 0 hit points, 1 mana
  int iValueType = 0;  // 0 points, 1 percent
  int iValueNum = 1;
  int iValuePercent = 50;
  int iDelayTime = 0;         // ms
  int64_t tmLastUseTime = 0;  // the earliest next use, on the client clock
};

// The display and pick-up flags of one item type.
struct AutoItemData {
  uint32_t uItemTypeID = 0;
  int iItemType = 0;
  std::string strName;
  int iAutoShow = 1;
  int iAutoTake = 1;
  int iShowBest = 0;
};

struct sItemTypeIDList {
  std::vector<uint32_t> vecTypeID;
};

class AutoGameSetMgr {
 public:
  static AutoGameSetMgr* getInstance();
  virtual ~AutoGameSetMgr() = default;

  // Life cycle.
  void Init();  // ReadData
  void ReadData();
  void Reset();
  void Destroy();
  // Once per frame from the local player's update.
  virtual void updateProtect(float dt);
  virtual void updateTalk(float dt);

  // Switches.
  void SetAutoGameFunEvent(EAutoGameFnc eFunc, int iEvent);
  int GetAutoGameFunEvent(EAutoGameFnc eFunc);

  // Automatic skills.
  void SetAutoSkill(int skillType, int eFunc);
  bool IsAutoSkill(int skillType);
  bool GetAutoFightAutoSkillIDEx(int iSkillTypeID);
  void UseSkill(SkillData* pSkillData);
  void DoAutoSkill_Rampage();
  void DoAutoSkill_Blaze();
  void DoAutoSkill_WangDao();
  void DoAutoSkill_HuDun();
  void DoAutoSkill_YinShen();
  void DoAutoSkill_DualPoison();
  void SetAutoKey(int iKey, int iState);
  void GetAutoKey(int& iKey, int& iState) const;
  void DoAutoLianGong() {}

  // Special words.
  void SetSpecialWord(const std::string& strKey, const std::string& strValue);
  const std::map<std::string, std::string>& GetReSpecialWordData() const {
    return m_mapReSpecialWordData;
  }

  // Protection and talk.
  void SetBaoHuStartUp(int iIndex, int iUse);
  void SetBaoHuValue(int iIndex, int iValue);
  void SetBaoHuDelay(int iIndex, int iDelay);
  void SetBaoHuItem(int iIndex, unsigned int uItemTypeID);
  void SetBaoHuValueType(int iType);
  std::vector<BaoHuData>& GetBaoHuData() { return m_vecBaoHuData; }
  BaoHuData* getOneBaoHuData(int iIndex);
  int GetBaoHuValueType() { return GetAutoGameFunEvent(EAutoGame_BaoHuValueType); }
  void SetTalk_OneInfo(int iIndex, const std::string& strValue);
  void SetTalk_BackStrInfo(const std::string& strValue);
  std::string GetTalk_OneInfo(int iIndex) const;  // UTF-8
  std::string GetTalk_BackStrInfo() const { return m_Talk_BackStrInfo; }

  // Item flags.
  void ReadItemData();
  AutoItemData* GetAutoItemData(unsigned int uTypeID);
  bool IsAutoItemShowName(unsigned int uTypeID);
  bool IsAutoItemTakeUp(unsigned int uTypeID);
  bool IsAutoItemShowBest(unsigned int uTypeID);
  void SetAutoItemShowName(unsigned int uTypeID, int iShow, bool save);
  void SetAutoItemTakeUp(unsigned int uTypeID, int iTake, bool save);
  void SetAutoItemShowBest(unsigned int uTypeID, int iBest);
  // Rebuilds m_AutoItemShowList: the ids of a kind (-1 every kind) whose
  // names hold the filter as bytes (an empty filter keeps all).
  const std::vector<uint32_t>& GetAutoItemList(int iType, const std::string& strFildWord);
  const std::vector<uint32_t>& GetAutoItemList() const { return m_AutoItemShowList; }
  void SetAutoFightPick(int key, int value);
  int GetAutoFightPick(int key);
  bool IsAutoFightPickQualityEquip(int iEquipQuality);
  bool isAutoFightPickLevelEquip(int iEquipLevel);
  bool isAutoFightPickSpecialEquip();
  bool isAutoFightPickMaterial();
  bool isAutoFightPickGem();
  bool isAutoFightPickSpecialGem();

  // Key bindings (AutoGameSetMgrKeys.cpp): the numbered key actions the
  // scripts run; an id without an action does nothing.
  void InitBindFunc();
  void DoOldFun(int iKeyID);
  void Key_OpenTeam() {}
  void Key_OpenFriend() {}
  void Key_OpenGuild() {}
  void Key_OpenAutoSet() {}
  void Key_OpenAchievement();
  void Key_OpenWordMap() {}
  void Key_OpenTask() {}
  void Key_OpenStore() {}
  void Key_AddFok();
  void Key_TeamQuest();
  void Key_GetOutTeam();
  void Key_AddFriend();
  void Key_WantTread();
  void Key_BackLogin();
  void Key_ExitGame();
  void Key_Skill_DualPoison();
  void Key_Action() {}
  void Key_Ride();
  void Key_ShowHideMonster();
  void Key_PetAttackMode();
  void Key_HeroEquip();
  void Key_HeroCall();
  void Key_HeroLock();
  void Key_HeroAttack();
  void Key_HeroState();
  void Key_HeroProtect();
  void Key_HeroBag();
  void Key_RoleAttackMode();
  void Key_RoleTalkMode();
  void Key_RoleChange();
  void Key_LockTalkFrame();
  void Key_BackCityRelife();
  void Key_BossKey();
  void Key_ReloadScript();
  void Key_LookRoleAction();
  void Key_OpenAutoPlay();
  void Key_TakeItem();
  void Key_PetRest();
  void Key_Email() {}
  void Key_SecretTalk() {}
  void Key_Consign() {}
  void Key_ShowGridLine();

  // The settings store every read and write goes through; the game's
  // own unless a test sets another.
  void setCfg(AutoGameCfg* cfg) { m_cfg = cfg; }
  AutoGameCfg& cfg() const;

  uint32_t m_iMyRoleID = 0xFFFFFFFF;
  std::string m_strPlayerTitle;
  std::vector<BaoHuData> m_vecBaoHuData;
  int m_iAutoSkillKey = 0;
  int m_iAutoState = 0;
  std::map<uint32_t, AutoItemData> m_mapAutoItemData;
  std::map<int, sItemTypeIDList> m_mapAutoItemType;
  std::vector<uint32_t> m_AutoItemShowList;
  std::map<uint32_t, std::function<void()>> m_mapBindFunc;
  int m_iPlayerMode = -1;
  std::string m_Talk_OneInfo[3];
  std::string m_Talk_BackStrInfo;
  int m_iCurTalkLeftTime = 0;
  int m_iCutTalkIndex = 0;
  std::map<int, int> m_mapAutoFightAutoPick;
  std::map<int, int> m_mapFunEvent;
  std::map<int, int> m_mapAutoSkill;
  std::map<std::string, std::string> m_mapSpecialWordData;
  std::map<std::string, std::string> m_mapReSpecialWordData;
  bool m_nNeedSvaeCfg = false;
  bool m_nNeedUpdateName = false;

  AutoGameSetMgr(const AutoGameSetMgr&) = delete;
  AutoGameSetMgr& operator=(const AutoGameSetMgr&) = delete;

 private:
  AutoGameSetMgr();

  // Helpers: an int under the loaded role's section (no flush); the
  // skill whose type a switch holds, used as UseSkill uses it.
  void saveInt(const std::string& key, int value);
  void useSkillOfSwitch(EAutoGameFnc eFunc);
  // A fight-pick key is chosen when it holds exactly 1; a missing one is
  // created with 0.
  bool isFightPickChosen(int key);
  // The notice of a feature this client does not have: text 13328 + key,
  // a space and text 13328.
  static void featureNotice(int key);

  AutoGameCfg* m_cfg = nullptr;
};
