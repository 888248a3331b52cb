-- The chat window: the lines of every channel in a list, each in rich
-- text ("[<channel>] <name>: <text>", private lines "[Private]"),
-- buttons choosing the channel that "Send" uses, a face panel, and the
-- edit box. The chat manager tells
-- Chat.AddLine of every new line and Chat.DelLine of every line it drops;
-- each shown line is printed for the host's trace and kept in Chat.shown.
print("script: Chat.lua")

Chat = Chat or {}
Chat.kind = 0  -- near
Chat.shown = {}
Chat.names = {[0] = "System", [1] = "Near", [2] = "Guild", [3] = "Team", [4] = "Map", [5] = "Far"}
Chat.faces = {smile = "<Image=200200010084012>"}

local window = UI_WndCreate("Chat", 10, 1)
local frame = UI_MainFrameCreate("Chat", "main", 0, "200100010002001", 400, 300)
Chat.list = UI_ListCreate("Chat", "lines", frame, 380, 200, 24, 0, 0, 0)
UI_ListSetLayoutType(Chat.list, 0)
-- Above the input line, so that a tap on the input reaches it.
UI_SetPostion(Chat.list, 10, 50)
Chat.box = UI_EditCreate("Chat", "input", frame, "", 260, 30, "Say something", 0)
UI_SetPostion(Chat.box, 10, 10)
UI_EditMaxChar(Chat.box, 60)

local function button(name, title, x, y, func)
  local b = UI_BtnCreate("Chat", name, frame, title, "", "", "", "", "200100010002001", 0)
  UI_SetPostion(b, x, y)
  UI_BtnSetEvent(b, func)
  return b
end

button("send", "Send", 280, 10, "Chat.Send")
button("near", "Near", 10, 260, "Chat.Near")
button("team", "Team", 70, 260, "Chat.Team")
button("guild", "Guild", 130, 260, "Chat.Guild")
button("map", "Map", 190, 260, "Chat.Map")
button("smile", "smile", 340, 10, "Chat.Smile")

function Chat.Near() Chat.kind = 0 end
function Chat.Team() Chat.kind = 3 end
function Chat.Guild() Chat.kind = 2 end
function Chat.Map() Chat.kind = 4 end

-- A face appends its word, which sends as its markup.
function Chat.Smile()
  UI_EditAddtSpecialInfo(Chat.box, "[smile]", Chat.faces.smile)
end

function Chat.Send()
  local text = UI_EditGetInfo(Chat.box)
  if Chat_SendChatInfo(Chat.kind, text, Chat.box) == 0 then UI_EditSetInfo(Chat.box, "") end
end

local serial = 0
function Chat.AddLine(kind, from, to, name, toName, text, auto, gm, time, job)
  serial = serial + 1
  -- A private line has an addressee; a sender whose name is not known yet
  -- shows by its id.
  local channel = (kind == 1 and to ~= 0) and "Private" or (Chat.names[kind] or "Near")
  local who = name ~= "" and name or (from ~= 0 and tostring(from) or "")
  local shown = "[" .. channel .. "] " .. (who ~= "" and who .. ": " or "") .. text ..
                (auto ~= 0 and " (automatic reply)" or "")
  local item = UI_ListAddNewItem(Chat.list, serial)
  -- The text hangs from where it is put: at the row's top, inside the row.
  local rich = UI_ListAddItemMulti(item, 16, 0, 0, shown, "(255,255,255)", 370)
  UI_SetPostion(rich, 0, 24)
  UI_ListUpdateItem(Chat.list)
  UI_ListMoveToDown(Chat.list)
  Chat.shown[#Chat.shown + 1] = shown
  print("script: chat " .. shown)
end

function Chat.DelLine(kind, from, to, name, toName, text)
  print("script: chat dropped " .. text)
end

Chat_SetAddChatEvent("Chat.AddLine")
Chat_SetDelChatEvent("Chat.DelLine")
UI_WndShow("Chat", 0)
