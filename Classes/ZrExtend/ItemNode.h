// The item slot (kind NT_ItemNode): the square that shows one thing a
// player can own or have (an item, a piece of equipment, optionally as a
// paper doll of the wearer, a shop article, a skill or a buff) with the
// marks around it: count, cooldown or buff sweep, trade, sold-out and
// selection marks, three effect animations, a low-durability colour pulse
// and a bobbing icon.
//
// The slot never owns the record it shows: it points at the containers'
// record, or at a scratch record it borrows from the package manager for
// things the player does not own, and gives that back when it borrows
// another or goes. The containers tell the slots of a record before it
// leaves or moves (forgetRecord), so no slot keeps a freed record. Content
// changes are reported to a Lua function and then to a native callback.
// Times are on the client clock. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Touch;
}
class CLuaNode;
class ZrLabel;
class ZrLayer;
class ZrProgressTimer;

// The pictures given at creation; an empty entry keeps the default.
struct ItemPicData {
  std::string strBlockPic;  // the empty slot, and the placeholder of icon and backgrounds
  std::string strCDPic;
  std::string strBindPic;  // the trade mark
  std::string strSelect;   // the selection frame and the float mark
  std::string strFobidden;
  std::string strBuyOpen;  // a locked slot
  std::string strUnknow;   // an unknown type's icon
  std::string strSellOutPic;
};

// A button the scripts show in the item tip.
struct sTipBtnData {
  std::string strPic;
  std::string strBtnName;
  std::string strEvent;
};

class ItemNode : public engine::Node {
 public:
  // The native change callback: called on its target with the slot.
  using ChangeCallback = void (engine::Ref::*)(ItemNode*);

  // With a window, the slot registers with it. Auto-released.
  static ItemNode* create(ZrLayer* window, const ItemPicData* pictures);
  ItemNode();
  ~ItemNode() override;
  using engine::Node::init;
  bool init(ZrLayer* window, const ItemPicData* pictures);

  // Showing content.
  // With `keepAsTemp` the slot keeps the record as its scratch record and
  // gives one reference back when it lets it go, under the record's serial,
  // or its type id when the serial is 0.
  void initWithItem(tagStallGoodsInfo* record, bool keepAsTemp);
  // The same for a scratch record the caller took under `key`: the slot
  // takes over that reference and gives it back once, under `key`.
  void initWithTempItem(tagStallGoodsInfo* record, int64_t key);
  void initOtherEquipWithItem(tagStallGoodsInfo* record, int index);
  void initWithStoreItem(int typeId, int16_t index);
  void initWithGrayID(int typeId, int16_t index);
  void initWithSkillItem(uint32_t skillId);
  void initWithBuffItem(uint32_t buffId, int leftMs, int maxMs, uint32_t roleId);
  // The scratch record of the type, borrowed unless the slot holds it.
  tagStallGoodsInfo* createTempGoodsInfo(uint32_t typeId);
  void ChangeItem(tagStallGoodsInfo* record);
  void setBlank();
  void setBlankAndDoLua();
  // Every live slot showing the record blanks: the record is about to
  // leave its container or move.
  static void forgetRecord(const tagStallGoodsInfo* record);
  // Blank and locked: beyond the container's open size.
  void setBlock();
  // Shows the slot empty but keeps the record; BackUnrealBlank undoes it.
  void setUnrealBlank();
  void BackUnrealBlank();
  void ResetItem();
  void CopyNode(const ItemNode* other) { m_CurGoods = other ? other->m_CurGoods : nullptr; }
  void ClearCurGoodsInfo() {}
  void setLock(bool) {}
  void setBind(bool) {}
  void ClearBox();

  // Display.
  void setDataId(uint32_t typeId);
  void UpdateItemIcon(uint32_t typeId);
  void UpdateEquipView();
  void UpdateIconScale();
  void SetIconScale(float width, float height);
  void setNum(int count);
  void setNumEX(int count);
  void SetTrade(bool on);
  bool IsTrade() const { return m_bIsTrade; }
  void ShowSellOut(bool on);
  void setSelected(bool on);
  void SetMouseFloatVisible(bool on);
  bool IsFloatVisible() const;
  void SetIconVisible(bool on);
  void SetIconPicVisible(bool on);
  void SetBackVisible(bool on);
  void SetEquipBack(const std::string& picture);
  void SetEquipView(int type);
  void SetEquipViewPos(float x, float y);
  void SetEquipViewScale(float scale);
  void SetItemNodeSuspension(int value);
  void DoItemNodeSuspension(bool on);
  void ShowEquipDurability();
  void update(float dt) override;

  // Effects.
  void SetItemEffect();
  void runAnimation(const std::string& effect1, const std::string& effect2,
                    const std::string& effect3);
  void SetEffectScale(int index, int width, int height);
  void SetItemEffectPos(int index, const engine::Vec2& position);
  void SetEffectVisible(bool on);
  void stopAnimation();

  // Cooldown and buff sweeps.
  void InitCDProgress();
  // Runs the cooldown until `endTime` on the client clock; one already
  // over ends at once.
  void RunItemCD(int groupCdMs, int endTime);
  void RunCD(int leftMs, int totalMs);
  void StopCDProgress();
  void RunBuffer();
  int GetBuffLeftTime() const;

  // Queries and hit tests.
  tagStallGoodsInfo* GetCurItemData() const { return m_CurGoods; }
  uint32_t GetItemTypeID() const { return m_CurGoods ? m_CurGoods->typeID : 0; }
  uint32_t get_item_type_id() const { return GetItemTypeID(); }
  int64_t get_Item_Server_id() const { return m_CurGoods ? m_CurGoods->n64_Serial : 0; }
  bool IsLock() const { return m_CurGoods && m_CurGoods->m_bLock; }
  bool IsMouseInIcon(const engine::Touch* touch) const;
  bool IsMouseInIcon2(const engine::Vec2& worldPoint) const;
  bool IsMouseInOutsideEquipView(const engine::Vec2& worldPoint) const;

  // Change reports.
  void SetItemChangeLua(const std::string& name) { m_strItemChangeLua = name; }
  bool IshadItemChangeLua() const { return !m_strItemChangeLua.empty(); }
  // True when the Lua function answered above 0.
  bool DoItemChangeLua();
  void setItemChangeCallBack(engine::Ref* target, ChangeCallback function);
  void DoItemChangeFuc();

  void AddTipBtnData(const std::string& picture, const std::string& caption,
                     const std::string& luaFunction);
  void ClearAllTipBtnData() { m_vecTipBtnData.clear(); }
  const std::vector<sTipBtnData>& GetTipBtnData() const { return m_vecTipBtnData; }
  void SetEmptyInfo(const std::string& text) { m_strEmptyInfo = text; }
  const std::string& GetEmptyInfo() const { return m_strEmptyInfo; }

  CLuaNode* getIcon() const { return m_pIcon; }
  engine::Node* getIconNode() const { return m_pIconNode; }
  CLuaNode* getEquipView() const { return m_EquipView; }
  ZrLabel* getNumLabel() const { return m_plabelNum; }
  ZrProgressTimer* getCDProgress() const { return m_pCDProgress; }
  CLuaNode* getEffectView(int index) const;

  bool _EnableTouch = true;
  bool _EnableTake = false;
  EItemConType _ConType = EICT_LUA;
  engine::Rect m_ItemRect{-32, -32, 64, 64};
  ZrLayer* m_OwnerLayer = nullptr;
  int m_iCDGroup = 0;
  bool m_bInCD = false;
  int m_iOtherEquipIndex = -1;
  int m_MaxBuffLeftTime = 0;
  int m_CutBuffLeftTime = 0;
  int64_t m_tSetBuffTime = 0;
  bool m_bIconVisible = true;
  bool m_bTextNumVisible = true;
  bool m_bCanShowTip = true;
  bool m_bShowMouseFloat = true;
  std::string m_strItemChangeLua;
  int m_iBoxID = 0;  // 1 head, 2 and 103 body for equipment slots
  bool m_bBlock = false;
  int m_iEquipViewType = 0;        // 0 icon, 1 paper doll, others both
  int64_t m_iAddItemInfoTime = 0;  // client clock of the last content; 0 when blank
  int m_iBoxSex = -1;              // 1 male, others female, negative the local player's
  int m_OtherRoleID = 0;           // 0: the local player's equipment
  bool m_bIsTrade = false;
  engine::Color3B m_C3Color_1{255, 255, 255};
  engine::Color3B m_C3Color_2{255, 255, 0};
  engine::Color3B m_C3CurColor{255, 255, 255};
  float m_f_R = 0, m_f_G = 0, m_f_B = 0;
  float m_f_CurR = 0, m_f_CurG = 0, m_f_CurB = 0;
  int m_iMaxFrames = 60;
  int m_iCurFrames = 0;
  bool m_bIsUpdate = false;
  int m_iAutoScaleIcon = 1;
  std::string m_strSingleClickLua;
  std::string m_strDoubleClickLua;
  int m_iNeedItem = -1;  // negative: not a needed-item slot
  int m_iNeedBind = -1;
  std::string m_strPutItemLua;
  bool m_bSuspension = false;
  float m_fScaleWidth = 64;
  float m_fScaleHight = 64;
  bool m_bEquipback = false;
  int m_iEffectNodScaleX_1 = 0, m_iEffectNodScaleY_1 = 0;
  int m_iEffectNodScaleX_2 = 0, m_iEffectNodScaleY_2 = 0;
  int m_iEffectNodScaleX_3 = 0, m_iEffectNodScaleY_3 = 0;
  float m_fEquipViewScale = 1.0f;
  std::string m_strBlockPic = "200100010001035";
  std::string m_strCDPic = "200100010001036";
  std::string m_strBindPic = "200100010001037";
  std::string m_strSelect = "200100010001038";
  std::string m_strFobidden = "200100010001039";
  std::string m_strBuyOpen = "200100010001040";
  std::string m_strUnknow = "200100010001041";
  std::string m_strSellOutPic = "200100010001063";
  tagStallGoodsInfo* m_CurGoods = nullptr;
  tagStallGoodsInfo* m_TempGoods = nullptr;
  std::string m_strEmptyInfo;
  bool m_bBackVisible = true;
  bool m_bEffectVisible = true;

 private:
  // The scratch record of the type filled from its prototype, shown.
  void showPrototype(int typeId, int16_t index);
  // The steps every content operation starts with.
  void stopForContent();
  // The record shown as content, after its scratch reference is settled.
  void showItem(tagStallGoodsInfo* record);
  void CDOver();
  // Loads the picture's file name into the icon, or the unknown picture
  // for an empty path; the float follows the picture shown.
  void showIconPath(const std::string& path);
  void showIcon(const std::string& picture);
  // A mark made on its first need: a picture of the slot's rectangle size.
  CLuaNode* mark(CLuaNode*& slot, const std::string& picture, int z);
  void showEquipBackgrounds();
  // The placeholder of a blanked paper-doll slot; `unreal` takes the
  // unreal blank's pictures.
  void showPaperDollPlaceholder(bool unreal);
  void stopPulse();
  void changeReport();
  // Gives the scratch record back under the key it was borrowed with.
  void freeTempGoods();

  CLuaNode* m_pIcon = nullptr;
  engine::Node* m_pIconNode = nullptr;
  CLuaNode* m_pEquipBack = nullptr;
  CLuaNode* m_pBackFrame = nullptr;
  CLuaNode* m_pTrade = nullptr;
  CLuaNode* m_pSellOut = nullptr;
  CLuaNode* m_pIconSelect = nullptr;
  CLuaNode* m_pIconMouseFloat = nullptr;
  ZrLabel* m_plabelNum = nullptr;
  CLuaNode* m_EffectView_1 = nullptr;
  CLuaNode* m_EffectView_2 = nullptr;
  CLuaNode* m_EffectView_3 = nullptr;
  engine::Node* m_pEffectNode_1 = nullptr;
  engine::Node* m_pEffectNode_2 = nullptr;
  engine::Node* m_pEffectNode_3 = nullptr;
  ZrProgressTimer* m_pCDProgress = nullptr;
  CLuaNode* m_EquipView = nullptr;
  engine::Node* m_pEquipViewNode = nullptr;
  int64_t m_tempKey = 0;              // the key m_TempGoods was borrowed under
  engine::Ref* _EndTarget = nullptr;  // not held
  ChangeCallback _EndFunc = nullptr;
  std::vector<sTipBtnData> m_vecTipBtnData;
};
