/*
 * Builds and tears down the scene nodes of one item on the map. The root carries the icon and glow
 * holders as children, while the label and beam holders are separate children of the world and
 * must be moved, hidden and removed alongside it. An item is given its type by init, placed by
 * addToMap, refreshed by doLookLocal as the player moves, and stripped by removeFromMap, after
 * which the same object can go through init again.
 */
#include "GameLogic/GroundItem.h"

#include "Base/ItemDefine.h"
#include "Base/StringHelpers.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr float kLabelRise = 15;
constexpr int kBeamTag = 3;
constexpr int kIconTag = 1;
constexpr int kGlowTag = 0;

int switchOf(EAutoGameFnc which) {
  return AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(which);
}

// Out of its parent and forgotten.
void drop(engine::Node*& node) {
  // Takes the pointer by reference so that the field is null afterwards; doLookLocal tests the
  // fields for null to decide what to build again.
  if (!node) return;
  node->removeFromParent();
  node = nullptr;
}

// A held holder: out of its parent, released and forgotten.
void dropHeld(engine::Node*& node) {
  if (!node) return;
  // Removal comes before release: the held reference keeps the node alive until it has left its
  // parent.
  node->removeFromParent();
  node->release();
  node = nullptr;
}

void setVisibleIf(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

GroundItem::GroundItem() {
  _node = engine::Node::create();
  // The root has no parent yet, so it needs a reference of its own; the two holders below are kept
  // alive by being its children.
  _node->retain();
  _nodeLuaNode = engine::Node::create();
  _node->addChild(_nodeLuaNode);
  _nodeSunShine = engine::Node::create();
  _node->addChild(_nodeSunShine);
}

GroundItem::~GroundItem() {
  // Must run before the root is released, because the label and beam holders are not under the
  // root and would stay in the world.
  removeFromMap();
  _node->release();
}

void GroundItem::init(unsigned int typeId) {
  _typeId = typeId;
  _pItemData = PackageManager::getInstance()->getPackateForTypeid(typeId);
}

void GroundItem::addToMap(const engine::Vec2& pos, bool isNew) {
  GAME_ASSERT(!_node->getParent(), "a ground item placed twice");
  managerMap().addGroundItem(_node);
  if (isNew)
    PackageManager::getInstance()->playSoundEffect(static_cast<int>(_typeId), PackageManager::Drop);
  const bool flash = switchOf(EAutoGame_FlashItem) != 0;
  // _addRecord stays set until setCloseRecord(false), so an item placed again under the same
  // serial does not hop a second time.
  if (flash && isNew && _nodeLuaNode && !_addRecord) {
    _nodeLuaNode->stopAllActions();
    _nodeLuaNode->setPosition(engine::Vec2(0, 0));
    _nodeLuaNode->runAction(engine::JumpBy::create(0.2f, engine::Vec2(0, 0), 20, 1));
  }
  _bAnimalFlush = flash;
  if (!_nodeLabelName) {
    _nodeLabelName = engine::Node::create();
    _nodeLabelName->retain();
    // The order 0 and the position set next are provisional; setPosition at the end of addToMap
    // gives both their final values.
    managerMap().addWorldChild(_nodeLabelName, 0, 0);
    _nodeLabelName->setPosition(_node->getPosition() + engine::Vec2(0, kLabelRise));
  }
  // Runs before setPosition because it may create the beam holder, which then gets its position
  // and order there too.
  ShowName();
  _nodeSunShine->setVisible(false);
  _addRecord = true;
  setPosition(pos);
}

void GroundItem::setPosition(const engine::Vec2& pos) {
  ManagerMap& map = managerMap();
  _node->setPosition(pos);
  if (_node->getParent()) _node->setLocalZOrder(static_cast<int>(map.getZOrderAtPoint(pos)));
  if (_nodeLabelName) {
    _nodeLabelName->setPosition(pos + engine::Vec2(0, kLabelRise));
    if (_nodeLabelName->getParent())
      _nodeLabelName->setLocalZOrder(static_cast<int>(map.getMaxZOrderAtPoint(pos) + 1));
  }
  // The beam is ordered one below the value for its point and the label one above the maximum
  // there, so a value of 500 puts the beam holder at 499.
  if (_nodeEffectNode) {
    _nodeEffectNode->setPosition(pos);
    if (_nodeEffectNode->getParent())
      _nodeEffectNode->setLocalZOrder(static_cast<int>(map.getZOrderAtPoint(pos) - 1));
  }
}

engine::Vec2 GroundItem::getPosition() const { return _node->getPosition(); }

CCMapPoint GroundItem::tile() const { return managerMap().getTitleForMap(_node->getPosition()); }

void GroundItem::doLookLocal(const CCMapPoint& viewTile) {
  ManagerMap& map = managerMap();
  if (managerRoles().isOutSkillView(viewTile, tile(), kLookTiles)) {
    drop(_pLuaNode);
    // The glow is only hidden, not dropped: its picture is the same for every type, so it can even
    // outlast a stay in the pool.
    if (_pLuaNodeunShine && _pLuaNodeunShine->isVisible()) _pLuaNodeunShine->setVisible(false);
    drop(_labelName);
    drop(_pEffectNode);
    return;
  }
  PackageManager* items = PackageManager::getInstance();
  if (!_pLuaNode) {
    _pLuaNode = map.createFrameNode(pictureNameOf(items->getDropIconForID(_typeId)), kIconTag);
    // When no node could be made the field stays null, and the next call tries again.
    if (_pLuaNode) _nodeLuaNode->addChild(_pLuaNode);
  }
  if (!_pLuaNodeunShine) {
    _pLuaNodeunShine = map.createFrameNode(kGlow, kGlowTag);
    if (_pLuaNodeunShine) _nodeSunShine->addChild(_pLuaNodeunShine);
  }
  if (_pLuaNodeunShine && !_pLuaNodeunShine->isVisible()) _pLuaNodeunShine->setVisible(true);
  if (!_labelName && _nodeLabelName) {
    const ItemTypeData& data = items->getItemTypeData(_typeId);
    _labelName = map.createItemLabel(data.name, data.crClr, data.crClrStroke);
    if (_labelName) _nodeLabelName->addChild(_labelName);
  }
  // Only ShowEffectNode makes the beam holder, so an item whose name has never been shown gets no
  // beam picture.
  if (_nodeEffectNode && !_pEffectNode && _pItemData && !_pItemData->lightbeam.empty()) {
    _pEffectNode = map.createFrameNode(_pItemData->lightbeam, kBeamTag);
    if (_pEffectNode) _nodeEffectNode->addChild(_pEffectNode);
  }
}

void GroundItem::ShowName() {
  _bShowName = true;
  // The show-all switch wins; the setting for this type is asked only when that switch is off.
  if (switchOf(EAutoGame_AutoShowAllItem) == 0)
    _bShowName = AutoGameSetMgr::getInstance()->IsAutoItemShowName(_typeId);
  if (_bShowName) {
    setVisibleIf(_nodeLabelName, true);
    ShowEffectNode();
  } else {
    setVisibleIf(_nodeLabelName, false);
    setVisibleIf(_nodeEffectNode, false);
  }
}

void GroundItem::ShowEffectNode() {
  if (_nodeEffectNode) {
    _nodeEffectNode->setVisible(true);
    return;
  }
  // Also covers an item outside the map, whose data pointer removeFromMap has cleared.
  if (!_pItemData || _pItemData->lightbeam.empty()) return;
  _nodeEffectNode = engine::Node::create();
  _nodeEffectNode->retain();
  _nodeEffectNode->setPosition(_node->getPosition());
  managerMap().addWorldChild(_nodeEffectNode, 0, 0);
  _nodeEffectNode->setVisible(true);
}

void GroundItem::showSunShine(bool show) { setVisibleIf(_nodeSunShine, show); }

void GroundItem::setVisible(bool visible) {
  _node->setVisible(visible);
  if (visible) {
    // Goes through ShowName instead of showing the holders directly, so a label the settings hide
    // stays hidden when the item comes back into view.
    ShowName();
  } else {
    setVisibleIf(_nodeLabelName, false);
    setVisibleIf(_nodeEffectNode, false);
  }
}

bool GroundItem::isVisible() const { return _node->isVisible(); }

void GroundItem::removeFromMap() {
  // From here getWeight gives 0 and no beam can be built until init sets the data again. The tile
  // box and _addRecord are left alone; the caller has to deal with them.
  _pItemData = nullptr;
  drop(_pEffectNode);
  drop(_pLuaNode);
  drop(_labelName);
  dropHeld(_nodeEffectNode);
  dropHeld(_nodeLabelName);
  _node->removeFromParent();
}

void GroundItem::removeFromParentVec() {
  if (!_pParent) return;
  // Removes this item from its box by address; the others keep their arrival order.
  std::erase(*_pParent, this);
  _pParent = nullptr;
}

int64_t GroundItem::getWeight() const {
  // Widened before multiplying: a weight of 50000 times 100000 pieces is 5000000000, which does
  // not fit in 32 bits.
  return _pItemData ? static_cast<int64_t>(_pItemData->iWeight) * _num : 0;
}
