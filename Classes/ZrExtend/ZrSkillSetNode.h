// The skill slot of the skill-setting window (kind NT_ZrSkillSetNode): a
// skill icon clipped to the shape of the background picture, between that
// background and a front frame. Unlike the item slot it keeps the skill
// it shows as a goods record of its own. A slot made with a window
// registers with it, and the window drags a ghost copy of it. Main thread
// only.
#pragma once

#include <cstdint>
#include <string>

#include "Base/ItemDefine.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class ClippingNode;
}
class CLuaNode;
class ZrLayer;

// The pictures given at creation; empty ones keep the defaults. The two
// scale values are the icon's target size in pixels.
struct SkillItemPicData {
  std::string strBlockPic;  // the background, stencil and empty icon
  std::string strFrontPic;
  float fScaleX = 76;
  float fScaleY = 76;
};

class ZrSkillSetNode : public engine::Node {
 public:
  // With a window, the slot registers with it. Auto-released.
  static ZrSkillSetNode* create(ZrLayer* window, const SkillItemPicData* pictures);
  ZrSkillSetNode();
  using engine::Node::init;
  bool init(ZrLayer* window, const SkillItemPicData* pictures);

  // The icon shows the background again; the record is emptied.
  void setBlank();
  // Skill id 0 blanks the slot; a skill not learned shows the unknown
  // picture and still reports its id.
  void initWithSkillItem(uint32_t skillId);
  // Scales the icon to the target size.
  void UpdateIconScale();
  void SetIconScale(float width, float height);
  uint32_t GetSkillID() const { return m_CurGoods.typeID; }
  const tagStallGoodsInfo& GetCurItemData() const { return m_CurGoods; }
  // The point, already in the slot's space, lies in the hit rectangle.
  bool IsMouseInIcon(const engine::Vec2& point) const { return m_ItemRect.containsPoint(point); }

  CLuaNode* getIcon() const { return m_pIcon; }
  engine::ClippingNode* getClipping() const { return m_ClippingFrame; }

  engine::Rect m_ItemRect{-38, -38, 76, 76};
  ZrLayer* m_OwnerLayer = nullptr;
  int m_iBoxID = 0;
  bool _EnableTake = true;
  std::string m_strBlockPic = "200200010006103";
  std::string m_strFrontPic = "200200010005192";
  std::string m_strUnknow = "200100010001041";
  tagStallGoodsInfo m_CurGoods;
  float m_fScaleWidth = 76;
  float m_fScaleHight = 76;

 private:
  engine::ClippingNode* m_ClippingFrame = nullptr;
  CLuaNode* m_stencil = nullptr;
  CLuaNode* m_pIcon = nullptr;
  CLuaNode* m_pBackFrame = nullptr;
  CLuaNode* m_pFrontFrame = nullptr;
};
