/*
 * Switches a door between four states by showing one of its animation nodes and hiding the others.
 * The load methods create the nodes as hidden children; openDoor starts the opening animation from
 * the closed state, and updateLocal starts the closing one or shuts the door by distance. The
 * callback of a finished opening or closing moves _nStatus on to the standing state, and _nStatus
 * decides which requests are accepted.
 */
#include "Effect/CEffectDoor.h"

#include "Effect/EffectSources.h"
#include "ZrExtend/CLuaNode.h"

namespace {

constexpr int kCloseDistance = 6;
constexpr int kShutDistance = 31;

void show(CLuaNode* node, bool visible) {
  if (node) node->setVisible(visible);
}

void hideStopped(CLuaNode* node) {
  if (!node) return;
  node->setVisible(false);
  node->stop();
}

}  // namespace

CLuaNode* CEffectDoor::loadNode(const std::string& name) {
  if (name.empty()) return nullptr;
  CLuaNode* node = CLuaNode::create();
  if (!node) return nullptr;
  addChild(node);
  node->setVisible(false);
  node->loadZPK(name, 0, 0, 0);
  node->stop();
  return node;
}

void CEffectDoor::loadOpen(const std::string& name) {
  if (CLuaNode* node = loadNode(name)) _pNodeOpen = node;
}

void CEffectDoor::loadOpened(const std::string& name) {
  if (CLuaNode* node = loadNode(name)) _pNodeOpened = node;
}

void CEffectDoor::loadClose(const std::string& name) {
  if (CLuaNode* node = loadNode(name)) _pNodeClose = node;
}

void CEffectDoor::loadClosed(const std::string& name) {
  if (CLuaNode* node = loadNode(name)) _pNodeClosed = node;
}

void CEffectDoor::load(const std::string& opened, const std::string& closed,
                       const std::string& opening, const std::string& closing) {
  loadOpened(opened);
  loadClosed(closed);
  loadOpen(opening);
  loadClose(closing);
  if (_pNodeOpen) _pNodeOpen->EndToEnd();
  if (_pNodeClose) _pNodeClose->EndToEnd();
}

void CEffectDoor::setMapPos(int x, int y) {
  _pos = CCMapPoint(x, y);
  setPosition(effectMap().getMapForTitle(_pos));
}

void CEffectDoor::showClosed() {
  _nStatus = DS_CLOSED;
  show(_pNodeOpened, false);
  show(_pNodeClosed, true);
  hideStopped(_pNodeOpen);
  hideStopped(_pNodeClose);
}

void CEffectDoor::showOpened() {
  _nStatus = DS_OPENED;
  show(_pNodeOpened, true);
  show(_pNodeClosed, false);
  hideStopped(_pNodeOpen);
  hideStopped(_pNodeClose);
}

// The status changes before the animation starts, so a second openDoor during it is ignored.
void CEffectDoor::playOpen() {
  _nStatus = DS_OPEN;
  show(_pNodeOpened, false);
  show(_pNodeClosed, false);
  hideStopped(_pNodeClose);
  if (!_pNodeOpen) return;
  _pNodeOpen->setVisible(true);
  _pNodeOpen->playRepeatFun(1, [this] { showOpened(); });
}

void CEffectDoor::playClose() {
  _nStatus = DS_CLOSE;
  show(_pNodeOpened, false);
  show(_pNodeClosed, false);
  hideStopped(_pNodeOpen);
  if (!_pNodeClose) return;
  _pNodeClose->setVisible(true);
  _pNodeClose->playRepeatFun(1, [this] { showClosed(); });
}

void CEffectDoor::openDoor() {
  if (_nStatus == DS_CLOSED) playOpen();
}

// The far test comes first because it applies to a door in any unclosed state. At distance 10 an
// open door starts closing, while one still opening is left to finish and can close on a later
// call; at 31 either is shut without animation.
void CEffectDoor::updateLocal(const CCMapPoint& tile) {
  const int d = _pos.LineDistance(tile);
  if (d >= kShutDistance && _nStatus != DS_CLOSED)
    showClosed();
  else if (d >= kCloseDistance && _nStatus == DS_OPENED)
    playClose();
}

// Leaves _nStatus as it was; what changes is visibility and playback.
void CEffectDoor::stop() {
  setVisible(false);
  show(_pNodeOpened, false);
  show(_pNodeClosed, false);
  hideStopped(_pNodeOpen);
  hideStopped(_pNodeClose);
}
