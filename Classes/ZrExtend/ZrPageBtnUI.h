// The tab strip of the script-built windows (kind NT_Page): a row or a
// column of tabs, each a check box with a caption, exactly one of them
// selected; a tab may be bound to a page, a window shown while its tab is
// selected and hidden otherwise. A change of the selected tab calls a Lua
// function, "%ll%ll%i%i": the strip, the new tab, its index and the
// previous index.
//
// The strip's frame is an invisible package picture (opacity 0) that
// anchors the tabs and gives the strip its size. The indexes start at -1
// although the first tab added shows as selected; the first change sets
// them.
//
// Tabs are children of the frame and pages windows owned elsewhere; the
// strip keeps pointers only. A page may close while the strip lives: each
// page is looked up in the live-object registry before it is shown or
// hidden, and one that is gone is passed over and forgotten.
//
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/ui/CheckBox.h"

class CLuaNode;
class ZrCheckBox;
class ZrLayer;

class ZrPageBtnUI : public engine::Node {
 public:
  static constexpr const char* kFramePicture = "200100010001005";

  // Autoreleased; null when the init fails.
  static ZrPageBtnUI* create(const std::string& picture, int distance, int style);
  ZrPageBtnUI();
  ~ZrPageBtnUI() override;

  // The frame's size; (1, 1) without a frame.
  const engine::Size& getContentSize() const override;
  using engine::Node::init;
  // Style 0: a row to the right; 1: a column downward, right edges on
  // x = 0; any other: a column downward, left edges on x = 0.
  virtual bool init(const std::string& picture, int distance, int style);

  // For tabs added later; placed tabs and the frame's anchor stay.
  void SetBtnPic(const std::string& picture, int distance, int style);
  // The caption style of tabs added later; the second colour is kept only.
  void SetBtnWorld(int fontSize, const engine::Color3B& normal, const engine::Color3B& back);
  void setSingleClickLua(const std::string& name) { m_strLua = name; }

  // The tab shows `picture` (the strip's picture when empty), pressed the
  // id + 2, its cross and disabled looks the id + 3. None without a frame.
  ZrCheckBox* AddBtn(const std::string& caption, const std::string& picture);
  // The page shows exactly while its tab is selected; a tab keeps its
  // first page.
  ZrCheckBox* AddBtnAndLayer(const std::string& caption, ZrLayer* layer,
                             const std::string& picture);
  // Selects the tab at `index` clamped to the tabs there are. Lua hears of
  // a change of tab always, of a selection that changed nothing only with
  // `call`. Without tabs nothing is selected and nothing called.
  void TurnToPage(int index, bool call);

  CLuaNode* GetMainFrame() const { return m_BtnFrame; }
  void SetLayerTag(const std::string& tag) { m_strLayerTag = tag; }
  const std::string& GetLayerTag() const { return m_strLayerTag; }
  const std::vector<ZrCheckBox*>& GetBtnList() const { return m_vecBtn; }
  int GetNewClick() const { return m_iNewClick; }
  int GetPirClick() const { return m_iPirClick; }

  // The select handler of every tab; the event type is not looked at.
  void BtnChannelEvent(engine::Ref* sender, engine::ui::CheckBox::EventType type);
  void UpdateBtnPos();

 private:
  // Selects the tab at `index` and unselects the others, showing and
  // hiding their pages; the previously selected tab's index, or -1.
  int selectOnly(size_t index);
  void showPage(ZrCheckBox* tab, bool show);
  void callLua(ZrCheckBox* tab);

  std::string m_strFramePic = kFramePicture;
  std::string m_BtnPic;
  int m_iDistanceWith = 5;
  int m_iStyle = 0;
  int m_iWorldSize = 12;
  engine::Color3B m_ColorNor = engine::Color3B::WHITE;
  engine::Color3B m_ColorBack = engine::Color3B::WHITE;
  CLuaNode* m_BtnFrame = nullptr;  // a child
  std::vector<ZrCheckBox*> m_vecBtn;
  std::string m_strLua;
  std::string m_strLayerTag;
  std::map<ZrCheckBox*, ZrLayer*> m_mapBtnLayer;
  int m_iPirClick = -1;
  int m_iNewClick = -1;
  engine::Size _szDefault{1, 1};
};
