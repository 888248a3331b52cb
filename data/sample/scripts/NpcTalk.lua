-- The NPC talk: "Talk" in an NPC's window (NpcTalk.Menu) asks the server
-- for the NPC's script (NpcTalk.Ask); the server answers with a script message that
-- runs this file and NpcTalk.Open with its text, and the window shows the
-- text and one option, which sends the choice back as a script message.
-- Each call prints its line.
NpcTalk = NpcTalk or {}

local FRAME = "200200010004010,9"
local BUTTON = "200200010004064"
local TALK_EFFECT = "310200070000001"

-- A window of a panel with a line of text and one button, above the
-- middle of the screen.
local function window(name, frameName, text, buttonName, buttonText, event)
  UI_WndCreate(name, 10, 0)
  local screenWidth, screenHeight = UI_ScreenGetSize()
  local panel = UI_MainFrameCreate(name, frameName, 0, FRAME, 200, 60)
  UI_SetPostion(panel, screenWidth / 2 - 100, screenHeight / 2 + 60)
  local line = UI_TextCreate(name, "text", panel, 0, 14, text, "(255,255,255)", "(0,0,0)")
  UI_SetPostion(line, 8, 34)
  local button = UI_BtnCreate(name, buttonName, panel, buttonText, "(255,255,255)",
                              "(255,255,255)", "(255,255,255)", "(0,0,0)", BUTTON, 0)
  UI_SetPostion(button, 76, 6)
  UI_BtnSetEvent(button, event)
  UI_WndShow(name)
  return line, button
end

-- The NPC's window, as a tap on the NPC opens it: its name and "Talk".
function NpcTalk.Menu(npcType, npcId, name)
  print("script: NpcTalk.Menu " .. tostring(npcType) .. " " .. tostring(npcId))
  NpcTalk.npcType, NpcTalk.npcId = npcType, npcId
  -- The NPC talked to wears a light beam until the talk ends.
  UI_AddEffectToNPC(tostring(npcType), "talking", TALK_EFFECT, 0, 0)
  window("NpcMenu", "npcFrame", name, "Talk", "Talk", "NpcTalk.Talk")
end

function NpcTalk.Talk()
  print("script: NpcTalk.Talk")
  UI_WndClose("NpcMenu")
  NpcTalk.Ask(NpcTalk.npcType, NpcTalk.npcId)
end

function NpcTalk.Ask(npcType, npcId)
  print("script: NpcTalk.Ask " .. tostring(npcType) .. " " .. tostring(npcId))
  SndNpcMessage(npcType, npcId)
end

function NpcTalk.Open(text, remark)
  print("script: NpcTalk.Open " .. tostring(text))
  NpcTalk.text, NpcTalk.option =
      window("NpcTalk", "talkFrame", text, "option", "OK", "NpcTalk.Choose")
end

function NpcTalk.Choose()
  print("script: NpcTalk.Choose")
  SndLuaMessage("NpcTalk", "NpcTalk.Chosen", "ok", "")
  UI_WndClose("NpcTalk")
  if NpcTalk.npcType then UI_DelEffectForNPC(tostring(NpcTalk.npcType), "talking") end
end
