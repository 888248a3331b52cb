// The native functions behind RegistLuaUI's globals, one source per
// family; each reads its arguments from the Lua stack and returns the
// number of results it pushed.
#pragma once

#include <lua.hpp>

// The windows (DefineLuaUIWindows.cpp).
int cc_LuaOpenLuaWnd(lua_State* L);
int cc_LuaDoOpenLua(lua_State* L);
int cc_LuaWndCreate(lua_State* L);
int cc_LuaWndExist(lua_State* L);
int cc_LuaAddTouchFrame(lua_State* L);
int cc_LuaWndAllorBtnCross(lua_State* L);
int cc_LuaWndIsVisible(lua_State* L);
int cc_LuaWndShow(lua_State* L);
int cc_LuaWndHide(lua_State* L);
int cc_LuaLayerLClickEvent(lua_State* L);
int cc_LuaWndClose(lua_State* L);
int cc_LuaWndCloseID(lua_State* L);
int cc_LuaLayerSetSize(lua_State* L);
int cc_LuaLayerSetTake(lua_State* L);
int cc_LuaLayerSetAchpoint(lua_State* L);
int cc_LuaGetLuaWnd(lua_State* L);
int cc_LuaGetLuaWndFrame(lua_State* L);
int cc_LuaGetLuaWndID(lua_State* L);
int cc_LuaSetPenetrateArea(lua_State* L);
int cc_LuaSetPopLayer(lua_State* L);
int cc_LuaLayerBindNPC(lua_State* L);
int cc_LuaLayerSetAccept(lua_State* L);
int cc_LuaLayerSetSkillLua(lua_State* L);
int cc_LuaLayerSetCloseLua(lua_State* L);
int cc_LuaLayerSetTouchMove(lua_State* L);
int cc_LuaGetLayerOldPos(lua_State* L);

// The frames and child windows (DefineLuaUIFrames.cpp).
int cc_LuaMainFrameCreate(lua_State* L);
int cc_LuaBackFrameCreate(lua_State* L);
int cc_LuaBarCreate(lua_State* L);
int cc_LuaSecondLayerCreate(lua_State* L);
int cc_LuaInsideLayerCreate(lua_State* L);

// The nodes (DefineLuaUINodes.cpp).
int cc_LuaGetMousePos(lua_State* L);
// Takes a handle, x and y, the position being in the parent's space, and pushes nothing.
int cc_LuaSetPostion(lua_State* L);
int cc_LuaGetPostion(lua_State* L);
// Pushes world x and y. A node without a parent gives 0, 0 just as a bad handle does, so that pair
// alone does not prove a real place.
int cc_LuaGetWorldPostion(lua_State* L);
int cc_LuaSetAchPoint(lua_State* L);
int cc_LuaSetZorder(lua_State* L);
// Takes a window name and a node name and pushes a handle, which lets a script reach a registered
// node without having kept the handle from its creation.
int cc_LuaGetNode(lua_State* L);
int cc_LuaNodeSetVisible(lua_State* L);
// Pushes the integer 1 or 0, not a boolean. Lua counts 0 as true, so scripts must compare the
// result with a number.
int cc_LuaNodeVisible(lua_State* L);
// Pushes a real boolean, unlike cc_LuaNodeVisible, so scripts can test it directly.
int cc_LuaNodeIsInFrame(lua_State* L);
int cc_LuaNodeSetScale(lua_State* L);
int cc_LuaNodeGetScale(lua_State* L);
// Stores one integer on the node for the scripts' own use; cc_LuaNodeGetValue reads it back.
int cc_LuaNodeSetValue(lua_State* L);
int cc_LuaNodeGetValue(lua_State* L);
// Accepts any node's handle, not just a picture's, and an opacity.
int cc_LuaPicSetTransparent(lua_State* L);
int cc_LuaScreenGetSize(lua_State* L);
// Pushes width and height as integers, cut and not rounded: 99.9 gives 99. Use
// cc_LuaMultiTextGetSize where a rich text's fractions matter.
int cc_LuaNodeGetSize(lua_State* L);
int cc_LuaNodeSetSize(lua_State* L);
int cc_LuaNodeClear(lua_State* L);
// Takes the handle alone; further arguments are ignored.
int cc_LuaNodeCascadeOpacity(lua_State* L);
int cc_LuaNodeSetRotation(lua_State* L);
int cc_LuaNodeGetRotation(lua_State* L);
// Takes a handle and a text, which is passed on as the script gave it, without the name conversion
// used for window and node names.
int cc_LuaBtnVoiceName(lua_State* L);

// The buttons (DefineLuaUIButtons.cpp).
int cc_LuaBtnCreate(lua_State* L);
int cc_LuaBtnSetColor(lua_State* L);
int cc_LuaBtnSetEvent(lua_State* L);
int cc_LuaBtnSetFontSize(lua_State* L);
int cc_LuaBtnSetSize(lua_State* L);
int cc_LuaBtnSetSwallow(lua_State* L);
int cc_LuaBtnSetEnable(lua_State* L);
int cc_LuaBtnIsEnable(lua_State* L);
int cc_LuaBtnResetPic(lua_State* L);
int cc_LuaBtnSetRect(lua_State* L);
int cc_LuaBtnSetText(lua_State* L);
int cc_LuaBtnSetSound(lua_State* L);
int cc_LuaBtnPlayFlash(lua_State* L);
int cc_LuaBtnIsPlayFlash(lua_State* L);
int cc_LuaBtnTouchTest(lua_State* L);

// The labels, count-downs and picture numbers (DefineLuaUILabels.cpp).
int cc_LuaTextCreate(lua_State* L);
int cc_LuaTextSetString(lua_State* L);
int cc_LuaTextGetString(lua_State* L);
int cc_LuaTextSetColor(lua_State* L);
int cc_LuaTextSetSize(lua_State* L);
int cc_LuaTextSetFontSize(lua_State* L);
int cc_LuaTextSetShowWidth(lua_State* L);
int cc_LuaTimeTextCreate(lua_State* L);
int cc_LuaTimeTextSetTime(lua_State* L);
int cc_LuaTimeTextType(lua_State* L);
int cc_LuaPicNumberCreate(lua_State* L);
int cc_LuaPicNumberSetStyle(lua_State* L);
int cc_LuaPicNumberSetMunber(lua_State* L);
int cc_LuaPicNumberSetSpace(lua_State* L);
int cc_LuaPicNumberSetPic(lua_State* L);
