/*
 * Builds a framed column of buttons, keeps it hidden until it is opened, and turns a click into
 * one Lua call with that button's key. Caption style and button picture are read when a button is
 * made, so they must be set before AddBtn. Open places the group, lays it out through doLayout,
 * which sizes group and frame from the button list, and then shows it. A click ends in
 * ClickBtnCallBack, which hides the group but keeps its buttons for the next opening.
 */
#include "ZrExtend/ZrGroupBtnUI.h"

#include <algorithm>
#include <cmath>

#include "Base/StringHelpers.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrButton.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/events/Touch.h"

namespace {

constexpr int kFrameZ = 1;
constexpr int kButtonZ = 1;
constexpr size_t kRoomForButtons = 32;
const engine::Vec2 kParked(-5000, -5000);

}  // namespace

ZrGroupBtnUI* ZrGroupBtnUI::create(int width, int height) {
  return engine::create<ZrGroupBtnUI>(width, height);
}

ZrGroupBtnUI::ZrGroupBtnUI() {
  Node::SetNodeType(NT_Menu);
  m_vecBtn.reserve(kRoomForButtons);
}

ZrGroupBtnUI::~ZrGroupBtnUI() = default;

bool ZrGroupBtnUI::init(int width, int height) {
  if (!Layout::init()) return false;
  setLayoutType(Type::VERTICAL);
  m_BtnFrame = CCLuaScale9Sprite::create();
  if (!m_BtnFrame) return false;
  m_BtnFrame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  m_iBtnWidth = width;
  m_iBtnHeight = height;
  setVisible(false);
  // As a protected child the frame stays out of the children that the vertical layout stacks, so
  // it takes no place in the column.
  addProtectedChild(m_BtnFrame, kFrameZ);
  setPosition(kParked);
  return true;
}

void ZrGroupBtnUI::SetMenuWorld(int fontSize, const engine::Color3B& normal,
                                const engine::Color3B& pressed, const engine::Color3B& highlighted,
                                const engine::Color3B& disabled) {
  m_iWorldSize = fontSize;
  m_ColorNor = normal;
  m_ColorPush = pressed;
  m_ColorLight = highlighted;
  m_ColorBack = disabled;
}

void ZrGroupBtnUI::SetMenuPic(const std::string& framePicture, const std::string& buttonPicture,
                              const std::string&, const std::string&, int marginX, int marginY) {
  m_strFramePic = framePicture;
  m_BtnNorPic = buttonPicture;
  m_iWith = marginX;
  m_iHeigh = marginY;
  m_BtnFrame->loadZPK(m_strFramePic);
  // Size and position are provisional here: updateSize replaces both at the first layout that
  // finds a button.
  m_BtnFrame->setSizeEx(m_szFrameSize);
  m_BtnFrame->setPosition(engine::Vec2::ZERO);
}

ZrButton* ZrGroupBtnUI::AddBtn(const std::string& caption, int key) {
  if (!m_BtnFrame) return nullptr;
  // With the default picture, whose id ends in 056, pressed takes the one ending in 058 and
  // disabled the one ending in 057.
  ZrButton* button = ZrButton::create(m_BtnNorPic, getZPKImageName(m_BtnNorPic, 2),
                                      getZPKImageName(m_BtnNorPic, 1));
  if (!button) return nullptr;
  button->setTouchEnabled(true);
  // updateSize measures the column by the first button's custom size, so that size is set here
  // from the content size.
  button->setSize(button->getContentSize());
  button->setTitleColorN(m_ColorNor);
  button->setTitleColorP(m_ColorPush);
  button->setTitleColorL(m_ColorLight);
  button->setTitleColorBack(m_ColorBack);
  button->setTitleFontSize(static_cast<float>(m_iWorldSize));
  button->setTitleText(caption);
  // In place of the button's own click: no sound, no click function.
  button->addTouchEventListener(
      [this](engine::Ref* sender, TouchEventType type) { ClickBtnCallBack(sender, type); });
  addChild(button, kButtonZ, static_cast<int>(m_vecBtn.size()));
  m_vecBtn.push_back(button);
  // The map goes from button to key, so several buttons may carry the same key.
  m_mapBtn.emplace(button, key);
  return button;
}

void ZrGroupBtnUI::SetRelationBtn(engine::Node* node, const engine::Vec2& offset) {
  // Entered in the live set, so that Open can tell when it is gone.
  engine::LuaObjcet::insert(node);
  m_pRelationBtn = node;
  m_OpenPt = offset;
}

void ZrGroupBtnUI::Open() {
  // The relation node belongs to its own parent and may be gone.
  if (m_pRelationBtn && engine::LuaObjcet::isNull(m_pRelationBtn)) m_pRelationBtn = nullptr;
  if (m_pRelationBtn) {
    // The node's position is relative to its own parent and is used unconverted, so the offset
    // holds as given only when the group's parent shares that coordinate space.
    setPosition(m_pRelationBtn->getPosition() + m_OpenPt);
  } else {
    const engine::Vec2 point = scriptHost().GetTouchPoint();
    setPosition(getParent() ? getParent()->convertToNodeSpace(point) : point);
  }
  doLayout();
  setVisible(true);
}

void ZrGroupBtnUI::doLayout() {
  if (!isLayoutDirty()) return;
  Layout::doLayout();
  updateSize();
}

void ZrGroupBtnUI::updateSize() {
  if (m_vecBtn.empty()) return;
  const engine::Size& first = m_vecBtn.front()->getCustomSize();
  // Fractions are cut before multiplying: three buttons of 100.6 by 30.9 give a group of 100 by
  // 90. With margins of 4 the frame becomes 108 by 98, centred at (50, 45).
  const engine::Size size(std::trunc(first.width),
                          static_cast<float>(m_vecBtn.size()) * std::trunc(first.height));
  // Setting the same size again would ask for another layout at every
  // visit.
  if (size != getContentSize()) setContentSize(size);
  m_BtnFrame->loadZPK(m_strFramePic);
  m_BtnFrame->setSizeEx(engine::Size(std::trunc(size.width + 2 * static_cast<float>(m_iWith)),
                                     std::trunc(size.height + 2 * static_cast<float>(m_iHeigh))));
  m_BtnFrame->setPosition(engine::Vec2(size.width / 2, size.height / 2));
}

bool ZrGroupBtnUI::IsMouseInFrame(engine::Touch* touch) const {
  // The touch is converted to the frame's own space, so the rectangle starts at (0, 0) wherever
  // the group stands, and the margins count as inside.
  const engine::Size& size = m_BtnFrame->getContentSize();
  return engine::Rect(0, 0, size.width, size.height)
      .containsPoint(m_BtnFrame->convertTouchToNodeSpace(touch));
}

// The Lua function may close the group's window: the group stays alive
// until it has hidden itself.
void ZrGroupBtnUI::ClickBtnCallBack(engine::Ref* sender, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  retain();
  auto keyed = m_mapBtn.find(static_cast<ZrButton*>(sender));
  // Without a function name the click calls nothing but still closes the group.
  if (keyed != m_mapBtn.end() && !m_strLua.empty())
    scriptHost().CallFunc(m_strLua, this, sender, keyed->second);
  setVisible(false);
  release();
}
