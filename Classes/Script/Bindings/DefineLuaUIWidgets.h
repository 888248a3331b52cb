// The native functions behind the widget globals of RegistLuaUI: check
// boxes and pictures, progress bars, message boxes, clipping overlays and
// dials, skill buttons, table views, tab strips and sliders, drop-down
// lists, NPC effects and plain images. Each reads its arguments from the
// Lua stack and returns the number of results it pushed.
#pragma once

#include <lua.hpp>

// Registers the globals below, in the order scripts expect.
void RegistLuaUIWidgets();

// Check boxes and pictures (DefineLuaUIChecks.cpp).
int cc_LuaCheckCreate(lua_State* L);
int cc_LuaCheckSetEvent(lua_State* L);
int cc_LuaCheckSetCheck(lua_State* L);
int cc_LuaCheckIsCheck(lua_State* L);
int cc_LuaImageCreate(lua_State* L);
int cc_LuaResetImageAct(lua_State* L);
int cc_LuaImageStopAct(lua_State* L);
int cc_LuaImageGetSize(lua_State* L);
int cc_LuaImageSetSize(lua_State* L);
int cc_LuaImageIsGray(lua_State* L);
int cc_LuaImageSetGray(lua_State* L);
int cc_LuaImageSetColor(lua_State* L);
int cc_LuaProgressImageAct(lua_State* L);
int cc_LuaProgressPlayTo(lua_State* L);

// Progress bars (DefineLuaUIProgress.cpp).
int cc_LuaProgressCreate(lua_State* L);
int cc_LuaProgress2Create(lua_State* L);
int cc_LuaProgressAnimCreate(lua_State* L);
int cc_LuaProgressPercentage(lua_State* L);
int cc_LuaProgressGetPercent(lua_State* L);

// Message boxes (DefineLuaUIMessageBox.cpp).
int cc_LuaMessageBoxCreate1(lua_State* L);
int cc_LuaMessageBoxCreate2(lua_State* L);
int cc_LuaMessageBoxCreate3(lua_State* L);

// Clipping overlays and dials (DefineLuaUIClipping.cpp).
int cc_LuaClippingCreate(lua_State* L);
int cc_LuaClippingInit(lua_State* L);
int cc_LuaClippingSetArea(lua_State* L);
int cc_LuaClippingAddArea(lua_State* L);
int cc_LuaClippingAddImage(lua_State* L);
int cc_LuaClippingShowPoint(lua_State* L);
int cc_LuaTurntableCreate(lua_State* L);
int cc_LuaTurntableAddNode(lua_State* L);
int cc_LuaTurntableSetEnabled(lua_State* L);

// Skill buttons (DefineLuaUISkillButtons.cpp).
int cc_LuaSkillBtnCreate(lua_State* L);
int cc_LuaSkillBtnSetMask(lua_State* L);
int cc_LuaSkillBtnSetCDTime(lua_State* L);
int cc_LuaSkillBtnRunCDTime(lua_State* L);
int cc_LuaSkillBtnSetMove(lua_State* L);
int cc_LuaSkillBtnLinkBtn(lua_State* L);

// Table views (DefineLuaUITables.cpp).
int cc_LuaTabelViewCreate(lua_State* L);
int cc_LuaTabelViewUpdate(lua_State* L);
int cc_LuaTabelViewSetItemSize(lua_State* L);
int cc_LuaTabelViewSetItemNumber(lua_State* L);
int cc_LuaTabelViewSetItemCallBack(lua_State* L);
int cc_LuaTabelViewSetLayoutType(lua_State* L);
int cc_LuaTabelViewShowIndex(lua_State* L);
int cc_LuaTabelViewCurIndex(lua_State* L);

// Tab strips and sliders (DefineLuaUITabs.cpp).
int cc_LuaPageBtnFrameCreate(lua_State* L);
int cc_LuaPageBtnSetWord(lua_State* L);
int cc_LuaPageBtnSetEvent(lua_State* L);
int cc_LuaPageBtnAdd(lua_State* L);
int cc_LuaPageBtnAddBindLayer(lua_State* L);
int cc_LuaPageTurnToPage(lua_State* L);
int cc_LuaSliderCreate(lua_State* L);
int cc_LuaSliderSetPercent(lua_State* L);
int cc_LuaSliderGetPercent(lua_State* L);

// Drop-down lists (DefineLuaUIDropDown.cpp).
int cc_LuaEmunBtnFrameCreate(lua_State* L);
int cc_LuaEmunBtnSetPic(lua_State* L);
int cc_LuaEmunBtnSetAchPoint(lua_State* L);
int cc_LuaEmunBtnSetBtn(lua_State* L);
int cc_LuaEmunBtnSetEvent(lua_State* L);
int cc_LuaEmunBtnFrameSetAch(lua_State* L);
int cc_LuaEmunBtnFrameRelationBtn(lua_State* L);
int cc_LuaEmunBtnFrameOpen(lua_State* L);
int cc_LuaEmunBtnFrameClose(lua_State* L);
int cc_LuaEmunBtnFrameAdd(lua_State* L);

// NPC effects and plain images (DefineLuaUIEffects.cpp).
int cc_LuaNormalImageCreate(lua_State* L);
int cc_LuaAddEffectToNPC(lua_State* L);
int cc_LuaDelEffectForNPC(lua_State* L);

#include "platform/engine/base/Color.h"

namespace bindings {
// A caption colour "(%d,%d,%d)" whose parts not read keep the fallback's;
// each keeps its low 8 bits.
engine::Color3B colourOr(lua_State* L, int index, const engine::Color3B& fallback);
}  // namespace bindings
