// The item box and item getter globals of RegistLuaUI: the natives behind
// them, one family (DefineLuaUIItems.cpp, DefineLuaUIItemGetters.cpp).
#pragma once

#include <lua.hpp>

// The item boxes (DefineLuaUIItems.cpp).
int cc_LuaItemBoxCreate(lua_State* L);
// As with its neighbours, the signature is that of a lua_CFunction: the script's arguments wait on
// the stack of L, the first at index 1, and the int returned is the number of results left on top
// of the stack, not a status code.
int cc_LuaItemBoxSetID(lua_State* L);
int cc_LuaItemBoxGetID(lua_State* L);
int cc_LuaItemBoxSetCon(lua_State* L);
int cc_LuaItemBoxGetCon(lua_State* L);
int cc_LuaItemBoxNormalItem(lua_State* L);
int cc_LuaItemBoxBagItem(lua_State* L);
int cc_LuaItemBoxEquipItem(lua_State* L);
int cc_LuaItemBoxEquipExItem(lua_State* L);
int cc_LuaItemBoxSkillItem(lua_State* L);
int cc_LuaItemBoxBuffItem(lua_State* L);
int cc_LuaItemBoxStorehouseItem(lua_State* L);
int cc_LuaItemBoxHorseItem(lua_State* L);
int cc_LuaItemBoxHorseEquipItem(lua_State* L);
int cc_LuaItemBoxSetBlank(lua_State* L);
int cc_LuaItemBoxSetBlock(lua_State* L);
// The type says nothing about which arguments the script must pass or in what order, so a change
// to either compiles without complaint and has to be matched by hand in the scripts.
int cc_LuaItemBoxInitWithServerID(lua_State* L);
int cc_LuaSetItemData(lua_State* L);
int cc_LuaSetItemWithID(lua_State* L);
int cc_LuaItemBoxSetSkill(lua_State* L);
int cc_LuaItemBoxInitBuffItem(lua_State* L);
int cc_LuaItemBoxGetBuffTime(lua_State* L);
int cc_LuaItemBoxListen(lua_State* L);
int cc_LuaItemBoxSetIconHide(lua_State* L);
int cc_LuaItemBoxSetBackHide(lua_State* L);
int cc_LuaItemBoxSetNoTip(lua_State* L);
int cc_LuaItemBoxSetNoFloat(lua_State* L);
int cc_LuaItemBoxSetEquipBack(lua_State* L);
int cc_LuaItemBoxSetEquipView(lua_State* L);
int cc_LuaItemBoxSetEquipViewScale(lua_State* L);
int cc_LuaItemBoxChangeEquipViewPos(lua_State* L);
int cc_LuaItemBoxChangeRect(lua_State* L);
int cc_LuaItemBoxSetSelect(lua_State* L);
int cc_LuaItemBoxIsMouseInIcon(lua_State* L);
int cc_LuaItemBoxSetEmptyTip(lua_State* L);
int cc_LuaItemBoxSetEffect(lua_State* L);
int cc_LuaItemBoxSetEfScale(lua_State* L);
int cc_LuaItemBoxSetEffectPos(lua_State* L);
int cc_LuaItemBoxSetIconScale(lua_State* L);
int cc_LuaItemBoxSuspension(lua_State* L);
int cc_LuaItemBoxSetSexAndRoleID(lua_State* L);
int cc_LuaItemBoxCanTouch(lua_State* L);
int cc_LuaItemBoxSetTake(lua_State* L);
int cc_LuaItemBoxSetSingleClick(lua_State* L);
int cc_LuaItemBoxSetDoubleClick(lua_State* L);
int cc_LuaItemBoxChangeLua(lua_State* L);
int cc_LuaItemBoxNeedItem(lua_State* L);
int cc_LuaItemBoxDoPutLua(lua_State* L);
int cc_LuaGetItemData(lua_State* L);
int cc_LuaGetItemPartData(lua_State* L);
int cc_LuaGetItemSimplifyData(lua_State* L);
int cc_LuaItemBoxAttriTypeAndValue(lua_State* L);
// Natives share one parameter list, so a second form of a binding cannot be an overload and needs
// a name of its own, as here.
int cc_LuaItemBoxAttriTypeAndValue2(lua_State* L);
// The spelling is part of the symbol: declaration, definition and registration have to agree on
// it, or the build breaks.
int cc_LuaItemBoxExterndValueAndString(lua_State* L);
int cc_LuaItemBoxExterndValueAndString2(lua_State* L);
int cc_LuaItemBoxClearTipBtnData(lua_State* L);
int cc_LuaItemBoxAddTipBtnData(lua_State* L);
int cc_LuaGetItemAllTipBtnData(lua_State* L);

// The bag and equipment item getters (DefineLuaUIItemGetters.cpp).
int cc_LuaGetBagItemWithIndex(lua_State* L);
// These have plain C++ linkage like the item boxes above, so code that registers them needs this
// header rather than an extern "C" declaration of its own.
int cc_LuaGetEquipItemWithIndex(lua_State* L);
int cc_LuaGetEquipDataWithIndex(lua_State* L);
int cc_LuaGetEquipItemTypeWithIndex(lua_State* L);
int cc_LuaGetBagItemWithServerID(lua_State* L);
int cc_LuaGetBagItemWithServerID2(lua_State* L);
int cc_LuaGetBagItemWithTypeID(lua_State* L);
int cc_LuaGetOtherPlayerEquipDataWithIndex(lua_State* L);
int cc_LuaGetBagAllItem(lua_State* L);
int cc_LuaGetTouchTextData(lua_State* L);
