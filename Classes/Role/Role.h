// The base of everything that stands on the map: other players, the local
// player, monsters, NPCs, gatherable objects and the invisible placeholder
// of a role whose data has not arrived yet.
//
// A role owns its display root (one reference, held for its whole life), its
// head bar (one reference, made once), its state machine (made by the kind's
// initFsm) and its attribute store, a map from ERoleAttribute id to a signed
// 64-bit value in which an id never set reads 0. Its true position is the
// root node's position; attributes 10001 and 10002 mirror it in whole
// pixels, and 10003 and 10004 hold the facing times 1000.
//
// Other roles are driven by telegrams: the current state's mask decides
// whether a message may interrupt it, and changeState performs the change.
// Moves, stands and attacks of other players queue as actions, played one
// after another as the role becomes free. Monsters and NPCs move by engine
// actions on the root node.
//
// Roles are pooled by the role manager: RemoveFromCache resets an object and
// gives it back; the next user sets it up again. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "GameLogic/GameEntity.h"
#include "GameLogic/StateMachine.h"
#include "Proto/GroundItemMsg.h"
#include "Proto/RoleDisplayMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/RoleData.h"
#include "Role/RoleDefine.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine
class CActorRole;
class CEffectItem;
class CEffectObject;
class CEffectSkill;
class CEffectSkillBuffer;
class RoleHeadBloodUi;

// Data of M_RUNTO, and of a teleport (whose source is its destination).
struct stuRoleMoveData {
  engine::Vec2 src;
  engine::Vec2 dst;
};

// Data of M_ATTACK and M_ATTACKED.
struct RoleSkillStateData {
  uint32_t skillId = 0;
  uint32_t targetId = 0;
  engine::Vec2 _ptSkill;  // the aim point
  engine::Vec2 _ptRole;   // where the attacker stands
  bool bTarget = false;   // the attack aims at a role
  int32_t _data = 0;      // 1 or more: a jump attack
};

// One queued action. Fields a queue operation does not name are zero.
struct tagRoleAction {
  bool bTarget = false;
  eRoleAct _eRoleAct = RA_STAND;  // RA_STAND, RA_RUN, RA_WALK or RA_ATTACK
  engine::Vec2 _ptMoveTarget;     // stand: position; walk, run: step end; attack: attacker
  engine::Vec2 _src;              // start of a walk or run step
  bool _bRun = false;
  int32_t _nSpeed = 0;  // attribute 10009 when the move was queued
  engine::Vec2 _ptFaceTo;
  int32_t _nTargetID = 0;
  int32_t _nUserKillID = 0;  // the attack's skill
  engine::Vec2 _ptSkillTarget;
  int32_t _nSkillTarget = 0;
  bool _bFaceOnly = false;  // set on face-only stands, walks, runs and attacks
  int32_t _data = 0;
};

class Role : public GameEntity {
 public:
  enum emRoleMove { RM_Walk = 0, RM_Run = 1, RM_RiderWalk = 2, RM_RiderRun = 3, RM_Max = 4 };
  enum emRoleBody {
    RO_Body = 0,
    RO_Weapon = 1,
    RO_Wing = 2,
    RO_Ride = 3,
    RO_Head = 4,
    RO_Cloak = 5,
    Ro_Shield = 6,
    RO_BodySimple = 7,
    RO_Max = 8,
  };

  // The head-bar layout on foot and when riding, above the foot point.
  struct OffSetConfig {
    engine::Vec2 RoleName{0, -73};
    engine::Vec2 GuildName{0, -87};
    engine::Vec2 Blood{0, -16};
    engine::Vec2 BloodTxt{0, -8};
    engine::Vec2 Title{0, 0};
  };

  // Tuning values, set from the tuning table when the world starts.
  static int32_t gSoundPlayerAttacked[2];
  static int32_t gSoundPlayerDead[2];
  static int32_t gSoundNewMapSound;
  static int32_t gRoleSayOffY;
  static int32_t gRoleBaseSpeed;
  static int32_t gRoleRunBaseSpeed;
  static int32_t gGatherSkillId;
  static float gRoleMagicTime;
  static float gRoleAttackTime;
  static float gRoleAttackEndTime;
  static float gRolePreAttackTime;
  static float& gDoubleClickTime;  // the double-click time the windows share
  static bool gMonsterDeathBody;
  static bool gShowSkeletion;
  static bool gRoleBaseWeight;
  static std::string gStrRoleSimpleM;
  static std::string gStrRoleSimpleW;
  static std::string gStrRoleLuotiM;
  static std::string gStrRoleLuotiW;
  static std::string gStrMonsterSimple;
  static std::string gStrRoleRiderM;
  static std::string gStrRoleRiderW;
  static std::string gStrRoleRiderSimpleM;
  static std::string gStrRoleRiderSimpleW;
  static std::string gStrRoleNudeModelM;
  static std::string gStrRoleNudeModelW;
  static std::string gStrRoleSelect;
  static OffSetConfig gCommomOffSet;
  static OffSetConfig gRideOffSet;
  // Pet name colours: white, yellow, green, blue, purple, pink, red.
  static const engine::Color3B gLevel_clr[7];

  // A point lies in view of another when |dx| <= 780 and |dy| <= 440.
  static constexpr float kViewWidth = 780;
  static constexpr float kViewHeight = 440;

  Role();
  ~Role() override;

  // The virtual operations, in slot order.
  bool HandleMessage(const Telegram& telegram) override;
  virtual std::string getKeyNameUTF8() const { return _keyNameUFT8; }
  virtual std::string getKeyName() const { return _keyNameGBK; }
  virtual std::string getSkeleton() const { return _strSkeleton; }
  virtual std::string getIconminimap() const { return _strIconminimap; }
  virtual bool isRoleProxy() const { return false; }
  virtual bool onAttackCallBack() { return true; }
  // A step or move ended: the next queued action, or stand.
  virtual void onRunCallBack();
  virtual bool onWalkCallBack() { return true; }
  // Resets the object for its pool; each kind ends by giving it back.
  virtual void RemoveFromCache();
  virtual void OnMsgPos() {}
  virtual void DisMoveEvent() {}
  virtual bool isHideAddBlood() const { return _bHideNode || _bHideBlood; }
  virtual bool isStoneLive() const { return _bStoneLivel; }
  virtual void defaultNameColor() {}
  virtual void ChangeSex(int) {}
  virtual void ChangeClasss(int) {}
  virtual void onEnterRoleAct(eRoleAct) {}
  virtual void onExitRoleAct(eRoleAct) {}
  virtual void playStandAni() = 0;
  virtual void playRunAni() = 0;
  virtual void playWalkAni() = 0;
  virtual void playAttackAni(int) = 0;
  virtual void playJumpAttackAni() { playAttackAni(0); }
  virtual void playTransBody() { playStandAni(); }
  virtual void playMeditation() {}
  virtual void playCollect() {}
  virtual void playMagicAni() { playAttackAni(0); }
  virtual void playBorn() { playStandAni(); }
  virtual void doBorn() { playBorn(); }
  virtual void playRunAniForTime(float) { playRunAni(); }
  virtual void playWalkAniForTime(float) { playWalkAni(); }
  virtual void playAttrackAniForTime(float) { playAttackAni(0); }
  virtual void playAttackedAni() = 0;
  virtual void playSitAni() = 0;
  virtual int playDeadAni() { return 0; }
  virtual bool playDeadBodyAni() { return false; }
  virtual bool isNotDeadBody() { return false; }
  virtual void stopAni() = 0;
  virtual void doPlayAnimal(eRoleAct, float, bool) {}
  virtual void ResetBody() {}
  // The play time of an attack animation whose base time is t.
  virtual float getAttactTime(float t);
  // A jump to dst with the effect of that id falling onto the role.
  virtual void RoleTransport(const engine::Vec2& dst, int effectId);
  virtual bool isLocalPlayer() const;
  virtual bool isBorn() const { return (_uRoleBuffer1 & 0x20) != 0; }
  virtual bool isSecondLife() const { return (_uRoleBuffer1 & 0x10) != 0; }
  virtual bool isRunCrossPlayer() const { return _bRunCrossPlayer; }
  virtual bool isRunCrossMonster() const { return _bRunCrossMonster; }
  virtual void updateBlood() {}
  virtual int getRolePKValue();
  virtual void setPetBySummon(uint32_t id) { _ulPetIDBySummon = id; }
  virtual bool isPet() const;
  virtual bool CanSelect() const { return !_bNotSelect; }
  // 0xFFFFFFFF is stored as 0.
  virtual void setOwnerID(uint32_t id) { _owner = id == 0xFFFFFFFF ? 0 : id; }
  virtual void addToMap();
  virtual void removeFromMap();
  virtual void initBloodUi() { initBloodUiEx(0); }
  // Makes the head bar once (kind 0 other roles, 1 the local player, 2
  // other players, 3 NPCs) and hides its hit-point text in every call.
  virtual void initBloodUiEx(int kind);
  virtual void setKuLouAppear() {}
  virtual void setRoleState(EState state, bool on);
  // Adds a node that has no parent to the root node.
  virtual void addEffectNode(engine::Node* node);
  // The position attributes from the node, then depth and alpha.
  virtual void updateRealPosition();
  virtual void setAttribute(int id, int64_t value);
  // An id never set reads 0 and is entered with 0.
  virtual int64_t getAttribute(int id);
  // The frame of the body actor while attacking; -1 otherwise or without one.
  virtual int getBodyFrame() const;
  // Attribute 10008 is 1 (read without entering it).
  virtual bool isDead() const;
  virtual void doDead() {}
  virtual bool isAnimationFinished() { return true; }
  virtual engine::Vec2 getHeadPos() = 0;
  // Per-frame display work: the groups' riding, the body actors, the
  // tint's time, the touch layer, the effect items and the head bar.
  virtual void update(float dt);
  virtual void initFsm() = 0;
  virtual void on_net_msg(s_net_cmd*) {}
  virtual bool isRunStatus() const { return _eRoleAct == RA_RUN; }
  virtual bool isWalkStatus() const { return _eRoleAct == RA_WALK; }
  virtual bool isStandStatus() const { return _eRoleAct == RA_STAND; }
  virtual engine::Vec2 getMoveDst() const { return _ptRoleMoveDet; }
  virtual CCMapPoint getMapTitleDstPoint() const;
  virtual CCMapPoint getRoleRealMapPoint() const;
  // While walking or running the end of the step, else the node's position.
  virtual engine::Vec2 getRoleRealPoint() const;
  // Half transparent (opacity 128) or opaque.
  virtual void setAlpha(bool alpha);
  virtual bool loadAnimate(uint32_t typeId) = 0;
  virtual eOctDir getRoleDir();
  // Performs a message that a state with this mask accepts; false when the
  // mask refuses it or the message has no reaction.
  virtual bool changeState(uint32_t mask, const Telegram& telegram);
  virtual std::string getHeadFrameName() const { return "OldPic0002"; }
  virtual bool IsPlayer() const { return _creatureType == CT_PLAYER; }
  virtual bool IsMonster() const { return _creatureType == CT_MONSTER; }
  virtual bool isBlock() const { return (_nKindMod & 1) == 0; }
  virtual bool isNPC() const { return _creatureType == CT_NPC; }
  virtual bool isMoving() const;
  virtual float getActionTime(eRoleAct) { return 2.0f; }
  virtual bool doneWalkRun(const engine::Vec2& dst, bool walk, float time);
  // Shows or hides the role by the local player's view window.
  virtual void updateDistanceLocal();
  virtual bool isRock() const { return false; }
  virtual CCMapPoint getMapPosForMap() const { return getMapTitlePoint(); }
  // A monster's or NPC's walk.
  virtual void runTo(const engine::Vec2& dst, bool);
  virtual void setRoleTeleport(bool on) { _bTeleport = on; }
  virtual void setRoleWalk(bool walk) { _bWalk = walk; }
  virtual bool getRoleWalk() const { return _bWalk; }
  virtual void setRoleFast(bool fast) { _bFast = fast; }
  virtual bool getRoleFast() const { return _bFast; }
  // Seconds of one step: 60 / speed attribute 10009; a speed of 0 or less
  // gives 0, a step that ends at once.
  virtual float getRoleTime(emRoleMove kind);
  virtual float getRoleSpeedScale(emRoleMove kind);
  virtual bool isWarrior() const { return false; }
  virtual bool isMagic() const { return false; }
  virtual bool isTaoist() const { return false; }
  virtual int getRoleHP();
  virtual int getRoleHPMax();
  virtual int getRoleMP();
  virtual int getRoleMPMax();
  virtual bool isCreateTextrue() const { return _bLoadTexture; }
  virtual void showDeathIcon() {}
  virtual bool isRider() const { return false; }
  virtual void ShowName(bool) {}
  virtual void ShowClass(bool) {}
  virtual void onMouseTest(bool on) { _bMouseTest = on; }
  virtual bool getRoleActive() const { return _bRoleActive; }
  virtual void EndCollide() {}
  virtual void EndBeCollide() {}
  // The end of a charge move: the next charge point, or stand.
  virtual void CallCollideBack();
  virtual void collideTo(const engine::Vec2& dst, bool);
  virtual void CallBeCollideBack();
  virtual void beCollideTo(const engine::Vec2& dst, bool);
  virtual int getAttackSound() const { return m_attackSound; }
  virtual int getHitSound() const { return m_hitSound; }
  virtual void setRoleRiderSpeed(int speed) { _nRoleRiderSpeed = speed; }
  virtual void setRoleRiderRunSpeed(int speed) { _nRoleRiderRunSpeed = speed; }
  virtual void setRoleBaseSpeed(int speed) { _nRoleBaseSpeed = speed; }
  virtual void setRoleRunBaseSpeed(int speed) { _nRoleRunBaseSpeed = speed; }
  virtual void setRoleAttSpeed(int speed) { _nRoleAttSpeed = speed; }
  virtual int getRoleAttSpeed() const { return _nRoleAttSpeed; }

  // Identity and kind.
  uint32_t getOwnerID() const { return _owner; }
  uint32_t getPetBySummon() const { return _ulPetIDBySummon; }
  void SetMapID(uint32_t id) { m_ulMapID = id; }
  uint32_t GetMapID() const { return m_ulMapID; }
  void SetFirstHurtId(uint32_t id) { m_dwFirstHurtId = id; }
  uint32_t GetFirstHurtId() const { return m_dwFirstHurtId; }
  void setRoleActive(bool active) { _bRoleActive = active; }
  void setKuLouStatus(bool on) { _bKuLou = on; }
  bool getKuLouStatus() const { return _bKuLou; }
  // The argument is not used: the role becomes a corpse.
  void setDeathBody(bool) { _bRoleDeathBody = true; }
  bool isKindMod(int mask) const { return (_nKindMod & mask) != 0; }
  bool getRoleState(EState state) const;
  // The role type by class and sex; eRT_End for a class other than 1 to 3.
  eRoleType getRoleType();

  // Names. The UTF-16 name holds at most 128 units, zero-filled.
  const WCHAR* getName() const { return _name; }
  std::string getNameUtf8() const;
  engine::Color3B getNameColor() const;
  void setName(const char* utf8);
  void setLevel(int level, bool);

  // Look and load.
  void setDisplayAttr(const tagEquipDisplay& display);
  std::string getDisplayFile(uint64_t id, bool isWoman, bool isRider) const;
  void setRoleWeight(uint32_t load, uint32_t itemsWeight);
  bool getRoleWeightFull() const;

  // Position and facing.
  engine::Vec2 getPosition() const;
  // Attributes 10001 and 10002 take the point's whole pixels; the node and
  // the head bar move to the exact point; then depth and alpha.
  void setPosition(const engine::Vec2& point);
  // Only the node and the head bar move.
  void setPosition(float x, float y);
  void updateRoleOrderOnMap();
  CCMapPoint getMapTitlePoint() const;
  bool isRoleBlock(const CCMapPoint& tile) const;
  void setDirection(const engine::Vec2& direction);
  engine::Vec2 getDirection();
  float getRoleAngle();

  static float getAngle(const engine::Vec2& vector);
  static float getAngle(float x, float y);
  static eOctDir getDirForPoint(const engine::Vec2& vector);
  static eOctDir getDirForAngle(float radians);
  // The facing of an angle in degrees by the facing table and by the step
  // table; each sector's upper bound belongs to it.
  static eOctDir facingForDegrees(double degrees);
  static eOctDir stepDirForDegrees(double degrees);
  // The point one tile away, the neighbouring tile; other values leave the
  // input unchanged.
  static engine::Vec2 PosForDir(const engine::Vec2& point, int dir);
  static CCMapPoint MapForDir(const CCMapPoint& tile, int dir);
  static bool isOutsideView(const engine::Vec2& look, const engine::Vec2& local);
  static bool isOutSkillView(const CCMapPoint& a, const CCMapPoint& b, int range);

  // Stepping: the local player's own steps, other players' steps, and the
  // engine moves of monsters and NPCs.
  void setRoleMoveTo(const engine::Vec2& point, float time);
  void updateMove(float dt);
  void startMoveRole(const engine::Vec2& dst, bool run);
  void onMoveRole(float dt);
  void gotoPos(const engine::Vec2& dst, bool, bool run);
  void doMoveAction(const engine::Vec2& dst, float time, void (Role::*callback)());
  void resetMove();
  void CallStandBack();
  void standCallback();

  // View. The frame-animation nodes that follow a body read the
  // visibility through the role body source, whose tests put fakes here.
  void setVisiable(bool visible);
  virtual bool isVisible() const;

  // Actions and states.
  void revertToPreviousState();
  void addRoleActionToStand(const engine::Vec2& point);
  void addRoleActionToStandFaceTo(const engine::Vec2& faceTo);
  void addRoleActionToWalk(const engine::Vec2& dst, const engine::Vec2& src);
  void addRoleActionToRun(const engine::Vec2& dst, const engine::Vec2& src);
  void addRoleActionToAttack(int roleId, int skillId, const engine::Vec2& aim,
                             const engine::Vec2& rolePos, bool bTarget, int data);
  // Drops every queued face-only action of the kind.
  void removeRoleAction(eRoleAct kind);
  void onRoleAction();
  void doRoleAction(const tagRoleAction& action);
  void doAttackState();
  void setRoleAct(eRoleAct act);
  void playDizzyAni() { DisMoveEvent(); }
  void stopDizzyAni() {}
  StateMachine<Role>* getStateMachine() const { return _stateMechine; }
  // The stand and dead states of the role's kind: the local player has its
  // own.
  virtual State<Role>* standState();
  virtual State<Role>* deadState();
  // Changes to the state; nothing without a state machine.
  void changeToState(State<Role>* state);

  // Effect items that follow the role, one reference each, by effect id.
  void addEffect(CEffectItem* item);
  void delEffect(CEffectItem* item);
  // Each frame: a dead role gives up every kept item; a living one gives
  // up the items that left their parent and tells the others where it
  // stands.
  void updateEffectPos();
  // Empties the map, giving up each entry's reference.
  void removeAllEffect();
  void SetEffect(CEffectObject* effect) { _effect = effect; }

  // Buff effect groups, one reference each, by buff id (RoleBuffs.cpp).
  // Starts the group of a buff; with `once` an existing group plays again.
  virtual void addBufferID(int id, bool once);
  // Ends a group filed under its id: with `clear` it is stopped, detached
  // and given up at once, else its end phase plays and updateBuffer drops
  // it.
  virtual void removeBufferID(int id, bool clear);
  // Drops ended and played-once groups and resumes the others.
  virtual void updateBuffer();
  // Takes over every group of another role.
  virtual void switchBuffer(Role* other);
  virtual void runMagicShield(int) {}
  // Resumes the group of the shield, or starts one.
  virtual void continueMagicShield(int skillId);
  virtual void stopMagicShield(int) {}
  // Every group plays its beat.
  virtual void onAttackedPlay();
  // A buff came or went: the flags again, and the double body.
  virtual void onBufferEnter(int);
  virtual void onBufferExit(int);
  // _uRoleBuffer1 and its flags from the team manager's buff list.
  void updateRoleBuffer();
  void clearRoleBuffer();

  // The tint chosen by the buffs with a colour; the time of the buff that
  // chose it runs in _roleColorTime.
  void updateRolleColor();
  virtual void setRoleColor(const engine::Color3B& colour);
  void setRoleColor(int rgb);
  void setRoleGray(bool gray);
  void setRoleOpacity(bool on) { _bRoleOpacity = on; }

  // Loading a kind's look: the hook that would release earlier animations
  // does nothing here.
  virtual void releaseAllLoadAnim() {}

  // Head bar and labels (RoleLabels.cpp); each acts only with a head bar.
  void showRoleHeadHpUi(bool show);
  void setNameColor(const engine::Color3B& colour);
  void setNameColor(int rgb);
  void setNameOpacity(int opacity);
  void setLabelName(int index, const std::string& text);
  void clearLabelName();
  void updateLabel();
  void setGuildName(const std::string& name);
  void setGuildPosName(const std::string& name);
  void setGuildNameColor(const engine::Color3B& colour);
  // Stores the guild id and labels it: 0xFFFFFFFF empties both guild
  // lines; a name not known yet changes nothing until it arrives.
  void setGuild(uint32_t guildId);
  // The bar's name, a colon and the text as the bar's speech.
  void ShowTalkPaoPao(const std::string& text);
  // A speech bubble, unless the scripts show it themselves.
  virtual void addSay(const std::string& msg);
  // The speech the role manager kept while the role was out of view.
  virtual void reloadSayReocod();
  // The role's animations are loaded: the tint, then the kept speech.
  virtual void onLoadEnd();

  // Drops held back while the role is being pushed back; doGroundItem
  // places them as fresh drops.
  void addGroundItem(const NET_SIS_synchronize_item& item);
  void doGroundItem();
  // The remains picture at the node's position, when the role has one.
  virtual void doSkeleton();

  // Touch: half a tile around the foot point, else the rectangle of the
  // facing, else (no rectangle) the body actor's pixels.
  virtual bool isTouched(const engine::Vec2& point);
  // The test of the roles drawn as players (players and monsters): the
  // foot box, the rectangle of the facing, else the pixels of the
  // simplified body when it shows, or of the body.
  bool isTouchedAsPlayer(const engine::Vec2& point);
  void setRoleBound(const engine::Rect (&bounds)[8]);
  void resetRoleBound();

  void setDeadByCollide(bool dead) { _bDeadByCollide = dead; }
  bool getDeadByCollide() const { return _bDeadByCollide; }

  engine::Node* getNode() const { return _node; }
  RoleHeadBloodUi* getHeadBloodUi() const { return _roleHeadBloodUi; }
  const std::vector<tagRoleAction>& getRoleActions() const { return _vecRoleAction; }
  const RoleData& getRoleData() const { return _roledata; }

  // The data model. The role manager and the world set up a pooled role
  // through these; the subclasses build their bodies into them.
  std::string _keyNameGBK;
  std::string _keyNameUFT8;
  std::string _strSkeleton;
  std::string _strIconminimap;
  bool _bHideNode = false;   // buff bit 0: the view test keeps the node hidden
  bool _bHideBlood = false;  // buff bit 1
  bool _bHideName = false;   // buff bit 2
  bool _bNotSelect = false;  // buff bit 3
  bool _bStoneLivel = false;
  bool _bWalkOnly = false;
  bool _bRunCrossPlayer = false;
  bool _bRunCrossMonster = false;
  uint32_t _uRoleBuffer1 = 0;  // effect bits of every current buff
  WCHAR _name[128] = {};
  uint32_t _id = 0xFFFFFFFF;
  uint32_t _owner = 0;
  int32_t _level = 0;
  engine::Node* _node = nullptr;                // held
  RoleHeadBloodUi* _roleHeadBloodUi = nullptr;  // held; made once
  RoleData _roledata;
  engine::Vec2 _destMovePoint;
  engine::Rect _boundBox{-25, 0, 50, 120};
  eCreatureType _creatureType = CT_PLAYER;
  StateMachine<Role>* _stateMechine = nullptr;  // owned
  bool _isAniLoaded = false;
  bool _firstUpdate = true;
  uint32_t _guildID = 0;
  uint32_t _typeID = 0;
  bool _stateMovePosition = false;
  bool _isNewMap = false;
  uint32_t _roleState = 0;
  bool _bMouseTest = false;
  bool _bKuLou = false;
  int32_t _nKindMod = 0;  // bit 0: blocks no tile; bit 3: head bar hidden
  bool _bTeleport = false;
  eRoleAct _eRoleAct = RA_STAND;
  eRoleAct _eRoleActSave = RA_MAX;
  bool _bWalk = false;
  bool _bFast = false;
  bool _bLoadTexture = false;
  CActorRole* _pActorBody[RO_Max] = {};     // children of their containers
  engine::Node* _pSpriteBody[RO_Max] = {};  // children of the root node
  engine::Node* _shadowBack = nullptr;      // the shadow container of the kinds that have one
  std::string _shadowAnimFile;              // the shadow's resource key, of the kinds that have one
  bool _bRoleActive = false;
  engine::Vec2 _ptRoleMoveRes;  // start of the current step
  engine::Vec2 _ptRoleMoveDet;  // end of the current step
  float _fTimeMove = 0;
  float _fTime = 0;
  bool _bMoveRun = false;
  float _fTimeRunOver = 0;
  std::vector<tagRoleAction> _vecRoleAction;
  int32_t _nSkillID = 0;
  uint32_t m_ulMapID = 0;
  std::vector<engine::Vec2> _vecCollidePoint;
  std::vector<engine::Vec2> _vecBeCollidePoint;
  bool _bRoleOpacity = false;
  bool _bDeadByCollide = false;
  uint32_t _ulPetIDBySummon = 0;
  int32_t _nRoleBaseSpeed = 0;
  int32_t _nRoleRunBaseSpeed = 0;
  int32_t _nRoleRiderSpeed = 0;
  int32_t _nRoleRiderRunSpeed = 0;
  int32_t _nRoleAttSpeed = 0;
  bool _bJumpAttacked = false;
  int32_t m_attackSound = 0;
  int32_t m_hitSound = 0;
  bool _bAvatarDisplay = false;
  uint64_t _displayAttrId[PDA_End] = {};
  bool _isFashion = false;
  bool _isShowFashion = false;
  bool _isFashionWeapon = false;
  bool _bRoleDeathBody = false;
  std::map<uint32_t, CEffectItem*> _mapEffectRole;        // one reference each
  std::map<int, CEffectSkillBuffer*> _mapBufferEffectID;  // one reference each
  CEffectSkill* m_pEffectCollide = nullptr;               // held while charging
  uint32_t _uRoleLoad = 0;
  uint32_t _uitemsWeight = 0;
  uint32_t m_dwFirstHurtId = 0xFFFFFFFF;
  // Buffs, tint, touch and held drops.
  std::map<int, CEffectSkillBuffer*> _mapEffectBuffer;  // one reference each
  bool _bRiderRemember = false;                         // the riding the groups were last told
  bool _bSecondLife = false;                            // the double body last given to the actors
  float _roleColorTime = 0;          // seconds left of the buff that chose the tint
  CEffectObject* _effect = nullptr;  // not held
  std::vector<NET_SIS_synchronize_item> _vecItem;
  engine::Rect _rcBound[8];                    // touch rectangle per facing, from the foot
  engine::LayerColor* _pMouseLayer = nullptr;  // a child of the root node when present
  // The look drawn as a player's: the simplified body's package and the
  // new-texture flag of the assembly.
  std::string _bodySimpleAnimFile;
  bool _bNewTexture = false;
  // The creature kinds' look and names.
  float _fPetAppear = 0;  // appear timer of summoned monsters, seconds
  uint32_t _dwTime = 0;   // milliseconds of the last load
  std::string _RoleName;  // the creature name shown
  bool _isShowName = false;
  bool _bSetShowName = false;

 protected:
  // Every filed buffer effect stopped, detached and given up.
  void dropBuffers();
  // The root node becomes the group's parent at the shield depth.
  void attachBuffer(CEffectSkillBuffer* buffer);
  CEffectSkillBuffer* newBuffer(int id);
  // The body actor in its container (made when missing): the minimal body
  // of the kinds whose full body is not built yet.
  void loadBodyActor();
  // The first update: the initial state stored without its Enter.
  void setFirstState();
  bool isDeadMonster() const;
  void placeHeadBar();
  void showWithHeadBar();
  void forgetChargeEffect();
  void detachBodyActors();

 private:
  bool viewed(const engine::Vec2& point) const;
  bool takeData(const Telegram& telegram) const;
  void jumpTo(const engine::Vec2& dst);
  void playNextAction();
  void setPetNameColor();
  void queueStand(const tagRoleAction& action);
  void queueMove(const tagRoleAction& action);
  void playStand(const tagRoleAction& action);
  void playMove(const tagRoleAction& action, bool walk);
  void playAttack(const tagRoleAction& action);
  void storePosition(const engine::Vec2& point);
};
