-- The HUD's further widgets, for the main window's script to call once its
-- window "MainUI" is open: HudWidgets.Build(hud) makes them, each printing
-- what the player's use of it does, so that the run's trace shows it.
print("script: HudWidgets.lua")

HudWidgets = HudWidgets or {}

local SKILL_PICTURE = "200200010004064"
local MASK_PICTURE = "200100010002001"
local BOX_PICTURE = "200100010009000"

function HudWidgets.Build(hud)
  -- The skill bar: image buttons with a cool-down mask each.
  HudWidgets.skills = {}
  for i = 1, 3 do
    local b = UI_SkillBtnCreate("MainUI", "skill" .. i, hud, SKILL_PICTURE)
    UI_SetPostion(b, 700 + 60 * i, 60)
    UI_SkillBtnSetMask(b, MASK_PICTURE)
    UI_BtnSetEvent(b, "HudWidgets.OnSkill")
    HudWidgets.skills[i] = b
  end
  -- A scrolling board on which the world shows its marquee notices.
  local board = UI_CreateHoriMsgBoardUI("MainUI", "marquee", hud, 400, 24, MASK_PICTURE, 280, 560)
  UI_BindHoriMsgBoardUI(board)
  -- The volume slider and the sound check box of the settings.
  local volume = UI_SliderCreate("MainUI", "volume", hud, 120, 16, MASK_PICTURE,
                                 "HudWidgets.OnVolume")
  UI_SetPostion(volume, 120, 560)
  local sound = UI_CheckCreate("MainUI", "sound", hud, BOX_PICTURE, 1, "Sound", "(255,255,255)",
                               0, 16)
  UI_SetPostion(sound, 40, 560)
  UI_CheckSetEvent(sound, "HudWidgets.OnSound")
end

-- A cast's cool-down on its button: total and remaining seconds.
function HudWidgets.CoolDown(index, total, remaining)
  local b = HudWidgets.skills and HudWidgets.skills[index]
  if not b then return end
  UI_SkillBtnSetCDTime(b, total, remaining)
  print("script: cool-down " .. index .. " " .. total .. " " .. remaining)
end

-- On the first entry, a circle closes in on the first skill button.
function HudWidgets.ShowFirstSkill(hud)
  local b = HudWidgets.skills and HudWidgets.skills[1]
  if not b then return end
  local x, y = UI_GetWorldPostion(b)
  local overlay = UI_ClippingCreate("MainUI", "guide", hud, 0.5, true)
  UI_ClippingShowPoint(overlay, x, y, 300, 40, 0.5)
end

-- A question put with two buttons; the answer comes back with the name.
function HudWidgets.Ask(title, text, name)
  UI_MessageBoxCreate2(title, text, "OK", "Cancel", "HudWidgets.OnYes", name, "HudWidgets.OnNo",
                       name)
end

function HudWidgets.OnSkill(button, event)
  print("script: skill " .. tostring(event))
end

function HudWidgets.OnVolume(slider, percent)
  print("script: volume " .. tostring(percent))
end

function HudWidgets.OnSound(box, checked)
  print("script: sound " .. tostring(checked))
end

function HudWidgets.OnYes(name)
  print("script: yes " .. tostring(name))
end

function HudWidgets.OnNo(name)
  print("script: no " .. tostring(name))
end
