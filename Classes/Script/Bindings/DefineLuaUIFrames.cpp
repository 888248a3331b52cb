// The frame bindings: a window's main frame, its screen-wide backdrop, and
// the dialog and inner windows with their own frames. Each frame is a
// package picture, a nine-slice one when the picture text ends in ",9",
// else a frame animation of the whole text; it becomes a named node of
// its window.
//
// A dialog is placed from its parent's main frame and an inner window
// sits on it, so a parent without a main frame counts as no parent.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIParts.h"
#include "Script/CppLua.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Layer.h"

using namespace bindings;

namespace {

constexpr int kFrameTag = 9999;
constexpr int kDialogZ = 9999;
constexpr int kInsideZ = 50;
constexpr int kSmallestFrame = 40;

// The frame of a picture text, sized when `size` is given; null when the
// nine-slice picture cannot be made.
engine::Node* makeFrame(const std::string& picture, const engine::Size* size) {
  std::vector<std::string> fields;
  SplitString(picture, fields, ",");
  if (fields.size() >= 2 && fields[1] == "9") {
    CCLuaScale9Sprite* frame = CCLuaScale9Sprite::create();
    if (!frame) return nullptr;
    frame->loadZPK(fields[0]);
    if (size) frame->setSizeEx(*size);
    return frame;
  }
  CLuaNode* frame = CLuaNode::create();
  if (!frame) return nullptr;
  frame->loadZPK(picture, 0, 0.0f, 0);
  if (size) frame->setSizeEx(*size);
  return frame;
}

engine::Size frameSize(lua_State* L, int widthIndex) {
  return engine::Size(static_cast<float>(std::max(kSmallestFrame, LuaGetInt(L, widthIndex))),
                      static_cast<float>(std::max(kSmallestFrame, LuaGetInt(L, widthIndex + 1))));
}

// A registered window that has a main frame.
ZrLayer* parentWindow(const std::string& name) {
  ZrLayer* window = CppLua::getInstance()->GetUsedLayer(name);
  return window && window->getMainFrame() ? window : nullptr;
}

// A new child window, registered under its name with the next id.
ZrLayer* makeChildWindow(const std::string& name) {
  ZrLayer* window = ZrLayer::create(false);
  if (!window) return nullptr;
  CppLua* host = CppLua::getInstance();
  window->SetConstLayer(0);
  window->SetAutoClose(false);
  window->SetLayerNameAndID(name, host->GetUsedID(name));
  return window;
}

// The child window's frame, its main frame and touch node, registered.
int giveChildFrame(lua_State* L, ZrLayer* window, const std::string& frameName,
                   const std::string& picture, const engine::Size& size, bool titleBar) {
  if (picture.empty()) return pushCreated(L, nullptr);
  engine::Node* frame = makeFrame(picture, &size);
  if (!frame) return pushCreated(L, nullptr);
  window->addChild(frame, 0, kFrameTag);
  window->setMainFrame(frame);
  window->AddTouchNode(frame);
  if (titleBar) window->setTitleBar(frame);
  CppLua::getInstance()->AddNodeInfo(window->GetLayerName(), frameName, frame);
  return pushCreated(L, frame);
}

}  // namespace

int cc_LuaMainFrameCreate(lua_State* L) {
  const std::string name = nameArg(L, 1);
  const std::string frameName = nameArg(L, 2);
  const int z = LuaGetInt(L, 3);
  const std::string picture = nameArg(L, 4);
  const bool sized = LuaGetInt(L, 5) > 0 && LuaGetInt(L, 6) > 0;
  const engine::Size size = frameSize(L, 5);
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(name);
  if (!window || picture.empty()) return pushCreated(L, nullptr);
  engine::Node* frame = makeFrame(picture, sized ? &size : nullptr);
  if (!frame) return pushCreated(L, nullptr);
  if (frame->GetNodeType() == NT_9Sprite)
    window->addChild(frame, z);
  else
    window->addChild(frame, z, kFrameTag);
  window->setMainFrame(frame);
  window->AddTouchNode(frame);
  host->AddNodeInfo(name, frameName, frame);
  return pushCreated(L, frame);
}

int cc_LuaBackFrameCreate(lua_State* L) {
  const std::string name = nameArg(L, 1);
  const std::string frameName = nameArg(L, 2);
  const std::string picture = nameArg(L, 3);
  const auto opacity = static_cast<uint8_t>(std::clamp(LuaGetInt(L, 4), 0, 255));
  CppLua* host = CppLua::getInstance();
  ZrLayer* window = host->GetUsedLayer(name);
  if (!window) return pushCreated(L, nullptr);
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  engine::Node* backdrop = picture.empty()
                               ? engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity))
                               : makeFrame(picture, &screen);
  if (!backdrop) return pushCreated(L, nullptr);
  backdrop->setOpacity(opacity);
  window->addChild(backdrop, 0);
  host->AddNodeInfo(name, frameName, backdrop);
  return pushCreated(L, backdrop);
}

int cc_LuaBarCreate(lua_State*) { return 0; }

int cc_LuaSecondLayerCreate(lua_State* L) {
  ZrLayer* parent = parentWindow(nameArg(L, 1));
  const std::string name = nameArg(L, 2);
  const std::string frameName = nameArg(L, 3);
  const std::string picture = nameArg(L, 4);
  const engine::Size size = frameSize(L, 5);
  if (!parent || name.empty()) return pushCreated(L, nullptr);
  ZrLayer* dialog = makeChildWindow(name);
  if (!dialog) return pushCreated(L, nullptr);
  const engine::Vec2 from = parent->getMainFrame()->getPosition();
  dialog->setPosition(
      engine::Vec2(std::trunc(from.x + LuaGetInt(L, 7)), std::trunc(from.y + LuaGetInt(L, 8))));
  parent->addAskLayer(dialog, kDialogZ, dialog->GetLayerID());
  CppLua::getInstance()->AddLayerData(name, dialog);
  return giveChildFrame(L, dialog, frameName, picture, size, true);
}

int cc_LuaInsideLayerCreate(lua_State* L) {
  ZrLayer* parent = parentWindow(nameArg(L, 1));
  const std::string name = nameArg(L, 2);
  const std::string frameName = nameArg(L, 3);
  const std::string picture = nameArg(L, 4);
  const engine::Size size = frameSize(L, 5);
  if (!parent) return pushCreated(L, nullptr);
  ZrLayer* inner = makeChildWindow(name);
  if (!inner) return pushCreated(L, nullptr);
  inner->SetFartherLayer(parent);
  parent->getMainFrame()->addChild(inner, kInsideZ);
  inner->setPosition(
      engine::Vec2(static_cast<float>(LuaGetInt(L, 7)), static_cast<float>(LuaGetInt(L, 8))));
  CppLua::getInstance()->AddLayerData(name, inner);
  return giveChildFrame(L, inner, frameName, picture, size, false);
}
