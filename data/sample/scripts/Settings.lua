-- The settings window of the sample: a button each for the music volume
-- (70), the map zoom (40), the frame rate (30) and the joystick mode (1),
-- and the "Display" tab, which the window keeps for the role as the tab it
-- opens on; "Close" saves the kept values.
print("script: Settings.lua")
Settings = Settings or {}

local FRAME = "200100010002001"
local BUTTON = "200100010008000"

local function button(frame, name, caption, x, y, event)
  local b = UI_BtnCreate("Settings", name, frame, caption, "(255,255,255)", "", "", "", BUTTON, 0)
  UI_BtnSetSize(b, 120, 36)
  UI_SetPostion(b, x, y)
  UI_BtnSetEvent(b, event)
end

function Settings.Open()
  local tab = UI_GetCustomDataValue("SettingsTab")
  print("script: Settings.Open " .. (tab == "" and "general" or tab))
  UI_WndCreate("Settings", 10, 0)
  local frame = UI_MainFrameCreate("Settings", "main", 0, FRAME, 320, 320)
  button(frame, "music", "Music 70", 80, 280, "Settings.Music")
  button(frame, "zoom", "Zoom 40", 80, 230, "Settings.Zoom")
  button(frame, "fps", "30 FPS", 80, 180, "Settings.Fps")
  button(frame, "joystick", "Joystick 1", 80, 130, "Settings.Joystick")
  button(frame, "display", "Display", 80, 80, "Settings.Display")
  button(frame, "Close", "Close", 80, 30, "Settings.Close")
  UI_WndShow("Settings", 0)
end

function Settings.Music() UI_SetMusicValue(70) end
function Settings.Zoom() UI_SetMapScaleValue(40) end
function Settings.Fps() Settings_FPS(30) end
function Settings.Joystick() Settings_SetJoystickMode(1) end
function Settings.Display() UI_SetCustomDataValue("SettingsTab", "display") end

function Settings.Close()
  UI_SaveCustomDataValue()
  UI_WndClose("Settings")
end
