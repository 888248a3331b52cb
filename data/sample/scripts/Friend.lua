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
