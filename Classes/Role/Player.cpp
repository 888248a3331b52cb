// Another player: construction and release, the look and its layers, the
// actions on every actor layer, the server-set states, the head displays
// and the per-frame update. The name colour is in PlayerNameColor.cpp.
#include "Role/Player.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Act/CActorRole.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/MessageDispatcher.h"
#include "GameLogic/StallMgr.h"
#include "GameUI/PlayerStallStateUi.h"
#include "GameUI/PlayerTitleUi.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerStates.h"
#include "Role/PlayerLook.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "Sound/CSoundMgr.h"
#include "ZrExtend/MagicItem.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/nodes/Node.h"

namespace {

bool switchOn(EAutoGameFnc fn) {
  return AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(fn) != 0;
}

void showNode(engine::Node* node, bool show) {
  if (node) node->setVisible(show);
}

// The actor's operation of an action; null for the actions no actor plays.
using ActorPlay = void (CActorRole::*)(int, float);
// An action without a case here still stops the running node actions in doPlayAnimal, but starts
// no clip.
ActorPlay actorPlay(eRoleAct act) {
  switch (act) {
    case RA_STAND:
      return &CActorRole::playStand;
    case RA_RUN:
      return &CActorRole::playRun;
    case RA_WALK:
      return &CActorRole::playWalk;
    case RA_ATTACK:
      return &CActorRole::playAttack;
    case RA_MAGIC:
      return &CActorRole::playMagic;
    case RA_ATTACKED:
      return &CActorRole::playAttacked;
    case RA_DEATH:
      return &CActorRole::playDeath;
    case RA_PERATTACK:
      return &CActorRole::playAttackEnd;
    case RA_MEDITATION:
      return &CActorRole::playMeditation;
    case RA_COLLECT:
      return &CActorRole::playCollect;
    default:
      return nullptr;
  }
}

}  // namespace

Player::Player() {
  _roledata.clear();
  _creatureType = CT_PLAYER;
  _bNewTexture = false;
  // Called from a constructor, this runs Player's own initFsm even for a derived object; an
  // override in a subclass is not reached.
  initFsm();
}

// The item follows the role node, which goes with the role: it leaves the
// map first, so nothing follows a node that is gone.
Player::~Player() {
  _strLevelup.clear();
  _bodyAnimFile.clear();
  _WeaponAnimFile.clear();
  _shieldAnimFile.clear();
  _WingAnimFile.clear();
  _bLoadTexture = false;
  if (_pMagicItem) _pMagicItem->removeFromParentAndCleanup(true);
  // Gives back the reference that setMagicItem took with retain.
  engine::safeRelease(_pMagicItem);
  delete _stallStateUi;
}

void Player::initFsm() {
  PlayerLook::makeLayers(*this);
  // RemoveFromCache leaves this pointer null, so a pooled player gets a fresh state machine from
  // the next call; an existing one is kept.
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

// Does more than make the head bar: it also resets the movement and drops the queued actions, so
// calling it in the middle of play loses them.
void Player::initBloodUi() {
  initBloodUiEx(2);
  resetMove();
  _vecRoleAction.clear();
}

// The type id is ignored, since the look is assembled from the player itself; callers here pass 0.
// Attributes that the look depends on must be set before the call.
bool Player::loadAnimate(uint32_t) {
  PlayerLook::assemble(*this);
  onLoadEnd();
  return true;
}

void Player::ChangeSex(int sex) {
  setAttribute(ERA_SEX, sex);
  loadAnimate(0);
}

// Unlike ChangeSex this stores the attribute without assembling the look again.
void Player::ChangeClasss(int classs) { setAttribute(ERA_ROLETYPE, classs); }

bool Player::isWarrior() const {
  const eRoleType t = const_cast<Player*>(this)->getRoleType();
  return t == RT_MWARRIOR || t == RT_WWARRIOR;
}

bool Player::isMagic() const {
  const eRoleType t = const_cast<Player*>(this)->getRoleType();
  return t == RT_MMAGE || t == RT_WMAGE;
}

bool Player::isTaoist() const {
  const eRoleType t = const_cast<Player*>(this)->getRoleType();
  return t == RT_MTAOIST || t == RT_WTAOIST;
}

// While _bRoleOpacity is set, a call with false still passes true to the base, so other callers
// cannot end that translucency.
void Player::setAlpha(bool alpha) { Role::setAlpha(alpha || _bRoleOpacity); }

// Drawing order by facing: behind the body looking up and sideways-up,
// in front of it looking down.
void Player::updateWeaponZOrder() {
  const int d = getRoleDir();
  const bool back = d == OD_UP || d == OD_UL || d == OD_LEFT || d == OD_RIGHT || d == OD_UR;
  const auto order = [this](emRoleBody slot, int z) {
    if (_pSpriteBody[slot]) _pSpriteBody[slot]->setLocalZOrder(z);
  };
  // Compares by enum value, so the result depends on the order of eOctDir: reordering its values
  // would move the weapon to the wrong layer.
  order(RO_Weapon, d <= OD_DL ? RZN_WEAPONFRONT : RZN_WEAPONBACK);
  order(RO_Wing, back ? RZN_WingBack : RZN_WingFront);
  order(RO_Cloak, back ? RZN_CloakBack : RZN_CloakFront);
  // The shield has its own set of facings, not the one of wing and cloak: OD_DR puts it back,
  // while OD_UL and OD_LEFT do not.
  const bool shieldBack = d == OD_UP || d == OD_DR || d == OD_RIGHT || d == OD_UR;
  order(Ro_Shield, shieldBack ? RZN_SHADOW : RZN_WEAPONBACK);
}

// --- Actions -----------------------------------------------------------

float Player::getActionTime(eRoleAct act) {
  switch (act) {
    case RA_STAND:
      // The stand clip does not get this value, because doPlayAnimal sets 1.0 for RA_STAND.
      return 2.0f;
    case RA_RUN:
      return getRoleTime(RM_Run);
    case RA_WALK:
      return getRoleTime(RM_Walk);
    case RA_ATTACK:
      return getAttactTime(gRoleAttackTime);
    case RA_MAGIC:
      // Taken as it is, while the attack and hit times go through getAttactTime.
      return gRoleMagicTime;
    case RA_ATTACKED:
      return getAttactTime(0.3f);
    case RA_DEATH:
      return 0.5f;
    case RA_PERATTACK:
      return getAttactTime(gRolePreAttackTime);
    default:
      // Meditation and collecting end up here, as they have no time of their own.
      return 1.0f;
  }
}

void Player::doPlayAnimal(eRoleAct act, float time, bool) {
  const int d = getRoleDir();
  // Also cancels a stand-back still pending from the last action, which would otherwise cut this
  // one short. For the same reason a caller must schedule its own delay after this call; one set
  // before it would be stopped here.
  _node->stopAllActions();
  // A time of 0 asks for the action's default length.
  if (time == 0) time = getActionTime(act);
  const ActorPlay play = actorPlay(act);
  if (getRoleActive() && play) {
    if (act == RA_STAND) time = 1.0f;
    for (CActorRole* actor : _pActorBody)
      if (actor) (actor->*play)(d, time);
  }
  // Any other action shows weapon and shield again. This switches the actors, while showLayers
  // switches their containers, so neither undoes the other's choice; a part is seen when both are
  // visible.
  const bool handsFree = act == RA_MEDITATION || act == RA_COLLECT;
  for (emRoleBody slot : {RO_Weapon, Ro_Shield})
    if (_pActorBody[slot]) _pActorBody[slot]->setVisible(!handsFree);
}

// The action is recorded before it is played, and stays recorded when an inactive role or a
// missing actor means that no clip starts.
void Player::playAct(eRoleAct act, float time) {
  setRoleAct(act);
  doPlayAnimal(act, time, false);
}

void Player::standBackAfter(float time) {
  _node->stopAllActions();
  // The callback holds a bare this. It runs as an action of the role's own node, and
  // RemoveFromCache stops those actions, so a pooled player gets no late stand-back.
  _node->runAction(engine::Sequence::create(engine::DelayTime::create(time),
                                            engine::CallFunc::create([this] { CallStandBack(); })));
}

void Player::playStandAni() {
  // The place where the player comes to stand is kept as _ptRoleMoveRes.
  if (_node) _ptRoleMoveRes = getPosition();
  playAct(RA_STAND, 1.0f);
}

void Player::playRunAni() { playRunAniForTime(getRoleTime(RM_Run)); }

void Player::playRunAniForTime(float time) {
  playAct(RA_RUN, time);
  // Stamped only while it is 0, so a chain of steps keeps the time of its first one.
  if (_dwStandTime == 0) _dwStandTime = static_cast<uint32_t>(roleWorld().getClientTime());
}

void Player::playWalkAni() { playWalkAniForTime(getActionTime(RA_WALK)); }

void Player::playWalkAniForTime(float time) {
  // Before the look is loaded a walk changes nothing, not even the recorded action.
  if (!_isAniLoaded) return;
  playAct(RA_WALK, time);
  if (_dwStandTime == 0) _dwStandTime = static_cast<uint32_t>(roleWorld().getClientTime());
}

// Another player's queued actions share the attack's time, so a burst of
// attacks catches up; the local player always plays the full time.
void Player::playAttackAni(int) {
  float time = getActionTime(RA_ATTACK);
  const size_t queued = _vecRoleAction.size();
  // With a full time of 0.6 and three actions queued, each attack takes 0.2 and its stand-back
  // comes after 0.18. The limit of 2 also keeps an empty queue from dividing by zero.
  if (!isLocalPlayer() && queued >= 2) time /= static_cast<float>(queued);
  playAct(RA_ATTACK, time);
  standBackAfter(0.9f * time);
}

// An attack that always takes its full time, whatever is queued.
void Player::playJumpAttackAni() {
  const float time = getActionTime(RA_ATTACK);
  playAct(RA_ATTACK, time);
  standBackAfter(0.9f * time);
}

void Player::playMagicAni() {
  const float time = getActionTime(RA_MAGIC);
  playAct(RA_MAGIC, time);
  // Due at nine tenths of the play time, so the stand-back comes before the clip's time is up.
  standBackAfter(0.9f * time);
}

void Player::playAttackedAni() {
  const float time = getActionTime(RA_ATTACKED);
  playAct(RA_ATTACKED, time);
  if (isVisible()) CSoundMgr::getHinstance()->playSoundEffect(gSoundPlayerAttacked[sexIndex()]);
  // Waits for the full time and then stands directly, without the CallStandBack that ends an
  // attack. It must follow playAct, which stops the node's actions.
  _node->runAction(engine::Sequence::create(engine::DelayTime::create(time),
                                            engine::CallFunc::create([this] { playStandAni(); })));
}

// Schedules no stand-back: the pose lasts until another action replaces it. Collecting works the
// same way.
void Player::playMeditation() { playAct(RA_MEDITATION, getActionTime(RA_MEDITATION)); }

void Player::playCollect() { playAct(RA_COLLECT, 1.0f); }

int Player::playDeadAni() {
  playAct(RA_DEATH, 1.0f);
  if (isVisible()) CSoundMgr::getHinstance()->playSoundEffect(gSoundPlayerDead[sexIndex()]);
  return 0;
}

// There is no separate pose for a body: a player found dead by firstState goes through the same
// death clip.
bool Player::playDeadBodyAni() {
  playDeadAni();
  return false;
}

// Maps every value but 0 to 1, so an unexpected attribute cannot lead outside the first two
// sounds.
int Player::sexIndex() { return getAttribute(ERA_SEX) == 0 ? 0 : 1; }

bool Player::onAttackCallBack() {
  standCallback();
  onRoleAction();
  return true;
}

void Player::onAttackedPlay() {
  // During a collision the hit is dropped whole, the base class's reaction included.
  if (_stateMechine && _stateMechine->isInState(RoleStateBeCollide::getInstance())) return;
  Role::onAttackedPlay();
  // The hit clip plays just for a standing player, so a blow does not break off a step or an
  // attack.
  if (isStandStatus()) playAttackedAni();
}

void Player::DisMoveEvent() {
  if (!isWalkStatus() && !isRunStatus()) return;
  // A move cut short ends on _ptRoleMoveDet at once, not wherever the step had got to. Other
  // actions are left alone.
  setPosition(_ptRoleMoveDet);
  _node->stopAllActions();
}

bool Player::turnDir(const engine::Vec2& point, int) {
  const eOctDir before = getRoleDir();
  setDirection(point - getPosition());
  // The new direction is already set at this point, even when the result is false. True means that
  // the facing changed while the player stood, and that the stand clip was played again for it.
  if (getRoleDir() == before || _eRoleAct != RA_STAND) return false;
  _destMovePoint = point;
  playStandAni();
  return true;
}

// --- Server-set states ---------------------------------------------------

void Player::sendSelf(eMessage message) {
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, this, message, nullptr);
}

// Lurking and dizziness have an effect here beyond the base class, and clearing them counts as
// well: a dizzy state taken away sends M_UnDizzy.
void Player::setRoleState(EState state, bool set) {
  Role::setRoleState(state, set);
  if (state == ES_Lurk)
    setRoleOpacity(set);
  else if (state == ES_Dizzy)
    sendSelf(set ? M_Dizzy : M_UnDizzy);
}

void Player::setAttribute(int attr, int64_t val) {
  Role::setAttribute(attr, val);
  // placeHeadLines reads the mount attribute back from the role data, so the base call has to come
  // first.
  if (attr == ERA_RideState) placeHeadLines();
}

void Player::placeHeadLines() {
  // peek reads the value without creating an entry for it, which matters for a pooled player whose
  // store must stay empty.
  const OffSetConfig& at = getRoleData().peek(ERA_RideState) != 0 ? gRideOffSet : gCommomOffSet;
  if (_titleUi) _titleUi->setPosition(at.Title);
  RoleHeadBloodUi* bar = getHeadBloodUi();
  if (!bar) return;
  bar->setNamePos(at.RoleName);
  bar->setGuildNamePos(at.GuildName);
  bar->setBloodPos(at.Blood);
  bar->setBloodTxtPos(at.BloodTxt);
}

bool Player::isInRoleStateAny(int attribute) const {
  return attribute >= 0 && getRoleData().peek(attribute) > 0;
}

void Player::enterStallState() {
  sendSelf(M_SIT);
  // The board is made once; entering again just repeats the sit message and the request for the
  // name.
  if (!_stallStateUi) {
    const engine::Size tile = roleMap().getTileSize();
    // One tile back on both axes: with tiles of 64 by 32 the shift is (-64, -32). The player turns
    // towards that point and the board is moved by the same amount.
    const engine::Vec2 shift(-tile.width, -tile.height);
    _stallStateUi = new PlayerStallStateUi();
    engine::Node* board = _stallStateUi->getNode();
    if (board) _node->addChild(board, RZN_StallName);
    if (turnDir(getPosition() + shift, -1) && isLocalPlayer()) sendSelf(M_TURNHEAD);
    if (board) board->setPosition(board->getPosition() + shift);
  }
  // Asked for after the board is made, because setStallName drops a name that finds no board.
  StallMgr::getInstance()->getStallName(_id);
}

void Player::exitStallState() {
  sendSelf(M_UNSIT);
  removeStallBoard();
}

void Player::removeStallBoard() {
  if (!_stallStateUi) return;
  // The node leaves the scene while the object that hands it out still exists; after the delete it
  // could not be asked for.
  if (engine::Node* board = _stallStateUi->getNode()) board->removeFromParentAndCleanup(true);
  delete _stallStateUi;
  _stallStateUi = nullptr;
}

void Player::setStallName(const std::string& name) {
  if (!_stallStateUi) return;
  _strStallName = name;
  _stallStateUi->setStallName(name);
}

void Player::enterShuangxiuState() { sendSelf(M_SIT); }

void Player::exitShuangxiuState() { sendSelf(M_UNSIT); }

void Player::enterXiulian() {
  if (isLocalPlayer()) return;
  // Playing the meditation again would restart its clip, so a player already in it is left as he
  // is unless isStandStatus still holds.
  if (_eRoleAct == RA_MEDITATION && !isStandStatus()) return;
  playMeditation();
}

void Player::exitXiulian() {
  if (isLocalPlayer() && _eRoleAct == RA_MEDITATION) playStandAni();
}

// The result tells whether the player is meditating now. Meditation may start from standing or
// collecting; during any other action nothing changes and the answer is false.
bool Player::doMeditationEvent() {
  if (_eRoleAct == RA_MEDITATION) return true;
  if (!isStandStatus() && _eRoleAct != RA_COLLECT) return false;
  playMeditation();
  return true;
}

void Player::enterCollect() {
  if (isStandStatus()) playCollect();
}

void Player::exitCollect() {
  // A player who has gone on to another action in the meantime is not pulled back to a stand.
  if (_eRoleAct == RA_COLLECT) playStandAni();
}

// --- Mount ---------------------------------------------------------------

void Player::setRideId(unsigned rideId) {
  if (rideId == _rideId) return;
  _rideId = rideId;
  // Just a mark: update assembles the look, so a new id and a new level set in the same frame cost
  // one load.
  _updateRideAnim = true;
}

void Player::setRideLv(int level) {
  const auto lv = static_cast<uint32_t>(level);
  if (lv == _rideLv) return;
  _rideLv = lv;
  _updateRideAnim = true;
}

void Player::enterRideState(unsigned rideId) {
  if (rideId != _rideId) _updateRideAnim = true;
  _rideId = rideId;
  // Set before the load, so the look is assembled for a mounted player; setAttribute also moves
  // the head lines to their mounted places.
  setAttribute(ERA_RideState, 1);
  loadAnimate(0);
  _updateRideAnim = true;
}

void Player::exitRideState() {
  setAttribute(ERA_RideState, 0);
  loadAnimate(0);
  MessageDispatcher::Instance()->DispatchMsg(-1, this, this, M_UnRide, nullptr);
}

// --- Head displays --------------------------------------------------------

void Player::ShowName(bool show) {
  if (RoleHeadBloodUi* bar = getHeadBloodUi()) bar->showName(show);
}

void Player::ShowClass(bool show) {
  if (RoleHeadBloodUi* bar = getHeadBloodUi()) bar->showGuildName(show);
}

void Player::onMouseTest(bool bShow) {
  // Stored because update would otherwise hide the lines again by the switches. When the highlight
  // ends nothing is hidden here; the next update decides.
  _bMouseTest = bShow;
  if (bShow) {
    ShowName(true);
    ShowClass(true);
  }
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->setLight(bShow);
}

void Player::setVIPLevel(int level) {
  _vip_level = level;
  if (RoleHeadBloodUi* bar = getHeadBloodUi()) bar->setVip(level);
}

// Stores the title without drawing it; setCurTille does both. The index is not used.
void Player::setCurTilleData(int, unsigned dwTitleID, bool bShow) {
  m_u16ActiveID = dwTitleID;
  m_showTitle = bShow;
}

void Player::setCurTille(int nIndex, unsigned dwTitleID, bool bShow) {
  setCurTilleData(nIndex, dwTitleID, bShow);
  updateTitleUi();
}

void Player::ClearTitleUi() { setCurTille(0, kNoTitle, false); }

int Player::GetTitleIndex(unsigned) {
  android::log_write(android::LogPriority::Debug, "Player",
                     "GetTitleIndexGetTitleIndexGetTitleIndexGetTitleIndex");
  return 0;
}

void Player::updateTitleUi() {
  if (!_titleUi) {
    _titleUi = PlayerTitleUi::create();
    // Placed as the mount attribute places it, without entering the
    // attribute: a pooled player keeps an empty store.
    if (_titleUi) {
      _node->addChild(_titleUi, RZN_Title);
      placeHeadLines();
    }
  }
  if (!_titleUi) return;
  // Emptied first, so a title that is no longer shown leaves nothing of the old one behind.
  _titleUi->clear();
  if (m_showTitle) _titleUi->setTitle(m_u16ActiveID);
}

void Player::setMagicItem(int typeID) {
  if (typeID == 0) {
    // Type 0 hides the item but keeps the object for the next type.
    showNode(_pMagicItem, false);
    return;
  }
  if (!_pMagicItem) {
    _pMagicItem = MagicItem::create();
    if (!_pMagicItem) return;
    _pMagicItem->setFollow(_node);
    // The item's parent is the map and not this player, so without a reference of its own it would
    // be freed when removeFromMap takes it off.
    _pMagicItem->retain();
  }
  _pMagicItem->setTag(static_cast<int>(_id));
  // An id that cannot be set up leaves the item hidden.
  _pMagicItem->setVisible(_pMagicItem->initItemWithID(typeID));
}

void Player::addToMap() {
  Role::addToMap();
  if (!_pMagicItem || _pMagicItem->getParent()) return;
  // The item follows the role node, so the node gets its place before the item joins the map.
  _node->setPosition(static_cast<float>(getAttribute(ERA_POSX)),
                     static_cast<float>(getAttribute(ERA_POSY)));
  _pMagicItem->addToMap();
}

void Player::removeFromMap() {
  Role::removeFromMap();
  // Without cleanup the item keeps its actions for the next addToMap; the destructor, which is
  // done with it, does clean up.
  if (_pMagicItem && _pMagicItem->getParent()) _pMagicItem->removeFromParentAndCleanup(false);
}

// --- Touch -----------------------------------------------------------------

bool Player::isTouched(const engine::Vec2& pos) { return isTouchedAsPlayer(pos); }

// --- Death -------------------------------------------------------------------

void Player::doDead() {
  setAttribute(ERA_DEAD, 1);
  // A player killed in a collision is marked dead and flagged, but the rest of the death, from the
  // ground item to M_DEAD, is not done in this call.
  if (_stateMechine && _stateMechine->isInState(RoleStateBeCollide::getInstance())) {
    setDeadByCollide(true);
    return;
  }
  doGroundItem();
  setDeadByCollide(false);
  RoleManager* roles = RoleManager::getInstance();
  // A dead target is deselected, and the local player leaves the attack state with it.
  if (roles->getSelectedRole() == _id) {
    roles->setSelectedRole(0);
    LocalPlayer* local = roles->getLocalPlayer();
    if (local && local->_attackState) local->setExitAttackState();
  }
  sendSelf(M_DEAD);
  // Set again so that it is 1 on return, whatever the calls in between did to it.
  setAttribute(ERA_DEAD, 1);
}

// --- Per frame ---------------------------------------------------------------

void Player::firstState() {
  const bool local = isLocalPlayer();
  State<Role>* sit = local ? static_cast<State<Role>*>(LocalPlayerStateSit::getInstance())
                           : RoleStateSit::getInstance();
  if (isDead()) {
    _stateMechine->SetCurrentState(deadState());
    playDeadBodyAni();
  } else if (getAttribute(ERA_Stall) != 0) {
    playStandAni();
    _stateMechine->SetCurrentState(sit);
    enterStallState();
  } else if (getAttribute(ERA_ShuangXiu) != 0) {
    playSitAni();
    _stateMechine->SetCurrentState(sit);
    sendSelf(M_SIT);
  } else if (getAttribute(ERA_Kongfu) != 0) {
    _stateMechine->SetCurrentState(standState());
    enterXiulian();
  } else if (getAttribute(ERA_Collect) != 0) {
    // enterCollect does nothing unless the player stands, so the stand state is entered first.
    _stateMechine->SetCurrentState(standState());
    enterCollect();
  } else {
    playStandAni();
    _stateMechine->SetCurrentState(standState());
  }
  _firstUpdate = false;
}

void Player::update(float dt) {
  Role::update(dt);
  if (_firstUpdate && _stateMechine && _isAniLoaded) firstState();
  if (_updateRideAnim) {
    // Cleared whether or not a load follows; a change for a player who is not riding costs nothing
    // here, and enterRideState loads the look itself.
    _updateRideAnim = false;
    if (isRider()) loadAnimate(0);
  }
  if (_stateMechine) _stateMechine->Update(dt);
  updateRealPosition();
  updateWeaponZOrder();
  updateDistanceLocal();
  if (_pMagicItem && _pMagicItem->isVisible()) {
    const engine::Vec2 at = _pMagicItem->getPosition();
    const float offset = static_cast<float>(_pMagicItem->getOffsetY());
    // Sorted by the ground below the item and not by its raised position: at y 300 with an offset
    // of 80 it takes the order of y 220.
    _pMagicItem->setLocalZOrder(
        static_cast<int>(roleMap().getZOrderAtPoint(engine::Vec2(at.x, at.y - offset))));
  }
  // State and position above go on for an inactive player; the displays below do not.
  if (!getRoleActive()) return;
  const bool local = isLocalPlayer();
  if (!local && switchOn(EAutoGame_HideOhter)) {
    setVisiable(false);
    return;
  }
  ShowName(switchOn(EAutoGame_PlayerName) || _bMouseTest);
  ShowClass(switchOn(EAutoGame_ShowGuildName) || _bMouseTest);
  updatePlayerNameColor(dt);
  // What follows concerns other players, and waits while _isNewMap is set.
  if (local || _isNewMap) return;
  if (_titleUi) {
    if (switchOn(EAutoGame_HideOtherTitle) || !m_showTitle) {
      if (_titleUi->isVisible()) _titleUi->setVisible(false);
    } else {
      _titleUi->update();
      _titleUi->setVisible(true);
    }
  }
  showLayers();
  if (RoleHeadBloodUi* bar = getHeadBloodUi()) {
    bar->setHpVisiable(true, switchOn(EAutoGame_ShowBlood));
    bar->showLabel(switchOn(EAutoGame_ShowTitle));
  }
}

// The single-player switch shows the simplified body (and the mount) in
// place of the full look; the wing switch hides wing and cloak.
void Player::showLayers() {
  // Just containers are switched, so the actors stay loaded and a changed switch shows at the next
  // frame.
  const bool single = switchOn(EAutoGame_SinglePlayer);
  for (emRoleBody slot : {RO_Body, RO_Weapon, RO_Wing, RO_Head, RO_Cloak, Ro_Shield})
    showNode(_pSpriteBody[slot], !single);
  showNode(_pSpriteBody[RO_Ride], true);
  showNode(_pSpriteBody[RO_BodySimple], single);
  const bool wings = !switchOn(EAutoGame_HideOtherWing);
  showNode(_pSpriteBody[RO_Wing], wings);
  showNode(_pSpriteBody[RO_Cloak], wings);
}

// --- Pool --------------------------------------------------------------------

// A reused object must not show the last player's colours or stall name
// before the server sends the new player's.
void Player::RemoveFromCache() {
  Role::RemoveFromCache();
  _bLoadTexture = false;
  removeStallBoard();
  _bFirstLoad = true;
  _node->stopAllActions();
  delete _stateMechine;
  _stateMechine = nullptr;
  // Together with _isAniLoaded, lowered below, this makes firstState run again, but not before the
  // next look is loaded.
  _firstUpdate = true;
  setVisiable(false);
  RoleManager::getInstance()->removePlayer(this);
  _bodyAnimFile.clear();
  _WeaponAnimFile.clear();
  _shieldAnimFile.clear();
  _WingAnimFile.clear();
  _strStallName.clear();
  _nameColors.clear();
  _nameColorIntervalTime = _curNameColorTime = 0;
  _showNameColorType = _curNameColorIdx = 0;
  m_u16ActiveID = kNoTitle;
  m_showTitle = false;
  // Resetting the two fields is not enough: this call also empties the title already drawn.
  updateTitleUi();
  _isAniLoaded = false;
  stopAni();
}
