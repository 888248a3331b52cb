/*
 * Builds a monster's picture from layered sprites and part actors, plays its actions with their
 * sounds, and carries it from birth through hurt to death. initFsm has to run before loadAnimate,
 * because the part actors hang on the layer sprites it makes. The first update after loading
 * enters the stand or dead state; later ones drive the state machine, the name, the head bar and
 * the choice between full and simplified body. The play methods share one pattern: set the act,
 * stop the node's actions, play the parts in the current facing, schedule the return to standing.
 * RemoveFromCache resets the flags these steps test, so the next load starts from the beginning.
 */
#include "Role/Monster.h"

#include <algorithm>
#include <string>

#include "Act/CActorRole.h"
#include "Base/ClientClock.h"
#include "Base/TextEncoding.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/PlayerLook.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "Sound/CSoundMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/sprites/Sprite.h"

// Filled by the first MonsterCannotHit call. Key and value are the same type id, and only the keys
// are looked up.
std::map<uint32_t, uint32_t> Monster::_mapCannotHit;

namespace {

// The picture layers with their drawing orders; cloak, shield and mount
// stay empty.
struct Layer {
  Role::emRoleBody slot;
  int z;
};
// Both bodies can share order 6 because bodyLayersShown shows one and hides the other.
constexpr Layer kLayers[] = {{Role::RO_Body, 6},
                             {Role::RO_BodySimple, 6},
                             {Role::RO_Head, 7},
                             {Role::RO_Weapon, 8},
                             {Role::RO_Wing, 4}};

// Besides answering MonsterCannotHit, membership takes a type out of the option handling at the
// end of update: its layers and hit point bar no longer follow the player's settings there.
constexpr uint32_t g_MonsterCanntHit[] = {2103019, 2103015, 2203019, 2203020, 2203021, 2203022,
                                          2203023, 2203024, 2203025, 2203026, 2203027, 2211003,
                                          2211004, 2211005, 2211006, 2211007, 2211008, 2211009,
                                          2211010, 2211011, 10000058};

// Lies outside both hundred ranges below, so appearsAsPet is false for it and it needs its own
// branch wherever the appearing is handled.
constexpr uint32_t kSkeleton = 2103019;
constexpr uint32_t kBeastRange = 2211000;  // divine beasts
constexpr uint32_t kPetRange = 2203000;

// Half-open range: with first 2211000, type 2211099 is inside and 2211100 is not.
bool inHundred(uint32_t type, uint32_t first) { return type >= first && type < first + 100; }
bool appearsAsPet(uint32_t type) {
  return inHundred(type, kBeastRange) || inHundred(type, kPetRange);
}

// Actors of the layers that carry the body's frames: all but the
// simplified body.
constexpr int kFullLayers = 7;

}  // namespace

// Turns each written backslash-n pair into one real line break, in place. The search resumes at at
// + 1, just past the inserted character, so the loop moves forward even when pairs follow one
// another.
void replaceString(std::string& text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, 1, '\n');
}

Monster::Monster() {
  _creatureType = CT_MONSTER;
  _bNewTexture = false;
  _bodySimpleAnimFile = gStrMonsterSimple;
}

Monster::~Monster() {
  _shadowAnimFile.clear();
  _bodyAnimFile.clear();
}

// The empty map is the sign that the table has not been copied yet. A negative id becomes a very
// large unsigned value, which is not in the list, so the answer is false.
bool Monster::MonsterCannotHit(int id) {
  if (_mapCannotHit.empty())
    for (uint32_t type : g_MonsterCanntHit) _mapCannotHit[type] = type;
  return _mapCannotHit.contains(static_cast<uint32_t>(id));
}

// Negative ids are refused before the cast, which would otherwise turn them into large type
// numbers.
bool Monster::isNoteDeadBodyForType(int typeId) {
  return typeId >= 0 && appearsAsPet(static_cast<uint32_t>(typeId));
}

// Can be called again on the same monster: layers and a state machine that already exist are kept.
// The machine made here is deleted by RemoveFromCache, so a monster taken back into use needs this
// call to get a new one.
void Monster::initFsm() {
  if (_bAvatarDisplay) {
    PlayerLook::makeLayers(*this);
  } else {
    for (const Layer& layer : kLayers) {
      if (_pSpriteBody[layer.slot]) continue;
      _pSpriteBody[layer.slot] = engine::Sprite::create();
      _node->addChild(_pSpriteBody[layer.slot], layer.z);
    }
  }
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

void Monster::addToMap() { Role::addToMap(); }

void Monster::removeFromMap() {
  Role::removeFromMap();
  forgetDeathIcon();
}

// Reached from both removeFromMap and RemoveFromCache. Clearing the pointer makes the second call
// do nothing instead of touching a node that may be gone.
void Monster::forgetDeathIcon() {
  if (!_pSprDeathIcon) return;
  _pSprDeathIcon->removeFromParentAndCleanup(true);
  _pSprDeathIcon = nullptr;
}

// A missing part actor is made on its own layer; an existing one is given
// the scale again when asked.
CActorRole* Monster::partActor(emRoleBody slot, float scale, bool rescale) {
  // A reference to the array entry, so the new actor is stored there and the next call finds it.
  // Without a layer or on a failed create the entry stays null, and callers must test the result.
  CActorRole*& actor = _pActorBody[slot];
  if (!actor) {
    engine::Node* layer = _pSpriteBody[slot];
    if (!layer) return nullptr;
    actor = CActorMonster::create();
    if (!actor) return nullptr;
    layer->addChild(actor, 1);
    actor->setScale(scale);
  } else if (rescale) {
    actor->setScale(scale);
  }
  return actor;
}

// The record is read on each call, but the parts are built only on a first load, which is one
// where _isAniLoaded is still false. A monster shown as an avatar is assembled by PlayerLook
// instead and leaves early. The argument is ignored.
bool Monster::loadAnimate(unsigned) {
  updateRoleBuffer();
  _bodySimpleAnimFile = gStrMonsterSimple;
  _bRoleDeathBody = false;
  _fSoundStandTime = 0;
  if (_roleHeadBloodUi) {
    _roleHeadBloodUi->showHPProgress(true);
    _roleHeadBloodUi->setVisible(false);
  }
  _dwTime = static_cast<uint32_t>(clientClockMillis());
  _eRoleAct = RA_STAND;

  if (_bAvatarDisplay) {
    PlayerLook::assemble(*this);
    _fPetAppear = 0;
    showHeadBar(!isKindMod(8));
    _bFirstLook = false;
    // A step of zero runs the per-frame work at once, before onLoadEnd, without advancing the
    // timers kept in update.
    update(0);
    updateDistanceLocal();
    onLoadEnd();
    return true;
  }

  if (_pSpriteBody[RO_Body]) _pSpriteBody[RO_Body]->setScale(1.0f);
  const RoleManager::CreatureInfo record = RoleManager::getInstance()->getCreatureInfo(_typeID);
  _keyNameUFT8 = record.keyname;
  _keyNameGBK = UTF8ToGBK(record.keyname);
  _nKindMod = record.doopen;
  _strIconminimap = record.iconminimap;
  _strSkeleton = record.skeleton;

  // Remembered before the flag is set, because the head bar decision near the end still has to
  // know which kind of load this was.
  const bool firstLoad = !_isAniLoaded;
  if (firstLoad) {
    _isAniLoaded = true;
    _tagCreateInfo = record;
    _nBoos = record.boss;
    setRoleBound(record.rcBound);
    // A copy, since the record is const and replaceString edits its argument.
    std::string name = record.creatureName;
    replaceString(name);
    setNameColor(record.nameColor);
    _RoleName = name;
    _isShowName = record.isShowName != 0;
    for (emRoleBody slot : {RO_Body, RO_BodySimple})
      if (_pSpriteBody[slot]) _pSpriteBody[slot]->setScale(1.0f);
    setName(_RoleName.c_str());
    ShowName(_bSetShowName);

    // The record holds a percentage: 150 gives 1.5. Anything under 10, including an unset 0, falls
    // back to full size, so a blank field cannot make the monster vanish.
    float scale = static_cast<float>(record.nScaleSize) / 100.0f;
    if (scale < 0.1f) scale = 1.0f;
    _fMonsterScale = scale;

    if (_roleHeadBloodUi)
      _roleHeadBloodUi->offetBlood(record.nOffsetName, record.nOffsetBlood, record.nOffsetBloodNum);
    _bodyAnimFile = record.animFile;

    if (!isKindMod(16) && _nBoos != 10) {
      _WingAnimFile = record.wingAniName;
      _WeaponAnimFile = record.weaponAniName;
      _HeadAnimFile = record.headAniName;
      const std::pair<emRoleBody, const std::string*> parts[] = {
          {RO_Wing, &_WingAnimFile}, {RO_Weapon, &_WeaponAnimFile}, {RO_Head, &_HeadAnimFile}};
      for (auto [slot, file] : parts) {
        // A name shorter than two characters counts as no part.
        if (file->size() < 2) continue;
        // A wing actor that already exists keeps its scale; weapon and head are scaled again.
        if (CActorRole* actor = partActor(slot, scale, slot != RO_Wing)) actor->loadActor(*file);
      }
    }

    if (!_pActorBody[RO_Body] && _pSpriteBody[RO_Body]) {
      if ((_pActorBody[RO_Body] = CActorMonster::create())) {
        _pSpriteBody[RO_Body]->addChild(_pActorBody[RO_Body], 1);
        _bLoadTexture = true;
      }
    }
    if (CActorRole* body = _pActorBody[RO_Body]) {
      body->setRoleScale(_fMonsterScale);
      body->loadActor(_bodyAnimFile);
    }
    if (!_bodySimpleAnimFile.empty() && _pSpriteBody[RO_BodySimple]) {
      CActorRole*& simple = _pActorBody[RO_BodySimple];
      if (!simple && (simple = CActorMonster::create()))
        _pSpriteBody[RO_BodySimple]->addChild(simple, 1);
      if (simple) simple->loadActor(_bodySimpleAnimFile);
    }
    // The vertical offset goes to every layer alike, so the parts stay aligned with the body.
    for (engine::Node* layer : _pSpriteBody)
      if (layer) layer->setPositionY(static_cast<float>(record.nOffsetBody));
    _isAniLoaded = true;
  }

  // Applied on repeated loads as well, because the transformation may have changed since the parts
  // were built.
  const bool doubleBody = getAttribute(ERA_TransBody) != 0 || isSecondLife();
  const bool screenAlpha = isKindMod(512);
  for (int slot = 0; slot < kFullLayers; ++slot) {
    if (!_pActorBody[slot]) continue;
    _pActorBody[slot]->setDoubleBody(doubleBody);
    _pActorBody[slot]->setSceenAlpha(screenAlpha);
  }

  // Makes the next update compose the shown name again, with the owner's name if there is one.
  _ownNameSet = false;
  setVisiable(false);
  // update returns before its layer switch for these types, so the full body has to be chosen
  // here.
  if (MonsterCannotHit(static_cast<int>(_typeID))) {
    if (_pSpriteBody[RO_Body]) _pSpriteBody[RO_Body]->setVisible(true);
    if (_pSpriteBody[RO_BodySimple]) _pSpriteBody[RO_BodySimple]->setVisible(false);
  }

  _fPetAppear = 0;
  bool hidden = _nBoos == 11 || isKindMod(8);
  // Kind 16 and boss value 10 hide the bar here on a first load only, while kind 8 and boss value
  // 11 do so on each load.
  if (firstLoad) hidden = hidden || isKindMod(16) || _nBoos == 10;
  showHeadBar(!hidden);
  // Arms the warning sound, which update plays the first time the living, active monster is in
  // view.
  _bFirstLook = false;
  updateDistanceLocal();
  onLoadEnd();
  // Hit points that arrived before the part actors existed had no picture to act on, so the damage
  // frame is set once more now.
  updateDoorPlay();
  return true;
}

// The head bar shows only over a shown, living monster, as the per-frame
// work keeps it.
void Monster::showHeadBar(bool show) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setVisible(show && _node->isVisible() && !isDead());
}

void Monster::defaultNameColor() { setNameColor(_tagCreateInfo.nameColor); }

// The wish is stored so that loadAnimate can apply it again after setting the name. _isShowName
// from the record forces the display on, and _bHideName still suppresses the name itself.
void Monster::ShowName(bool show) {
  _bSetShowName = show;
  const bool shown = show || _isShowName;
  showRoleHeadHpUi(shown);
  if (_roleHeadBloodUi) _roleHeadBloodUi->showName(shown && !_bHideName);
}

// When the pointer leaves, a wounded living monster keeps its name: with 40 of 100 hit points the
// second condition holds although show is false. A dead one follows the pointer alone.
void Monster::onMouseTest(bool show) {
  if (!CanSelect()) return;
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->setLight(show);
  if (isDead())
    ShowName(show);
  else
    ShowName(show || getAttribute(ERA_HP) < getAttribute(ERA_MaxHP));
}

// White means no tint, so it clears the flag instead of setting it.
void Monster::setRoleColor(const engine::Color3B& colour) {
  _bRoleColor = !(colour == engine::Color3B(255, 255, 255));
  Role::setRoleColor(colour);
}

// The name is not rebuilt here; clearing the flag leaves that to the next update, which also looks
// up the new owner.
void Monster::setOwnerID(uint32_t id) {
  Role::setOwnerID(id);
  _ownNameSet = false;
}

// Only a request: true makes update compose the name again, false changes nothing.
void Monster::setOwnName(bool rename) {
  if (rename) _ownNameSet = false;
}

// Hides the body and starts _fPetAppear, which update counts down before showing the body again:
// 0.8 s for the skeleton and the beasts, 0.5 s for the pet range. The skeleton returns early and
// so never shakes the map.
void Monster::setKuLouAppear() {
  engine::Node* body = _pSpriteBody[RO_Body];
  if (_typeID == kSkeleton) {
    _fPetAppear = 0.8f;
    if (body) body->setVisible(false);
    return;
  }
  if (inHundred(_typeID, kBeastRange)) {
    _fPetAppear = 0.8f;
    if (body) body->setVisible(false);
  } else if (inHundred(_typeID, kPetRange)) {
    _fPetAppear = 0.5f;
    if (body) body->setVisible(false);
  }
  // The local player's own summons shake the map as their skill says.
  const uint32_t hundred = _typeID / 100;
  // Integer division gives the same ranges as inHundred: 2211007 / 100 and 2211000 / 100 are both
  // 22110.
  if (hundred != kBeastRange / 100 && hundred != kPetRange / 100) return;
  const LocalPlayer* local = RoleManager::getInstance()->getLocalPlayer();
  // Owner 0 means nobody, so it is ruled out before the comparison with the local player.
  if (!local || _owner == 0 || local->_id != _owner) return;
  const int skill = hundred == kBeastRange / 100 ? 1030501 : 1030301;
  const SkillEffectInfo effect = SkillAnimManager::getInstance()->getSkillInfoFromDB(skill);
  const SkillTypeData* type = SkillManager::getInstance()->GetSkillTypeData(skill);
  if (!type) return;
  roleMap().playShake(effect.nShakeWait, effect.nShakeTime, type->_shakeX, type->_shakeY);
}

void Monster::loadDeathIcon() {
  AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(EAutoGame_BodyMonsterType);
}

// Boss values of 10 and above mark creatures that cannot be picked, as does kind 2.
bool Monster::CanSelect() const {
  if (!Role::CanSelect() || isKindMod(2)) return false;
  return _nBoos < 10;
}

bool Monster::isBlock() const { return !isKindMod(1); }

// With gMonsterDeathBody off this is true for every type; with it on, only for the beast and pet
// ranges.
bool Monster::isNotDeadBody() {
  return !gMonsterDeathBody || isNoteDeadBodyForType(static_cast<int>(_typeID));
}

// These times are separate from the animation lengths: an attack counts as 1 s here, while
// playAttackAni plays it in 0.5 s. Moving takes the role's own step time.
float Monster::getActionTime(eRoleAct act) {
  switch (act) {
    case RA_STAND:
      return 2.0f;
    case RA_RUN:
    case RA_WALK:
      return getRoleTime();
    case RA_ATTACK:
    case RA_MAGIC:
      return 1.0f;
    default:
      return 0.5f;
  }
}

// The touch test of players: a box one tile wide from half a tile below to
// one and a half above the foot point, then the facing's rectangle, then
// the picture of the body shown.
bool Monster::isTouched(const engine::Vec2& point) {
  return _node->isVisible() && isTouchedAsPlayer(point);
}

// Sounds are heard only from a monster in view; a transformed creature's
// sound is the next id.
void Monster::playSound(int id) {
  // Id 0 stands for no sound, and must be caught before a transformation could raise it to 1.
  if (id == 0 || !isVisible()) return;
  if (getAttribute(ERA_TransBody) != 0) ++id;
  CSoundMgr::getHinstance()->playSoundEffect(id);
}

// Also drops a return to standing still pending from an earlier action; left in place, it would
// cut the new animation short.
void Monster::startPlay() { _node->stopAllActions(); }

// Clears the node's actions first and ends in CallStandBack, whereas standAfter adds its delay
// beside whatever runs and calls playStandAni directly. Both callbacks hold a bare this, so the
// node's actions must be stopped before the monster goes away, as RemoveFromCache does.
void Monster::standBackAfter(float time) {
  _node->stopAllActions();
  _node->runAction(engine::Sequence::create(engine::DelayTime::create(time),
                                            engine::CallFunc::create([this] { CallStandBack(); })));
}

void Monster::standAfter(float time) {
  _node->runAction(engine::Sequence::create(engine::DelayTime::create(time),
                                            engine::CallFunc::create([this] { playStandAni(); })));
}

void Monster::ToStandCallForTime(float time) { standBackAfter(time); }

// An inactive role plays nothing, yet the callers have already set the act and still play their
// sounds and schedule the return. The facing is read once, so all parts turn the same way.
template <class Play>
void Monster::playActors(Play play) {
  if (!getRoleActive()) return;
  const int dir = getRoleDir();
  for (CActorRole* actor : _pActorBody)
    if (actor) play(actor, dir);
}

// Unlike the run, walk, attack and hurt methods, this does not refuse a monster in RA_DEATH, so a
// stand callback must not be left pending when it dies.
void Monster::playStandAni() {
  setRoleAct(RA_STAND);
  if (!_isAniLoaded) return;
  startPlay();
  playActors([](CActorRole* a, int d) { a->playStand(d, 1.0f); });
  // Limits the idle sound to once in 10 s however often the monster stands. update runs the time
  // down for a living, active monster and zeroes it out of view, so the sound is due again when
  // the monster returns.
  if (_fSoundStandTime <= 0) {
    _fSoundStandTime = 10.0f;
    playSound(_tagCreateInfo.nSoundStand);
  }
}

// A late move order cannot raise a body, because RA_DEATH is refused. The act is set before the
// load test, so the logic follows the move even while there is no picture to play.
void Monster::playRunAni() {
  if (_eRoleAct == RA_DEATH) return;
  setRoleAct(RA_RUN);
  if (!_isAniLoaded) return;
  startPlay();
  const float time = getRoleTime();
  playActors([time](CActorRole* a, int d) { a->playRun(d, time); });
}

void Monster::playWalkAni() { playWalkAniForTime(getRoleTime()); }

void Monster::playWalkAniForTime(float time) {
  if (_eRoleAct == RA_DEATH) return;
  setRoleAct(RA_WALK);
  if (!_isAniLoaded) return;
  startPlay();
  playActors([time](CActorRole* a, int d) { a->playWalk(d, time); });
}

void Monster::playAttackAni(int) {
  if (_eRoleAct == RA_DEATH) return;
  setRoleAct(RA_ATTACK);
  if (!_isAniLoaded) return;
  startPlay();
  playSound(_tagCreateInfo.nSoundAttack);
  playActors([](CActorRole* a, int d) { a->playAttack(d, 0.5f); });
  standBackAfter(0.5f);
}

void Monster::playMagicAni() {
  if (_eRoleAct == RA_DEATH) return;
  setRoleAct(RA_MAGIC);
  if (!_isAniLoaded) return;
  startPlay();
  playActors([](CActorRole* a, int d) { a->playMagic(d, 0.5f); });
  standBackAfter(0.5f);
}

// Playing this stops the node's actions, including a step under way, which is why onAttackedPlay
// asks for it only while standing.
void Monster::playAttackedAni() {
  if (_eRoleAct == RA_DEATH) return;
  setRoleAct(RA_ATTACKED);
  if (!_isAniLoaded) return;
  startPlay();
  playActors([](CActorRole* a, int d) { a->playAttacked(d, 0.3f); });
  playSound(_tagCreateInfo.nSoundAttacked);
  if (getRoleActive())
    standBackAfter(0.3f);
  else
    standAfter(0.3f);
}

// A second call during the birth is ignored, so the animation does not start over. It uses the
// actors' collect frames.
void Monster::playBorn() {
  if (_eRoleAct == RA_BORN) return;
  setRoleAct(RA_BORN);
  startPlay();
  playActors([](CActorRole* a, int d) { a->playCollect(d, 1.0f); });
  standAfter(1.0f);
  playSound(_tagCreateInfo.nSoundBorn);
}

void Monster::doBorn() {
  if (isBorn())
    playBorn();
  else
    playStandAni();
}

void Monster::playTransBody() {
  setRoleAct(RA_TRANSBODY);
  startPlay();
  playActors([](CActorRole* a, int d) { a->playTrans(d, 1.0f); });
  standAfter(1.0f);
  playSound(_tagCreateInfo.nSoundTransBody);
}

void Monster::deathCommon() {
  // Done first, so that whatever entering the stand state plays is overridden by the death act and
  // animation below.
  if (_stateMechine) _stateMechine->ChangeState(RoleStateStand::getInstance());
  setAttribute(ERA_DEAD, 1);
  setRoleAct(RA_DEATH);
  // Removes a pending playStandAni, which would stand the body up again.
  _node->stopAllActions();
  if (_roleHeadBloodUi) {
    _roleHeadBloodUi->showHPProgress(false);
    _roleHeadBloodUi->setHpVisiable(false);
  }
  stopAni();
  showRoleHeadHpUi(false);
  playSound(_tagCreateInfo.nSoundDeath);
  playActors([](CActorRole* a, int d) { a->playDeath(d, 1.0f); });
  setRoleOpacity(false);
}

// A monster out of view lies down as a body, without its death played.
int Monster::playDeadAni() {
  if (!isVisible()) return playDeadBodyAni() ? 1 : 0;
  deathCommon();
  return 1;
}

bool Monster::playDeadBodyAni() {
  deathCommon();
  // The body already lies there, so update must not run its first entry over it and play a birth
  // or a stand.
  _firstUpdate = false;
  return true;
}

void Monster::onAttackedPlay() {
  Role::onAttackedPlay();
  // During a collision the hurt animation is left out, since startPlay would stop the node's
  // actions.
  if (_stateMechine && _stateMechine->isInState(RoleStateBeCollide::getInstance())) return;
  if (isStandStatus()) playAttackedAni();
}

// An interrupted step is finished at once: stopping the actions alone would leave the monster
// between two points.
void Monster::DisMoveEvent() {
  if (!isWalkStatus() && !isRunStatus()) return;
  setPosition(getMoveDst());
  _node->stopAllActions();
}

void Monster::setRoleState(EState state, bool set) {
  Role::setRoleState(state, set);
  if (state != ES_Special) return;
  // Comes before the attribute is written below, so playSound chooses by the value held until
  // then: from 0 it plays the plain id, from 1 the next one.
  playTransBody();
  setAttribute(ERA_TransBody, set ? 1 : 0);
  for (int slot = 0; slot < kFullLayers; ++slot)
    if (_pActorBody[slot]) _pActorBody[slot]->setDoubleBody(set);
}

void Monster::setAttribute(int id, int64_t value) {
  // The base stores the value first, because updateDoorPlay reads the hit points back through
  // getRoleHP and getRoleHPMax.
  Role::setAttribute(id, value);
  if (id == ERA_MaxHP || id == ERA_HP) {
    updateDoorPlay();
  } else if (id == ERA_RideState && _bAvatarDisplay && _roleHeadBloodUi) {
    const OffSetConfig& layout = value != 0 ? gRideOffSet : gCommomOffSet;
    _roleHeadBloodUi->setNamePos(layout.RoleName);
    _roleHeadBloodUi->setGuildNamePos(layout.GuildName);
    _roleHeadBloodUi->setBloodPos(layout.Blood);
    _roleHeadBloodUi->setBloodTxtPos(layout.BloodTxt);
  }
}

// Five damage frames by the share of hit points left, in 64 bits so that
// hp x 5 cannot overflow; above full hit points the frame is -1, which
// locks no frame.
void Monster::updateDoorPlay() {
  if (!isKindMod(256)) return;
  const int64_t hp = getRoleHP();
  const int64_t max = getRoleHPMax();
  int frame = 0;
  // Without a maximum yet the frame stays 0 and the division is avoided.
  if (max >= 1) {
    // With a maximum of 100: 100 gives k = 5 and frame 0, 99 gives k = 4 and also frame 0, 50
    // gives k = 2 and frame 2, 1 gives k = 0 and frame 4. The full value needs the 5 in place of
    // the 4, or it would come out as -1.
    const int64_t k = hp * 5 / max;
    frame = static_cast<int>(std::min<int64_t>((k >= 5 ? 5 : 4) - k, 5));
  }
  for (int slot = 0; slot < kFullLayers; ++slot)
    if (_pActorBody[slot]) _pActorBody[slot]->setStandFrame(frame);
}

void Monster::doDead() {
  // A death during a collision is put off: only the mark is set, and a later call made outside
  // that state plays it and clears the mark.
  if (_stateMechine && _stateMechine->isInState(RoleStateBeCollide::getInstance())) {
    setDeadByCollide(true);
    return;
  }
  // A walking monster is put at the end of its step first, so the body does not lie between two
  // points.
  if (isWalkStatus()) setPosition(getMoveDst());
  doGroundItem();
  setDeadByCollide(false);
  RoleManager* roles = RoleManager::getInstance();
  // A dead target must not stay selected.
  if (roles->getSelectedRole() == _id) roles->setSelectedRole(0);
  if (playDeadAni() == 0) {
    setVisiable(false);
    // The role is handed back here, so the method returns without touching its members again.
    roles->freeRole(_id);
    return;
  }
  if (_bAvatarDisplay) {
    _ownNameSet = false;
    return;
  }
  if (_ownNameSet && _owner != 0) {
    // The owner may not be loaded, so the lookup can give null. The plain name set below stays,
    // because _ownNameSet is still true and update leaves it alone.
    if (Role* owner = roles->findRole(_owner, false, true)) owner->setPetBySummon(0);
    _owner = 0;
    setName(_RoleName.c_str());
  }
}

// Layers 0 to 6 or the simplified body.
void Monster::bodyLayersShown(bool full) {
  for (int slot = 0; slot < kFullLayers; ++slot)
    if (_pSpriteBody[slot]) _pSpriteBody[slot]->setVisible(full);
  if (_pSpriteBody[RO_BodySimple]) _pSpriteBody[RO_BodySimple]->setVisible(!full);
}

// The order matters: the base update comes before the head bar is hidden so that the hiding has
// the last word, and the first state entry comes before the state machine is driven.
void Monster::update(float dt) {
  if (_isNewMap) return;
  if (!isVisible()) _fSoundStandTime = 0;
  Role::update(dt);
  if (_roleHeadBloodUi && (_nBoos == 10 || _nBoos == 11 || isKindMod(8)))
    _roleHeadBloodUi->setVisible(false);

  if (_fPetAppear > 0) {
    _fPetAppear -= dt;
    const bool appeared = _fPetAppear <= 0;
    // While the skeleton appears, nothing below runs, not even its first state entry. The other
    // summoned types go on with the update during theirs.
    if (_typeID == kSkeleton) {
      if (appeared && _pSpriteBody[RO_Body]) _pSpriteBody[RO_Body]->setVisible(true);
      return;
    }
    if (appeared && appearsAsPet(_typeID) && _pSpriteBody[RO_Body])
      _pSpriteBody[RO_Body]->setVisible(true);
  }

  // Waits for the load, since the birth or death animation needs the part actors.
  if (_firstUpdate && _stateMechine && _isAniLoaded) {
    if (isDead()) {
      playDeadBodyAni();
      // Set after playDeadBodyAni, because deathCommon puts the machine into the stand state.
      _stateMechine->SetCurrentState(RoleStateDead::getInstance());
    } else {
      _stateMechine->SetCurrentState(RoleStateStand::getInstance());
      doBorn();
    }
    _firstUpdate = false;
  }
  if (_stateMechine) _stateMechine->Update(dt);
  updateRealPosition();

  if (!_ownNameSet && !_bAvatarDisplay) {
    if (_owner != 0) {
      std::string owner;
      // Asked again on each update until the owner's name is known; then the flag ends the
      // queries. The result reads like Wolf(Owner).
      if (NameMgr2::getInstance()->queryName(_owner, owner)) {
        setName((_RoleName + "(" + owner + ")").c_str());
        _ownNameSet = true;
      }
    } else {
      setName(_RoleName.c_str());
      _ownNameSet = true;
    }
  }
  updateDistanceLocal();

  if (!isDead() && getRoleActive()) {
    _fSoundStandTime -= dt;
    if (!_bFirstLook && isVisible()) {
      _bFirstLook = true;
      playSound(_tagCreateInfo.nSoundWarn);
    }
  }
  if (MonsterCannotHit(static_cast<int>(_typeID)) || isPet()) return;

  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  const bool single = settings->GetAutoGameFunEvent(EAutoGame_SingleMonster) != 0;
  // With the single monster option on, the simplified body replaces the full one, except for kind
  // 32 and boss value 9.
  bodyLayersShown(!(single && !isKindMod(32) && _nBoos != 9));

  if (!_roleHeadBloodUi) return;
  if (isDead())
    _roleHeadBloodUi->setHpVisiable(false, false);
  else
    _roleHeadBloodUi->setHpVisiable(
        true, settings->GetAutoGameFunEvent(EAutoGame_ShowBlood) != 0 && !_bHideBlood);
}

void Monster::RemoveFromCache() {
  _bShowDeathIcon = false;
  Role::RemoveFromCache();
  forgetDeathIcon();
  // Keeps the warning sound from playing until loadAnimate arms it again.
  _bFirstLook = true;
  _bLoadTexture = false;
  _node->stopAllActions();
  _vecRoleAction.clear();
  delete _stateMechine;
  _stateMechine = nullptr;
  // Together with clearing _isAniLoaded below, this makes the next loadAnimate build the parts and
  // the next update enter the first state anew.
  _firstUpdate = true;
  setVisiable(false);
  _bodyAnimFile.clear();
  _shadowAnimFile.clear();
  // Members are still written after this call, so it must not destroy the monster.
  RoleManager::getInstance()->removeMonster(this);
  _isAniLoaded = false;
  stopAni();
}

// Created on first use and not deleted, so the pointer stays valid until the process ends.
MonsterDeadAnimation* MonsterDeadAnimation::getInstance() {
  static MonsterDeadAnimation* instance = new MonsterDeadAnimation();
  return instance;
}

void MonsterDeadAnimation::animationCallback(engine::Node* node) {
  if (!node) return;
  // Stopped before the removal, which may release the last reference to the node.
  node->stopAllActions();
  node->removeFromParentAndCleanup(true);
}
