// The screen globals' registration. The other families of the list
// take their places in it as they are built.
#include "Script/Bindings/DefineLuaUI.h"

#include "Script/Bindings/DefineLuaUIMaps.h"
#include "Script/Bindings/DefineLuaUIParts.h"
#include "Script/LuaControl.h"

// The text in each call is the name scripts use, so it is a contract with them: a native may be
// renamed freely, its text may not. The compiler does not check these texts, so a mistyped one
// builds and shows up only when a script calls the missing global. Each native here is named like
// its global, with cc_Lua in place of UI_, which makes either one easy to find from the other.
void RegistLuaUI() {
  LuaControl* lua = LuaControl::GetInstance();
  // The windows.
  lua->RegFunc("UI_OpenLuaWnd", cc_LuaOpenLuaWnd);
  lua->RegFunc("UI_DoOpenLua", cc_LuaDoOpenLua);
  lua->RegFunc("UI_WndCreate", cc_LuaWndCreate);
  lua->RegFunc("UI_WndExist", cc_LuaWndExist);
  lua->RegFunc("UI_AddTouchFrame", cc_LuaAddTouchFrame);
  lua->RegFunc("UI_WndAllorBtnCross", cc_LuaWndAllorBtnCross);
  lua->RegFunc("UI_WndIsVisible", cc_LuaWndIsVisible);
  lua->RegFunc("UI_WndShow", cc_LuaWndShow);
  lua->RegFunc("UI_WndHide", cc_LuaWndHide);
  lua->RegFunc("UI_LayerLClickEvent", cc_LuaLayerLClickEvent);
  lua->RegFunc("UI_WndClose", cc_LuaWndClose);
  lua->RegFunc("UI_WndCloseID", cc_LuaWndCloseID);
  lua->RegFunc("UI_LayerSetSize", cc_LuaLayerSetSize);
  lua->RegFunc("UI_LayerSetTake", cc_LuaLayerSetTake);
  // The spelling is part of the global's name. This one ends in "Achpoint" with a small p, while
  // the node global further down is UI_SetAchPoint with a capital; Lua tells the two apart, so
  // neither may be made to match the other.
  lua->RegFunc("UI_LayerSetAchpoint", cc_LuaLayerSetAchpoint);
  lua->RegFunc("UI_GetLuaWnd", cc_LuaGetLuaWnd);
  lua->RegFunc("UI_GetLuaWndFrame", cc_LuaGetLuaWndFrame);
  lua->RegFunc("UI_GetLuaWndID", cc_LuaGetLuaWndID);
  lua->RegFunc("UI_SetPenetrateArea", cc_LuaSetPenetrateArea);
  lua->RegFunc("UI_SetPopLayer", cc_LuaSetPopLayer);
  lua->RegFunc("UI_LayerBindNPC", cc_LuaLayerBindNPC);
  lua->RegFunc("UI_LayerSetAccept", cc_LuaLayerSetAccept);
  lua->RegFunc("UI_LayerSetSkillLua", cc_LuaLayerSetSkillLua);
  lua->RegFunc("UI_LayerSetCloseLua", cc_LuaLayerSetCloseLua);
  lua->RegFunc("UI_LayerSetTouchMove", cc_LuaLayerSetTouchMove);
  lua->RegFunc("UI_GetLayerOldPos", cc_LuaGetLayerOldPos);
  // The frames and child windows.
  lua->RegFunc("UI_MainFrameCreate", cc_LuaMainFrameCreate);
  lua->RegFunc("UI_BackFrameCreate", cc_LuaBackFrameCreate);
  lua->RegFunc("UI_BarCreate", cc_LuaBarCreate);
  lua->RegFunc("UI_SecondLayerCreate", cc_LuaSecondLayerCreate);
  lua->RegFunc("UI_InsideLayerCreate", cc_LuaInsideLayerCreate);
  // The nodes.
  lua->RegFunc("UI_GetMousePos", cc_LuaGetMousePos);
  // "Postion" is spelled this way in the setter, in both getters and in the mini map's global at
  // the end of the list. Correcting one of them would leave its callers with a nil global.
  lua->RegFunc("UI_SetPostion", cc_LuaSetPostion);
  lua->RegFunc("UI_GetPostion", cc_LuaGetPostion);
  lua->RegFunc("UI_GetWorldPostion", cc_LuaGetWorldPostion);
  lua->RegFunc("UI_SetAchPoint", cc_LuaSetAchPoint);
  lua->RegFunc("UI_SetZorder", cc_LuaSetZorder);
  lua->RegFunc("UI_GetNode", cc_LuaGetNode);
  lua->RegFunc("UI_NodeSetVisible", cc_LuaNodeSetVisible);
  lua->RegFunc("UI_NodeVisible", cc_LuaNodeVisible);
  lua->RegFunc("UI_NodeIsInFrame", cc_LuaNodeIsInFrame);
  lua->RegFunc("UI_NodeSetScale", cc_LuaNodeSetScale);
  lua->RegFunc("UI_NodeGetScale", cc_LuaNodeGetScale);
  lua->RegFunc("UI_NodeSetValue", cc_LuaNodeSetValue);
  lua->RegFunc("UI_NodeGetValue", cc_LuaNodeGetValue);
  lua->RegFunc("UI_PicSetTransparent", cc_LuaPicSetTransparent);
  lua->RegFunc("UI_ScreenGetSize", cc_LuaScreenGetSize);
  lua->RegFunc("UI_NodeGetSize", cc_LuaNodeGetSize);
  lua->RegFunc("UI_NodeSetSize", cc_LuaNodeSetSize);
  lua->RegFunc("UI_NodeClear", cc_LuaNodeClear);
  lua->RegFunc("UI_NodeCascadeOpacity", cc_LuaNodeCascadeOpacity);
  lua->RegFunc("UI_NodeSetRotation", cc_LuaNodeSetRotation);
  lua->RegFunc("UI_NodeGetRotation", cc_LuaNodeGetRotation);
  lua->RegFunc("UI_BtnVoiceName", cc_LuaBtnVoiceName);
  // The buttons.
  lua->RegFunc("UI_BtnCreate", cc_LuaBtnCreate);
  lua->RegFunc("UI_BtnSetColor", cc_LuaBtnSetColor);
  // Reaches the push button and the image button alike, as UI_BtnResetPic and UI_BtnSetRect do.
  // The colour, font size, text, sound and flash globals act on the push button only; given
  // another node they do nothing and raise no script error, so a wrong node shows only as a
  // missing effect.
  lua->RegFunc("UI_BtnSetEvent", cc_LuaBtnSetEvent);
  lua->RegFunc("UI_BtnSetFontSize", cc_LuaBtnSetFontSize);
  // This one, UI_BtnSetSwallow, UI_BtnSetEnable and UI_BtnIsEnable work on any widget, not just on
  // buttons, so a change to their natives also reaches other controls.
  lua->RegFunc("UI_BtnSetSize", cc_LuaBtnSetSize);
  lua->RegFunc("UI_BtnSetSwallow", cc_LuaBtnSetSwallow);
  lua->RegFunc("UI_BtnSetEnable", cc_LuaBtnSetEnable);
  // Answers with the number 1 or 0, and with no value at all when the node is no widget. Lua
  // counts 0 as true, so scripts have to compare the answer with 1.
  lua->RegFunc("UI_BtnIsEnable", cc_LuaBtnIsEnable);
  lua->RegFunc("UI_BtnResetPic", cc_LuaBtnResetPic);
  // Despite its name it takes a switch and no rectangle: it turns the button's alpha test on or
  // off, the same setting that UI_BtnCreate takes as its tenth argument.
  lua->RegFunc("UI_BtnSetRect", cc_LuaBtnSetRect);
  lua->RegFunc("UI_BtnSetText", cc_LuaBtnSetText);
  lua->RegFunc("UI_BtnSetSound", cc_LuaBtnSetSound);
  lua->RegFunc("UI_BtnPlayFlash", cc_LuaBtnPlayFlash);
  // A number as well, but a node that is no push button gives 0 here, not an absent value.
  lua->RegFunc("UI_BtnIsPlayFlash", cc_LuaBtnIsPlayFlash);
  // Answers with a real boolean, so a script can test it directly, unlike the two number answers
  // above.
  lua->RegFunc("UI_BtnTouchTest", cc_LuaBtnTouchTest);
  // The labels, count-downs and picture numbers.
  lua->RegFunc("UI_TextCreate", cc_LuaTextCreate);
  lua->RegFunc("UI_TextSetString", cc_LuaTextSetString);
  lua->RegFunc("UI_TextGetString", cc_LuaTextGetString);
  lua->RegFunc("UI_TextSetColor", cc_LuaTextSetColor);
  lua->RegFunc("UI_TextSetSize", cc_LuaTextSetSize);
  lua->RegFunc("UI_TextSetFontSize", cc_LuaTextSetFontSize);
  lua->RegFunc("UI_TextSetShowWidth", cc_LuaTextSetShowWidth);
  lua->RegFunc("UI_TimeTextCreate", cc_LuaTimeTextCreate);
  lua->RegFunc("UI_TimeTextSetTime", cc_LuaTimeTextSetTime);
  lua->RegFunc("UI_TimeTextType", cc_LuaTimeTextType);
  lua->RegFunc("UI_PicNumberCreate", cc_LuaPicNumberCreate);
  lua->RegFunc("UI_PicNumberSetStyle", cc_LuaPicNumberSetStyle);
  // "Munber" is the name scripts know, so it stays.
  lua->RegFunc("UI_PicNumberSetMunber", cc_LuaPicNumberSetMunber);
  lua->RegFunc("UI_PicNumberSetSpace", cc_LuaPicNumberSetSpace);
  lua->RegFunc("UI_PicNumberSetPic", cc_LuaPicNumberSetPic);
  // The map views and the landmark trail.
  lua->RegFunc("UI_MapNodeCreate", cc_LuaMapNodeCreate);
  lua->RegFunc("UI_SetMapNodeID", cc_LuaSetMapNodeID);
  lua->RegFunc("UI_BigMapCreate", cc_LuaBigMapCreate);
  lua->RegFunc("UI_BigMapShowArea", cc_LuaBigMapShowArea);
  lua->RegFunc("UI_BigMapSetTouchLongFunc", cc_LuaBigMapSetTouchLongFunc);
  lua->RegFunc("UI_BigMapBindLabel", cc_LuaBigMapBindLabel);
  lua->RegFunc("UI_AddMapLandMark", cc_LuaAddMapLandMark);
  lua->RegFunc("UI_DoMapLandMark", cc_LuaDoMapLandMark);
  lua->RegFunc("UI_ClearMapLandMark", cc_LuaClearMapLandMark);
  lua->RegFunc("UI_MiniMapCreate", cc_LuaMiniMapCreate);
  lua->RegFunc("UI_MiniMapChangeNamePos", cc_LuaMiniMapChangeNamePos);
  lua->RegFunc("UI_MiniMapChangePostionPos", cc_LuaMiniMapChangePostionPos);
}
