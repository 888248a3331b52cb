-- The fight's part of the HUD, for LoadMainUI.lua to require: the
-- player's panel, the target's name and HP (refreshed by the selection
-- callbacks), a skill bar made from the skill list with each skill's key,
-- target and attack buttons, and a hang-up button whose caption follows
-- the hang-up status. Each change is printed as the labels show it.
FightHud = FightHud or {}

local function text(name, parent, x, y)
  local label = UI_TextCreate("MainUI", name, parent, 1, 14, "", "(255,255,255)", "(0,0,0)")
  UI_SetPostion(label, x, y)
  return label
end

function FightHud.ShowPanel()
  local name = UI_GetSelfPlayerInfo("Name")
  local hp, maxHp = UI_GetSelfPlayerInfo("HP")
  local mp, maxMp = UI_GetSelfPlayerInfo("MP")
  local exp, maxExp = UI_GetSelfPlayerInfo("Exp")
  local shown = string.format("%s Lv%d HP %d/%d MP %d/%d Exp %d/%d", tostring(name),
                              UI_GetSelfPlayerInfo("Level"), hp, maxHp or 0, mp, maxMp or 0,
                              exp, maxExp or 0)
  UI_TextSetString(FightHud.panel, shown)
  print("script: panel " .. shown)
end

function FightHud.ShowTarget()
  local id, kind, head, level, name = UI_GetSelectRoleInfo()
  local hp, maxHp = UI_GetSelectRoleHP()
  local shown = id ~= 0 and string.format("%s %d/%d", name, hp, maxHp) or ""
  UI_TextSetString(FightHud.target, shown)
  print("script: target " .. shown)
end

function FightHud.Cast(button)
  local skill = FightHud.skills[button]
  if not skill then return end
  local id = UI_GetSelectRoleInfo()
  UI_DoUseSkill(skill.type)
  print("script: cast " .. skill.id .. " at " .. id)
end

function FightHud.Target() UI_ChangeTarget() end
function FightHud.Attack() UI_DoAttack(0) end
function FightHud.HangUp() HangUp_Set(not HangUp_IsDoing()) end

function FightHud.HangUpStatus(on)
  UI_BtnSetText(FightHud.hangUp, on == 1 and "Stop" or "Hang up")
  print("script: hang-up " .. on)
end

function FightHud.Open(hud)
  FightHud.panel = text("fightPanel", hud, 10, 600)
  FightHud.target = text("fightTarget", hud, 400, 600)
  FightHud.skills = {}
  for i = 0, UI_GetSkillDataNum() - 1 do
    local skill = UI_GetSkillDataByIndex(i)
    local button = UI_BtnCreate("MainUI", "skill" .. i, hud, skill.skillName, "", "", "", "",
                                skill.iconFrameName, 0)
    UI_SetPostion(button, 600 + 60 * i, 60)
    UI_BtnSetEvent(button, "FightHud.Cast")
    FightHud.skills[button] = skill
    print("script: skill " .. skill.id .. " key " .. UI_GetSkillKeyWithId(skill.id))
  end
  for name, call in pairs({target = "FightHud.Target", attack = "FightHud.Attack",
                           hangUp = "FightHud.HangUp"}) do
    local button = UI_BtnCreate("MainUI", name, hud, name, "", "", "", "", "", 0)
    UI_BtnSetEvent(button, call)
    FightHud[name] = button
  end
  UI_SetSelectRoleCB("FightHud.ShowTarget", "FightHud.ShowTarget", "FightHud.ShowTarget")
  HangUp_SetStatusEvent("FightHud.HangUpStatus")
  FightHud.ShowPanel()
end
