// The item slot (kind NT_ItemNode), as far as windows and the script host
// use it: its place in its container, the goods record it shows (never
// owned: the item containers keep it), whether it takes clicks or drags,
// its click functions and the item a needed-item slot asks for, its hit
// rectangle, and the cooldown and effect requests. Its pictures and marks
// come with the rest of the slot.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/ItemRecord.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Touch;
}
class ZrLayer;
struct ItemPicData;

class ItemNode : public engine::Node {
 public:
  // With a window, the slot registers with it. Auto-released.
  static ItemNode* create(ZrLayer* window, const ItemPicData* pictures);
  ItemNode();
  using engine::Node::init;
  bool init(ZrLayer* window, const ItemPicData* pictures);

  // The shown record, or null when blank.
  tagStallGoodsInfo* GetCurItemData() const { return m_CurGoods; }
  // Shows the record (none: nothing happens); stamps the content time.
  void initWithItem(tagStallGoodsInfo* record, bool keepAsTemp);
  void setBlank();
  // Blank and locked: beyond the container's open size.
  void setBlock();
  // Runs the cooldown until `endTime` on the client clock; one already
  // over ends at once, and the script host forgets the item type's
  // cooldown (not for skill slots).
  void RunItemCD(int groupCdMs, int endTime);
  // Asks the scripts for the item's effect mark.
  void SetItemEffect();
  void SetBackVisible(bool visible) { m_bBackVisible = visible; }
  // The touch, in the slot's space, lies in the hit rectangle.
  bool IsMouseInIcon(const engine::Touch* touch) const;

  bool _EnableTouch = true;
  bool _EnableTake = false;
  EItemConType _ConType = EICT_LUA;
  engine::Rect m_ItemRect{-32, -32, 64, 64};
  ZrLayer* m_OwnerLayer = nullptr;
  bool m_bInCD = false;
  int m_iBoxID = 0;
  bool m_bBlock = false;
  int64_t m_iAddItemInfoTime = 0;  // client clock of the last content; 0 when blank
  std::string m_strSingleClickLua;
  std::string m_strDoubleClickLua;
  int m_iNeedItem = -1;  // negative: not a needed-item slot
  int m_iNeedBind = -1;
  tagStallGoodsInfo* m_CurGoods = nullptr;
  bool m_bBackVisible = true;

 private:
  void CDOver();
};
