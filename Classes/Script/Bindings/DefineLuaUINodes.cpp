// The node bindings: what works on any node through its handle (place,
// anchor, order, visibility, scale, rotation, size, opacity, the free
// value, clearing its children, the hit test against the last touch), the
// lookup of a window's named node, the screen size, the last touch point
// and the voice name of a voice-message button.
//
// Setters do nothing on a bad handle; getters push their defaults.
#include <string>

#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIParts.h"
#include "Script/CppLua.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/ZrButton.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/director/Director.h"

using namespace bindings;

namespace {

// Reads two neighbouring arguments as x and y, so a call with index 2 uses arguments 2 and 3 and
// the next free argument is 4.
engine::Vec2 pointArg(lua_State* L, int index) {
  return engine::Vec2(LuaGetFloat(L, index), LuaGetFloat(L, index + 1));
}

}  // namespace

// The touch point is held by CppLua, not by a node, so no handle is needed. Both coordinates are
// cut to whole numbers: a touch at (12.7, 30.2) reaches the script as 12 and 30.
int cc_LuaGetMousePos(lua_State* L) {
  const engine::Vec2& point = CppLua::getInstance()->GetTouchPoint();
  return pushInts(L, truncated(point.x), truncated(point.y));
}

int cc_LuaSetPostion(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->setPosition(pointArg(L, 2));
  return 0;
}

// The position goes back as Lua numbers and is not cut to integers, so a fraction set through
// cc_LuaSetPostion is not lost here.
int cc_LuaGetPostion(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  const engine::Vec2 position = node ? node->getPosition() : engine::Vec2::ZERO;
  return pushNumbers(L, position.x, position.y);
}

// A node's position is measured in its parent's space, so the parent does the conversion, not the
// node. With an unscaled, unrotated parent whose origin lies at world (100, 50), a node at (10, 5)
// gives (110, 55).
int cc_LuaGetWorldPostion(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  engine::Node* parent = node ? node->getParent() : nullptr;
  // Without a parent there is no space to convert from: the defaults.
  const engine::Vec2 world =
      parent ? parent->convertToWorldSpace(node->getPosition()) : engine::Vec2::ZERO;
  return pushNumbers(L, world.x, world.y);
}

int cc_LuaSetAchPoint(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->setAnchorPoint(pointArg(L, 2));
  return 0;
}

int cc_LuaSetZorder(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->setLocalZOrder(LuaGetInt(L, 2));
  return 0;
}

// The window and node names form the same pair that the creators pass to AddNodeInfo; both go
// through nameArg, so lookup and registration treat the text alike.
int cc_LuaGetNode(lua_State* L) {
  pushAddress(L, CppLua::getInstance()->GetNode(nameArg(L, 1), nameArg(L, 2)));
  return 1;
}

int cc_LuaNodeSetVisible(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->setVisible(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaNodeVisible(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  lua_pushinteger(L, node && node->isVisible() ? 1 : 0);
  return 1;
}

int cc_LuaNodeIsInFrame(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  if (!node) {
    lua_pushboolean(L, false);
    return 1;
  }
  const engine::Size size = node->getContentSize();
  engine::Rect area(0, 0, size.width, size.height);
  // The touch point is measured from the node's anchor point, and an item node's area is centred
  // on that point: one of 40 by 40 takes touches from -20 to 20 on both axes.
  if (node->GetNodeType() == NT_ItemNode)
    area.origin = engine::Vec2(-size.width / 2, -size.height / 2);
  const engine::Vec2 point = node->convertToNodeSpaceAR(CppLua::getInstance()->GetTouchPoint());
  lua_pushboolean(L, area.containsPoint(point));
  return 1;
}

// The axes are set separately, so an even scale needs the same number in arguments 2 and 3.
int cc_LuaNodeSetScale(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  if (!node) return 0;
  node->setScaleX(LuaGetFloat(L, 2));
  node->setScaleY(LuaGetFloat(L, 3));
  return 0;
}

// A bad handle answers 1, 1, the neutral scale, so a script that multiplies by the result changes
// nothing.
int cc_LuaNodeGetScale(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  if (!node) return pushNumbers(L, 1, 1);
  return pushNumbers(L, node->getScaleX(), node->getScaleY());
}

int cc_LuaNodeSetValue(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->SetNodeValue(LuaGetInt(L, 2));
  return 0;
}

// The 0 for a bad handle looks the same as a stored 0, so scripts cannot use this value to test
// whether a node is live.
int cc_LuaNodeGetValue(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  lua_pushinteger(L, node ? node->GetNodeValue() : 0);
  return 1;
}

// The useful range is 0 to 255. The cast keeps the low eight bits, so 256 arrives as 0.
int cc_LuaPicSetTransparent(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->setOpacity(static_cast<uint8_t>(LuaGetInt(L, 2)));
  return 0;
}

int cc_LuaScreenGetSize(lua_State* L) {
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  return pushInts(L, truncated(size.width), truncated(size.height));
}

int cc_LuaNodeGetSize(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  const engine::Size size = node ? node->getContentSize() : engine::Size();
  return pushInts(L, truncated(size.width), truncated(size.height));
}

int cc_LuaNodeSetSize(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  // This check must come before the picture test: that test also gives null for a live node of
  // another type, and the else branch then uses the node.
  if (!node) return 0;
  const engine::Size size(static_cast<float>(LuaGetInt(L, 2)), static_cast<float>(LuaGetInt(L, 3)));
  // A nine-part picture is resized through its own setSize; every other node just takes a new
  // content size.
  if (auto* picture = widgetArg<CCLuaScale9Sprite>(L, 1, NT_9Sprite))
    picture->setSize(size);
  else
    node->setContentSize(size);
  return 0;
}

int cc_LuaNodeClear(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->removeAllChildren();
  return 0;
}

// Works one way: no flag is read, so this call can turn cascading on but not off.
int cc_LuaNodeCascadeOpacity(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->setCascadeOpacityEnabled(true);
  return 0;
}

int cc_LuaNodeSetRotation(lua_State* L) {
  if (engine::Node* node = nodeArg(L, 1)) node->setRotation(LuaGetFloat(L, 2));
  return 0;
}

int cc_LuaNodeGetRotation(lua_State* L) {
  engine::Node* node = nodeArg(L, 1);
  lua_pushnumber(L, node ? node->getRotation() : 0);
  return 1;
}

int cc_LuaBtnVoiceName(lua_State* L) {
  // Only a push button has a voice name: any other node is left alone.
  if (auto* button = widgetArg<ZrButton>(L, 1, NT_NorBtn)) button->setVoiceName(LuaGetString(L, 2));
  return 0;
}
