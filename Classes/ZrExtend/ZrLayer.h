// The window of the game's user interface: every window a script builds
// (bag, shop, NPC dialog, pop-up dialogs) is one ZrLayer with a main frame
// and the widgets placed on it, configured by the window bindings.
//
// A window decides alone what each single touch means. A touch on a child
// dialog belongs to the dialog (while a window has dialogs only they react);
// a touch on the frame (or a registered touch node) is a tap, a double tap,
// a drag of the window or a drag of one of its item or skill slots; a touch
// outside an ordinary window closes it; a window with a penetrate area is a
// full-screen mask with one hole that lets touches through. Taps go on to
// the slots (tips, click functions, the temporary bag of needed-item
// slots), then to the rich texts' links, then to the window's Lua click
// function. Releasing a dragged slot's ghost calls a Lua function of the
// window with the release point; the scripts decide what the drop means.
//
// The window holds one reference on each of its item slots and on the drag
// ghosts while they exist; everything else it lists lives as a child of the
// window's frame. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Layer.h"

class ItemNode;
class MultiText;
class ZrGroupBtnUI;
class ZrSkillSetNode;

class ZrLayer : public engine::Layer {
 public:
  // The argument is not used.
  static ZrLayer* create(bool flag);
  ZrLayer();
  ~ZrLayer() override;
  using engine::Layer::init;
  bool init(bool flag);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  // Cleans up as at a touch's end (a claiming dialog gets the cancel), but
  // calls no Lua function.
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  virtual void onSingleCLick(engine::Touch* touch);
  virtual void onDoubleClick(engine::Touch* touch);
  virtual void onMove(engine::Touch* touch, engine::Event* event);
  virtual void Open(bool flag);
  virtual void Close(bool flag);
  virtual bool IsOpen() const { return isVisible(); }
  virtual void AddTouchNode(engine::Node* node);
  virtual EItemConType getConType() const { return m_ConType; }

  // Identity: the engine node's name and tag.
  void SetLayerNameAndID(const std::string& name, int id);
  const std::string& GetLayerName() const { return getName(); }
  int GetLayerID() const { return getTag(); }

  void SetOpenStyle(int style) { m_iOpenStyle = style; }
  int GetOpenStyle() const { return m_iOpenStyle; }
  void SetConstLayer(int isConst) { m_iConst = isConst; }
  int GetConstLayer() const { return m_iConst; }
  void SetFartherLayer(ZrLayer* window) { m_bFartherLayer = window; }
  bool IsInsideLayer() const { return m_bFartherLayer != nullptr; }
  void setMainFrame(engine::Node* node);
  // Null once the frame is destroyed.
  engine::Node* getMainFrame() const { return listed(m_MainNode); }
  void setTitleBar(engine::Node* node);
  engine::Node* getTitleBar() const { return listed(m_TitleBarNode); }
  void SetAllowBtnCross(bool allow) { m_bAllowBtnCross = allow; }
  bool IsAllowBtnCross() const { return m_bAllowBtnCross; }
  void SetTouchHide(bool hide) { m_bTouchHide = hide; }
  bool IsTouchHide() const { return m_bTouchHide; }
  void SetConType(EItemConType type) { m_ConType = type; }
  void SetCanTake(bool canTake) { m_bLayerCanTake = canTake; }
  bool CanTake() const { return m_bLayerCanTake; }
  void SetNPCID(uint64_t id) { m_uNpcID = id; }
  uint64_t GetNPCID() const { return m_uNpcID; }
  // World coordinates; a width plus height not above 0 means no area.
  void SetPenetrateArea(const engine::Vec2& origin, const engine::Size& size);

  void SetLayerLClickEvent(const std::string& name) { m_strLuaLClickEvent = name; }
  std::string GetLayerLClickEvent() const { return m_strLuaLClickEvent; }
  void SetLuaAcceptEvent(const std::string& name) { m_strLuaAcceptEvent = name; }
  std::string GetLuaAcceptEvent() const { return m_strLuaAcceptEvent; }
  void SetLuaSkillEvent(const std::string& name) { m_strLuaSkillEvent = name; }
  std::string GetLuaSkillEvent() const { return m_strLuaSkillEvent; }
  void SetCloseLua(const std::string& name) { m_strCloseLua = name; }
  std::string GetCloseLua() const { return m_strCloseLua; }

  // Clears auto-close whatever the argument; nothing sets it again. The
  // window bindings rely on this.
  void SetAutoClose(bool) { m_bAutoClose = false; }
  void SetTouchMove() { m_bTouchMove = true; }
  void SetHasDouble() { m_bHasDouble = true; }

  // No animation exists: the flags are set, the window shown or removed.
  void FlashOpen(bool flag);
  void TrueClose(bool flag);
  void FlashClose(bool flag);
  void FlashCloseOver();
  void FlashOpenOver() { m_bPlayFlash = false; }
  void CloseLayer();
  void OpenResult() {}
  bool IsOpenState() const { return m_bOpenState; }
  bool IsPlayFlash() const { return m_bPlayFlash; }

  // Child dialogs: also children of the window.
  void addAskLayer(ZrLayer* dialog, int zOrder, int id);
  void RemoveAskLayer(ZrLayer* dialog);
  void SetAskParentLayer(ZrLayer* window) { m_AskParentLayer = window; }
  ZrLayer* GetParentLayer() const { return m_AskParentLayer; }
  std::vector<ZrLayer*>& GetVecAskLayer() { return m_VecAskLayerID; }

  const std::vector<engine::Node*>& getTouchNodeVec() const { return m_vecTouchNode; }
  // Takes a reference on the slot.
  void AddItemNode(ItemNode* slot);
  const std::vector<ItemNode*>& GetItemVec() const { return m_vecItemNode; }
  void AddZrSkillSetNode(ZrSkillSetNode* slot);
  void AddGroupBtnUI(ZrGroupBtnUI* group);
  const std::vector<ZrGroupBtnUI*>& GetGroupBtnUI() const { return m_vecGroupBtn; }
  void AddMultiText(MultiText* text);
  const std::vector<MultiText*>& GetMultiText() const { return m_vecMultiText; }
  // A node registered by name (it takes the name); none for an empty name.
  void AddNodeInfo(const std::string& name, engine::Node* node);
  engine::Node* GetNodeByName(const std::string& name) const;

  // The node is visible and the touch falls in its rectangle from (0, 0) to
  // its content size, in the node's space.
  bool IsMouseIn(const engine::Node* node, const engine::Touch* touch) const;
  // No node between the node's parent and this window (or the root) is
  // hidden.
  bool isAncestorsVisible(const engine::Node* node) const;
  // The client clock in milliseconds.
  static int64_t getCurrentTime();

  // The steps of the touch routing. TouchItemNode answers 0 (no slot under
  // the touch), 1 (an item tip was shown) or 2 (a slot took the click).
  int TouchItemNode(engine::Touch* touch, int mode);
  bool TouchMultiText(engine::Touch* touch);
  bool TouchGroupBtnUI(engine::Touch* touch);
  ItemNode* GetTakeItem(engine::Touch* touch);
  ZrSkillSetNode* GetTakeSkillItem(engine::Touch* touch);
  void takeItemNodeDelay(float dt);
  void ClearData();
  void updateSingleDelay(float dt);

 private:
  bool canClaim() const;
  bool hasPenetrateArea() const;
  bool hitsWindow(const engine::Touch* touch) const;
  // Sorts the slots into the engine's child order (stable by local z-order)
  // and answers them topmost first, as a copy that Lua calls cannot change.
  std::vector<ItemNode*> slotsTopmostFirst();
  bool slotReachable(const engine::Node* slot) const;
  // The nodes the window lists without owning them (frame, title bar,
  // touch nodes, rich texts, groups, skill slots, named nodes) may be
  // destroyed by a script: a cleared parent, a closed child window. Each
  // enters the live-object registry when listed; the node, or null once
  // it is gone.
  template <class T>
  static T* listed(T* node) {
    return node && !engine::LuaObjcet::isNull(node) ? node : nullptr;
  }
  static void enlist(engine::Ref* node);
  void removeItemGhost();
  void removeSkillGhost();
  void copyTouch(const engine::Touch* touch);

  int m_iOpenStyle = 0;
  int m_iConst = 0;
  ZrLayer* m_bFartherLayer = nullptr;
  bool m_bOpenState = false;
  bool m_bPlayFlash = false;
  engine::Node* m_MainNode = nullptr;
  engine::Node* m_TitleBarNode = nullptr;
  std::vector<engine::Node*> m_vecTouchNode;
  engine::Rect m_PenetrateArea;
  bool m_bAllowBtnCross = false;
  std::string m_strLuaLClickEvent;
  std::vector<ZrLayer*> m_VecAskLayerID;
  ZrLayer* m_AskParentLayer = nullptr;
  bool m_bTouchHide = false;
  EItemConType m_ConType{};
  std::vector<ItemNode*> m_vecItemNode;
  std::vector<ZrSkillSetNode*> m_vecSkillSetNode;
  std::vector<ZrGroupBtnUI*> m_vecGroupBtn;
  std::vector<MultiText*> m_vecMultiText;
  uint64_t m_uNpcID = 0;
  ZrLayer* m_CurAskLayer = nullptr;
  engine::Touch m_CurTouch;
  engine::Vec2 m_ptBeginPoint;
  engine::Vec2 m_endPoint;
  bool m_bHasDouble = false;
  bool m_bIsClick = false;
  ItemNode* m_TakeNode = nullptr;
  bool m_bLayerCanTake = false;
  bool m_bIsTake = false;
  ZrSkillSetNode* m_TakeSkillNode = nullptr;
  std::string m_strLuaAcceptEvent;
  std::string m_strLuaSkillEvent;
  std::string m_strCloseLua;
  bool m_bAutoClose = true;
  bool m_bTouchEmpty = false;
  bool m_bTouchMove = false;
  std::map<std::string, engine::Node*> m_mapNameNode;
};
