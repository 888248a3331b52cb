#include "Role/Player.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "Role/RoleManager.h"
#include "Role/RoleStates.h"
#include "platform/engine/nodes/Node.h"

namespace {

// The layers in the order they are made, with their drawing orders.
struct Layer {
  Role::emRoleBody slot;
  int z;
};
constexpr Layer kLayers[] = {{Role::RO_Body, 6},   {Role::RO_BodySimple, 6}, {Role::RO_Head, 7},
                             {Role::RO_Weapon, 2}, {Role::Ro_Shield, 8},     {Role::RO_Wing, 6},
                             {Role::RO_Cloak, 5},  {Role::RO_Ride, 3}};

}  // namespace

Player::Player() { _creatureType = CT_PLAYER; }

void Player::playAct(eRoleAct act) {
  if (_eRoleAct != RA_DEATH) setRoleAct(act);
}

int Player::playDeadAni() {
  setRoleAct(RA_DEATH);
  return 0;
}

bool Player::playDeadBodyAni() {
  setRoleAct(RA_DEATH);
  return false;
}

void Player::initFsm() {
  for (const Layer& layer : kLayers) {
    if (_pSpriteBody[layer.slot]) continue;
    _pSpriteBody[layer.slot] = engine::Node::create();
    _node->addChild(_pSpriteBody[layer.slot], layer.z);
  }
  if (!_stateMechine) _stateMechine = new StateMachine<Role>(this);
}

void Player::initBloodUi() {
  initBloodUiEx(2);
  resetMove();
  _vecRoleAction.clear();
}

bool Player::loadAnimate(uint32_t) {
  loadBodyActor();
  _isAniLoaded = true;
  return true;
}

void Player::update(float dt) {
  Role::update(dt);
  if (_firstUpdate && _stateMechine && _isAniLoaded) {
    if (isDead()) {
      _stateMechine->SetCurrentState(deadState());
      playDeadBodyAni();
    } else {
      playStandAni();
      _stateMechine->SetCurrentState(standState());
    }
    _firstUpdate = false;
  }
  if (_stateMechine) _stateMechine->Update(dt);
  updateRealPosition();
  updateDistanceLocal();
}

bool Player::turnDir(const engine::Vec2& point, int) {
  const eOctDir before = getRoleDir();
  setDirection(point - getPosition());
  if (getRoleDir() == before || _eRoleAct != RA_STAND) return false;
  _destMovePoint = point;
  playStandAni();
  return true;
}

void Player::exitStallState() { noteNeighbourCall("Player::exitStallState"); }

namespace {

void notePlayer(const char* call, uint32_t id) {
  noteNeighbourCall(std::string("Player::") + call + " " + std::to_string(id));
}

}  // namespace

void Player::enterStallState() { notePlayer("enterStallState", _id); }
void Player::enterXiulian() { notePlayer("enterXiulian", _id); }
void Player::exitXiulian() { notePlayer("exitXiulian", _id); }
void Player::enterCollect() { notePlayer("enterCollect", _id); }
void Player::exitCollect() { notePlayer("exitCollect", _id); }
void Player::enterShuangxiuState() { notePlayer("enterShuangxiuState", _id); }
void Player::exitShuangxiuState() { notePlayer("exitShuangxiuState", _id); }
void Player::enterRideState(unsigned) { notePlayer("enterRideState", _id); }
void Player::exitRideState() { notePlayer("exitRideState", _id); }

void Player::RemoveFromCache() {
  Role::RemoveFromCache();
  _bLoadTexture = false;
  _node->stopAllActions();
  delete _stateMechine;
  _stateMechine = nullptr;
  _firstUpdate = true;
  setVisiable(false);
  RoleManager::getInstance()->removePlayer(this);
  _isAniLoaded = false;
  stopAni();
}

void Player::setRideId(unsigned rideId) {
  _rideId = rideId;
  noteNeighbourCall("Player::setRideId " + std::to_string(rideId));
}

void Player::setRideLv(int level) {
  _rideLv = static_cast<uint32_t>(level);
  noteNeighbourCall("Player::setRideLv " + std::to_string(level));
}

void Player::setCurTilleData(int, unsigned dwTitleID, bool bShow) {
  noteNeighbourCall("Player::setCurTilleData " + std::to_string(dwTitleID));
  m_u16ActiveID = dwTitleID;
  m_showTitle = bShow;
}

void Player::ClearTitleUi() {
  m_u16ActiveID = 4294967295u;
  m_showTitle = false;
  updateTitleUi();
}

void Player::updateTitleUi() { noteNeighbourCall("Player::updateTitleUi"); }

void Player::setDefaultNameColor(const engine::Color3B& colour) {
  _nameColors.assign(1, colour);
  noteNeighbourCall("Player::setDefaultNameColor " + std::to_string(colour.r) + "," +
                    std::to_string(colour.g) + "," + std::to_string(colour.b));
}

void Player::initNameColor(float, unsigned char) {
  noteNeighbourCall("Player::initNameColor " + std::to_string(_nameColors.size()));
}
