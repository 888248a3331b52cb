// The skill slot's record and its registration with its window.
#include "ZrExtend/ZrSkillSetNode.h"

#include "ZrExtend/ZrLayer.h"

ZrSkillSetNode* ZrSkillSetNode::create(ZrLayer* window, const SkillItemPicData* pictures) {
  return engine::create<ZrSkillSetNode>(window, pictures);
}

ZrSkillSetNode::ZrSkillSetNode() { Node::SetNodeType(NT_ZrSkillSetNode); }

bool ZrSkillSetNode::init(ZrLayer* window, const SkillItemPicData*) {
  if (!Node::init()) return false;
  setBlank();
  if (window) {
    m_OwnerLayer = window;
    window->AddZrSkillSetNode(this);
  }
  return true;
}

void ZrSkillSetNode::initWithSkillItem(uint32_t skillId) {
  setBlank();
  m_CurGoods.typeID = skillId;
}
