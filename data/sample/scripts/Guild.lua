-- The guild window of the sample: Guild.Open binds the event function and
-- asks for the guild list; "RecvGuildList" prints the rows; Guild.Apply
-- (a tap on a row, index from 0) applies to that guild, and "RecvJoin"
-- prints the application.
Guild = Guild or {}

function Guild.Open()
  Guild_BindNetCB("Guild.OnEvent")
  Guild_ReqGuildList()
end

function Guild.OnEvent(event, ...)
  if event == "RecvGuildList" then
    local rows = {}
    for i = 0, Guild_GetListNum() - 1 do
      local g = Guild_GetInfoByIdx(i)
      if g then rows[#rows + 1] = g.name .. " " .. g.cur_num .. "/" .. g.max_num end
    end
    Guild.Rows = rows
    print("script: guilds: " .. table.concat(rows, ", "))
  elseif event == "RecvJoin" then
    print("script: applied to " .. tostring(Guild.Applied))
  end
end

function Guild.Apply(index)
  local g = Guild_GetInfoByIdx(index)
  if not g then return end
  Guild.Applied = g.name
  Guild_ReqJoin(g.id)
end
