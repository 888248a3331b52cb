-- The guild window of the sample: Guild.Open builds the window with its
-- list of guilds and a "Close" button, binds the event function and asks
-- for the guild list; "RecvGuildList" fills the list, a row per guild (its
-- key the guild's id); a tap on a row (the list's click function) applies
-- to that guild, and "RecvJoin" prints the application.
print("script: Guild.lua")
Guild = Guild or {}

local FRAME = "200100010002001"
local BUTTON = "200100010008000"

function Guild.Open()
  print("script: Guild.Open")
  UI_WndCreate("Guild", 10, 0)
  local frame = UI_MainFrameCreate("Guild", "main", 0, FRAME, 320, 240)
  Guild.list = UI_ListCreate("Guild", "guilds", frame, 300, 160, 40, 1, 1, 0)
  UI_SetPostion(Guild.list, 10, 60)
  UI_ListSetSingleClickEvent(Guild.list, "Guild.OnRow")
  local close = UI_BtnCreate("Guild", "Close", frame, "Close", "(255,255,255)", "", "", "",
                             BUTTON, 0)
  UI_SetPostion(close, 10, 10)
  UI_BtnSetEvent(close, "Guild.Close")
  UI_WndShow("Guild", 0)
  Guild_BindNetCB("Guild.OnEvent")
  Guild_ReqGuildList()
end

function Guild.OnEvent(event, ...)
  if event == "RecvGuildList" then
    local rows = {}
    if Guild.list then UI_ListClearAllItem(Guild.list) end
    for i = 0, Guild_GetListNum() - 1 do
      local g = Guild_GetInfoByIdx(i)
      if g then
        rows[#rows + 1] = g.name .. " " .. g.cur_num .. "/" .. g.max_num
        if Guild.list then
          local item = UI_ListAddNewItem(Guild.list, g.id)
          UI_ListAddItemText(item, 16, 0, 0, rows[#rows], "(255,255,255)", 0, 10, 10)
        end
      end
    end
    if Guild.list then UI_ListUpdateItem(Guild.list) end
    Guild.Rows = rows
    print("script: guilds: " .. table.concat(rows, ", "))
  elseif event == "RecvJoin" then
    print("script: applied to " .. tostring(Guild.Applied))
  end
end

-- The list's click function: the row, its index from 0 and its key.
function Guild.OnRow(item, index, key)
  Guild.Apply(index)
end

function Guild.Apply(index)
  local g = Guild_GetInfoByIdx(index)
  if not g then return end
  Guild.Applied = g.name
  Guild_ReqJoin(g.id)
end

function Guild.Close(button)
  print("script: Guild.Close")
  Guild.list = nil
  UI_WndClose("Guild")
end
