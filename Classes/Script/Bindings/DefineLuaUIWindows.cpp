// The window bindings: running a window's script, creating, finding,
// showing, hiding and closing windows by name, their behaviour and the Lua
// functions they call, and the "~LUAUI=" command text.
//
// Windows are looked up by their UTF-8 name in the script host's registry;
// a name that is not registered makes a binding do nothing and a getter
// push 0. Windows go into the scene through the world's window services,
// whose plain forms use the running scene before the world exists.
#include <algorithm>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/DefineLuaUIParts.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"

using namespace bindings;

namespace {

constexpr const char* kCommandPrefix = "~LUAUI=";
constexpr size_t kCommandPrefixLength = 7;
constexpr int kTopConstZ = 99997;  // above it only the message boxes

ZrLayer* windowNamed(const std::string& name) { return CppLua::getInstance()->GetUsedLayer(name); }

// The window named by the argument, converted from GBK.
ZrLayer* windowArg(lua_State* L, int index) { return windowNamed(nameArg(L, index)); }

void refused(const char* what, const std::string& name) {
  android::log_print(android::LogPriority::Warn, "DefineLuaUI", "%s: %s refused", what,
                     name.c_str());
}

}  // namespace

void CloseZrLayer(ZrLayer* window, bool flash) {
  if (!window || window->IsPlayFlash()) return;
  if (window->GetConstLayer() == 1) {
    window->setVisible(false);
    return;
  }
  worldWindows().DoDeleteLayer(window, false);
  window->TrueClose(flash);
}

int DoNewLua(const std::string& text) {
  if (text.size() < kCommandPrefixLength ||
      text.compare(0, kCommandPrefixLength, kCommandPrefix) != 0)
    return 0;
  std::vector<std::string> fields;
  SplitString(GBKToUTF8(text.substr(kCommandPrefixLength)), fields, ",");
  if (fields.size() < 3) return 0;
  const std::string& window = fields[0];
  const std::string& script = fields[1];
  const std::string& function = fields[2];
  // The chat input hands over what the player typed: the script must be
  // one file of the script folder.
  if (!isPlainName(script)) {
    refused("~LUAUI script", script);
    return 1;
  }
  CppLua* host = CppLua::getInstance();
  LuaControl* lua = LuaControl::GetInstance();
  if (!window.empty()) {
    if (ZrLayer* old = host->GetUsedLayer(window)) worldWindows().DoDeleteLayer(old, true);
  }
  if (!script.empty()) lua->ToExeFile("Script/" + script + ".lua");
  if (function.empty()) return 1;
  // Only after the script ran, which may define the function.
  if (!lua->IsGameFunction(function)) {
    refused("~LUAUI function", function);
    return 1;
  }
  if (fields.size() == 4)
    lua->CallFunc(function, "%s", UTF8ToGBK(fields[3]).c_str());
  else
    lua->CallFunc(function, "");
  if (!window.empty()) host->OpenShowLayer(window);
  return 1;
}

int cc_LuaOpenLuaWnd(lua_State* L) {
  const std::string script = nameArg(L, 1);
  const std::string function = nameArg(L, 2);
  const std::string name = LuaGetString(L, 3);
  if (name.empty()) return 0;
  if (ZrLayer* window = windowNamed(name)) {
    if (window->GetConstLayer() == 1) {
      window->FlashOpen(false);
      return 0;
    }
    worldWindows().DoDeleteLayer(window, true);
  }
  CppLua::getInstance()->OpenLuaLayer(script, function);
  return 0;
}

int cc_LuaDoOpenLua(lua_State* L) {
  DoNewLua(LuaGetString(L, 1));
  return 0;
}

int cc_LuaWndCreate(lua_State* L) {
  const std::string name = nameArg(L, 1);
  const int z = LuaGetInt(L, 2);
  const int constant = LuaGetInt(L, 3);
  CppLua* host = CppLua::getInstance();
  if (ZrLayer* old = host->GetUsedLayer(name)) worldWindows().DoDeleteLayer(old, true);
  ZrLayer* window = ZrLayer::create(false);
  if (!window) return pushCreated(L, nullptr);
  window->SetConstLayer(constant);
  const int id = host->GetUsedID(name);
  window->SetOpenStyle(0);
  window->SetLayerNameAndID(name, id);
  if (constant == 1)
    worldWindows().AddConstLuaLayer(window, id, std::min(z, kTopConstZ));
  else
    worldWindows().AddOtherPopLayer(window, id, z);
  window->setVisible(false);
  host->AddLayerData(name, window);
  return pushCreated(L, window);
}

int cc_LuaWndExist(lua_State* L) {
  lua_pushinteger(L, windowArg(L, 1) ? 1 : 0);
  return 1;
}

int cc_LuaAddTouchFrame(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  engine::Node* node = nodeArg(L, 2);
  if (window && node) window->AddTouchNode(node);
  return 0;
}

int cc_LuaWndAllorBtnCross(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) window->SetAllowBtnCross(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaWndIsVisible(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  lua_pushinteger(L, window && window->isVisible() ? 1 : 0);
  return 1;
}

int cc_LuaWndShow(lua_State* L) {
  const std::string name = nameArg(L, 1);
  const bool flash = LuaGetInt(L, 2) != 0;
  CppLua::getInstance()->CloseLayerExceptGuide(name);
  ZrLayer* window = windowNamed(name);
  if (!window) return 0;
  if (window->GetConstLayer() != 0)
    window->FlashOpen(false);
  else
    worldWindows().OpenUIFrame(window, flash);
  return 0;
}

int cc_LuaWndHide(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  const bool flash = LuaGetInt(L, 2) != 0;
  if (!window || window->IsPlayFlash()) return 0;
  if (window->GetConstLayer() != 0)
    window->FlashClose(false);
  else
    worldWindows().HideUIFrame(window, flash);
  return 0;
}

int cc_LuaLayerLClickEvent(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) window->SetLayerLClickEvent(nameArg(L, 2));
  return 0;
}

int cc_LuaWndClose(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  if (!window || window->IsPlayFlash()) return 0;
  if (window->GetConstLayer() == 1) {
    window->setVisible(false);
    return 0;
  }
  worldWindows().DoDeleteLayer(window, false);
  window->TrueClose(false);
  return 0;
}

int cc_LuaWndCloseID(lua_State* L) {
  const int id = LuaGetInt(L, 1);
  if (id < 1) return 0;
  CloseZrLayer(worldWindows().GetChildLayer(id), LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaLayerSetSize(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  engine::Node* frame = window ? window->getMainFrame() : nullptr;
  if (!frame) return 0;
  const int width = std::max(40, LuaGetInt(L, 2));
  const int height = std::max(40, LuaGetInt(L, 3));
  frame->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  return 0;
}

int cc_LuaLayerSetTake(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) window->SetCanTake(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaLayerSetAchpoint(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  engine::Node* frame = window ? window->getMainFrame() : nullptr;
  if (!frame) return 0;
  frame->setAnchorPoint(engine::Vec2(std::clamp(LuaGetFloat(L, 2), 0.0f, 1.0f),
                                     std::clamp(LuaGetFloat(L, 3), 0.0f, 1.0f)));
  return 0;
}

int cc_LuaGetLuaWnd(lua_State* L) {
  pushAddress(L, windowArg(L, 1));
  return 1;
}

int cc_LuaGetLuaWndFrame(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  pushAddress(L, window ? window->getMainFrame() : nullptr);
  return 1;
}

int cc_LuaGetLuaWndID(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  lua_pushinteger(L, window ? window->GetLayerID() : 0);
  return 1;
}

int cc_LuaSetPenetrateArea(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  if (!window) return 0;
  window->SetPenetrateArea(
      engine::Vec2(static_cast<float>(LuaGetInt(L, 2)), static_cast<float>(LuaGetInt(L, 3))),
      engine::Size(static_cast<float>(LuaGetInt(L, 4)), static_cast<float>(LuaGetInt(L, 5))));
  return 0;
}

int cc_LuaSetPopLayer(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) window->SetTouchHide(true);
  return 0;
}

int cc_LuaLayerBindNPC(lua_State* L) {
  ZrLayer* window = windowArg(L, 1);
  if (!window) return 0;
  const uint32_t npc = LuaGetUInt(L, 2);
  RoleManager::getInstance()->BindNPCLayer(npc, window->GetLayerID());
  window->SetNPCID(npc);
  return 0;
}

int cc_LuaLayerSetAccept(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) window->SetLuaAcceptEvent(LuaGetString(L, 2));
  return 0;
}

int cc_LuaLayerSetSkillLua(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) window->SetLuaSkillEvent(LuaGetString(L, 2));
  return 0;
}

int cc_LuaLayerSetCloseLua(lua_State* L) {
  if (ZrLayer* window = windowArg(L, 1)) window->SetCloseLua(LuaGetString(L, 2));
  return 0;
}

int cc_LuaLayerSetTouchMove(lua_State* L) {
  ZrLayer* window = windowNamed(LuaGetString(L, 1));
  if (!window) return 0;
  window->SetTouchMove();
  CppLua::getInstance()->SetLayerPop(window);
  return 0;
}

int cc_LuaGetLayerOldPos(lua_State* L) {
  engine::Vec2 position;
  CppLua::getInstance()->GetLayerOldPos(LuaGetString(L, 1), position);
  return pushInts(L, truncated(position.x), truncated(position.y));
}
