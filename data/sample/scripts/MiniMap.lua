-- The HUD's mini map, cut by the clip picture, under the main menu in the
-- top right corner of the main window; it follows the player by itself.
-- The marker table keeps the built-in pictures where it names none. A
-- button beside it opens the world map (Script/WorldMap.lua).
print("script: MiniMap.lua")
require("Script/WorldMap")

local hud = UI_GetLuaWnd("MainUI")
local screenWidth, screenHeight = UI_ScreenGetSize()
MiniMap = MiniMap or {}
MiniMap.view = UI_MiniMapCreate("MainUI", "miniMap", hud, "200100010001060", screenWidth - 74,
                                screenHeight - 110, {
  Pic_My = "200100010001047", Pic_Monster = "200100010001048", Pic_Npc = "200100010001049",
  Pic_Guild = "200100010001050", Pic_Player = "200100010001051", Pic_Team = "200100010001053",
})
UI_MiniMapChangeNamePos(MiniMap.view, 32, 30)
UI_MiniMapChangePostionPos(MiniMap.view, 32, -8)
MiniMap.open = UI_BtnCreate("MainUI", "worldMap", hud, "World", "(255,255,255)", "(255,255,255)",
                            "(255,255,255)", "(0,0,0)", "200200010004064", 0)
UI_SetPostion(MiniMap.open, screenWidth - 130, screenHeight - 110)
UI_BtnSetEvent(MiniMap.open, "MiniMap.OpenWorldMap")

function MiniMap.OpenWorldMap(button)
  WorldMap.Open()
end
