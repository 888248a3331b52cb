// The player's own character. It moves over the tile grid in steps, one
// tile walking or two running, along one of the eight directions: the
// joystick records a wish every frame (runWithDir), the per-frame run step
// turns the wish, or the path of an automatic run, into the tiles of the
// next step, and the state machine starts it. Every step is told to the
// server before it is animated; the server's refusal puts the player back.
//
// A step lives from startMove to onRunCallBack: the role's step timers run
// and _bMoveRun is set; a step that ends while the wish holds plans the
// next one in the same frame, so a held joystick walks without a break.
//
// The automatic run (runToPoint, M_PATHFIND) asks the path-search thread
// for a tile path through the map (PlayerMapSource) and polls for it on
// later frames; each path step becomes a walk, or a run where the path
// goes straight on. Its arrival actions run once per request.
//
// The run step also drives what the player does beyond moving: the attack
// approach and attacks, skills, gathering and collecting, triggers and
// travel, and the automatic battle, each in its own file. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Base/c_signal.h"
#include "Role/Player.h"
#include "Role/RoleData.h"
#include "platform/engine/base/Vec2.h"

struct SkillData;
// The data of M_JOYSTICKPRESS: set once when the player is built.
struct JoyMessagePressedData {
  engine::Vec2 direction;
  bool _bWalk = true;
};

// A title of the player: worn and shown when dwState is 1 (2 hidden, 0
// none).
struct tagTitleData {
  uint32_t dwTitleID = 0;
  uint32_t dwTime = 0;
  uint32_t dwState = 0;
};

// The activity data of NET_SIS_get_active_info.
struct tagActiveData {
  int32_t m_n32_active_num = 0;
  int32_t m_n32_active_data[20] = {};
  int32_t m_b_active_receive[5] = {};
};

class LocalPlayer : public Player {
 public:
  LocalPlayer();
  ~LocalPlayer() override;

  // Overrides of the role and the player.
  void onRunCallBack() override;
  bool onWalkCallBack() override { return true; }
  void OnMsgPos() override;
  void DisMoveEvent() override;
  void playRunAniForTime(float t) override;
  void playWalkAniForTime(float t) override;
  int playDeadAni() override;
  void stopAni() override;
  void onAttackedPlay() override;
  void doPlayAnimal(eRoleAct act, float time, bool flag) override;
  void initBloodUi() override { initBloodUiEx(1); }
  bool isAnimationFinished() override { return true; }
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  bool changeState(uint32_t mask, const Telegram& telegram) override;
  bool isMoving() const override { return _bMoveRun; }
  float getRoleTime(emRoleMove kind) override;
  void setRoleRiderSpeed(int v) override;
  void setRoleRiderRunSpeed(int v) override;
  void setRoleBaseSpeed(int v) override;
  void setRoleRunBaseSpeed(int v) override;
  void setRoleAttSpeed(int v) override { _nRoleAttSpeed = v; }

  using Player::setAttribute;
  // The local player's attribute change: the scene's grey on death, the
  // running sum of each server attribute's changes, the speeds.
  virtual void setAttribute(int type, int value);
  virtual int getTouchSkilID() const { return _iTouchSkilID; }
  void setTouchSkilID(int id) { _iTouchSkilID = id; }
  bool getDeadSceneGray() const { return _isDeadSceneGray; }
  void setDeadSceneGray(bool gray) { _isDeadSceneGray = gray; }

  // The voice poll, every 0.1 s of the engine's scheduler.
  void OpenGCVoicePoll();
  void CloseGCVoicePoll();
  void DoGCVoicePoll(float);

  // Requests into the stepping.
  void runWithDir(eOctDir dir, bool bTurnDir, bool bRun);
  void TurnDirToPos(const engine::Vec2& point);
  void stopRoleAct();

  // The step cycle.
  bool updateRun(float dt);
  bool CalculateRoleMove(eOctDir, bool standWhenBlocked);
  bool getRunDirVector(const engine::Vec2& from, std::vector<engine::Vec2>& out, eOctDir dir,
                       bool bRun, bool);
  bool onlyWalk();
  bool startMove();
  int getRunTwoStep() const { return static_cast<int>(_vecMovePoint.size()); }
  engine::Vec2 getRunDestPoint() const;
  void updateMovePos();
  void moveFail(const engine::Vec2& pos);

  // Messages of moving, standing and facing.
  void SendStand();
  void SendChangeFace(const engine::Vec2& v);
  // The facing message as given: id and vector as they stand.
  void sendFace(uint32_t roleId, const engine::Vec2& faceTo);
  void sendStandMsg(const char* name);
  void sendwalkMsg(const engine::Vec2& from, const engine::Vec2& to);
  void sendrunMsg(const engine::Vec2& from, const engine::Vec2& to);
  void sendSkillMsg(uint32_t skillId, uint32_t targetId);
  void sendSkillInterrupt();

  // Click-to-move and the automatic run.
  virtual void runToPoint(const engine::Vec2& point, const std::string& endFunc);
  void runToNPC(int typeID) { _iAutoRunNPCTypeID = typeID; }
  virtual void runPathTo(const engine::Vec2& point, int mapId);
  virtual void setAutoRun(bool on) { _bAutoRun = on; }
  bool CalculateAutoRun();
  bool autoRunOrWalk();
  static void removeBegin(std::vector<CCMapPoint>& path, const CCMapPoint& tile);
  static void removeEnd(std::vector<CCMapPoint>& path, const CCMapPoint& tile);
  // Steps to _destMovePoint without a move message.
  void walkPath(bool);
  void walkPathCallback() { walkPath(false); }
  void RunPath();
  void runPathCallback();

  // Queries and small operations.
  bool isStandStatus() const override { return _eRoleAct == RA_STAND; }
  bool isAttackStatus() const { return _eRoleAct == RA_ATTACK; }
  bool isCollectStatus() const { return _eRoleAct == RA_COLLECT; }
  bool isDoneStatus() const;
  bool isStiffTime() const;
  bool isLockLocalPlayer() const { return _bRampageLock || _bTransLock; }
  void releaseRampage();
  bool isInstancePassByIndex(int i) const;
  virtual void DownMouseStatus(int n) { _nMouseStatus = n; }
  void ReleaseMouse(int n);

  // What the shell restores.
  void updateCurMaxExp();
  void loadLocalPlayerTitleData() {}

  // The player's first update and a queued stand choose the local
  // player's states.
  State<Role>* standState() override;
  State<Role>* deadState() override;

  // The daily counters (by ERoleDayClearType) and the activity data, kept
  // as the server sends them. A counter outside 0..39 reads 0 and is not
  // stored.
  uint8_t getRoleDayClearInfo(int index) const;
  void setRoleDayClearInfo(int index, uint8_t value);
  void setActiveData(const tagActiveData& data) { m_activeData = data; }
  const tagActiveData& getActiveData() const { return m_activeData; }
  // The mount: its experience, whether its first data came since the
  // player was built, and whether the player pressed the mount button.
  uint32_t _rideCurExp = 0;
  bool _bRideInit = false;
  bool _bRideButton = false;

  // The records of LocalPlayerRecords.cpp. The title: a record is taken
  // only when worn and shown; a refresh puts _CurTitle over the player
  // when it is. removeTitle drops the title whatever id it names.
  void insterTitle(const tagTitleData& data);
  void SetTitleShow(unsigned id, int state);
  void removeTitle(unsigned id);
  void clearTitle() { _CurTitle.dwTitleID = 0; }
  void UpdateShowTitle();
  bool isSetTitle(unsigned id) const { return m_u16ActiveID == id; }
  void sendSetTitle(unsigned id);
  void sendRemoveTitle(unsigned id);
  void sendShowTitle(unsigned id, bool show);
  void sendInitTitle();
  void sendInitActiveData();
  void sendReceiveActive(int index);
  void sendActivedone(int index, int multiplier);
  // The buffs on the player in arrival order, repeats kept. A buff id is
  // its family times 100 plus its level.
  void addBufferId(int buff);
  void removeBufferId(int buff);
  bool hasBuff(int buff) const;
  bool hasHighBuff(int buff) const;
  const std::vector<int>& getBuffersId() const { return _buffersId; }
  // The offline experience: kind 1 is claimed for free, kinds 2 and 3 are
  // paid for in ingots once the player confirms.
  void SendPickupLeaveExp(int type);
  void ConfirmPickupLeaveExp();

  tagTitleData _CurTitle;
  std::vector<int> _buffersId;
  int _guildPos = -1;  // the EGuildMemberPos in the own guild
  int _LeaveExp = 0;
  int _LeaveTime = 0;
  int _nLeaveExpType = 1;

  // The attack approach and the attacks (LocalPlayerAttack.cpp). Every
  // attack is told to the server as NET_SIC_skill before it is animated.
  void attackTo(uint32_t roleId) { _pEnemyRoleID = roleId; }
  void setEnterAttackState() { _attackState = true; }
  virtual void setExitAttackState() { _attackState = false; }
  void gotoEnemy() { _bAutoRun = true; }
  bool CalculateRoleRunAttack(float dt);
  bool CalculateRoleRunAttackWarrior(float dt);
  bool AttackToRole(Role* target);
  bool WarriorAttackToRole(Role* target);
  void MagicAttackToRole(Role* target, int skillId);
  void TaoistAttackToRole(Role* target, int skillId);
  bool ThrustToRole(Role* target);
  void AttackToPoint(const engine::Vec2& point);
  bool doShiftAttack();
  void ShiftAttackBegin() { _bShiftAttack = true; }
  void ShiftAttackEnd() { _bShiftAttack = false; }
  void doAttack() { _nAttactStatus += 1; }
  void resetAttact() { _nAttactStatus = 0; }
  // 1 a step started, 0 none, -2 no path.
  int RunToPoint(const engine::Vec2& point, int iType);
  bool RunToAim(float dt);
  void clickAim(const engine::Vec2& point, bool autoAttack);
  void clickAim(const engine::Vec2& point, unsigned autoTaskId);
  // Forgets the tapped aim and its task.
  virtual void CancelClickAim();
  const engine::Vec2& getClickAim() const { return _ptClickAim; }
  void setClickAim(bool on) { _bClickAim = on; }
  void DoAutoMagicShield();
  // At or above 0 when cast (the frame is taken), -1 when not.
  int DoHangUpTaoistPoison(bool bNeedItem);
  bool DoHangUpTaoistProtect();
  virtual void playAttackAni(int skillId);
  virtual void playMagicAni();
  void callStandBack();
  void doAttackEnd();
  void doPreAttack();
  void ToStandCallForTime(float t);
  CCMapPoint getActRound(int dir) const;
  bool IsUnableToMove(Role*) const { return true; }
  void SendMsgAttackToRole(int skillId, uint32_t roleId, const engine::Vec2& point);
  void SendMsgAttackToSelf(int skillId);

  // Skills fired by the player (LocalPlayerSkill.cpp). A point of (0, 0)
  // is no point.
  virtual void onUserSkillActive(int skillId, const engine::Vec2& touchPos);
  bool doUserSkillActive(bool bAtOnce);
  void setNextSkill(uint32_t target, uint32_t skill);
  void playMagicActive(int kind);
  // The charged fire-wall skills, in the order they were charged.
  void AddFlameBlade(int skillId);
  bool RemoveFlameBlade(int skillId);
  int UseFlameBlade(Role* target) const;
  bool CanFlameBlade() const { return !_vSkillFlameblade.empty(); }
  void ResetFlameBlade(float) { _vSkillFlameblade.clear(); }
  void openSkillProgressUI(int timeMs, unsigned skillId);
  void closeSkillProgressUI(unsigned) {}
  void closeProgressUIAndInterruptSkill() {}
  void onSkillProgressComplete(engine::Node*) {}
  unsigned getProgressUISkillID() const { return 0; }
  void sndInterruptSkill(unsigned skillId);
  void StopTask();

  // Gathering, collecting and stealing (LocalPlayerGather.cpp).
  // Gathers in the direction once the run ends.
  virtual void SetClickGather(bool on, const engine::Vec2& direction);
  bool GetClickGather() const { return _bClickGather; }
  virtual void StopGather();
  bool ClickGather();
  bool DoGather();
  void DoCollect(unsigned roleId);
  void Collected(bool bCollect);
  void onExitRoleAct(eRoleAct act) override;
  void StealTo(unsigned roleId) { _pStealRoleID = roleId; }
  bool StealRole(float dt);
  void SndStealSkill(int roleId);
  void SndGatherSkill(int skillId);
  void SndGatherSkill(Role*) {}

  // Map switches, triggers and travel (LocalPlayerTravel.cpp). The server
  // puts the player on a map (a new one or a new place on this one): the
  // step or run under way ends where it stands, the locks of a map switch
  // are set until `inNewMap`.
  void switchMap();
  virtual void inNewMap();
  // The trigger check of the frame.
  void checkTrigger(float dt);
  void checkToRide(float dt);
  bool GotoMapForName(const std::string& map, const CCMapPoint& tile, int taskId);
  bool GotoNPCForID(const std::string& map, int npcId, int taskId);
  void onGotoMapCallBack(int, int) {}
  void onGotoNPCCallBack(int result, int data);
  void qdvpos(const engine::Vec2&) {}
  void qdvreset() {}
  // The map name the NPC of a travel request was asked under; its arrival
  // finds the NPC again as the request found it.
  std::string _findNpcMap;

  // The automatic battle (LocalPlayerHangUp.cpp).
  struct AimInfo {
    int iType = 0;
    unsigned long ulTypeID = 0;
    unsigned long ulID = 0;  // 0: no target
    int mapID = 0;
    float x = 0;
    float y = 0;
  };
  bool ToHangUp(float dt);
  bool DoHangUpRunToPickItemsAim(float dt);
  bool RunToPickItemAim(float dt);
  bool DoHangUpGuardianShield();
  bool DoHangUpMagicShield();
  bool DoHangUpTaoistSummon();
  bool DoHangUpTaoistGhostShield();
  bool DoHangUpTaoistHolyBattlegear();
  bool DoHangUpTaoistZhiLiao(float dt);
  bool DoHangUpTaoistZhiLiaoPet(float dt);
  void DoHangUpBattle();
  uint32_t DoHangUpRunToSearchPath();
  AimInfo DoHangUpSearchAim(bool);
  bool RunToSearchAimPt(const engine::Vec2& point);
  void ClearSearchAim();
  bool IsSearchAim(unsigned long roleId) const;
  void SetAutoWaitTime(unsigned long ms);
  bool IsAutoTimeOut() const;
  void SetSummonResult(int v) { m_iSummonResult = v; }
  int GetSummonResult() const { return m_iSummonResult; }
  void SetShiDuResult(int v) { m_iShiDuResult = v; }
  int GetShiDuResult() const { return m_iShiDuResult; }
  bool hasTypeBuff(int type) const;
  // The pending pick-up target of the automatic battle; 0 clears it.
  virtual void SetPickItemID(int64_t serial);
  int64_t GetPickItemID() const { return _iPickSeriallID; }
  void SetPickEndUpdate(int n) { _iPickEndUpdate = n; }
  void PickAim(const engine::Vec2& point, int64_t serial, unsigned typeId);
  bool GetPickAim() const { return _bPickAim; }
  void SetPickAim(bool on) { _bPickAim = on; }
  bool ToGather(float dt);
  int DoHangUpProtect();
  void DoHangUpProtectAutoSkill();
  void DoHangUpProtectAutoMagic();
  void DoHangUpProtectAutoTaoist();
  void DoAutoPlay();
  void DoAutoGuardianShield();
  void DoAutoMagic();
  Role* DoHangUpSearch(bool);
  void DoHangUpRunToSearch(bool on);
  bool DoHangUpMove(Role* role, float length);
  void DoHangUpAttack(Role* role, int skillId);
  bool DoHangUpPickItems();
  bool DoHangUpRunToPickItems(float dt);
  bool RunToPickAim(float dt);
  void DoHangUpReplenish() {}
  void DoAutoTaoist() {}
  void DoTaoistStealth() {}
  void onKeyLMouseAltStatus(bool) {}

  // The members of the actions.
  bool _bShiftAttack = false;
  CCMapPoint _autoEnd{-1, -1};
  float _fRunWait = 0;
  uint32_t _dwNextSkillTarget = 0;
  uint32_t _dwNextSkillID = 0;
  engine::Vec2 _ptClickAim{-1, -1};
  bool _bAutoAttack = false;
  engine::Vec2 _touchPos;
  std::vector<const SkillData*> _vSkillFlameblade;
  engine::Node* _pSkillProgressUI = nullptr;
  float _fStealTime = 0;
  int m_iFindNPC = 0;
  bool _canRide = true;
  AimInfo _AimSearchInfo;
  AimInfo _AimPickInfo;
  int _iPickEndUpdate = -1;
  unsigned long m_autoWaitTime = 0;
  unsigned long m_autoLastTime = 0;
  int m_iSummonResult = 0;
  int m_iShiDuResult = 0;
  int64_t _iPickSeriallID = 0;
  unsigned _iPickTypeId = 0;
  bool _bPickAim = false;
  engine::Vec2 _ptPickAim{-1, -1};
  unsigned long _tProtectLast = 0;  // the taoist protection's last try

  std::vector<engine::Vec2> _vecMovePoint;
  uint32_t _nToCollectRoleID = 0;
  int _iTouchSkilID = 0;
  bool _isDeadSceneGray = false;
  c_signal<void, Nil, Nil, Nil> _sigPathFinished;
  int _nPreAttackStatus = 0;
  int _nUseSkillID = 0;
  int _targetPathMapId = -1;
  int64_t _curLevelExp = 0;
  int64_t _curMaxExp = 1;  // the experience the level needs
  std::array<uint8_t, 40> m_dayClear{};
  tagActiveData m_activeData;
  int m_InstanceData = 0;
  uint32_t m_VIPDeadLine = 0xFFFFFFFF;
  int m_nSignLevel = 0;
  std::array<uint32_t, 7> m_selfLevel{};  // the server-activity values
  bool _attackState = false;
  bool _bClickAim = false;
  int _nAutoTaskID = 0;
  engine::Vec2 _ptSearchAim{-1, -1};
  engine::Vec2 _ptStandLast;
  uint32_t _tStandLast = 0;
  bool _bClickGather = false;
  engine::Vec2 _ptClickFace;
  float _rideTimer = 1.0f;
  float _fStiffTime = 0;
  std::string _movePosLuaFunc;
  CCMapPoint _mpOldStand;
  JoyMessagePressedData _data;
  engine::Vec2 _ptAutoRunDst;
  int _iAutoRunNPCTypeID = -1;
  std::string _autoRunEndCallFunc;
  bool _bAutoRun = false;
  bool _bArrived = false;  // the arrival actions of the current request ran
  uint32_t _pEnemyRoleID = 0;
  uint32_t _pStealRoleID = 0;
  int _nAttactStatus = 0;
  bool _bSwitchMapMove = true;
  bool _bSwitchMapLock = false;
  bool _bTransLock = false;
  uint32_t _dwWantTriggerID = 0;
  int _nRunCount = 0;
  float _fWaitTriggerTime = -1;
  uint32_t _nRoleIDThrust = 0;
  bool _bRampageLock = false;
  bool _bRoleLive = false;
  // Per attribute, the change since the scripts last read them; in a flat
  // store, since every applied state enters and clears them all.
  RoleData ChangeArributeData;
  std::map<int, int64_t> _mapPlayerMaxExp;  // needed experience by level key
  std::vector<CCMapPoint> _autoMap;

  // Hooks that do nothing (the automatic attack, the title choice, the
  // level-up guide, the quick-bar report).
  void setEnterAutoAttack() {}
  void setExitAutoAttack() {}
  void autoSetCurTitle() {}
  void showLevelUpGuideInfo(int) {}
  void sendPlayerToQuick() {}

 private:
  void sendPickupLeaveExp(int type);
  // The arrival at the destination of an automatic run: the NPC talk and
  // the Lua function, once per request.
  void arrive();
  // Face the step end, then play and hand over a step of that kind.
  void beginStep(bool run);
  void playFootsteps(bool run, float t);
  // The body actors play the current action over t seconds.
  void playOnActors(float t);
  // The turn rule: a turn that changed the facing while standing is told
  // through M_TURNHEAD.
  bool turnTowards(const engine::Vec2& point);
  void telegram(eMessage msg, void* data = nullptr);
  bool inStiffState() const;
};
