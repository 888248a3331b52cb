/*
 * Builds an NPC from its creature record and takes it from the pool to the map and back. initFsm
 * makes the sprite containers that loadAnimate needs; loadAnimate fills them with the actors the
 * record names and raises _isAniLoaded. The first update after that enters the stand state, and
 * later ones go on with position and distance. RemoveFromCache lowers the flags again, so a reused
 * object takes the same path: initFsm, loadAnimate, update. The play methods pass one clip to each
 * actor present while the role is active.
 */
#include "Role/NPC.h"

#include <cstdlib>
#include <utility>

#include "Act/CActorRole.h"
#include "Base/TextEncoding.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Monster.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "platform/android/Log.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

// The containers of the body parts under the root node: 0 the body, 1 the
// weapon, 4 the wing and the head; 2 stays empty.
constexpr int kBodyZ = 6;
constexpr int kWeaponZ = 8;
constexpr int kHeadZ = 7;
constexpr int kEmptyZ = 4;

}  // namespace

NPC::NPC() { _creatureType = CT_NPC; }

NPC::~NPC() {
  _bodyAnimFile.clear();
  _WingAnimFile.clear();
  _WeaponAnimFile.clear();
  _HeadAnimFile.clear();
}

void NPC::initFsm() {
  struct Container {
    engine::Node** slot;
    int z;
  };
  const Container containers[] = {{&_pSpriteBody[0], kBodyZ},
                                  {&_shadowBack, 0},
                                  {&_pSpriteBody[4], kHeadZ},
                                  {&_pSpriteBody[1], kWeaponZ},
                                  {&_pSpriteBody[2], kEmptyZ}};
  for (const Container& c : containers) {
    if (*c.slot) continue;
    *c.slot = engine::Sprite::create();
    _node->addChild(*c.slot, c.z);
  }
  // RemoveFromCache deletes the state machine, so a reused NPC needs this call again; containers
  // that still exist are kept.
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

bool NPC::loadAnimate(uint32_t typeId) {
  if (_roleHeadBloodUi) {
    _roleHeadBloodUi->showHPProgress(false);
    _roleHeadBloodUi->setVisible(false);
  }
  const RoleManager::CreatureInfo record = RoleManager::getInstance()->getCreatureInfo(typeId);
  _keyNameUFT8 = record.keyname;
  _keyNameGBK = UTF8ToGBK(record.keyname);
  if (_roleHeadBloodUi)
    _roleHeadBloodUi->offetBlood(record.nOffsetName, record.nOffsetBlood, record.nOffsetBloodNum);
  _bNewTexture = true;
  _nKindMod = record.doopen;
  _strIconminimap = record.iconminimap;
  _strSkeleton = record.skeleton;

  // Runs once until RemoveFromCache lowers _isAniLoaded. A repeated load refreshes the fields
  // above and plays the stand again.
  if (!_isAniLoaded) {
    setRoleBound(record.rcBound);
    float scale = static_cast<float>(record.nScaleSize) / 100.0f;
    // The record holds a percentage: 150 gives 1.5. A value under 10, 0 included, gives full size.
    if (scale < 0.1f) scale = 1.0f;
    _bodyAnimFile = record.animFile;
    _WingAnimFile = record.wingAniName;
    _WeaponAnimFile = record.weaponAniName;
    _HeadAnimFile = record.headAniName;
    // The actor of a slot, made in its container when missing.
    auto actorOf = [&](emRoleBody slot, int container) -> CActorRole* {
      CActorRole*& actor = _pActorBody[slot];
      if (actor || !_pSpriteBody[container]) return actor;
      if (!(actor = CActorNPC::create())) return nullptr;
      _pSpriteBody[container]->addChild(actor, 1);
      actor->setScale(scale);
      return actor;
    };
    const std::pair<emRoleBody, const std::string*> parts[] = {
        {RO_Wing, &_WingAnimFile}, {RO_Weapon, &_WeaponAnimFile}, {RO_Head, &_HeadAnimFile}};
    for (auto [slot, file] : parts) {
      // A name shorter than two characters means the creature has no such part, so an empty one
      // makes no actor.
      if (file->size() < 2) continue;
      if (CActorRole* actor = actorOf(slot, slot == RO_Weapon ? 1 : 4)) actor->loadActor(*file);
    }
    // Read before actorOf fills the slot; afterwards a new body could not be told from a kept one.
    const bool hadBody = _pActorBody[RO_Body] != nullptr;
    if (CActorRole* body = actorOf(RO_Body, 0)) {
      if (!hadBody) _bLoadTexture = true;
      body->loadActor(_bodyAnimFile);
    }
    for (engine::Node* container : _pSpriteBody)
      if (container) container->setPositionY(static_cast<float>(record.nOffsetBody));
    if (_shadowBack) _shadowBack->setPositionY(static_cast<float>(record.nOffsetBody));
    _bLoading = _bNewTexture = _isAniLoaded = true;
    std::string name = record.creatureName;
    replaceString(name);
    setNameColor(record.nameColor);
    setName(name.c_str());
    const CCMapPoint tile = getMapTitlePoint();
    android::log_print(android::LogPriority::Debug, "NPC", "[%d][%s][%s],[%d][%d]",
                       static_cast<int>(typeId), name.c_str(), _bodyAnimFile.c_str(), tile._X,
                       tile._Y);
  }
  playStandAni();
  setVisiable(false);
  onLoadEnd();
  return true;
}

void NPC::playStandAni() {
  if (!getRoleActive()) return;
  const int dir = getRoleDir();
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->playStand(dir, 1.0f);
}

// A dead NPC does not start walking.
void NPC::playMove(bool run) {
  if (_eRoleAct == RA_DEATH) return;
  // A run is recorded as RA_WALK too and takes the walk time; just the clip differs. The action is
  // set even before the animations are loaded.
  setRoleAct(RA_WALK);
  if (!_isAniLoaded) return;
  _node->stopAllActions();
  if (!getRoleActive()) return;
  const int dir = getRoleDir();
  const float time = Role::getRoleTime(RM_Walk);
  for (CActorRole* actor : _pActorBody) {
    if (!actor) continue;
    if (run)
      actor->playRun(dir, time);
    else
      actor->playWalk(dir, time);
  }
}

void NPC::onMouseTest(bool on) {
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->setLight(on);
}

bool NPC::isInDistListener(const engine::Vec2& point) const {
  const CCMapPoint at = roleMap().getTitleForMap(point);
  const CCMapPoint here = getMapTitlePoint();
  // A square with its edges included: at radius 3 an NPC on tile 10,10 accepts 13,7 but not 14,10.
  // The default of -1 accepts nothing, since a distance is at least 0.
  return std::abs(at._X - here._X) <= DistListener && std::abs(at._Y - here._Y) <= DistListener;
}

// The state machine's steps do not run for NPCs.
void NPC::update(float dt) {
  Role::update(dt);
  // Waits for both the state machine and the animations, so an NPC that loads late still gets its
  // stand.
  if (_firstUpdate && _stateMechine && _isAniLoaded) {
    _stateMechine->SetCurrentState(RoleStateStand::getInstance());
    playStandAni();
    _firstUpdate = false;
  }
  updateRealPosition();
  updateDistanceLocal();
}

// A reused NPC stands again from its first update and has no window bound
// to it yet.
void NPC::RemoveFromCache() {
  delete _stateMechine;
  _stateMechine = nullptr;
  Role::RemoveFromCache();
  _node->stopAllActions();
  setVisiable(false);
  _firstUpdate = true;
  _bodyAnimFile.clear();
  _shadowAnimFile.clear();
  BindLayer = 0;
  DistListener = -1;
  RoleManager::getInstance()->removeNPC(this);
  // With this flag down the next loadAnimate builds the parts from the new record, and update
  // holds back the stand until then.
  _isAniLoaded = false;
  stopAni();
}
