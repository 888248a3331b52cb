-- The team window of the sample: Team.Ask asks the player about the
-- invitation waiting (if any) with a two-button box, whose OK accepts it
-- and Cancel refuses it; Team.Answer accepts it without asking; Team.Show
-- prints the leader's team and each member's HP.
Team = Team or {}

function Team.Ask()
  local id, name = UI_GetTeamAskData()
  if id == 0 then return end
  UI_MessageBoxCreate2("Team", name .. " invites you", "OK", "Cancel", "Team.Yes", name, "Team.No",
                       name)
end

function Team.Yes(name)
  print("script: Team.Yes " .. tostring(name))
  UI_JoinTeamAskResult(1)
end

function Team.No(name)
  print("script: Team.No " .. tostring(name))
  UI_JoinTeamAskResult(0)
end

function Team.Answer()
  local id = UI_GetTeamAskData()
  if id ~= 0 then UI_JoinTeamAskResult(1) end
end

function Team.Show()
  local count = UI_GetTeamMeberNum()
  local leader = UI_GetTeamMemberByID(UI_TeamGetLeaderID())
  print("script: team: " .. leader.Name .. "'s team, " .. count .. " members")
  for i = 1, count do
    local m = UI_GetTeamMeberByIdx(i)
    print("script: " .. m.Name .. " HP " .. m.HP .. "/" .. m.MaxHp)
  end
end
