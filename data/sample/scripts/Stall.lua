-- The stall window: the own stall set up with goods and a title and
-- opened, its sales read from the log as they come, and a browsed
-- stall's goods bought. Each call and event prints its line.
Stall = Stall or {}

-- The own stall set up, as the bag's stall button does.
function Stall.Open()
  print("script: Stall.Open")
  Stall_BindNetCB("Stall.OnEvent")
  UI_BagStall()
end

-- Goods from the bag: serial and price as decimal text.
function Stall.Put(serial, price, slot, count)
  print("script: Stall.Put " .. serial .. " in slot " .. slot .. " x" .. count .. " at " .. price)
  Stall_ReqSetGoods(serial, price, slot, 0, count)
end

function Stall.Start(title)
  print("script: Stall.Start " .. title)
  Stall_ReqSetTitle(title)
end

function Stall.Close()
  print("script: Stall.Close")
  Stall_ReqSetClose()
end

function Stall.Buy(slot, count)
  print("script: Stall.Buy slot " .. slot .. " x" .. count)
  Stall_ReqBuyItem(slot, count)
end

-- One line per filled slot of a seller's stall.
function Stall.ShowGoods(seller)
  for slot = 0, 31 do
    local price, count, name, money = Stall_GetGoodsInfo(seller, slot)
    if count > 0 then
      print("script: stall slot " .. slot .. ": " .. name .. " x" .. count .. " at " .. price ..
            " (money " .. money .. ")")
    end
  end
end

function Stall.OnEvent(verb, value)
  print("script: Stall.OnEvent " .. verb .. " " .. tostring(value))
  if verb == "RecvBuyMsg" or verb == "onGetName" then
    for i = 0, Stall_GetLogNum() - 1 do
      local name, count, price, money, time = Stall_GetLogInfo(i)
      print("script: sold " .. name .. " x" .. count .. " at " .. price .. ", " .. time)
    end
  end
end
