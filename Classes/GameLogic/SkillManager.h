// The local player's skills: the skill table, read once per process; the
// book of learned skills in three lists (ready, cooling, learned as not
// usable) with the toggles; casting with the common cooldown, each skill's
// cooldown and the lock that holds a used skill until the server names its
// time; the server's skill messages; and the choice of a skill for manual,
// automatic and hang-up attacks. Main thread only.
//
// Bodies: SkillManagerTable.cpp (the tables), SkillManagerBook.cpp (the
// book and its messages), SkillManagerCast.cpp (casting and cooldowns),
// SkillManagerChoice.cpp (the choice), SkillManagerHangUp.cpp (hang-up and
// the skill keys).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Base/SkillDefine.h"
#include "Base/s_net_cmd.h"
#include "platform/engine/base/Vec2.h"

// The answer of every check whether a skill may run.
enum eSkillQueryState {
  SQS_SUCCESS = 0,
  SQS_SUCCESS2 = 1,  // the mage's last skill: only a provisional choice
  SQS_BUFFER = 2,
  SQS_OUTRANGE = 3,
  SQS_INCD = 4,
  SQS_EXIST = 5,
  SQS_LESSMP = 6,
  SQS_NOTARGET = 7,
};

class ClientCfg;
class Role;

class SkillManager {
 public:
  using SkillList = std::map<int, std::unique_ptr<SkillData>>;

  static SkillManager* getInstance();

  static constexpr int kBasicAttack = 101;
  static constexpr float kLockedCd = 999999.0f;
  static constexpr float kLockedFrom = 900000.0f;

  // Life cycle, called by the world.
  void initDB();
  void init();
  void initData();
  void destroy();

  // The book.
  void addSkill(int id, bool usable);
  void addSkill(SkillData* record);  // takes it
  void removeSkill(int id);
  void activeSkill(int id);
  void deactiveSkill(int id);

  // Lookups.
  const SkillTypeData* GetSkillTypeData(int id) const;
  int getNextLevel(int id, bool = false) const;
  SkillData* getSkillData(int n, bool byType = false);
  SkillData* getSkillDataByType(unsigned type);
  const SkillData* getSkillDataByType(unsigned type) const;
  SkillData* getSkillDataByID(unsigned id);
  SkillData* getSkillDataByIndex(int index);
  int getSkillId(unsigned type);
  int getSkillId(short index);
  std::string getSkillIcon(int index);
  std::string getSkillNameByID(unsigned id) const;
  bool isExistSkill(int id) const;
  bool isExistSkillType(int type) const;
  bool IsForbiddenShow(int id) const;
  bool IsSkillInCD(unsigned id) const;
  SkillData* getCDSkillForID(int id);
  void funSkills(const std::function<bool(SkillData*)>& fn);
  void getSkills(std::vector<SkillData*>& out);
  void getVecSkills(std::vector<SkillData*>& out);
  void sendSkillLevelUp(unsigned id, unsigned npcId, long long itemId);
  // The warrior kind of a skill or buff id: its row's, 0 without one.
  int getWarriorType(int id) const;

  static bool isManaualSkill(int id) { return (static_cast<unsigned>(id) / 100) % 100 == 7; }
  static bool isGatherSkill(int id) { return id >= 10000 && id <= 99999; }
  static bool isSkill(int type, int id) { return type == id / 100; }

  // Casting and cooldowns.
  void update(float dt);
  void useSkill(int id, bool lock);
  void ToCDSkill(int id);
  void LockSkillCDForID(SkillData* record, bool lock);
  void CancelSkillCDForID(int id);
  bool isDuringCommonCd() const { return _commonCdTime > 0; }
  eSkillQueryState userSkillHand(int id, float x, float y, bool use);
  eSkillQueryState canSkillRun(SkillData* record, float mp, bool ignoreExisting);
  eSkillQueryState canSkillRun(SkillData* record, float mp, float, Role*, bool ignoreExisting);
  bool queryAndUseSkill(int id, bool use);
  void UpdateLuaLayerSkillCD(int id);

  // The choice.
  bool GetSlayingForDir(const CCMapPoint& p, int d) const;
  int GetNumToThrust(const CCMapPoint& p, int d) const;
  bool GetThrustForDir(const CCMapPoint& p, int d) const;
  int GetNumToHalfMoon(const CCMapPoint& t, int d) const;
  int querySkill(eSkillQueryState& state, int slaying, int halfMoonCount, int thrust, bool use,
                 int allowFlameBlade);
  int UseThrust(Role* target, eSkillQueryState& state);
  int queryAutoSkill(Role* target, ESkillWarriorType& warriorType);
  int queryAutoSkillWarrior(Role* target, ESkillWarriorType& warriorType);
  int queryAutoSkillMagic();
  int queryAutoSkillTaoist();
  int useSkillFlameblade();
  bool IsReadySkill(int type) const;
  // The tile offset of a direction; (0, 0), with an assertion logged, for
  // any but 0 to 7.
  static CCMapPoint dirOffset(int d);

  // Hang-up: the switch and its parameters. Turning on is refused while
  // the player practises in a pair, stalls or trades; turning off always
  // goes through.
  void setHangUp(bool on, int roleTypeId);
  void setHangUp(bool on, int roleTypeId, engine::Vec2 centre, int radius);
  bool getHangUp() const { return _bHangUp; }
  int getHangUpRoleTypeID() const { return _nHangUpRoleTypeID; }
  void setHangUpRoleTypeID(int id) { _nHangUpRoleTypeID = id; }
  engine::Vec2 getHangUpCenter() const { return _ptHangUpCenter; }
  void setHangUpCenter(engine::Vec2 centre) { _ptHangUpCenter = centre; }
  int getHangUpLenByCenter() const { return _nLenByCenter; }
  void setHangUpLenByCenter(int radius) { _nLenByCenter = radius; }
  void setHangUpRunPoint(engine::Vec2 point) { _ptHangUpRun = point; }
  engine::Vec2 getHangUpRunPoint() const { return _ptHangUpRun; }
  bool isSetHangUpRunPoint() const { return _ptHangUpRun.x != -1 && _ptHangUpRun.y != -1; }
  void clearHangUpRunPoint() { _ptHangUpRun = {-1, -1}; }

  // The four hang-up slots, each a skill type (0 empty), mirrored by the
  // automatic-play switches 56 to 59.
  void UpdateHangUpSkillFrSet();
  void UpdateHangUpSkillToSet();
  void UpdateHangUpSkillToQueue();
  // After a skill of the type was learned.
  void AutoAddHangUpSkill(int type);
  bool IsAutoAddHangUpSkill(int type);
  // Into the first empty slot, unless the type is not above 0, is in a
  // slot already or no slot is free.
  bool AddHangUpSkill(int type);
  int GetHangUpSkillSize() const;
  bool HaveHangUpSkill(int type) const;
  bool ReplaceHangUpSkill(int oldType, int newType);
  void RemoveHangUpSkill(int type);
  void ClearHangUpSkill();
  bool IsHangUpSkill(int type);

  // The mage's and the taoist's choices; a one-target or several-target
  // choice only moves up its rank table, 0 clears it.
  void SetMagicOneTargetSkill(int type);
  void SetMagicMultiTargetSkill(int type);
  void SetMagicSurroundedByTargetSkill(int type) { m_iMagicSurroundedByTargetTypeSkill = type; }
  void SetTaoistOneTargetSkill(int type);
  int GetMagicOneTargetSkill() const { return m_iMagicOneTargetTypeSkill; }
  int GetMagicMultiTargetSkill() const { return m_iMagicMultiTargetTypeSkill; }
  int GetMagicSurroundedByTargetSkill() const { return m_iMagicSurroundedByTargetTypeSkill; }
  int GetTaoistOneTargetSkill() const { return m_iTaoistOneTargetTypeSkill; }
  void SetMagicAutoFireWallToTarget(bool on) { m_isMagicAutoFireWallToTarget = on; }
  bool GetMagicAutoFireWallToTarget() const { return m_isMagicAutoFireWallToTarget; }

  // Skill keys, by skill id (its type id / 100 holds the key); a key is
  // bound to one type at a time.
  int GetSkillKey(int id) const;
  void UpdateKeySkill(int id, int key);
  int GetKeySkill(int key);

  // The server's messages.
  unsigned onInitSkill(s_net_cmd* cmd);
  unsigned onAddSkill(s_net_cmd* cmd);
  unsigned onRemoveSkill(s_net_cmd* cmd);
  unsigned onSkillUpdate(s_net_cmd* cmd);
  unsigned onSkillLevelUp(s_net_cmd* cmd);
  unsigned onFollowCreatureChange(s_net_cmd* cmd);
  unsigned onStopPetMove(s_net_cmd* cmd);
  unsigned onSkill(s_net_cmd* cmd);
  unsigned onStartSkillCooldown(s_net_cmd* cmd);

  // State, in the order the book, the casting and the choice read it.
  int _roleType = -1;
  SkillList _readyStateSkill;
  SkillList _cdStateSkill;
  SkillList _unUsedSkill;
  std::map<int, int> m_mapSkillKey;  // type to key
  std::map<int, SkillTypeData> m_mapSkillTypeData;
  std::set<int> m_setForbiddenSkill;
  std::map<int, stuGroupItem> _mapGroupItem;
  bool _petExist = false;
  float _commonCd = 0.1f;
  float _commonCdTime = 0;
  int _lastUsedSkillId = -1;
  bool _bHangUp = false;
  int _nHangUpRoleTypeID = 0;
  engine::Vec2 _ptHangUpCenter{-1, -1};
  int _nLenByCenter = 0;
  engine::Vec2 _ptHangUpRun{-1, -1};
  int _hangUpSkill[4] = {};
  std::queue<int> _queueHangUpSkill;  // the slots in order, for the hang-up loop
  int m_iMagicOneTargetTypeSkill = 0;
  int m_iMagicMultiTargetTypeSkill = 0;
  int m_iMagicSurroundedByTargetTypeSkill = 0;
  bool m_isMagicAutoFireWallToTarget = false;
  int m_iTaoistOneTargetTypeSkill = 0;

  // The settings store of the keys and toggles; the game's own unless a
  // test sets another.
  void setCfg(ClientCfg* cfg) { m_cfg = cfg; }
  ClientCfg& cfg() const;

  SkillManager(const SkillManager&) = delete;
  SkillManager& operator=(const SkillManager&) = delete;

 private:
  SkillManager() = default;

  // The learned skill of the id in the ready or the cooling list, or null.
  SkillData* learned(int id);
  // The first learned skill, in walking order, that matches.
  SkillData* findFirst(const std::function<bool(const SkillData&)>& match);
  // The settings section "Skill_Key_Set_<role id>"; none without a local
  // player, whose keys then read 0 and whose toggles are not stored.
  std::optional<std::string> keySection() const;
  void storeActivity(int type, bool on);
  // The best candidate among the ready skills that pass `take`, by the
  // rule every chooser shares; `state` is lowered by each refusal when
  // given. Null without one.
  SkillData* bestCandidate(const std::function<bool(SkillData&)>& take,
                           const std::function<eSkillQueryState(SkillData*)>& check,
                           eSkillQueryState* state);
  float currentMp() const;
  // The best candidate checked against the selected role, its state
  // reported when asked for and, with `use`, used; -1 without one.
  int chooseForSelected(const std::function<bool(SkillData&)>& take, eSkillQueryState* state,
                        bool use);

  // The mage's slot rules for a learned type; false when the type takes
  // the generic path.
  bool addMagicHangUpSkill(int type);
  // The taoist's: switches in place of a slot for four types.
  bool addTaoistHangUpSkill(int type);
  void addGenericHangUpSkill(int type);
  void storeKey(int type, int key);

  bool m_bMessagesBound = false;
  ClientCfg* m_cfg = nullptr;
};
