// The role as a whole: construction and destruction, identity, names, the
// attribute store, the look, the map presence, the head bar and the
// per-frame display work. Movement is in RoleMove.cpp, messages and actions
// in RoleAction.cpp.
#include "Role/Role.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "Act/CActorRole.h"
#include "Base/ClientClock.h"
#include "Base/NeighbourCalls.h"
#include "Base/utf_text.h"
#include "Effect/CEffectItem.h"
#include "Effect/CEffectSkill.h"
#include "Effect/CEffectSkillBuffer.h"
#include "GameLogic/PackageManager.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/android/Log.h"
#include "platform/engine/nodes/Node.h"

int32_t Role::gSoundPlayerAttacked[2] = {0, 0};
int32_t Role::gSoundPlayerDead[2] = {0, 0};
int32_t Role::gSoundNewMapSound = 0;
int32_t Role::gRoleSayOffY = 0;
int32_t Role::gRoleBaseSpeed = 0;
int32_t Role::gRoleRunBaseSpeed = 0;
int32_t Role::gGatherSkillId = 0;
float Role::gRoleMagicTime = 0;
float Role::gRoleAttackTime = 0;
float Role::gRoleAttackEndTime = 0;
float Role::gRolePreAttackTime = 0;
// A reference, not a copy: a write through either name is seen by both.
float& Role::gDoubleClickTime = g_doubleClickTime;
bool Role::gMonsterDeathBody = false;
bool Role::gShowSkeletion = false;
bool Role::gRoleBaseWeight = false;
std::string Role::gStrRoleSimpleM;
std::string Role::gStrRoleSimpleW;
std::string Role::gStrRoleLuotiM;
std::string Role::gStrRoleLuotiW;
std::string Role::gStrMonsterSimple;
std::string Role::gStrRoleRiderM;
std::string Role::gStrRoleRiderW;
std::string Role::gStrRoleRiderSimpleM;
std::string Role::gStrRoleRiderSimpleW;
std::string Role::gStrRoleNudeModelM = "10010001";
std::string Role::gStrRoleNudeModelW = "10030001";
std::string Role::gStrRoleSelect = "200100010120001";
Role::OffSetConfig Role::gCommomOffSet;
Role::OffSetConfig Role::gRideOffSet;
const engine::Color3B Role::gLevel_clr[7] = {{255, 255, 255}, {255, 255, 0},  {0, 255, 0},
                                             {0, 0, 255},     {160, 32, 240}, {255, 20, 147},
                                             {255, 0, 0}};

namespace {

constexpr int kAttackDefaultSound = 157;

// Both ends belong to each range: 2203000 and 2203999 are pets, 2204000 is not.
bool petType(uint32_t type) {
  return (type >= 2203000 && type <= 2203999) || (type >= 2211000 && type <= 2211999);
}

}  // namespace

// The base speeds are copied once, so a later change of the static values does not reach a role
// that already exists. Riding starts with the speeds on foot until the rider setters replace them.
Role::Role() {
  _nRoleBaseSpeed = gRoleBaseSpeed;
  _nRoleRiderSpeed = gRoleBaseSpeed;
  _nRoleRunBaseSpeed = gRoleRunBaseSpeed;
  _nRoleRiderRunSpeed = gRoleRunBaseSpeed;
  _node = new engine::Node();
  _node->init();
}

// The role holds the one reference of its root node and gives it up here;
// anything else still holding the node is a fault, reported and survived.
Role::~Role() {
  // The body actors go first, while the containers that are their parents still hang under the
  // root node.
  detachBodyActors();
  _bRoleActive = false;
  // Takes the root node and the head bar off the map before their references are given up. The
  // qualified name states what a destructor would do anyway: an override of a subclass can no
  // longer run here.
  Role::removeFromMap();
  _node->stopAllActions();
  engine::safeRelease(_roleHeadBloodUi);
  _node->removeFromParentAndCleanup(true);
  delete _stateMechine;
  _stateMechine = nullptr;
  forgetChargeEffect();
  for (auto& [id, item] : _mapEffectRole) item->release();
  _mapEffectRole.clear();
  dropBuffers();
  GAME_ASSERT(_node->getReferenceCount() == 1, "the root node is still referenced");
  _node->release();
}

bool Role::isLocalPlayer() const {
  return IsPlayer() && RoleManager::getInstance()->getLocalPlayer() == this;
}

bool Role::isPet() const { return IsMonster() && petType(_typeID); }

// A value beyond the 32 bits of the set names no state.
bool Role::getRoleState(EState state) const {
  // A negative state becomes a huge unsigned number and fails the range test too. Without that
  // test the shift by 32 or more would be undefined.
  const auto bit = static_cast<unsigned>(state);
  return bit < 32 && ((_roleState >> bit) & 1) != 0;
}

void Role::setRoleState(EState state, bool on) {
  const auto bit = static_cast<unsigned>(state);
  if (bit >= 32) return;
  if (on)
    _roleState |= 1u << bit;
  else
    _roleState &= ~(1u << bit);
}

// An attribute never set reads 0, so a role without a sex yet counts as a woman, and one without a
// class ends in the default branch. Call this only after the class has been stored.
eRoleType Role::getRoleType() {
  const auto roleClass = static_cast<int32_t>(getAttribute(ERA_ROLETYPE));
  const bool woman = getAttribute(ERA_SEX) == 0;
  switch (roleClass) {
    case 1:
      return woman ? RT_WWARRIOR : RT_MWARRIOR;
    case 2:
      return woman ? RT_WMAGE : RT_MMAGE;
    case 3:
      return woman ? RT_WTAOIST : RT_MTAOIST;
    default:
      GAME_ASSERT(false, "a role class other than 1, 2 or 3");
      return eRT_End;
  }
}

// The text comes from the head bar, not from _name, so a role without a bar gives an empty string
// even when setName has filled _name.
std::string Role::getNameUtf8() const {
  return _roleHeadBloodUi ? _roleHeadBloodUi->getName() : std::string();
}

engine::Color3B Role::getNameColor() const {
  return _roleHeadBloodUi ? _roleHeadBloodUi->getNameColor() : engine::Color3B(0, 0, 0);
}

// Levels 2 to 7 take their colour; every other level is white.
void Role::setPetNameColor() {
  if (!_roleHeadBloodUi) return;
  const bool coloured = _level >= 2 && _level <= 7;
  // The table starts at index 0, so level 3 reads entry 2, green, while levels 1 and 8 both read
  // entry 0.
  _roleHeadBloodUi->setNameColor(gLevel_clr[coloured ? _level - 1 : 0]);
}

void Role::setName(const char* utf8) {
  if (!utf8) utf8 = "";
  if (isPet()) setPetNameColor();
  // Clearing the whole array first keeps the tail of a longer earlier name from showing behind a
  // shorter one.
  std::memset(_name, 0, sizeof _name);
  // The limit handed over is the array's size in bytes, not its number of UTF-16 units.
  Utf8ToUtf16(utf8, _name, sizeof _name, 0);
  if (_roleHeadBloodUi) _roleHeadBloodUi->setName(utf8);
}

void Role::setLevel(int level, bool) {
  _level = level;
  if (isPet()) setPetNameColor();
  if (_roleHeadBloodUi) _roleHeadBloodUi->setBlood(getAttribute(ERA_HP), getAttribute(ERA_MaxHP));
}

// The value is stored before the reaction runs, because the reactions read the attributes back. HP
// and its maximum are passed to the bar as a pair whichever of them changed.
void Role::setAttribute(int id, int64_t value) {
  _roledata[id] = value;
  switch (id) {
    case ERA_POSX:
    case ERA_POSY:
      // Each coordinate moves the node on its own: going from (100, 200) to (300, 400) by two
      // calls passes through (300, 200). The overload with two floats is the right one here, as
      // the one taking a point writes these attributes itself.
      setPosition(static_cast<float>(getAttribute(ERA_POSX)),
                  static_cast<float>(getAttribute(ERA_POSY)));
      break;
    case ERA_MaxHP:
    case ERA_HP:
      if (_roleHeadBloodUi)
        _roleHeadBloodUi->setBlood(getAttribute(ERA_HP), getAttribute(ERA_MaxHP));
      // Asks for the name while the role is hurt: at 80 of 100 yes, at 100 of 100 no. During
      // set-up a maximum stored before the hit points also gives yes, as the missing value reads
      // 0.
      ShowName(getAttribute(ERA_HP) < getAttribute(ERA_MaxHP));
      break;
    case ERA_ROLETYPE:
      if (_roleHeadBloodUi)
        _roleHeadBloodUi->setBlood(getAttribute(ERA_HP), getAttribute(ERA_MaxHP));
      break;
    default:
      break;
  }
}

int64_t Role::getAttribute(int id) { return _roledata[id]; }

// These shortcuts cut the stored 64-bit value to 32 bits; larger values must be read through
// getAttribute.
int Role::getRoleHP() { return static_cast<int32_t>(getAttribute(ERA_HP)); }
int Role::getRoleHPMax() { return static_cast<int32_t>(getAttribute(ERA_MaxHP)); }
int Role::getRoleMP() { return static_cast<int32_t>(getAttribute(ERA_MP)); }
int Role::getRoleMPMax() { return static_cast<int32_t>(getAttribute(ERA_MaxMP)); }
int Role::getRolePKValue() { return static_cast<int32_t>(getAttribute(ERA_PKVALUE)); }
// peek allows this test to be const; getAttribute is not, since reading an unset id enters it in
// the store.
bool Role::isDead() const { return _roledata.peek(ERA_DEAD) == 1; }

bool Role::isDeadMonster() const { return IsMonster() && isDead(); }

// A speed of 1000 is the normal pace: a base time of 0.6 gives 0.6 / 1 less a sixtieth of a
// second, about 0.583, and speed 2000 gives about 0.283. Raising speeds below 10 to 10 avoids a
// division by zero or a negative time, and the result never falls under 0.01.
float Role::getAttactTime(float t) {
  auto speed = static_cast<float>(getAttribute(ERA_Speed_Y));
  if (speed <= 10) speed = 10;
  const float time = t / (speed / 1000) - 0.016666668f;
  return time < 0.01f ? 0.01f : time;
}

void Role::setDisplayAttr(const tagEquipDisplay& display) {
  // The position indexes _displayAttrId, so anything from PDA_End on would write past the array.
  if (display.byDisplayPos >= PDA_End) return;
  _displayAttrId[display.byDisplayPos] = display.dw_data_id;
  if (display.byDisplayPos == PDA_Weapon) {
    const ItemTypeData* item =
        PackageManager::getInstance()->getPackateForTypeid(display.dw_data_id);
    // A weapon id without item data, as when the slot is emptied to an unknown id, falls back to
    // the default swing and no hit sound.
    m_attackSound = item ? item->attackSound : kAttackDefaultSound;
    m_hitSound = item ? item->hitSound : 0;
  } else if (display.byDisplayPos == PDA_Body) {
    // _isFashion is read at this moment, so it must be set before the body's display arrives;
    // changing it later does not refresh _isShowFashion.
    _isShowFashion = _isFashion && display.byEquipEffect == 1;
  }
}

std::string Role::getDisplayFile(uint64_t id, bool isWoman, bool isRider) const {
  const RoleManager::DisplayData data =
      RoleManager::getInstance()->getDisplayData(static_cast<uint32_t>(id));
  if (isRider) return isWoman ? data._animRiderFileW : data._animRiderFile;
  return isWoman ? data._animFileW : data._animFile;
}

void Role::setRoleWeight(uint32_t load, uint32_t itemsWeight) {
  _uRoleLoad = load;
  _uitemsWeight = itemsWeight;
}

// With no capacity any weight is full and no weight is not, as the ratio's
// infinity and not-a-number would say.
bool Role::getRoleWeightFull() const {
  if (_uRoleLoad == 0) return _uitemsWeight > 0;
  // Full begins at nine tenths of the capacity: with a load of 200, a weight of 180 is full and
  // 179 is not.
  return static_cast<double>(_uitemsWeight) / static_cast<double>(_uRoleLoad) >= 0.9;
}

// May be called again for a role already on the map, since the parent tests keep either node from
// being added twice. The head bar is a child of the map and not of the root node, so its position
// and visibility have to be carried along separately.
void Role::addToMap() {
  if (!_node->getParent()) roleMap().addWorldChild(_node, 12, 0);
  initBloodUi();
  if (_roleHeadBloodUi && !_roleHeadBloodUi->getParent())
    roleMap().addBloodChild(_roleHeadBloodUi, 0, 0);
  if (!_node->isVisible()) showWithHeadBar();
}

void Role::removeFromMap() {
  _bKuLou = false;
  // Neither node is destroyed by leaving its parent, because the role holds a reference to each;
  // addToMap can put them back.
  _node->removeFromParentAndCleanup(false);
  if (_roleHeadBloodUi) _roleHeadBloodUi->removeFromParentAndCleanup(false);
}

// The effect items are given up one reference each: the map held them.
void Role::RemoveFromCache() {
  // Only the state listed here is reset. The root node, the head bar and the state machine stay
  // with the object, and so do _id, _typeID, _level and _name until the next user sets them.
  std::fill(std::begin(_displayAttrId), std::end(_displayAttrId), 0);
  _isFashion = _isShowFashion = _isFashionWeapon = false;
  _uRoleBuffer1 = 0;
  _bHideNode = _bHideBlood = _bHideName = _bNotSelect = false;
  _bStoneLivel = _bWalkOnly = _bRunCrossPlayer = _bRunCrossMonster = false;
  _nKindMod = 0;
  m_attackSound = m_hitSound = 0;
  _bAvatarDisplay = false;
  _vecRoleAction.clear();
  _roledata.clear();
  for (auto& [id, item] : _mapEffectRole) item->release();
  _mapEffectRole.clear();
  dropBuffers();
  _bKuLou = false;
  detachBodyActors();
  _bRoleOpacity = false;
  forgetChargeEffect();
  removeFromMap();
  m_dwFirstHurtId = 0xFFFFFFFF;
  // At most one child goes, the first with a name. The loop has to stop right after the removal,
  // as that changes the list it is walking.
  for (engine::Node* child : _node->getChildren()) {
    if (child->getName().empty()) continue;
    child->removeFromParentAndCleanup(true);
    break;
  }
}

void Role::detachBodyActors() {
  // Taken by reference so that the null reaches the array. The role holds no reference to these
  // actors, and a pointer left behind could outlive its actor.
  for (CActorRole*& actor : _pActorBody) {
    if (actor) actor->removeFromParentAndCleanup(true);
    actor = nullptr;
  }
}

void Role::forgetChargeEffect() { engine::safeRelease(m_pEffectCollide); }

void Role::loadBodyActor() {
  engine::Node* container = _pSpriteBody[RO_Body];
  if (!container) return;
  if (!_pActorBody[RO_Body]) {
    CActorRole* actor = CActorRole::create();
    if (!actor) return;
    container->addChild(actor, 1);
    _pActorBody[RO_Body] = actor;
  }
  // Reached only with a body actor in place; a missing container or a failed creation leaves the
  // flag as it was, and the call can be repeated.
  _bLoadTexture = true;
}

void Role::initBloodUiEx(int kind) {
  if (!_roleHeadBloodUi) {
    _roleHeadBloodUi = RoleHeadBloodUi::create(kind);
    if (_roleHeadBloodUi) {
      // This reference keeps the bar alive while it has no parent; the destructor gives it back.
      _roleHeadBloodUi->retain();
      _roleHeadBloodUi->setRole(this);
      placeHeadBar();
    }
  }
  if (_roleHeadBloodUi) _roleHeadBloodUi->setHpVisiable(false);
}

void Role::placeHeadBar() {
  if (!_roleHeadBloodUi) return;
  const engine::Vec2 at = _node->getPosition();
  // With the default box, whose top is 120, a role standing at y 300 gets its bar at 300 + 120 - 9
  // = 411.
  _roleHeadBloodUi->setPosition(at.x, at.y + _boundBox.getMaxY() - 9);
}

void Role::showWithHeadBar() {
  _node->setVisible(true);
  if (_roleHeadBloodUi && !isDeadMonster()) _roleHeadBloodUi->setVisible(true);
}

void Role::setAlpha(bool alpha) {
  const uint8_t opacity = alpha ? 128 : 255;
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->setOpacity(opacity);
  if (_roleHeadBloodUi) _roleHeadBloodUi->setOpacity(opacity);
}

int Role::getBodyFrame() const {
  if (_eRoleAct != RA_ATTACK || !_pActorBody[RO_Body]) return -1;
  return _pActorBody[RO_Body]->getFrameIndex();
}

void Role::addEffectNode(engine::Node* node) {
  if (node && !node->getParent()) _node->addChild(node);
}

// A second item of one effect id replaces the first, whose reference goes.
void Role::addEffect(CEffectItem* item) {
  if (!item) return;
  // Retained before the old entry is released: adding the same item twice would otherwise risk
  // freeing it between the two steps.
  item->retain();
  CEffectItem*& entry = _mapEffectRole[item->getEffectID()];
  if (entry) entry->release();
  entry = item;
}

// The reference given up is the one the role holds, the entry's.
void Role::delEffect(CEffectItem* item) {
  if (!item) return;
  auto found = _mapEffectRole.find(item->getEffectID());
  if (found == _mapEffectRole.end()) return;
  found->second->release();
  _mapEffectRole.erase(found);
}

// Items that report themselves free are dropped whether the role lives or not. The others stay
// filed after death but are no longer told the position. erase returns the next iterator, so the
// loop steps forward only when nothing was removed.
void Role::updateEffectPos() {
  const bool alive = !isDead();
  for (auto it = _mapEffectRole.begin(); it != _mapEffectRole.end();) {
    if (it->second->isFree()) {
      it->second->release();
      it = _mapEffectRole.erase(it);
      continue;
    }
    if (alive) it->second->setRolePos(getPosition());
    ++it;
  }
}

void Role::removeBufferID(int id, bool clear) {
  auto found = _mapBufferEffectID.find(id);
  if (found == _mapBufferEffectID.end()) return;
  CEffectSkillBuffer* buffer = found->second;
  if (!clear) {
    // The group stays filed, with its reference, while its end phase plays.
    buffer->PlayEndEffect();
    return;
  }
  // Unfiled before it is stopped, so code run by the stop can no longer find it; the reference
  // still held keeps it valid until the release.
  _mapBufferEffectID.erase(found);
  buffer->stopBufferEffect(true);
  buffer->release();
}

void Role::dropBuffers() {
  // The exchange empties the member first, so the loop walks a private copy that nothing called
  // from stopBufferEffect can change.
  for (auto& [id, buffer] : std::exchange(_mapBufferEffectID, {})) {
    buffer->stopBufferEffect(true);
    buffer->release();
  }
}

void Role::update(float dt) {
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->update(dt);
  updateEffectPos();
  if (!_roleHeadBloodUi) return;
  placeHeadBar();
  // Computed afresh in each update, so a visibility set elsewhere lasts only until the next one.
  // The mask tests a single bit: a _nKindMod of 9 hides the bar, 1 does not.
  _roleHeadBloodUi->setVisible(_node->isVisible() && !isDeadMonster() && !isKindMod(8));
}

void Role::setNameColor(const engine::Color3B& colour) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setNameColor(colour);
}

void Role::onAttackedPlay() { noteNeighbourCall("Role::onAttackedPlay " + std::to_string(_id)); }

void Role::doGroundItem() { noteNeighbourCall("Role::doGroundItem " + std::to_string(_id)); }

void Role::doSkeleton() { noteNeighbourCall("Role::doSkeleton " + std::to_string(_id)); }

void Role::updateBuffer() { noteNeighbourCall("Role::updateBuffer " + std::to_string(_id)); }

// The id noted is that of the other role, which must not be null.
void Role::switchBuffer(Role* other) {
  noteNeighbourCall("Role::switchBuffer " + std::to_string(other->_id));
}

void Role::showRoleHeadHpUi(bool) {
  noteNeighbourCall("Role::showRoleHeadHpUi " + std::to_string(_id));
}

void Role::setNameOpacity(int opacity) {
  noteNeighbourCall("Role::setNameOpacity " + std::to_string(_id) + " " + std::to_string(opacity));
}

void Role::setLabelName(int index, const std::string& text) {
  noteNeighbourCall("Role::setLabelName " + std::to_string(index) + " " + text);
}

void Role::clearLabelName() { noteNeighbourCall("Role::clearLabelName " + std::to_string(_id)); }

void Role::updateLabel() { noteNeighbourCall("Role::updateLabel " + std::to_string(_id)); }

void Role::setGuildPosName(const std::string& name) {
  noteNeighbourCall("Role::setGuildPosName " + std::to_string(_id) + " " + name);
}
