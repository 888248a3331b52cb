// The skill slot's pictures, its record and its registration with its
// window.
#include "ZrExtend/ZrSkillSetNode.h"

#include <algorithm>

#include "GameLogic/SkillManager.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/IconScale.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/nodes/ClippingNode.h"

// Builds a slot that uses one background picture three times: as backdrop, as clipping stencil and
// as the icon of an empty slot. init() assembles the children once; afterwards setBlank() and
// initWithSkillItem() swap the icon's picture and rewrite the record that GetSkillID() reads. The
// target size is stored apart from the picture, so a new skill icon is scaled after it is loaded.
ZrSkillSetNode* ZrSkillSetNode::create(ZrLayer* window, const SkillItemPicData* pictures) {
  return engine::create<ZrSkillSetNode>(window, pictures);
}

ZrSkillSetNode::ZrSkillSetNode() { Node::SetNodeType(NT_ZrSkillSetNode); }

bool ZrSkillSetNode::init(ZrLayer* window, const SkillItemPicData* pictures) {
  if (!Node::init()) return false;
  if (pictures) {
    // An empty name must not replace the default, because this picture also shapes the stencil.
    if (!pictures->strBlockPic.empty()) m_strBlockPic = pictures->strBlockPic;
    if (!pictures->strFrontPic.empty()) m_strFrontPic = pictures->strFrontPic;
    m_fScaleWidth = pictures->fScaleX;
    m_fScaleHight = pictures->fScaleY;
  }
  m_CurGoods = tagStallGoodsInfo{};
  m_ItemRect = engine::Rect(-38, -38, 76, 76);

  m_pBackFrame = CLuaNode::create();
  m_pBackFrame->loadZPK(m_strBlockPic);
  addChild(m_pBackFrame, 0);

  m_stencil = CLuaNode::create();
  m_stencil->loadZPK(m_strBlockPic);
  m_stencil->setAnchorPoint({0.5f, 0.5f});
  m_stencil->setPosition(0, 0);
  m_ClippingFrame = engine::ClippingNode::create(m_stencil);
  m_ClippingFrame->setInverted(false);
  // Stencil pixels of half opacity or less cut the icon away, so transparent corners of the
  // background stay free of it.
  m_ClippingFrame->setAlphaThreshold(0.5f);
  m_ClippingFrame->setAnchorPoint({0.5f, 0.5f});
  addChild(m_ClippingFrame, 1);
  m_pIcon = CLuaNode::create();
  m_pIcon->loadZPK(m_strBlockPic);
  m_ClippingFrame->addChild(m_pIcon, 0);

  m_pFrontFrame = CLuaNode::create();
  m_pFrontFrame->loadZPK(m_strFrontPic);
  addChild(m_pFrontFrame, 2);

  // Registration comes last, so the window receives a slot whose children all exist.
  if (window) {
    m_OwnerLayer = window;
    window->AddZrSkillSetNode(this);
  }
  return true;
}

void ZrSkillSetNode::setBlank() {
  m_pIcon->loadZPK(m_strBlockPic);
  m_CurGoods = tagStallGoodsInfo{};
}

void ZrSkillSetNode::initWithSkillItem(uint32_t skillId) {
  if (skillId == 0) {
    setBlank();
    return;
  }
  m_CurGoods = tagStallGoodsInfo{};
  m_CurGoods.typeID = skillId;
  m_CurGoods.eGoodsType = GoodsType_Skill;
  // Integer division drops the last two digits: id 10203 looks up type 102, while the record keeps
  // 10203.
  const SkillData* skill =
      SkillManager::getInstance()->getSkillDataByType(static_cast<int>(skillId / 100));
  m_pIcon->loadZPK(skill ? skill->iconFrameName : m_strUnknow);
  UpdateIconScale();
}

void ZrSkillSetNode::UpdateIconScale() {
  scaleIconTo(m_pIcon, m_pIcon->getCustomSize(), m_fScaleWidth, m_fScaleHight);
}

void ZrSkillSetNode::SetIconScale(float width, float height) {
  // Zero and negative sizes become 1.
  m_fScaleWidth = std::max(width, 1.0f);
  m_fScaleHight = std::max(height, 1.0f);
  UpdateIconScale();
}
