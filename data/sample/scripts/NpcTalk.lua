-- The NPC talk: "Talk" in an NPC's window asks the server for the NPC's
-- script (NpcTalk.Ask); the server answers with a script message that
-- runs this file and NpcTalk.Open with its text, and the window shows the
-- text and one option, which sends the choice back as a script message.
-- Each call prints its line.
NpcTalk = NpcTalk or {}

function NpcTalk.Ask(npcType, npcId)
  print("script: NpcTalk.Ask " .. tostring(npcType) .. " " .. tostring(npcId))
  SndNpcMessage(npcType, npcId)
end

function NpcTalk.Open(text, remark)
  print("script: NpcTalk.Open " .. tostring(text))
  UI_WndCreate("NpcTalk", 10, 0)
  local frame = UI_MainFrameCreate("NpcTalk", "main", 0, "200100010007001", 300, 200)
  NpcTalk.text = UI_TextCreate("NpcTalk", "text", frame, 0, 14, text, "", "")
  NpcTalk.option = UI_BtnCreate("NpcTalk", "option", frame, "OK", "", "", "", "",
                                "200100010008000", 0)
  UI_BtnSetEvent(NpcTalk.option, "NpcTalk.Choose")
  UI_WndShow("NpcTalk", 0)
end

function NpcTalk.Choose()
  print("script: NpcTalk.Choose")
  SndLuaMessage("NpcTalk", "NpcTalk.Chosen", "ok", "")
  UI_WndClose("NpcTalk")
end
