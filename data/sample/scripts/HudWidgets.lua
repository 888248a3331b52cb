-- The HUD's further widgets, which the main window's script builds on
-- "MainUI" as the world opens: HudWidgets.Build(hud) makes them, each
-- printing what the player's use of it does, so that the run's trace shows
-- it.
print("script: HudWidgets.lua")

HudWidgets = HudWidgets or {}

local SKILL_PICTURE = "200200010004064"
local MASK_PICTURE = "200100010002001"
local BOX_PICTURE = "200100010009000"
local SHADE_PICTURE = "200200010004010,9"
local BAR_SIZE = 3

function HudWidgets.Build(hud)
  -- The skill bar: image buttons with a cool-down mask each, given the
  -- skills that cool down as the skill list comes.
  HudWidgets.bar = {}
  HudWidgets.types = {}
  HudWidgets.names = {}
  for i = 1, BAR_SIZE do
    local b = UI_SkillBtnCreate("MainUI", "bar" .. i, hud, SKILL_PICTURE)
    UI_SetPostion(b, 700 + 60 * i, 60)
    UI_SkillBtnSetMask(b, MASK_PICTURE)
    UI_BtnSetEvent(b, "HudWidgets.OnSkill")
    HudWidgets.bar[i] = b
  end
  HudWidgets.Fill()
  UI_EventListener("UPDATE_SKILL_CD", "MainUI", "HudWidgets.OnSkillCD")
  -- A scrolling board on which the world shows its broadcasts.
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
  -- Only the first entry into the world shows the guide.
  if not HudWidgets.guided then
    HudWidgets.guided = true
    HudWidgets.ShowFirstSkill(hud)
  end
end

-- A skill's type, which its levels share: its id without the level.
local function kindOf(skill)
  return math.floor(skill.id / 100)
end

-- The bar's buttons take the skills of the list that cool down, in the
-- list's order; a button keeps its skill.
function HudWidgets.Fill()
  local used = {}
  for _, kind in pairs(HudWidgets.types) do used[kind] = true end
  for i = 0, UI_GetSkillDataNum() - 1 do
    local skill = UI_GetSkillDataByIndex(i)
    local kind = skill and kindOf(skill)
    if skill and skill.iPassive ~= 1 and skill.cd > 0 and not used[kind] then
      local free = #HudWidgets.types + 1
      if free > BAR_SIZE then return end
      HudWidgets.types[free] = kind
      HudWidgets.names[free] = skill.skillName
      used[kind] = true
    end
  end
end

local function barOf(kind)
  for i, t in ipairs(HudWidgets.types) do
    if t == kind then return HudWidgets.bar[i] end
  end
  return nil
end

-- A skill's cooldown changed: its button's mask shows what is left.
function HudWidgets.OnSkillCD(id)
  HudWidgets.Fill()
  local skill = UI_GetSkillDataById(id)
  local b = skill and barOf(kindOf(skill))
  if not b then return end
  UI_SkillBtnSetCDTime(b, skill.cd, skill.cdTime)
  print("script: cool-down " .. skill.skillName .. " " .. skill.cd .. " " .. skill.cdTime)
  -- The guide points at the bar until a skill of it was used.
  if HudWidgets.guide then
    UI_NodeSetVisible(HudWidgets.guide, 0)
    HudWidgets.guide = nil
  end
end

-- On the first entry, the screen darkens but for a circle that closes in
-- on the first skill button.
function HudWidgets.ShowFirstSkill(hud)
  local b = HudWidgets.bar and HudWidgets.bar[1]
  if not b then return end
  local x, y = UI_GetWorldPostion(b)
  local width, height = UI_ScreenGetSize()
  local overlay = UI_ClippingCreate("MainUI", "guide", hud, 0.5, true)
  UI_ImageCreate("MainUI", "guideShade", overlay, SHADE_PICTURE, 0, width, height, 0, 0)
  UI_ClippingShowPoint(overlay, x, y, 300, 40, 0.5)
  HudWidgets.guide = overlay
end

function HudWidgets.OnSkill(button, event)
  print("script: skill " .. tostring(event))
  if event ~= 2 then return end
  HudWidgets.Fill()
  for i, b in ipairs(HudWidgets.bar) do
    if b == button and HudWidgets.types[i] then UI_DoUseSkill(HudWidgets.types[i]) end
  end
end

function HudWidgets.OnVolume(slider, percent)
  print("script: volume " .. tostring(percent))
end

function HudWidgets.OnSound(box, checked)
  print("script: sound " .. tostring(checked))
end
