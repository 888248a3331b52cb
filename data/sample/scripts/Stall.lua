-- The stall window: the own stall set up with goods and a title and
-- opened, its sales read from the log as they come, and a browsed
-- stall's goods bought. Each call and event prints its line.
Stall = Stall or {}

local FRAME = "200200010004010,9"
local BUTTON = "200200010004064"
local WHITE = "(255,255,255)"

local function button(panel, name, caption, event, x, y)
  local node = UI_BtnCreate("Stall", name, panel, caption, WHITE, WHITE, WHITE, "(0,0,0)", BUTTON, 0)
  UI_SetPostion(node, x, y)
  UI_BtnSetEvent(node, event)
  return node
end

-- The own stall set up, as the bag's stall button does, and its window
-- shown: the goods chosen, the title typed, and "Put", "Open" and "Close".
function Stall.Open()
  print("script: Stall.Open")
  Stall_BindNetCB("Stall.OnEvent")
  UI_BagStall()
  Stall.chosen = nil
  UI_WndCreate("Stall", 10, 0)
  local screenWidth, screenHeight = UI_ScreenGetSize()
  local panel = UI_MainFrameCreate("Stall", "stallFrame", 0, FRAME, 300, 110)
  UI_SetPostion(panel, screenWidth / 2 - 150, screenHeight / 2 + 40)
  Stall.goods = UI_TextCreate("Stall", "goods", panel, 0, 14, "", WHITE, "(0,0,0)")
  UI_SetPostion(Stall.goods, 8, 84)
  Stall.title = UI_EditCreate("Stall", "title", panel, "", 180, 24, "Title")
  UI_SetPostion(Stall.title, 8, 46)
  button(panel, "put", "Put", "Stall.PutChosen", 8, 6)
  button(panel, "open", "Open", "Stall.OpenTitled", 104, 6)
  button(panel, "close", "Close", "Stall.Close", 200, 6)
  UI_WndShow("Stall")
end

-- Goods taken from the bag for the window's slot: serial and price as
-- decimal text, the name as the bag names it.
function Stall.Choose(serial, price, slot, count, name)
  print("script: Stall.Choose " .. serial)
  Stall.chosen = {serial = serial, price = price, slot = slot, count = count}
  UI_TextSetString(Stall.goods, name .. " x" .. count .. " at " .. price)
end

function Stall.PutChosen()
  local goods = Stall.chosen
  if not goods then return end
  Stall.Put(goods.serial, goods.price, goods.slot, goods.count)
end

function Stall.OpenTitled()
  Stall.Start(UI_EditGetInfo(Stall.title))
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
  if UI_WndExist("Stall") ~= 0 then UI_WndClose("Stall") end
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
