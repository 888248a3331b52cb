/*
 * Keeps a reference to one holder node and builds the sign inside it on demand. The label is not
 * stored but found by its tag, so its presence in the holder tells a later call from the first.
 */
#include "GameUI/PlayerStallStateUi.h"

#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/nodes/Node.h"

namespace {

ZrLabel* nameLabel(engine::Node* holder) {
  return holder ? dynamic_cast<ZrLabel*>(holder->getChildByTag(PlayerStallStateUi::kNameTag))
                : nullptr;
}

}  // namespace

PlayerStallStateUi::PlayerStallStateUi() {
  _node = engine::Node::create();
  if (_node) _node->retain();
}

PlayerStallStateUi::~PlayerStallStateUi() { engine::safeRelease(_node); }

void PlayerStallStateUi::setStallName(const std::string& name) {
  if (!_node) return;
  ZrLabel* label = nameLabel(_node);
  if (!label) {
    if (CLuaNode* board = CLuaNode::create()) {
      board->loadZPK(kBoardPicture, 0, 0, 0);
      // Order 1 keeps the board under the label, which is added at 2.
      _node->addChild(board, 1);
    }
    label = ZrLabel::create();
    if (!label) return;
    label->setFontSize(14);
    label->setColor(engine::Color3B(255, 227, 166));
    label->setTag(kNameTag);
    label->setPosition(60, 170);
    _node->addChild(label, 2);
  }
  label->setString(name);
}

std::string PlayerStallStateUi::getStallName() const {
  ZrLabel* label = nameLabel(_node);
  return label ? label->getString() : std::string();
}
