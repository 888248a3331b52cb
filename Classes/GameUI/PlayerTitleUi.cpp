/*
 * Drives one child node with a load-once flag: update loads the title's picture and sets the flag,
 * and clear drops both flag and id.
 */
#include "GameUI/PlayerTitleUi.h"

#include "GameLogic/TitleMgr.h"
#include "ZrExtend/CLuaNode.h"

PlayerTitleUi* PlayerTitleUi::create() { return engine::create<PlayerTitleUi>(); }

PlayerTitleUi::~PlayerTitleUi() {
  if (_pArmatureTitle) _pArmatureTitle->stopAnimal();
}

bool PlayerTitleUi::init() {
  if (!Node::init()) return false;
  _pArmatureTitle = CLuaNode::create();
  if (!_pArmatureTitle) return false;
  _pArmatureTitle->setPosition(0, kTitleY);
  addChild(_pArmatureTitle);
  return true;
}

void PlayerTitleUi::update() {
  if (_isload || !_pArmatureTitle) return;
  const tagTitleProto* row = TitleMgr::getInstance()->getTitleProto(_titleId);
  if (!row) return;
  _pArmatureTitle->loadZPK(row->ActionPic, 0, 0, 0);
  _pArmatureTitle->setVisible(true);
  _isload = true;
}

void PlayerTitleUi::clear() {
  if (_pArmatureTitle) {
    _pArmatureTitle->stopAnimal();
    _pArmatureTitle->setVisible(false);
  }
  _titleId = 0;
  // With the flag still set, update would return early and the next title would not load.
  _isload = false;
}

// Plays what the node already holds; no title is looked up.
void PlayerTitleUi::reload() {
  if (!_pArmatureTitle) return;
  _pArmatureTitle->play();
  _pArmatureTitle->setVisible(true);
}
