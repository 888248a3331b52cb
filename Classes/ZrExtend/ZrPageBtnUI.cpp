/*
 * Keeps a strip of check boxes in which one tab is selected, and shows the page bound to that tab.
 * AddBtn builds a tab, hooks its event to BtnChannelEvent and lays the strip out again. Clicks and
 * TurnToPage both go through selectOnly, which updates the check boxes, the pages and the two
 * indexes; callLua then reports those indexes, so it has to run after selectOnly. Pages are
 * reached only through showPage, which asks the live-object registry first.
 */
#include "ZrExtend/ZrPageBtnUI.h"

#include <algorithm>
#include <cmath>

#include "Base/StringHelpers.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/base/LuaObjcet.h"

namespace {

constexpr int kFrameZ = 1;
constexpr int kTabZ = 1;
constexpr size_t kRoomForTabs = 16;

// Picks the corner of the frame that sits on the strip's origin: bottom left for a row, top right
// for style 1, top left for any other.
engine::Vec2 frameAnchor(int style) {
  if (style == 0) return engine::Vec2(0, 0);
  if (style == 1) return engine::Vec2(1, 1);
  return engine::Vec2(0, 1);
}

}  // namespace

ZrPageBtnUI* ZrPageBtnUI::create(const std::string& picture, int distance, int style) {
  return engine::create<ZrPageBtnUI>(picture, distance, style);
}

ZrPageBtnUI::ZrPageBtnUI() {
  Node::SetNodeType(NT_Page);
  m_vecBtn.reserve(kRoomForTabs);
}

ZrPageBtnUI::~ZrPageBtnUI() = default;

// A reference is returned, so the size used before init has made the frame is a member and not a
// temporary.
const engine::Size& ZrPageBtnUI::getContentSize() const {
  return m_BtnFrame ? m_BtnFrame->getCustomSize() : _szDefault;
}

bool ZrPageBtnUI::init(const std::string& picture, int distance, int style) {
  if (!Node::init()) return false;
  m_BtnPic = picture;
  m_iDistanceWith = distance;
  m_iStyle = style;
  m_BtnFrame = CLuaNode::create();
  if (!m_BtnFrame) return false;
  m_BtnFrame->loadZPK(m_strFramePic, 0, 0, 0, {});
  m_BtnFrame->setAnchorPoint(frameAnchor(style));
  m_BtnFrame->setPosition(engine::Vec2::ZERO);
  m_BtnFrame->setOpacity(0);
  addChild(m_BtnFrame, kFrameZ);
  return true;
}

// Moves nothing by itself, but the next AddBtn runs UpdateBtnPos, which places the earlier tabs by
// the new distance and style too.
void ZrPageBtnUI::SetBtnPic(const std::string& picture, int distance, int style) {
  m_BtnPic = picture;
  m_iDistanceWith = distance;
  m_iStyle = style;
}

void ZrPageBtnUI::SetBtnWorld(int fontSize, const engine::Color3B& normal,
                              const engine::Color3B& back) {
  m_iWorldSize = fontSize;
  m_ColorNor = normal;
  m_ColorBack = back;
}

ZrCheckBox* ZrPageBtnUI::AddBtn(const std::string& caption, const std::string& picture) {
  if (!m_BtnFrame) return nullptr;
  const std::string id = picture.empty() ? m_BtnPic : picture;
  const std::string cross = getZPKImageName(id, 3);
  ZrCheckBox* tab = ZrCheckBox::create(id, getZPKImageName(id, 2), cross, cross, cross);
  if (!tab) return nullptr;
  // Read before the tab joins the list, so only the first tab starts selected. The indexes stay at
  // -1.
  tab->setSelected(m_vecBtn.empty());
  if (!caption.empty()) {
    if (ZrLabel* label = ZrLabel::create()) {
      label->setFontSize(static_cast<float>(m_iWorldSize));
      label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      label->setColor(m_ColorNor);
      label->setString(caption);
      const engine::Size& size = tab->getContentSize();
      label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
      tab->addChild(label);
    }
  }
  tab->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
    BtnChannelEvent(sender, type);
  });
  m_BtnFrame->addChild(tab, kTabZ, static_cast<int>(m_BtnFrame->getChildrenCount()));
  m_vecBtn.push_back(tab);
  UpdateBtnPos();
  return tab;
}

ZrCheckBox* ZrPageBtnUI::AddBtnAndLayer(const std::string& caption, ZrLayer* layer,
                                        const std::string& picture) {
  ZrCheckBox* tab = AddBtn(caption, picture);
  if (!tab || !layer) return tab;
  // The page is a window owned elsewhere: registered, it can be told gone.
  engine::LuaObjcet::insert(layer);
  // emplace leaves an existing entry alone, which is what keeps a tab's first page.
  m_mapBtnLayer.emplace(tab, layer);
  showPage(tab, tab->isSelected());
  return tab;
}

// Places every tab by its middle, from the first one on. Row, widths 80, distance 5: total runs
// 85, 170 and x is 40, 125, a gap of 5. Column, heights 30, distance 5: total runs 35, 70 and y is
// -15, -50.
void ZrPageBtnUI::UpdateBtnPos() {
  const float d = static_cast<float>(m_iDistanceWith);
  float total = 0;
  for (ZrCheckBox* tab : m_vecBtn) {
    const engine::Size& size = tab->getCustomSize();
    const float w = size.width, h = size.height;
    if (m_iStyle == 0) {
      total += std::trunc(w + d);
      tab->setPosition(engine::Vec2(std::trunc(total - d - w / 2), std::trunc(h / 2)));
    } else {
      total += std::trunc(h + d);
      const float x = m_iStyle == 1 ? std::trunc(-w / 2) : std::trunc(w / 2);
      tab->setPosition(engine::Vec2(x, std::trunc(h / 2 + d - total)));
    }
  }
}

void ZrPageBtnUI::BtnChannelEvent(engine::Ref* sender, engine::ui::CheckBox::EventType) {
  auto found = std::find(m_vecBtn.begin(), m_vecBtn.end(), sender);
  if (found == m_vecBtn.end()) return;
  const size_t index = static_cast<size_t>(found - m_vecBtn.begin());
  // A click on the current tab has already toggled its check box, so the selection is put back and
  // Lua hears nothing. While the index is still -1, a click on the first tab goes on to
  // selectOnly, which finds no other selected tab and returns -1: the index becomes 0, again
  // without a call.
  if (static_cast<int>(index) == m_iNewClick) {
    (*found)->setSelected(true);
    return;
  }
  if (selectOnly(index) >= 0) callLua(*found);
}

void ZrPageBtnUI::TurnToPage(int index, bool call) {
  // Without this the upper bound below would be -1, under the lower bound 0, which std::clamp does
  // not allow. With three tabs, 7 becomes 2 and -4 becomes 0.
  if (m_vecBtn.empty()) return;
  const int last = static_cast<int>(m_vecBtn.size()) - 1;
  const size_t target = static_cast<size_t>(std::clamp(index, 0, last));
  if (selectOnly(target) >= 0 || call) callLua(m_vecBtn[target]);
}

// The previous tab is found by its check box, not by m_iNewClick, so the tab selected by AddBtn
// counts too. When no other tab was selected, m_iPirClick keeps its older value although -1 is
// returned.
int ZrPageBtnUI::selectOnly(size_t index) {
  int previous = -1;
  for (size_t i = 0; i < m_vecBtn.size(); ++i) {
    ZrCheckBox* tab = m_vecBtn[i];
    if (i == index) {
      tab->setSelected(true);
      showPage(tab, true);
      m_iNewClick = static_cast<int>(i);
      continue;
    }
    if (tab->isSelected()) {
      previous = static_cast<int>(i);
      m_iPirClick = previous;
    }
    tab->setSelected(false);
    showPage(tab, false);
  }
  return previous;
}

void ZrPageBtnUI::showPage(ZrCheckBox* tab, bool show) {
  auto bound = m_mapBtnLayer.find(tab);
  if (bound == m_mapBtnLayer.end()) return;
  // The page may have been destroyed by its owner, so the pointer is checked before it is used,
  // and a dead entry is dropped.
  if (engine::LuaObjcet::isNull(bound->second)) {
    m_mapBtnLayer.erase(bound);
    return;
  }
  bound->second->setVisible(show);
}

void ZrPageBtnUI::callLua(ZrCheckBox* tab) {
  if (m_strLua.empty()) return;
  scriptHost().CallFunc(m_strLua, this, tab, m_iNewClick, m_iPirClick);
}
