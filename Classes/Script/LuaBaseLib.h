// The globals the host installs in every new state, in place of the
// standard ones of the same name: "print" (script output is discarded),
// "require" (the host's own loader, without a cache) and "cjson" (calling
// it returns the lua-cjson module, whose decode gives nil for JSON null).
#pragma once

#include <lua.hpp>

int lua_print(lua_State* L);
int lua_require(lua_State* L);
int lua_cjson(lua_State* L);

void installBaseGlobals(lua_State* L);
