-- The revive question: a script window named "RelifeAskBox" that names the
-- killer (empty when none is known). The world closes it by that name.
RelifeAskBox = RelifeAskBox or {}

function RelifeAskBox.OpenAsk(killer)
  print("script: RelifeAskBox.OpenAsk " .. tostring(killer))
  UI_WndCreate("RelifeAskBox", 10, 0)
  UI_WndShow("RelifeAskBox")
end
