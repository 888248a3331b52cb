// The skill slot of the skill-setting window (kind NT_ZrSkillSetNode), as
// far as its window drags it: its id in the window, whether it may be
// dragged, the skill it holds as a goods record of its own, and its hit
// rectangle. Its pictures and clipping come with the rest of the slot.
#pragma once

#include <cstdint>

#include "GameLogic/ItemRecord.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/nodes/Node.h"

class ZrLayer;
struct SkillItemPicData;

class ZrSkillSetNode : public engine::Node {
 public:
  // With a window, the slot registers with it. Auto-released.
  static ZrSkillSetNode* create(ZrLayer* window, const SkillItemPicData* pictures);
  ZrSkillSetNode();
  using engine::Node::init;
  bool init(ZrLayer* window, const SkillItemPicData* pictures);

  void setBlank() { m_CurGoods = tagStallGoodsInfo{}; }
  // Skill id 0 blanks the slot.
  void initWithSkillItem(uint32_t skillId);
  uint32_t GetSkillID() const { return m_CurGoods.typeID; }
  const tagStallGoodsInfo& GetCurItemData() const { return m_CurGoods; }
  // The point, already in the slot's space, lies in the hit rectangle.
  bool IsMouseInIcon(const engine::Vec2& point) const { return m_ItemRect.containsPoint(point); }

  engine::Rect m_ItemRect{-38, -38, 76, 76};
  ZrLayer* m_OwnerLayer = nullptr;
  int m_iBoxID = 0;
  bool _EnableTake = true;
  tagStallGoodsInfo m_CurGoods;
};
