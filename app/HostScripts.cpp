// The host's stand-ins for window scripts not built yet: each function a
// manager calls by name keeps its calls in the table HostCalls, under the
// function's name, until the host reads them.
#include <lua.hpp>
#include <string>
#include <vector>

#include "HostJob.h"
#include "Script/LuaControl.h"

namespace {

// The chunk that defines the stand-in, unless the name is taken already.
std::string standIn(const std::string& function) {
  const size_t dot = function.find('.');
  std::string chunk = "HostCalls = HostCalls or {}\n";
  // For "Shop.Open" this makes the table Shop first; without it, defining the function would index
  // nil.
  if (dot != std::string::npos) {
    const std::string table = function.substr(0, dot);
    chunk += table + " = " + table + " or {}\n";
  }
  // The list is made even when the name is already defined, so the next read finds it and does not
  // run this chunk again.
  chunk += "HostCalls['" + function + "'] = {}\n";
  chunk += "if not " + function + " then\n";
  chunk += "  function " + function + "(...)\n";
  chunk += "    local call = {}\n";
  // select('#', ...) counts nil arguments too, so a nil is kept as the text "nil" and later
  // arguments keep their positions.
  chunk += "    for i = 1, select('#', ...) do call[i] = tostring((select(i, ...))) end\n";
  chunk += "    local kept = HostCalls['" + function + "']\n";
  chunk += "    kept[#kept + 1] = call\n";
  chunk += "  end\n";
  chunk += "end\n";
  return chunk;
}

}  // namespace

std::vector<std::vector<std::string>> hostScriptCalls(const std::string& function) {
  std::vector<std::vector<std::string>> calls;
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return calls;
  const int top = lua_gettop(L);
  lua_getglobal(L, "HostCalls");
  const bool kept =
      lua_istable(L, -1) && (lua_getfield(L, -1, function.c_str()), lua_istable(L, -1));
  lua_settop(L, top);
  if (!kept) {
    if (luaL_dostring(L, standIn(function).c_str()) != 0)
      hostTrace("stand-in of " + function + " failed");
    lua_settop(L, top);
    return calls;
  }
  lua_getglobal(L, "HostCalls");
  lua_getfield(L, -1, function.c_str());
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    lua_rawgeti(L, -1, i);
    std::vector<std::string> args;
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int k = 1; k <= n; ++k) {
      lua_rawgeti(L, -1, k);
      args.emplace_back(lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    calls.push_back(std::move(args));
  }
  lua_pop(L, 1);
  // A fresh table takes the list's place. The recording functions look the list up by name at each
  // call, so they go on into the new one.
  lua_newtable(L);
  lua_setfield(L, -2, function.c_str());
  lua_settop(L, top);
  return calls;
}

bool hostWatchScript(const std::string& function, const std::string& keptAs,
                     const std::string& verb) {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return false;
  const std::string kept = "HostCalls['" + keptAs + "']";
  const std::string watcher = "HostWatchers['" + function + "']";
  std::string chunk = "HostCalls = HostCalls or {}\n";
  chunk += kept + " = " + kept + " or {}\n";
  chunk += "HostWatchers = HostWatchers or {}\n";
  chunk += "if type(" + function + ") ~= 'function' then return false end\n";
  // Repeated calls leave a watcher in place, since wrapping it again would record each call twice.
  // A function the scripts have defined anew differs from the watcher and is wrapped afresh.
  chunk += "if " + function + " ~= " + watcher + " then\n";
  chunk += "  local inner = " + function + "\n";
  chunk += "  " + watcher + " = function(...)\n";
  chunk += "    local call = {}\n";
  if (!verb.empty()) chunk += "    call[1] = '" + verb + "'\n";
  chunk += "    for i = 1, select('#', ...) do call[#call + 1] = tostring((select(i, ...))) end\n";
  chunk += "    local calls = " + kept + "\n";
  chunk += "    calls[#calls + 1] = call\n";
  chunk += "    return inner(...)\n";
  chunk += "  end\n";
  chunk += "  " + function + " = " + watcher + "\n";
  chunk += "end\n";
  chunk += "return true\n";
  const int top = lua_gettop(L);
  const bool ran = luaL_dostring(L, chunk.c_str()) == 0;
  const bool watched = ran && lua_toboolean(L, -1);
  lua_settop(L, top);
  if (!ran) hostTrace("watching " + function + " failed");
  return watched;
}
