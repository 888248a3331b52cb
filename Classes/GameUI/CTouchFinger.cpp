/*
 * Keeps one marker node, hidden between taps, and moves and replays it for each touch its listener
 * reports. init() has to succeed before Active() or Inactive(), since both lead to the marker; the
 * play-over callback set there hides it again.
 */
#include "GameUI/CTouchFinger.h"

#include "ZrExtend/CLuaNode.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kMarkerPicture = "310203750000001";

}  // namespace

CTouchFinger::~CTouchFinger() {
  removeListener();
  engine::safeRelease(_pTouchNode);
}

bool CTouchFinger::init() {
  if (!Layer::init()) return false;
  _pTouchNode = CLuaNode::create();
  if (!_pTouchNode) return false;
  // A reference of its own besides the parent's, given back in the destructor.
  _pTouchNode->retain();
  _pTouchNode->LoadAnimationZPK(kMarkerPicture, 0, 0, 0);
  addChild(_pTouchNode);
  _pTouchNode->setVisible(false);
  _pTouchNode->addEventPlayOver(
      this, static_cast<CLuaNode::PlayOverCallback>(&CTouchFinger::onPlayOverEvent));
  return true;
}

void CTouchFinger::Active() {
  removeListener();
  _pEventListener = engine::EventListenerTouchOneByOne::create();
  _pEventListener->setSwallowTouches(false);
  _pEventListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    return touchBegan(t, e);
  };
  _pEventListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
  _pEventListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnded(t, e); };
  _pEventListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
    touchCancelled(t, e);
  };
  // Held so the pointer stays good for removeListener(), which unregisters the listener before
  // dropping this reference.
  _pEventListener->retain();
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_pEventListener, this);
}

void CTouchFinger::Inactive() {
  _pTouchNode->setVisible(false);
  _pTouchNode->stop();
  removeListener();
}

bool CTouchFinger::touchBegan(engine::Touch* touch, engine::Event*) {
  _pTouchNode->setVisible(true);
  _pTouchNode->setPosition(touch->getLocation());
  _pTouchNode->playRepeat(1);
  // Returning false leaves the touch unclaimed, so no move, end or cancel call follows for it.
  return false;
}

void CTouchFinger::onPlayOverEvent(engine::Node*) { _pTouchNode->setVisible(false); }

void CTouchFinger::removeListener() {
  if (!_pEventListener) return;
  getEventDispatcher()->removeEventListener(_pEventListener);
  engine::safeRelease(_pEventListener);
}
