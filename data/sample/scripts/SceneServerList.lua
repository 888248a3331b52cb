-- The server list as a script window: one row per server of every zone of
-- GetServerList, "zone: server"; a tap on a row chooses that server. The
-- rows' servers stay in SceneServerList.servers, by row. The front end
-- runs before the pictures' packages are fetched: the buttons stand on the
-- window itself, with a size of their own.
SceneServerList = {}

SceneServerList.servers = {}

function SceneServerList.main()
  local frame = UI_WndCreate("ServerList", 5, 1)
  local row = 0
  for _, zone in ipairs(GetServerList()) do
    for _, list in pairs(zone) do
      if type(list) == "table" then
        for _, server in ipairs(list) do
          row = row + 1
          local this = row
          SceneServerList.servers[this] = server
          local caption = (zone.name or "") .. ": " .. (server.name or "")
          local button = UI_BtnCreate("ServerList", "server" .. this, frame, caption, "", "", "",
                                      "", "200100010008000", 0)
          UI_BtnSetSize(button, 240, 36)
          UI_SetPostion(button, 300, 360 - 40 * this)
          UI_BtnSetEvent(button, "SceneServerList.OnServer" .. this)
          SceneServerList["OnServer" .. this] = function() SceneServerList.Choose(this) end
        end
      end
    end
  end
  UI_WndShow("ServerList", 0)
end

function SceneServerList.Choose(row)
  local s = SceneServerList.servers[row]
  if not s then return end
  SelectServerList(s.name or "", s.ip or "", s.port or "", s.id or "", s.version or "")
end
