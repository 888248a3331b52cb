// The clipping overlay and dial bindings: stencil widgets with rectangle,
// circle and picture-shaped holes, a circle closing in on a point, and
// dials of buttons turned between two pages.
//
// Window names are used as given here, not converted.
#include <string>

#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrClippingNode.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrTurntable.h"

using namespace bindings;

namespace {

// Each binding turns its first argument into a checked widget through clippingArg or dialArg and
// does nothing when that gives null. The two create functions look up the window, resolve the
// parent, build and configure the node, attach it, and register it under its window and name last,
// so a failure on the way returns before anything joins the tree. The rectangle and circle
// bindings share one helper, which picks the shape from the number of arguments.
ZrClippingNode* clippingArg(lua_State* L, int index) {
  return widgetArg<ZrClippingNode>(L, index, NT_Clipping);
}
ZrTurntable* dialArg(lua_State* L, int index) {
  return widgetArg<ZrTurntable>(L, index, NT_Turntable);
}

// An optional argument counts as given unless it is absent or nil.
bool given(lua_State* L, int index) { return !lua_isnoneornil(L, index); }

engine::Vec2 pointArgs(lua_State* L, int x, int y) {
  return engine::Vec2(static_cast<float>(LuaGetInt(L, x)), static_cast<float>(LuaGetInt(L, y)));
}

// The set-form clears the drawn holes first; the add-form keeps them.
int hole(lua_State* L, bool replace) {
  ZrClippingNode* clipping = clippingArg(L, 1);
  if (!clipping) return 0;
  const engine::Vec2 at = pointArgs(L, 2, 3);
  const float first = static_cast<float>(LuaGetInt(L, 4));
  // The fifth argument picks the shape, and argument 4 changes meaning with it. Arguments 100, 80,
  // 30 after the handle make a circle of radius 30 at (100, 80); 100, 80, 30, 20 make a 30 by 20
  // rectangle. A fifth argument of 0 still counts as given and so still makes a rectangle.
  if (given(L, 5)) {
    const engine::Size size(first, static_cast<float>(LuaGetInt(L, 5)));
    replace ? clipping->setHoldSize(at, size) : clipping->addHoldSize(at, size);
  } else {
    replace ? clipping->setHoldRadius(at, first) : clipping->addHoldRadius(at, first);
  }
  return 0;
}

}  // namespace

int cc_LuaClippingCreate(lua_State* L) {
  const std::string windowName = LuaGetString(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const float threshold = LuaGetFloat(L, 4);
  const bool inverted = LuaGetTruth(L, 5);
  ZrClippingNode* clipping = ZrClippingNode::create();
  if (!clipping) return pushCreated(L, nullptr);
  clipping->setAlphaThreshold(threshold);
  clipping->setInverted(inverted);
  parent->addChild(clipping, 0);
  host->AddNodeInfo(windowName, name, clipping);
  return pushCreated(L, clipping);
}

int cc_LuaClippingInit(lua_State* L) {
  if (ZrClippingNode* clipping = clippingArg(L, 1)) {
    clipping->initStencil();
    clipping->setInverted(LuaGetTruth(L, 3));
    clipping->setAlphaThreshold(LuaGetFloat(L, 2));
  }
  return 0;
}

int cc_LuaClippingSetArea(lua_State* L) { return hole(L, true); }

int cc_LuaClippingAddArea(lua_State* L) { return hole(L, false); }

int cc_LuaClippingAddImage(lua_State* L) {
  ZrClippingNode* clipping = clippingArg(L, 1);
  if (!clipping) return 0;
  // A picture that cannot be made leaves the holes as they were.
  if (ZrSprite* picture = ZrSprite::create(LuaGetString(L, 2))) {
    picture->setPosition(pointArgs(L, 3, 4));
    clipping->addHoldNode(picture);
  }
  return 0;
}

int cc_LuaClippingShowPoint(lua_State* L) {
  // Only the last argument is read as a float; the point and the two values after it are whole
  // numbers.
  if (ZrClippingNode* clipping = clippingArg(L, 1))
    clipping->ShowPoint(pointArgs(L, 2, 3), static_cast<float>(LuaGetInt(L, 4)),
                        static_cast<float>(LuaGetInt(L, 5)), LuaGetFloat(L, 6));
  return 0;
}

int cc_LuaTurntableCreate(lua_State* L) {
  const std::string windowName = LuaGetString(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  ZrTurntable* dial = ZrTurntable::create();
  if (!dial) return pushCreated(L, nullptr);
  dial->setContentSize(engine::Size(LuaGetFloat(L, 4), LuaGetFloat(L, 5)));
  // An omitted argument leaves the dial's own setting alone, while an explicit 0 is passed on like
  // any other number.
  if (given(L, 6)) dial->setTurnRotation(LuaGetInt(L, 6));
  if (given(L, 7)) dial->setAccuracy(LuaGetInt(L, 7));
  parent->addChild(dial, 0);
  host->AddNodeInfo(windowName, name, dial);
  return pushCreated(L, dial);
}

int cc_LuaTurntableAddNode(lua_State* L) {
  ZrTurntable* dial = dialArg(L, 1);
  engine::Node* node = nodeArg(L, 2);
  // Both handles must be valid before the walk up the tree. With panel above dial, adding the
  // panel is caught on the second step and dropped without a word to the script.
  if (!dial || !node) return 0;
  // The dial itself or a node above it would hang the tree from itself.
  for (engine::Node* up = dial; up; up = up->getParent())
    if (up == node) return 0;
  dial->addTurntableChild(node);
  return 0;
}

int cc_LuaTurntableSetEnabled(lua_State* L) {
  if (ZrTurntable* dial = dialArg(L, 1)) dial->setEnabled(LuaGetTruth(L, 2));
  return 0;
}
