-- The main window's script of the world's start list, with the functions
-- the world calls by name while it runs. The new-equipment tip's update is
-- called before its window was ever opened, so its script is loaded here.
print("script: LoadMainUI.lua")
require("Script/NewEquipTipUI")
require("Script/FightHud")
require("Script/HudWidgets")

Package = Package or {}
function Package.UpDataRoleAtt(kind)
  print("script: Package.UpDataRoleAtt " .. tostring(kind))
  if MainMenu and MainMenu.Refresh then MainMenu.Refresh() end
  FightHud.Refresh()
end

SelectRoleHead = SelectRoleHead or {}
function SelectRoleHead.SetNameAndColor(id, name, colour)
  print("script: SelectRoleHead.SetNameAndColor " .. tostring(id) .. " " .. tostring(name) .. " " ..
        tostring(colour))
end

-- The HUD: the player's HP as a bar over the HUD package's picture and as
-- a text, both bound to the player, which the world keeps up to date.
local hud = UI_WndCreate("MainUI", 10, 1)
local bar = UI_ProgressCreate("MainUI", "hpBar", hud, "200100010002001", 1, 96, 12, "")
local text = UI_TextCreate("MainUI", "hpText", hud, 1, 14, "", "(255,255,255)", "(0,0,0)")
UI_BindHPNode("MainUI", bar)
UI_BindHPText("MainUI", text, 0)
UI_WndShow("MainUI", 0)

-- The notice board: a band 60 points high with three lines, on which the
-- world's rising notices show.
UI_ChatCreateVerticalMsgBoardUI("MainUI", "notices", hud, 60, 3)

-- The fight's panel, target, skill bar and hang-up button (Script/FightHud.lua).
FightHud.Open(hud)

-- The skill bar with its cool-down masks, the broadcasts' board, the sound
-- settings and the first entry's guide (Script/HudWidgets.lua).
HudWidgets.Build(hud)

-- A notice's link names this function; it keeps what the link carried.
NoticeLink = {}
function NoticeLink.Open(link, value)
  NoticeLink.opened = value
end

-- The main screen's menu in the screen's top right corner: a nine-slice
-- panel with the map's name, a count-down to the next field event and the
-- player's level in picture digits, and a "Map" button that opens the map
-- window (Script/MapInfo.lua).
MainMenu = MainMenu or {}
local PANEL = "200200010004010,9"
local BUTTON = "200200010004064"
UI_WndCreate("MainMenu", 10, 1)
local screenWidth, screenHeight = UI_ScreenGetSize()
local panel = UI_MainFrameCreate("MainMenu", "menuFrame", 0, PANEL, 150, 60)
UI_SetPostion(panel, screenWidth - 160, screenHeight - 70)
MainMenu.mapName = UI_TextCreate("MainMenu", "mapName", panel, 0, 14, "", "(255,255,255)",
                                 "(0,0,0)")
UI_SetPostion(MainMenu.mapName, 8, 44)
local countDown = UI_TimeTextCreate("MainMenu", "countDown", panel, 12, "(255,255,0)", 0, 600,
                                    "MainMenu.EventStarts")
UI_SetPostion(countDown, 8, 26)
MainMenu.level = UI_PicNumberCreate("MainMenu", "level", panel, "200100010003000")
UI_SetPostion(MainMenu.level, 110, 44)
local map = UI_BtnCreate("MainMenu", "Map", panel, "Map", "(255,255,255)", "(255,255,255)",
                         "(255,255,255)", "(0,0,0)", BUTTON, 0)
UI_SetPostion(map, 94, 6)
UI_BtnSetEvent(map, "MainMenu.OpenMap")
UI_WndShow("MainMenu", 0)

-- The map's name and the level follow the player's values, which the
-- world hands on through Package.UpDataRoleAtt.
function MainMenu.Refresh()
  if NET_GetMapInfo then
    UI_TextSetString(MainMenu.mapName, NET_GetMapInfo("Name") or "")
  end
  if UI_GetSelfPlayerInfo then
    UI_PicNumberSetMunber(MainMenu.level, tostring(UI_GetSelfPlayerInfo("Level") or ""))
  end
end

function MainMenu.OpenMap(button)
  UI_OpenLuaWnd("MapInfo", "MapInfo.Open", "MapInfo")
end

function MainMenu.EventStarts(label)
  print("script: MainMenu.EventStarts")
end
