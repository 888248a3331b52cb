-- The revive question: a script window named "RelifeAskBox" with a panel,
-- a line naming the killer (empty when none is known) and a "Revive"
-- button, which closes it. The revive request is the host's; the world
-- closes the window by that name too.
RelifeAskBox = RelifeAskBox or {}

function RelifeAskBox.OpenAsk(killer)
  print("script: RelifeAskBox.OpenAsk " .. tostring(killer))
  UI_WndCreate("RelifeAskBox", 10, 0)
  local screenWidth, screenHeight = UI_ScreenGetSize()
  local panel = UI_MainFrameCreate("RelifeAskBox", "askFrame", 0, "200200010004010,9", 160, 60)
  UI_SetPostion(panel, screenWidth / 2 - 80, screenHeight / 2 + 60)
  local text = ""
  if killer ~= nil and killer ~= "" then text = "Killed by " .. killer end
  local line = UI_TextCreate("RelifeAskBox", "killer", panel, 0, 14, text, "(255,255,255)",
                             "(0,0,0)")
  UI_SetPostion(line, 8, 34)
  local revive = UI_BtnCreate("RelifeAskBox", "Revive", panel, "Revive", "(255,255,255)",
                              "(255,255,255)", "(255,255,255)", "(0,0,0)", "200200010004064", 0)
  UI_SetPostion(revive, 56, 6)
  UI_BtnSetEvent(revive, "RelifeAskBox.Revive")
  UI_WndShow("RelifeAskBox")
end

function RelifeAskBox.Revive(button)
  print("script: RelifeAskBox.Revive")
  UI_WndClose("RelifeAskBox")
end
