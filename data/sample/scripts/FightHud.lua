-- The fight's part of the HUD, for LoadMainUI.lua to require: the
-- player's panel, the target's name and HP (refreshed by the selection
-- callbacks), a skill bar made from the skill list with each skill's key,
-- target and attack buttons, and a hang-up button whose caption follows
-- the hang-up status. The top left corner keeps it clear of the map's
-- middle, where the player taps tiles.
FightHud = FightHud or {}

local BUTTON = "200200010004064"

local function text(name, parent, x, y)
  local label = UI_TextCreate("MainUI", name, parent, 0, 14, "", "(255,255,255)", "(0,0,0)")
  UI_SetPostion(label, x, y)
  return label
end

local function button(name, parent, caption, call, x, y)
  local made = UI_BtnCreate("MainUI", name, parent, caption, "(255,255,255)", "(255,255,255)",
                            "(255,255,255)", "(0,0,0)", BUTTON, 0)
  if not made then return nil end
  UI_SetPostion(made, x, y)
  UI_BtnSetEvent(made, call)
  return made
end

function FightHud.ShowPanel()
  if not FightHud.panel then return end
  UI_TextSetString(FightHud.name, UI_GetSelfPlayerInfo("Name") or "")
  local hp, maxHp = UI_GetSelfPlayerInfo("HP")
  local mp, maxMp = UI_GetSelfPlayerInfo("MP")
  local exp, maxExp = UI_GetSelfPlayerInfo("Exp")
  local shown = string.format("Lv%d HP %d/%d MP %d/%d Exp %d/%d",
                              UI_GetSelfPlayerInfo("Level") or 0, hp or 0, maxHp or 0, mp or 0,
                              maxMp or 0, exp or 0, maxExp or 0)
  UI_TextSetString(FightHud.panel, shown)
end

-- A learned skill comes with no call of its own: the bar is looked at again
-- whenever the target changes.
function FightHud.ShowTarget()
  if not FightHud.target then return end
  FightHud.ShowSkills()
  local id, kind, head, level, name = UI_GetSelectRoleInfo()
  local hp, maxHp = UI_GetSelectRoleHP()
  local shown = id ~= 0 and string.format("%s %d/%d", tostring(name), hp or 0, maxHp or 0) or ""
  UI_TextSetString(FightHud.target, shown)
end

-- The bar follows the skill list: one button per usable skill, its caption
-- the skill's name with its key, made again whenever the list changed.
function FightHud.ShowSkills()
  if not FightHud.hud then return end
  local wanted = {}
  for i = 0, UI_GetSkillDataNum() - 1 do
    local skill = UI_GetSkillDataByIndex(i)
    if skill and skill.iPassive ~= 1 then
      local key = UI_GetSkillKeyWithId(skill.id) or 0
      skill.caption = skill.skillName .. (key ~= 0 and (" [" .. key .. "]") or "")
      wanted[#wanted + 1] = skill
    end
  end
  FightHud.bar = FightHud.bar or {}
  FightHud.skills = FightHud.skills or {}
  for i, skill in ipairs(wanted) do
    local made = FightHud.bar[i]
    if not made then
      made = button("skill" .. (i - 1), FightHud.hud, "", "FightHud.Cast", 40 + 110 * (i - 1),
                    FightHud.top - 130)
      FightHud.bar[i] = made
    end
    if made then
      UI_BtnSetText(made, skill.caption)
      UI_NodeSetVisible(made, 1)
      FightHud.skills[made] = skill
    end
  end
  for i = #wanted + 1, #FightHud.bar do
    UI_NodeSetVisible(FightHud.bar[i], 0)
    FightHud.skills[FightHud.bar[i]] = nil
  end
end

function FightHud.Refresh()
  FightHud.ShowPanel()
  FightHud.ShowSkills()
end

function FightHud.Cast(made)
  local skill = FightHud.skills and FightHud.skills[made]
  if skill then UI_DoUseSkill(skill.type) end
end

function FightHud.Target() UI_ChangeTarget() end
function FightHud.Attack() UI_DoAttack(0) end
function FightHud.HangUp() HangUp_Set(not HangUp_IsDoing()) end

function FightHud.HangUpStatus(on)
  if FightHud.hangUp then UI_BtnSetText(FightHud.hangUp, on == 1 and "Stop" or "Hang up") end
end

function FightHud.Open(hud)
  local _, height = UI_ScreenGetSize()
  FightHud.hud = hud
  FightHud.top = height
  FightHud.name = text("fightName", hud, 10, height - 20)
  FightHud.panel = text("fightPanel", hud, 110, height - 20)
  FightHud.target = text("fightTarget", hud, 10, height - 40)
  FightHud.targetBtn = button("target", hud, "Target", "FightHud.Target", 40, height - 80)
  FightHud.attack = button("attack", hud, "Attack", "FightHud.Attack", 150, height - 80)
  FightHud.hangUp = button("hangUp", hud, "Hang up", "FightHud.HangUp", 260, height - 80)
  UI_SetSelectRoleCB("FightHud.ShowTarget", "FightHud.ShowTarget", "FightHud.ShowTarget")
  HangUp_SetStatusEvent("FightHud.HangUpStatus")
  UI_EventListener("UPDATE_SKILL_UI", "MainUI", "FightHud.ShowSkills")
  FightHud.Refresh()
end
