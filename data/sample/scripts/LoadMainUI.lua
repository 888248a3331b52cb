-- The main window's script of the world's start list, with the functions
-- the world calls by name while it runs. The new-equipment tip's update is
-- called before its window was ever opened, so its script is loaded here.
print("script: LoadMainUI.lua")
require("Script/NewEquipTipUI")

Package = Package or {}
function Package.UpDataRoleAtt(kind)
  print("script: Package.UpDataRoleAtt " .. tostring(kind))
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

-- A notice's link names this function; it keeps what the link carried.
NoticeLink = {}
function NoticeLink.Open(link, value)
  NoticeLink.opened = value
end
