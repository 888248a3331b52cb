// The button bindings: picture buttons with a caption, their pictures,
// caption, state, sound, blinking and Lua click function, and the test
// whether the last touch on a button ended over another node. Several
// serve the image button too, and some any widget.
//
// Picture ids are used as given; the pictures after an id are the ids
// that follow it.
#include <algorithm>
#include <string>

#include "Base/StringHelpers.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIParts.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrButtonEx.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/ui/Widget.h"

using namespace bindings;

namespace {

// Every button gets the same tag, so a tag cannot tell two buttons of one parent apart; the name
// given to AddNodeInfo does that.
constexpr int kButtonTag = 1;
constexpr int kSmallestFont = 10;
constexpr int kSmallestSide = 10;

// The callers test the result for null and then leave the node alone, which is how a setter copes
// with a node of another kind.
ZrButton* buttonArg(lua_State* L, int index) { return widgetArg<ZrButton>(L, index, NT_NorBtn); }
ZrButtonEx* imageButtonArg(lua_State* L, int index) {
  return widgetArg<ZrButtonEx>(L, index, NT_ExBtn);
}
// The cast accepts every class derived from Widget, whatever its node type, and gives null for a
// null node. An image button is no widget, so the size, swallow and enable bindings pass it by.
engine::ui::Widget* anyWidgetArg(lua_State* L, int index) {
  return dynamic_cast<engine::ui::Widget*>(nodeArg(L, index));
}

}  // namespace

// The window and the parent are checked before anything is built, and the button joins the parent
// only once it is fully set up. Each failure leaves through pushCreated with null, so nothing half
// made stays in the scene or under the window's names.
int cc_LuaBtnCreate(lua_State* L) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const std::string caption = nameArg(L, 4);
  const engine::Color3B colour = LuaGetColor3B(L, 5);
  const std::string picture = LuaGetString(L, 9);
  const bool alphaTest = LuaGetInt(L, 10) != 0;
  // With picture id 100 the button is given 100, 102 and 101, in that order.
  ZrButton* button =
      ZrButton::create(picture, getZPKImageName(picture, 2), getZPKImageName(picture, 1));
  if (!button) return pushCreated(L, nullptr);
  button->setTouchEnabled(true);
  button->setAlphaTest(alphaTest);
  button->setTitleColorN(colour);
  button->setTitleText(caption);
  parent->addChild(button, 0, kButtonTag);
  // Registered under the window's name as well as its own, so two windows may each use the same
  // button name.
  host->AddNodeInfo(windowName, name, button);
  return pushCreated(L, button);
}

int cc_LuaBtnSetColor(lua_State* L) {
  if (ZrButton* button = buttonArg(L, 1)) button->setTitleColorN(LuaGetColor3B(L, 2));
  return 0;
}

// The push button is tried first and the image button second. The two classes spell their setter
// differently, so the calls cannot be merged as they stand.
int cc_LuaBtnSetEvent(lua_State* L) {
  const std::string function = LuaGetString(L, 2);
  if (ZrButton* button = buttonArg(L, 1))
    button->SetLuaClickEvent(function);
  else if (ZrButtonEx* image = imageButtonArg(L, 1))
    image->setLuaClickEvent(function);
  return 0;
}

int cc_LuaBtnSetFontSize(lua_State* L) {
  // Sizes below the minimum are raised, not refused: 6 becomes 10, while 18 stays 18.
  if (ZrButton* button = buttonArg(L, 1))
    button->setTitleFontSize(static_cast<float>(std::max(kSmallestFont, LuaGetInt(L, 2))));
  return 0;
}

// Width and height are limited separately, so 4 by 200 becomes 10 by 200. That also keeps zero and
// negative sides away from the widget.
int cc_LuaBtnSetSize(lua_State* L) {
  if (engine::ui::Widget* widget = anyWidgetArg(L, 1))
    widget->setSize(engine::Size(static_cast<float>(std::max(kSmallestSide, LuaGetInt(L, 2))),
                                 static_cast<float>(std::max(kSmallestSide, LuaGetInt(L, 3)))));
  return 0;
}

int cc_LuaBtnSetSwallow(lua_State* L) {
  if (engine::ui::Widget* widget = anyWidgetArg(L, 1)) widget->setSwallowTouches(LuaGetTruth(L, 2));
  return 0;
}

int cc_LuaBtnSetEnable(lua_State* L) {
  if (engine::ui::Widget* widget = anyWidgetArg(L, 1)) widget->setEnabled(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaBtnIsEnable(lua_State* L) {
  engine::ui::Widget* widget = anyWidgetArg(L, 1);
  // Returning 0 results is what makes the answer absent for the script.
  if (!widget) return 0;
  lua_pushinteger(L, widget->isEnabled() ? 1 : 0);
  return 1;
}

// The third argument means different things to the two kinds. On a push button a true value puts
// the one picture in all three places, otherwise the two following ids are used. On the image
// button only its presence counts: left out or nil passes true, and any value, even false or 0,
// passes false.
int cc_LuaBtnResetPic(lua_State* L) {
  const std::string picture = LuaGetString(L, 2);
  if (ZrButton* button = buttonArg(L, 1)) {
    if (LuaGetTruth(L, 3))
      button->loadTexture2(picture, picture, picture);
    else
      button->loadTexture2(picture, getZPKImageName(picture, 1), getZPKImageName(picture, 2));
  } else if (ZrButtonEx* image = imageButtonArg(L, 1)) {
    image->setImage(picture, lua_isnoneornil(L, 3));
  }
  return 0;
}

int cc_LuaBtnSetRect(lua_State* L) {
  const bool on = LuaGetFlag(L, 2);
  if (ZrButton* button = buttonArg(L, 1))
    button->setAlphaTest(on);
  else if (ZrButtonEx* image = imageButtonArg(L, 1))
    image->setAlphaTest(on);
  return 0;
}

int cc_LuaBtnSetText(lua_State* L) {
  if (ZrButton* button = buttonArg(L, 1)) button->setTitleText(nameArg(L, 2));
  return 0;
}

int cc_LuaBtnSetSound(lua_State* L) {
  if (ZrButton* button = buttonArg(L, 1)) button->setSoundKey(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaBtnPlayFlash(lua_State* L) {
  if (ZrButton* button = buttonArg(L, 1)) button->PlayFlashBtn(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaBtnIsPlayFlash(lua_State* L) {
  // The null test comes first in the expression below, so a missing button never has
  // IsPlayingFlash called on it.
  ZrButton* button = buttonArg(L, 1);
  lua_pushinteger(L, button && button->IsPlayingFlash() ? 1 : 0);
  return 1;
}

int cc_LuaBtnTouchTest(lua_State* L) {
  // Only a push button keeps where its last touch ended; the image button
  // is no widget and keeps none.
  ZrButton* button = buttonArg(L, 1);
  engine::Node* node = nodeArg(L, 2);
  // A missing button or node answers false, so the script gets exactly one boolean on every path.
  if (!button || !node) {
    lua_pushboolean(L, false);
    return 1;
  }
  const engine::Vec2 point = button->getTouchEndPosition();
  // The node type decides the test, not the cast alone: a push button is asked through its own
  // hitTest, while any other node, other widgets included, takes the second branch.
  bool inside = false;
  if (auto* other = dynamic_cast<engine::ui::Widget*>(node);
      other && node->GetNodeType() == NT_NorBtn)
    inside = other->hitTest(point, engine::Camera::getVisitingCamera(), nullptr);
  else
    inside = node->getBoundingBox().containsPoint(node->convertToNodeSpace(point));
  lua_pushboolean(L, inside);
  return 1;
}
