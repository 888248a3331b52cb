-- The friend window of the sample: Friend.Add asks to befriend 9001 and
-- opens a private talk with it; Friend.Show prints the friends and the
-- lines of each talk partner.
Friend = Friend or {}

function Friend.Add()
  Social_BindNetCB("Friend.OnEvent")
  Social_AddFriend(9001, "Wolfie")
  Secret_NewTalk(9001)
end

function Friend.OnEvent(event)
  if event == "UpdateFriend" then Friend.Show() end
end

function Friend.Show()
  for i = 0, Social_GetFriendNum() - 1 do
    local f = Social_GetFriendInfoByIdx(i)
    print("script: friend " .. f.Name .. " added")
  end
  for _, id in ipairs(Secret_GetTalkList() or {}) do
    local partner = Secret_GetTalkBase(id)
    for line = 0, Secret_GetTalkNum(id) - 1 do
      local mine, name, text = Secret_GetTalkData(id, line)
      if mine == 1 then
        print("script: me -> " .. tostring(partner) .. ": " .. text)
      else
        print("script: " .. name .. " -> me: " .. text)
      end
    end
  end
end

-- The window's own side: it opens on the lists, answers the request box
-- and asks where a foe stands; the foe's place is kept for its label.
function Friend.Open()
  Social_BindNetCB("Friend.OnEvent")
  UI_EventListener("GET_ENEMY_POSITION", "Friend", "Friend.OnFoePos")
  Friend.foe = nil
end

-- The request box's OK: the front request accepted.
function Friend.Accept()
  UI_SocialAddFriendResult(1)
end

function Friend.FindFoe(id)
  Social_FindFox(id)
end

function Friend.OnFoePos(name, map, x, y)
  Friend.foe = "foe " .. name .. " on " .. map .. " at " .. x .. "," .. y
end

function Friend.Close()
  Social_BindNetCB("")
end
