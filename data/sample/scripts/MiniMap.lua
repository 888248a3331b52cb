-- The HUD's mini map, round by the clip picture, in the top right corner
-- of the main window; it follows the player by itself. The marker table
-- keeps the built-in pictures where it names none.
print("script: MiniMap.lua")

local hud = UI_GetLuaWnd("MainUI")
MiniMap = MiniMap or {}
MiniMap.view = UI_MiniMapCreate("MainUI", "miniMap", hud, "200100010001060", 840, 520, {
  Pic_My = "200100010001047", Pic_Monster = "200100010001048", Pic_Npc = "200100010001049",
  Pic_Guild = "200100010001050", Pic_Player = "200100010001051", Pic_Team = "200100010001053",
})
UI_MiniMapChangeNamePos(MiniMap.view, 50, 108)
UI_MiniMapChangePostionPos(MiniMap.view, 50, -8)
