// The registered script host and world, with stand-ins that do nothing until
// they exist.
#include "ZrExtend/WidgetSources.h"

#include <algorithm>

#include "Base/MissingSource.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace {

// The -1 is also what a real host answers for a function that is missing or fails, so callers need
// no separate case for a host not yet registered. The 0 of ToExeFile likewise means the script did
// not run. A touch point that is set here is not kept: GetTouchPoint still gives zero.
class NoScriptHost : public ScriptHostServices {
 public:
  int CallFunc(const std::string&) override { return -1; }
  int CallFunc(const std::string&, int) override { return -1; }
  int CallFunc(const std::string&, const std::string&) override { return -1; }
  int CallFunc(const std::string&, int, int) override { return -1; }
  int CallFunc(const std::string&, const std::string&, engine::Ref*) override { return -1; }
  int CallFunc(const std::string&, engine::Ref*) override { return -1; }
  int CallFunc(const std::string&, engine::Ref*, int) override { return -1; }
  int CallFunc(const std::string&, engine::Ref*, const std::string&) override { return -1; }
  int CallFunc(const std::string&, engine::Ref*, int, int) override { return -1; }
  int CallFunc(const std::string&, engine::Ref*, engine::Ref*, engine::Ref*, int,
               int64_t) override {
    return -1;
  }
  int CallFunc(const std::string&, engine::Ref*, engine::Ref*, int) override { return -1; }
  int CallFunc(const std::string&, engine::Ref*, engine::Ref*, int, int) override { return -1; }
  bool IsGameFunction(const std::string&) override { return false; }
  void DispatchEvent(const std::string&) override {}
  int ToExeFile(const std::string&) override { return 0; }
  void SetLayerPop(ZrLayer*) override {}
  void SetTouchPoint(const engine::Vec2&) override {}
  engine::Vec2 GetTouchPoint() override { return engine::Vec2::ZERO; }
  void DelLayerNode(ZrLayer*) override {}
  void SaveLayerOldPos(const std::string&, const engine::Vec2&) override {}
  void AddEditBox(ZrEditBox*) override {}
  void DelEditBox(ZrEditBox*) override {}
  void RemoveItemCD(uint64_t) override {}
};

// Before the world scene exists there is no list to leave and nothing is
// removed.
class NoWorld : public WorldWindows {
 public:
  // Only this call is overridden; the others keep the plain forms of WorldWindows, so windows can
  // open in the running scene before a world is registered.
  void DoDeleteLayer(ZrLayer*, bool) override {}
};

ScriptHostServices* g_host = nullptr;
WorldWindows* g_world = nullptr;

MissingSource g_missingHost("ScriptHostServices", "Lua calls and script runs do nothing");
MissingSource g_missingWorld("WorldWindows", "no world scene keeps the pop-up windows");

}  // namespace

// Tag and z swap places on the way to addChild. With no running scene the window gets no parent,
// and the caller is not told.
void WorldWindows::AddConstLuaLayer(engine::Layer* window, int tag, int z) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (window && scene) scene->addChild(window, z, tag);
}

void WorldWindows::AddOtherPopLayer(ZrLayer* window, int tag, int z) {
  // This is a virtual call: a world that overrides only AddConstLuaLayer receives the pop-ups
  // through that override as well.
  AddConstLuaLayer(window, tag, z);
}

// Null also when the tag belongs to a child that is not a ZrLayer, which AddConstLuaLayer lets in.
ZrLayer* WorldWindows::GetChildLayer(int tag) const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? dynamic_cast<ZrLayer*>(scene->getChildByTag(tag)) : nullptr;
}

void WorldWindows::OpenUIFrame(ZrLayer* window, bool flash) {
  if (window) window->FlashOpen(flash);
}

void WorldWindows::HideUIFrame(ZrLayer* window, bool flash) {
  if (window) window->FlashClose(flash);
}

void setScriptHostServices(ScriptHostServices* host) {
  g_host = host;
  g_missingHost.rearm();
}

void setWorldWindows(WorldWindows* world) {
  g_world = world;
  g_missingWorld.rearm();
}

ScriptHostServices& scriptHost() {
  static NoScriptHost none;
  if (g_host) return *g_host;
  g_missingHost.note();
  return none;
}

WorldWindows& worldWindows() {
  static NoWorld none;
  if (g_world) return *g_world;
  g_missingWorld.note();
  return none;
}
