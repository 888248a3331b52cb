// The Lua globals through which scripts make notice boards in their
// windows. Only the rising board so far, which is bound to the world as
// it is made.
#pragma once

#include <lua.hpp>

void RegisterLuaMsgBoard();

// (window, name, parent, band height, line count) -> the board's handle,
// added to the parent at z-order 10 and bound to the world; 0 when the
// window is not open or the parent is bad.
int cc_UI_ChatCreateVerticalMsgBoardUI(lua_State* L);
