// The scroll list (kind NT_List): a framed layout widget, clipped to its
// rectangle, over an item area of keyed items (kind NT_ListItem) stacked
// vertically, in a row, or in rows that wrap at the list's width. A finger
// drag scrolls it once the finger is more than 10 px from where it went
// down, and a glide carries on after the release, 5 px per frame slower
// each frame; a drag that starts on a widget inside an item scrolls it too.
//
// Taps: a tap selects its item, offers itself to the item's rich texts and
// item slots, and is then the item's click: a single click at once when no
// double click is handled, else after 0.2 s ("CLICK_ONCE") unless a second
// tap within 30 px makes it a double click. The clicks go to the Lua
// functions named on the list ("%ll%i%i": the item, its position, the
// selected key) or to the native functions. A waiting click keeps its item
// and slot by address, so deleting that item, or all items, cancels it.
// The check boxes registered in the items are one radio group.
//
// Every re-layout shows the first items, or the last ones while the list is
// locked to its end. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"

class CCLuaScale9Sprite;
class ItemNode;
class MultiText;
class ZrButton;
class ZrCheckBox;

struct CCScrollFrameCtrlData {
  std::string strMainFramePic;
  int iFrameThick = 2;
  std::string strScrollFramePic;
  std::string strScrollBtnUpPic;
  std::string strScrollBtnBotPic;
  std::string strScrollBarPic;
  std::string strFloatPic;
  int iFloatOpacity = 0;
  std::string strSelPic;
  int iSelOpacity = 100;
  std::string strWhiteBarPic;
};

class CCScrollFrame : public engine::ui::Layout {
 public:
  enum LayoutType { LayoutVertical = 0, LayoutHorizontal = 1, LayoutGrid = 2 };
  enum UITag : unsigned char {
    UI_NULL = 0,
    UI_MainFrame = 1,
    UI_ScrollFrame = 2,
    UI_ScrollTopBtn = 3,
    UI_ScrollBotBtn = 4,
    UI_ScrollBar = 5,
    UI_ViewFrame = 6,
    UI_ClippingFrame = 7,
    UI_MoveViewFrame = 8,
  };
  using ClickCallFunc = std::function<void(engine::Node*)>;

  static constexpr const char* kClickOnce = "CLICK_ONCE";
  static constexpr float kClickWait = 0.2f;

  // Auto-released; null when the init fails. `pCtrlData` may be null.
  static CCScrollFrame* create(const engine::Size& szFrameSize, bool bTop,
                               const CCScrollFrameCtrlData* pCtrlData);
  CCScrollFrame();
  using engine::ui::Layout::init;
  bool init(const engine::Size& szFrameSize, bool bTop, const CCScrollFrameCtrlData* pCtrlData);

  ClickCallFunc clickOnceCallFunc;
  ClickCallFunc clickDoubleCallFunc;

  // Skin and settings.
  void ResetSelBox(const std::string& picture, int opacity, bool bTop);
  void SetItemHeight(float height);
  const engine::Size& GetItemSize() const { return m_szItemSize; }
  void ResetItemSize(const engine::Size& size);
  void SetBacksetOpacity(int value);
  // Takes effect at the next re-layout; a value outside the three keeps
  // the item area's arrangement and the sizes as they are.
  void SetLayoutType(int type) { _layoutType = type; }
  void SetShowSelBoxVisible(bool flag) { m_bShowBoxView = flag; }
  void SetCanSel(bool flag) { m_bCanSelect = flag; }
  void SetCanMouseWheel(bool flag) { m_CanMouseWheel = flag; }
  void SetScrollTop(bool flag) { m_bTopScroll = flag; }
  void SetAutoUpdate(bool flag) { m_bAutoUpdate = flag; }
  void SetLockDown(bool flag) { m_bAutoMoveDown = flag; }
  bool IsTop() const { return m_bTopScroll; }
  bool IsAutoUpdate() const { return m_bAutoUpdate; }
  UITag GetTouchState() const { return m_MouseTouchUI; }
  // The last tap.
  const engine::Touch& GetTouch() const { return m_ptTouch; }
  void setSingleClickLuaEvent(const std::string& name) { m_StrLuaOneClickEvent = name; }
  void setDoubleClickLuaEvent(const std::string& name) { m_StrLuaDoubleClickEvent = name; }

  // Items.
  void AddItem(engine::Node* node, int key);
  int GetItemKey(engine::Node* node) const;
  engine::Node* GetItem(int key) const;
  int GetItemCount() const { return static_cast<int>(m_MapNodeKey.size()); }
  const std::map<engine::Node*, int>& GetAllData() const { return m_MapNodeKey; }
  void DelItem(int key);
  void DeleteNodeBtn(engine::Node* item);
  void ReleaseAllItem(bool force);
  // Registration of widgets that are already children of the item. A
  // registered check box joins the list's radio group.
  void AddNodeBtn(engine::Node* item, ZrButton* button);
  void AddNodeCheck(engine::Node* item, ZrCheckBox* box);
  void AddNodeMultiText(engine::Node* item, MultiText* text);
  void AddNodeItemNode(engine::Node* item, ItemNode* slot);
  // The item slots registered in each item.
  const std::map<engine::Node*, std::vector<ItemNode*>>& GetItemNodes() const {
    return m_MapItemNode;
  }

  // Selection.
  int GetCurSelKey() const { return m_iSelNodeKey; }
  int GetSelItemIndex() const;
  int GetSelItemData() const;
  void SetSelItem(int key);
  void SetSelItemWithIndex(int index);
  void ShowSelect(engine::Node* box, engine::Node* node, bool show);
  void ClearDownAllMenu();

  // Scrolling.
  void UpdateNodeFrame();
  void UpdateFramePos();
  void MoveToTop();
  void MoveToDown();
  void MoveList(float offset, float duration);
  void StopMoveFrame();
  // `point` in world coordinates.
  bool IsInFrame(const engine::Vec2& point) const;
  void setVisible(bool flag) override;

  // Touch.
  bool MouseTouchBegin(engine::Touch* touch);
  void MouseTouchMove(engine::Touch* touch);
  bool MouseTouchEnd(engine::Touch* touch);
  void update(float seconds) override;
  void interceptTouchEvent(TouchEventType type, engine::ui::Widget* sender,
                           engine::Touch* touch) override;

  // Routing of a tap inside an item; `n` is not read.
  bool OnMouseCleckedItemNode(engine::Node* item, engine::Touch* touch, int n);
  void OnMouseCleckedMulti(engine::Node* item, engine::Touch* touch, int n);
  void OnMouseCleckCheckBox(engine::Node* item, engine::Touch* touch);
  void OnMouseCleckCheckedBox(engine::Ref* sender, engine::ui::CheckBox::EventType eventType);

  // What the list shows, for its owner and its tests.
  float GetMoveCurPos() const { return m_MoveCurPos; }
  float GetMoveBeginPos() const { return m_MoveBeginPos; }
  float GetMoveLastPos() const { return m_MoveLastPos; }
  engine::ui::Layout* GetNodeFrame() const { return m_NodeFrame; }
  CCLuaScale9Sprite* GetSelBox() const { return m_NodeMouseSelBox; }

 private:
  bool horizontal() const { return _layoutType == LayoutHorizontal; }
  // The content's extent along the axis, from the visible items; false for
  // an arrangement the list does not know.
  bool contentSize(engine::Size* size) const;
  void clampAndApply();
  void moveBy(float step);
  // The item a tap at the touch hits, and its position; null when none.
  engine::Node* itemAt(engine::Touch* touch, int* position) const;
  void clickItem(engine::Node* item, int position);
  void itemSingleClick(engine::Node* item, int position);
  void slotSingleClick(ItemNode* slot);
  void cancelWaitingClick();
  void scrollIntoView(engine::Node* item);
  void keepTouch(const engine::Touch* touch);

  int _layoutType = LayoutVertical;
  CCLuaScale9Sprite* m_MainFrame = nullptr;
  CCLuaScale9Sprite* m_NodeMouseSelBox = nullptr;
  // The box's holder in the item area: a plain node, so the area never
  // places the box as an item.
  engine::Node* m_SelBoxHolder = nullptr;
  engine::ui::Layout* m_NodeFrame = nullptr;
  engine::Size m_szFrameSize;
  engine::Size m_szItemSize;
  engine::Size m_szNodeFrameSize;
  UITag m_MouseTouchUI = UI_NULL;
  bool m_bIsClick = false;
  // The item whose single click waits, while one does.
  engine::Node* m_pClickItem = nullptr;
  std::string m_StrLuaOneClickEvent;
  std::string m_StrLuaDoubleClickEvent;
  bool m_bAutoUpdate = true;
  std::map<engine::Node*, std::vector<ZrButton*>> m_MapNodeBtn;
  std::map<engine::Node*, std::vector<ZrCheckBox*>> m_MapNodeMenuBox;
  std::map<engine::Node*, std::vector<MultiText*>> m_MapNodeMultiText;
  std::map<engine::Node*, std::vector<ItemNode*>> m_MapItemNode;
  std::map<engine::Node*, int> m_MapNodeKey;
  std::map<int, engine::Node*> m_MapKeyNode;
  std::vector<engine::Node*> m_vecNodeData;
  int m_iSelNodeKey = -1;
  bool m_bCanSelect = true;
  bool m_CanMouseWheel = true;
  bool m_bTopScroll = false;
  bool m_bShowBoxView = true;
  std::string m_strMainFramePic = "200100010001101";
  int m_FrameThick = 2;
  std::string m_strSelPic = "200100010001082";
  int m_iSelOpacity = 100;
  engine::Touch m_ptTouch;
  bool m_bAutoMoveDown = false;
  engine::Vec2 m_ptViewFrameTouchPos;
  float m_MoveSpeedY = 0;
  float m_iDampingSpeed = 5.0f;
  float m_MoveCurPos = 0;
  float m_MoveBeginPos = 0;
  float m_MoveLastPos = 0;
};
