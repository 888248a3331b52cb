// The host on the front end the sample's scripts build: the server list's
// rows, the login's boxes and role selection's buttons, tapped and typed
// into through the touch input as a player would. Each window is told
// as the script built it.
#include <lua.hpp>
#include <string>
#include <vector>

#include "Framework/SelectRoleMgr.h"
#include "HostJob.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

bool shows(const char* window) {
  const ZrLayer* layer = CppLua::getInstance()->GetUsedLayer(window);
  return layer && layer->isVisible();
}

// The captions of the window's buttons "<prefix>1", "<prefix>2", ... (from
// `first`), in order, up to the first missing one.
std::vector<std::string> rowCaptions(const std::string& window, const std::string& prefix,
                                     int first) {
  std::vector<std::string> captions;
  for (int i = first;; ++i) {
    auto* button =
        dynamic_cast<ZrButton*>(CppLua::getInstance()->GetNode(window, prefix + std::to_string(i)));
    if (!button) return captions;
    captions.push_back(button->getTitleText());
  }
}

// A field of the server of the script's row, as a text; "" when missing.
std::string rowField(lua_State* L, const char* field) {
  lua_getfield(L, -1, field);
  std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  return text;
}

// The row of SceneServerList.servers that names this address; 0 for none.
int rowOf(const std::string& host, int port, std::string& name) {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return 0;
  const int top = lua_gettop(L);
  int found = 0;
  lua_getglobal(L, "SceneServerList");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "servers");
    for (int i = 1; lua_istable(L, -1) && found == 0; ++i) {
      lua_rawgeti(L, -1, i);
      if (!lua_istable(L, -1)) break;
      if (rowField(L, "ip") == host && rowField(L, "port") == std::to_string(port)) {
        found = i;
        name = rowField(L, "name");
      }
      lua_pop(L, 1);
    }
  }
  lua_settop(L, top);
  return found;
}

// "Test Zone: Local 1, Local 2": the rows' "zone: server" captions with
// each zone named once.
std::string listed(const std::vector<std::string>& captions) {
  std::string text, zone;
  for (const std::string& caption : captions) {
    const size_t colon = caption.find(": ");
    const std::string here = colon == std::string::npos ? "" : caption.substr(0, colon);
    const std::string server = colon == std::string::npos ? caption : caption.substr(colon + 2);
    if (text.empty() || here != zone)
      text += (text.empty() ? "" : "; ") + here + ": " + server;
    else
      text += ", " + server;
    zone = here;
  }
  return text.empty() ? "no server" : text;
}

// A tap at the centre of the window's named edit box, which opens the
// keyboard on it, then the text typed; false when the box is not there or
// the keyboard did not open on it.
bool typeInto(const std::string& window, const std::string& name, const std::string& text) {
  auto* box = dynamic_cast<ZrEditBox*>(CppLua::getInstance()->GetNode(window, name));
  if (!box || !box->isVisible()) return false;
  const engine::Size& size = box->getContentSize();
  engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
  touches.tap(1, box->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  if (!box->isKeyboardOpen()) return false;
  return engine::ui::EditBox::typeText(text);
}

}  // namespace

bool HostJob::scripted(const char* table) {
  return engine::FileUtils::getInstance()->isFileExist(std::string("Script/") + table + ".lua");
}

// The test server's row is tapped; a list without it (a content server
// with none) is chosen from as without the script.
void HostJob::script_server_list() {
  if (!shows("ServerList")) return;
  screenshot(ET_ServerList);
  m_confirmed = true;
  trace("servers: " + listed(rowCaptions("ServerList", "server", 1)));
  std::string name;
  const int row = rowOf(m_plan.host, m_plan.port, name);
  if (row == 0) {
    trace("server list: no row for the test server " + address());
    choose_server();
    return;
  }
  if (tap_button("ServerList", "server" + std::to_string(row)).empty()) {
    m_failure = "the server list's row " + std::to_string(row) + " could not be tapped";
    return;
  }
  trace("chose " + name + " at " + address());
}

// The password is typed as the account is, and never told.
void HostJob::script_login() {
  if (m_loginTyped || !shows("Login")) return;
  screenshot(ET_Login);
  m_loginTyped = true;
  if (!typeInto("Login", "account", m_plan.user) ||
      !typeInto("Login", "password", m_plan.password)) {
    m_failure = "the login window's boxes took no typing";
    return;
  }
  trace("login: typed the account " + m_plan.user + " and its password");
  trace("connecting to the login server " + address());
  if (tap_button("Login", "login").empty()) m_failure = "the login window has no Login button";
}

// "Create" once the server's list came empty; "Enter" once the window
// lists a role, which the script chose.
void HostJob::script_roles() {
  if (m_chosen || !shows("SelectRole")) return;
  screenshot(ET_SelectRole);
  const std::vector<std::string> roles = rowCaptions("SelectRole", "role", 0);
  if (roles.empty()) {
    if (!m_listCame || m_created) return;
    m_created = true;
    hostWatchScript("SelectRole_Create", "SelectRole_Create");
    if (tap_button("SelectRole", "create").empty()) {
      m_failure = "role selection has no Create button";
      return;
    }
    const auto calls = hostScriptCalls("SelectRole_Create");
    if (calls.empty() || calls.front().empty()) {
      m_failure = "Create made no role";
      return;
    }
    m_createdName = calls.front()[0];
    trace("no role yet: creating \"" + m_createdName + "\", a warrior");
    return;
  }
  std::string shown;
  for (const std::string& role : roles) shown += (shown.empty() ? "" : ", ") + role;
  trace("role selection lists " + shown);
  const SelectRoleMgr* list = SelectRoleMgr::getInstance();
  if (list->GetAllRoleInfo().empty()) return;
  m_chosen = true;
  if (tap_button("SelectRole", "enter").empty()) {
    m_failure = "role selection has no Enter button";
    return;
  }
  step(HostStep::RoleChosen, "role chosen: " + std::to_string(list->GetAllRoleInfo().front().id));
}
