// The two-level tree list: a framed view, clipped to its inner frame, of
// menu entries (a caption and an open or closed mark) and, under each
// entry, keyed sub-items shown only while their entry is open. A tap on an
// entry opens or closes it; a tap on a sub-item selects it, puts the
// selection box on it and calls the single-click Lua function ("%ll%i":
// the sub-item and the selected key), or else offers the tap to its rich
// texts. The view scrolls by a finger drag with a glide, by its thumb and
// by the up and down buttons, which step one item height.
//
// Scroll model: the thumb position m_iBarPosY in [m_iBarPosYMin,
// m_iBarPosYMax] is the state; the content offset is the whole part of
// m_fBarMoveScale x (max - thumb), so the thumb at its top shows the first
// entries. A tree too low for its thumb to move (a thumb range of 0 or
// less) has no bar and a scale of 0.
//
// The tree is inert until setVisible(true): it refuses touches and its
// changes mark no re-layout. A re-layout that a change marks runs at the
// next draw, so a burst of additions is laid out once. A cancelled touch
// is not handled. The tree is a plain node and reports NT_Node.
//
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class Event;
}  // namespace engine
class CCLuaScale9Sprite;
class CLuaNode;
class MultiText;
class ZrButton;
class ZrLayer;

struct sTreeFrameData {
  std::string strMainFramePic;
  int iFrameThick = 2;
  std::string strScrollFramePic;
  std::string strScrollBtnUpPic;
  std::string strScrollBtnBotPic;
  std::string strScrollBarPic;
  std::string strFloatPic;
  int iFloatOpacity = 25;
  std::string strSelPic;
  int iSelOpacity = 100;
  std::string strMenuPic_Nor;
  std::string strOpenMenuPic;
  std::string strCloseMenuPic;
};

// A menu entry of a tree (kind NT_TreeMenu), anchored at its lower-left
// corner.
class TreeMenu : public engine::ui::Widget {
 public:
  static TreeMenu* create();
  TreeMenu() { Node::SetNodeType(NT_TreeMenu); }
  bool init() override;
};

class CCTreeFrame : public engine::Node {
 public:
  enum UITag {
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
  struct sTreeNodeData {
    engine::Node* pTreeNode = nullptr;
    std::map<engine::Node*, int> MapNodeKey;
    std::map<int, engine::Node*> MapKeyNode;
    bool bOpen = false;
  };
  struct NodeBtn {
    std::vector<ZrButton*> vecBtn;
  };
  struct VecNodeMultiText {
    std::vector<MultiText*> vecMultiText;
  };

  static constexpr int kScrollFrameWidth = 18;
  // Tags of an entry's children.
  static constexpr int kMenuBackTag = 7;
  static constexpr int kCloseMarkTag = 9;
  static constexpr int kOpenMarkTag = 10;
  static constexpr int kCaptionTag = 11;

  // Auto-released; null when the init fails. `pTreePicData` may be null.
  static CCTreeFrame* create(const engine::Size& szFrameSize, ZrLayer* pLayer, bool bTop,
                             const sTreeFrameData* pTreePicData);
  using engine::Node::init;
  bool init(const engine::Size& szFrameSize, ZrLayer* pLayer, bool bTop,
            const sTreeFrameData* pTreePicData);

  // Skin and geometry.
  void ResetItemSize(const engine::Size& size);
  void ResetSelBox(const std::string& picture, const engine::Rect& rect, int opacity, bool bTop);
  void SetItemHeight(float height);
  const engine::Size& GetItemSize() const { return m_szItemSize; }
  void SetMenuPic(const std::string& normalPicture, const std::string& other, int wordSize,
                  const engine::Color3B& colour, const engine::Rect& rect,
                  const engine::Size& size);
  void SetBacksetOpacity(int value);
  void SetFrameTransparent(bool flag);
  void AddLeftClipping(float pixels);
  void SetShowSelBoxVisible(bool flag);
  void SetCanSel(bool flag) { m_bCanSelect = flag; }
  void SetCanMouseWheel(bool flag) { m_CanMouseWheel = flag; }
  void SetScrollTop(bool flag) { m_bTopScroll = flag; }
  void SetAutoUpdate(bool flag) { m_bAutoUpdate = flag; }
  bool IsTop() const { return m_bTopScroll; }
  bool IsAutoUpdate() const { return m_bAutoUpdate; }
  int GetTouchState() const { return m_MouseTouchUI; }
  void setSingleClickLuaEvent(const std::string& name) { m_StrLuaOneClickEvent = name; }
  void setDoubleClickLuaEvent(const std::string& name) { m_StrLuaDoubleClickEvent = name; }
  void setRightClickLuaEvent(const std::string& name) { m_StrLuaRClickEvent = name; }
  void setVisible(bool flag) override;

  // Entries and sub-items.
  engine::Node* CreateLuaMenu(const std::string& strName, const engine::Color3B& WordColor,
                              int iStyle, int KeyID, bool isOpen);
  engine::Node* AddItem(int dKey, int iMenuKey);
  void AddNodeBtn(engine::Node* item, ZrButton* button);
  void AddNodeMultiText(engine::Node* item, MultiText* text);
  engine::Node* GetItem(int key) const;
  int GetItemCount() const { return static_cast<int>(m_MapSubItem.size()); }
  void DelItem(int key);
  void DeleteNodeData(engine::Node* node, int key);
  void DelMenu(int iMenuKey, bool delMenu);
  void ReleaseAllItem();
  void ClearAllNode();

  // Selection.
  int GetCurSelKey() const { return m_iSelNodeKey; }
  int GetSelItemData() const;
  void SetSelItem(int iKey);
  void ShowSelect(engine::Node* box, engine::Node* node, bool show);

  // Scrolling.
  void UpdateNodeFrame();
  void UpdateFramePos();
  void MoveToTop();
  void MoveToDown();
  void StopMoveFrame();
  bool IsInFrame(const engine::Vec2& point) const;
  void update(float seconds) override;
  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;

  // Touch.
  bool MouseTouchBegin(engine::Touch* touch);
  void MouseTouchMove(engine::Touch* touch);
  void MouseTouchEnd(engine::Touch* touch);
  bool DoClickMultiText(engine::Node* item, engine::Touch* touch);

  // What the view shows, for its owner and its tests.
  int GetBarPosY() const { return m_iBarPosY; }
  int GetBarPosYMin() const { return m_iBarPosYMin; }
  int GetBarPosYMax() const { return m_iBarPosYMax; }
  float GetBarMoveScale() const { return m_fBarMoveScale; }
  int GetLockPosHight() const { return m_iLockPosHight; }
  CCLuaScale9Sprite* GetScrollFrame() const { return m_ScrollFrame; }
  CCLuaScale9Sprite* GetNodeFrame() const { return m_NodeFrame; }
  CCLuaScale9Sprite* GetSelBox() const { return m_NodeMouseSelBox; }
  CLuaNode* GetScrollBar() const { return m_ScrollBar; }
  CLuaNode* GetScrollTopBtn() const { return m_ScrollTopBtn; }
  CLuaNode* GetScrollBotBtn() const { return m_ScrollBotBtn; }
  bool IsMenuOpen(int iMenuKey) const;
  // How many layouts have run: a burst of changes costs one.
  int GetLayoutCount() const { return m_iLayoutCount; }

 private:
  // A thumb or button: a transparent node of the picture's size with its
  // normal and pressed pictures as children.
  CLuaNode* makeBarPart(const std::string& picture, CLuaNode** normal, CLuaNode** pressed);
  // Steps 1-8 of init for the nodes that exist: sizes and places.
  void layoutGeometry(const engine::Size& size);
  void markLayout();
  void openMenu(sTreeNodeData& menu, bool open);
  // The thumb placed at m_iBarPosY and the item area at the offset it gives.
  void applyThumb();
  // The thumb at a point's y in the trough, clamped, and the offset it gives.
  void thumbToTouch(engine::Touch* touch);
  // The thumb (and offset) for a content shift of `speed` from the current
  // offset; nothing without a scale.
  void thumbBySpeed(int speed);
  void clampThumb();
  void showBar(bool show);
  static void showPressed(CLuaNode* normal, CLuaNode* pressed, bool pressedLook);
  void scrollIntoView(engine::Node* item);
  void forgetWidgets(engine::Node* item);
  // Forgets every registered widget and detaches every sub-item.
  void detachSubItems();
  void tapAt(engine::Touch* touch);
  bool hits(engine::Node* part, engine::Touch* touch) const;
  bool hasScale() const;

  CCLuaScale9Sprite* m_MainFrame = nullptr;
  CCLuaScale9Sprite* m_ScrollFrame = nullptr;
  engine::ClippingNode* m_ClippingFrame = nullptr;
  CCLuaScale9Sprite* m_stencil = nullptr;
  CCLuaScale9Sprite* m_NodeFrame = nullptr;
  CCLuaScale9Sprite* m_NodeMouseSelBox = nullptr;
  CLuaNode* m_ScrollBar = nullptr;
  CLuaNode* m_ScrollBarNor = nullptr;
  CLuaNode* m_ScrollBarPush = nullptr;
  CLuaNode* m_ScrollTopBtn = nullptr;
  CLuaNode* m_ScrollTopBtnNor = nullptr;
  CLuaNode* m_ScrollTopBtnPush = nullptr;
  CLuaNode* m_ScrollBotBtn = nullptr;
  CLuaNode* m_ScrollBotBtnNor = nullptr;
  CLuaNode* m_ScrollBotBtnPush = nullptr;
  int m_iBarPosYMax = 0;
  int m_iBarPosYMin = 0;
  int m_iBarPosX = 0;
  int m_iBarPosY = 0;
  int m_iScrollFrameWidth = kScrollFrameWidth;
  engine::Size m_szFrameSize;
  engine::Size m_szItemSize;
  engine::Size m_szNodeFrameSize;
  float m_fBarMoveScale = 0;
  ZrLayer* m_FrameLayer = nullptr;  // stored only
  bool m_bVisible = false;
  int m_MouseTouchUI = UI_NULL;
  std::string m_StrLuaOneClickEvent;
  std::string m_StrLuaDoubleClickEvent;
  std::string m_StrLuaRClickEvent;
  bool m_bAutoUpdate = true;
  bool m_bUpdateView = true;
  std::map<engine::Node*, NodeBtn> m_MapNodeBtn;
  std::map<engine::Node*, VecNodeMultiText> m_MapNodeMultiText;
  int m_TagAddIndex = 100;
  std::map<int, sTreeNodeData> m_MapTreeMenuKey1;
  std::map<engine::Node*, int> m_MapTreeMenuKey2;
  std::map<int, engine::Node*> m_MapSubItem;
  int m_iSelNodeKey = -1;
  bool m_bCanSelect = true;
  bool m_bHadBar = true;
  int m_iBarNeedHight = 0;
  bool m_CanMouseWheel = true;
  bool m_bTopScroll = false;
  bool m_bShowBoxView = true;
  int m_iLockPosHight = 0;
  engine::Rect m_rectMeunSize{10, 10, 10, 10};
  engine::Size m_szMenuSize{132, 40};
  int m_iMenuWordSize = 16;
  engine::Color3B m_WordColor = engine::Color3B::WHITE;
  std::string m_strMainFramePic = "200100010001101";
  int m_FrameThick = 2;
  std::string m_strScrollFramePic = "200100010001073";
  std::string m_strScrollBtnUpPic = "200100010001007";
  std::string m_strScrollBtnBotPic = "200100010001010";
  std::string m_strScrollBarPic = "200100010001013";
  std::string m_strFloatPic = "200100010001082";
  int m_iFloatOpacity = 25;
  std::string m_strSelPic = "200100010001082";
  int m_iSelOpacity = 100;
  std::string m_strMenuPic_Nor = "200100010001023";
  std::string m_strOpenMenuPic = "200100010001026";
  std::string m_strCloseMenuPic = "200100010001029";
  engine::Vec2 m_ptViewFrameTouchPos;
  int m_MoveSpeedY = 0;
  int m_iDampingSpeed = 5;
  int m_iLayoutCount = 0;
};
