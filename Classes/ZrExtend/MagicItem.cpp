/*
 * Shows a treasure's animation with its trail next to a followed node and ties the two together in
 * the physics world. The node to follow and the tag have to be set before initItemWithID, which
 * stores the record, loads the picture and then places the companion through addToMap and
 * addBodies. The stored record supplies the scale, the trail switch and the joint's lengths to the
 * later steps.
 */
#include "ZrExtend/MagicItem.h"

#include <cmath>
#include <string>

#include "GameLogic/ExternMgr.h"
#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/GhostShadow.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/physics/PhysicsJoint.h"

namespace {

constexpr float kBesideFollowed = 20;
constexpr int kCompanionCategory = 1;
constexpr int kFollowedCategory = 2;
// The mask 4 shares no bit with the categories 1 and 2, so the masks alone already keep the two
// bodies from colliding.
constexpr int kCollidesWith = 4;

}  // namespace

MagicItem* MagicItem::create() { return engine::create<MagicItem>(); }

bool MagicItem::init() {
  if (!Node::init()) return false;
  _pGhostShadow = GhostShadow::create();
  _pAnimaNode = CLuaNode::create();
  if (!_pGhostShadow || !_pAnimaNode) return false;
  _pGhostShadow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  // Added before the animation at the same z-order, so the trail is drawn beneath it.
  addChild(_pGhostShadow);
  addChild(_pAnimaNode);
  _pGhostShadow->setTarget(_pAnimaNode);
  return true;
}

void MagicItem::setFollow(engine::Node* node) {
  if (!_pFollowNode) _pFollowNode = node;
}

bool MagicItem::initItemWithID(int treasureId) {
  const FaBaoData* record = ExternMgr::getInstance()->GetFaBaoDataWithID(treasureId);
  if (!record) return false;
  _pFaBaoData = record;
  // Drops the copies of the previous treasure's picture before the new one is loaded.
  _pGhostShadow->clear();
  const bool loaded = loadImage();
  addToMap();
  return loaded;
}

bool MagicItem::loadImage() {
  if (!_pFaBaoData) return false;
  const std::string name = std::to_string(_pFaBaoData->name);
  ZrSpriteFrame* frame = ZrAnimationCache::getInstance()->createSpriteFrameZPK(name);
  if (!frame) return false;
  _pAnimaNode->loadZPK(name);
  _pAnimaNode->setScale(_pFaBaoData->scale);
  _pGhostShadow->setScale(_pFaBaoData->scale);
  // The trail node takes its size from the frame, which is otherwise created only to find out
  // whether the picture exists.
  _pGhostShadow->setContentSize(frame->getOriginalSizeInPixels());
  _pGhostShadow->setVisible(_pFaBaoData->shadow);
  return true;
}

void MagicItem::addToMap() {
  // A companion already on the map keeps its place, bodies and joint when another treasure is
  // loaded.
  if (!_pFaBaoData || getParent() || !_pFollowNode || !_pFollowNode->getParent()) return;
  _pFollowNode->getParent()->addChild(this);
  setPosition(_pFollowNode->getPositionX() + kBesideFollowed, _pFollowNode->getPositionY());
  _pAnimaNode->play();
  addBodies();
}

void MagicItem::addBodies() {
  const float offsetY = _pFaBaoData->offsetY;
  // Bodies are made only when neither node has one; if just one has, the check further down leaves
  // without a joint.
  if (!getPhysicsBody() && !_pFollowNode->getPhysicsBody()) {
    engine::PhysicsBody* mine = engine::PhysicsBody::createCircle(5, {100, 0, 100});
    engine::PhysicsBody* followed =
        engine::PhysicsBody::createCircle(10, {0.1f, 0, 100}, engine::Vec2(0, offsetY));
    if (!mine || !followed) return;
    mine->setLinearDamping(2);
    mine->setGravityEnable(false);
    mine->setRotationEnable(false);
    setPhysicsBody(mine);
    // The followed body is static, so the joint pulls only the companion and never drags the
    // followed node.
    followed->setDynamic(false);
    followed->setGravityEnable(false);
    followed->setRotationEnable(false);
    _pFollowNode->setPhysicsBody(followed);
  }
  engine::PhysicsBody* mine = getPhysicsBody();
  engine::PhysicsBody* followed = _pFollowNode->getPhysicsBody();
  if (!mine || !followed) return;
  for (engine::PhysicsBody* body : {mine, followed}) {
    // A shared negative group never collides, whatever the masks say: tag 42 gives group -42. The
    // tag is read only here.
    body->setGroup(-getTag());
    body->setCollisionBitmask(kCollidesWith);
  }
  mine->setCategoryBitmask(kCompanionCategory);
  followed->setCategoryBitmask(kFollowedCategory);
  engine::Scene* scene = _pFollowNode->getScene();
  if (!scene || !scene->getPhysicsWorld()) return;
  // The companion moves freely while its distance from the point offsetY above the followed node's
  // origin lies between the two limits.
  scene->getPhysicsWorld()->addJoint(engine::PhysicsJointLimit::construct(
      mine, followed, engine::Vec2::ZERO, engine::Vec2(0, offsetY), _pFaBaoData->limitMin,
      _pFaBaoData->limitMax));
}

void MagicItem::setPosition(float x, float y) {
  const engine::Vec2& now = getPosition();
  // Whole parts are compared, not the distance: 10.2 to 10.9 is ignored, while 10.9 to 11.1 is a
  // move.
  if (std::trunc(x) == std::trunc(now.x) && std::trunc(y) == std::trunc(now.y)) return;
  Node::setPosition(engine::Vec2(x, y));
  if (_pFaBaoData && _pFaBaoData->shadow)
    _pGhostShadow->setDrawCount(GhostShadow::kCopies * _pGhostShadow->getInterval());
}

void MagicItem::setPosition(const engine::Vec2& position) { setPosition(position.x, position.y); }

int MagicItem::getOffsetY() const { return _pFaBaoData ? _pFaBaoData->offsetY : 0; }
