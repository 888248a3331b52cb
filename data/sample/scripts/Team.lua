-- The team window of the sample: Team.Answer accepts the invitation
-- waiting (if any); Team.Show prints the leader's team and each member's
-- HP.
Team = Team or {}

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
