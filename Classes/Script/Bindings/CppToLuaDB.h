// What the data table globals share with other families: an item
// prototype as the scripts' table.
#pragma once

#include <lua.hpp>

struct ItemTypeData;

// Pushes a new table of the prototype's fields under the scripts' keys;
// returns 1.
int toLua_PushPackageData(lua_State* L, const ItemTypeData& prototype);
