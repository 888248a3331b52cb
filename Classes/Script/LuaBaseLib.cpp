// "require" resolves names through the engine's search paths and runs the
// file every time it is required; the table of loaded modules is never
// consulted. Script-given names stay below the search folders: absolute
// names and names with a ".." part are refused.
#include "Script/LuaBaseLib.h"

#include <string>

#include "Base/StringHelpers.h"
#include "Script/LuaControl.h"
#include "platform/android/Log.h"

extern "C" int luaopen_cjson(lua_State* L);

namespace {

constexpr const char* kLogTag = "script_luac";

bool isJsonNull(lua_State* L, int index) {
  return lua_islightuserdata(L, index) && lua_touserdata(L, index) == nullptr;
}

// Replaces every JSON null inside the table at the top by nil. Assigning
// nil to an existing field is allowed while traversing.
void dropJsonNulls(lua_State* L) {
  luaL_checkstack(L, 3, "cjson: nesting too deep");
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    if (isJsonNull(L, -1)) {
      lua_pushvalue(L, -2);
      lua_pushnil(L);
      lua_rawset(L, -5);
    } else if (lua_istable(L, -1)) {
      dropJsonNulls(L);
    }
    lua_pop(L, 1);
  }
}

// cjson.decode with nil for null; upvalue 1 is the library's own decode.
int decodeWithoutNull(lua_State* L) {
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 1, 1);
  if (isJsonNull(L, -1)) {
    lua_pop(L, 1);
    lua_pushnil(L);
  } else if (lua_istable(L, -1)) {
    dropJsonNulls(L);
  }
  return 1;
}

}  // namespace

int lua_print(lua_State*) { return 0; }

int lua_require(lua_State* L) {
  size_t length = 0;
  const char* text = lua_tolstring(L, 1, &length);
  if (!text || length == 0) return 0;
  std::string name(text, length);
  if (!staysBelow(name, "/")) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "require: %s: refused: outside the script folders", name.c_str());
    return 0;
  }
  std::string file = name.find(".lua") == std::string::npos ? name + ".lua" : name;
  if (!LuaControl::GetInstance()->ToExeFile(file)) return 0;
  lua_pushlstring(L, name.data(), name.size());
  return 1;
}

int lua_cjson(lua_State* L) {
  lua_settop(L, 0);
  lua_pushcfunction(L, luaopen_cjson);
  lua_call(L, 0, 1);
  lua_getfield(L, -1, "decode");
  lua_pushcclosure(L, decodeWithoutNull, 1);
  lua_setfield(L, -2, "decode");
  return 1;
}

void installBaseGlobals(lua_State* L) {
  lua_register(L, "print", lua_print);
  lua_register(L, "require", lua_require);
  lua_register(L, "cjson", lua_cjson);
}
