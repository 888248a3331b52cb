-- The consignment window: the market asked for, its goods listed by
-- price once they are in, and a bag item put up for sale at the price
-- typed. The market manager calls the fixed functions of this table; each
-- call prints its line.
Consign = Consign or {}

local FRAME = "200200010004010,9"
local BUTTON = "200200010004064"
local WHITE = "(255,255,255)"
local ROWS = 6

local function label(frame, name, x, y)
  local node = UI_TextCreate("Consign", name, frame, 0, 14, "", WHITE, "(0,0,0)")
  UI_SetPostion(node, x, y)
  return node
end

local function button(frame, name, caption, event, x, y)
  local node = UI_BtnCreate("Consign", name, frame, caption, WHITE, WHITE, WHITE, "(0,0,0)", BUTTON,
                            0)
  UI_SetPostion(node, x, y)
  UI_BtnSetEvent(node, event)
  return node
end

-- The window: the goods chosen, the price typed, "Sell", "Market" and
-- "Close", and a row per listing once the market came.
function Consign.Open()
  print("script: Consign.Open")
  Consign.chosen = nil
  UI_WndCreate("Consign", 10, 0)
  local screenWidth, screenHeight = UI_ScreenGetSize()
  local frame = UI_MainFrameCreate("Consign", "consignFrame", 0, FRAME, 300, 120 + ROWS * 20)
  UI_SetPostion(frame, screenWidth / 2 - 150, screenHeight / 2 - 40)
  -- The listings: a table view of one line a row, above the goods.
  Consign.rows = {}
  Consign.labels = {}
  Consign.table = UI_TabelViewCreate("Consign", "listings", frame, 284, ROWS * 20)
  UI_SetPostion(Consign.table, 8, 120)
  UI_TabelViewSetItemSize(Consign.table, 284, 20)
  UI_TabelViewSetItemCallBack(Consign.table, "Consign.Cell")
  Consign.goods = label(frame, "goods", 8, 96)
  Consign.state = label(frame, "state", 160, 96)
  Consign.price = UI_EditCreate("Consign", "price", frame, "", 120, 24, "Price")
  UI_SetPostion(Consign.price, 8, 46)
  button(frame, "sell", "Sell", "Consign.SellChosen", 8, 6)
  button(frame, "market", "Market", "Consign.Ask", 104, 6)
  button(frame, "close", "Close", "Consign.Close", 200, 6)
  UI_WndShow("Consign")
end

function Consign.Close()
  print("script: Consign.Close")
  if UI_WndExist("Consign") ~= 0 then UI_WndClose("Consign") end
end

-- Goods taken from the bag for sale: the serial as decimal text, the name
-- as the bag names it.
function Consign.Choose(serial, name)
  print("script: Consign.Choose " .. serial)
  Consign.chosen = serial
  UI_TextSetString(Consign.goods, name)
  UI_TextSetString(Consign.state, "")
end

function Consign.SellChosen()
  if not Consign.chosen then return end
  local price = tonumber(UI_EditGetInfo(Consign.price)) or 0
  local refused = Consign.Sell(Consign.chosen, price)
  UI_TextSetString(Consign.state, refused == 0 and "offered" or "refused")
end

function Consign.Ask()
  print("script: Consign.Ask")
  UI_ConsignAskAll()
end

-- The market is in once its last batch came, goods or equipment.
function Consign.MsgShowAllItems()
  print("script: Consign.MsgShowAllItems")
  Consign.ShowAll()
end

function Consign.OpenFrameResult()
  print("script: Consign.OpenFrameResult")
  Consign.ShowAll()
end

-- Each listing printed, and in the window's rows while it is open.
function Consign.ShowAll()
  UI_ConsignScreenItem(0, 20000, 10000, 0, "")
  Consign.rows = {}
  for i = 1, UI_ConsignGetAllCount(0) do
    local serial = string.format("%d", UI_ConsignGetItemID(0, i))
    local money, price = UI_ConsignCostTypeAndPrice(serial)
    local row = UI_GetItemNameFromTypeID(UI_ConsignGetItemTypeID(serial)) .. " x" ..
                    UI_ConsignGetItemCount(serial) .. " at " .. string.format("%d", price)
    print("script: market " .. i .. ": " .. row)
    Consign.rows[i] = row
  end
  if UI_WndExist("Consign") ~= 0 and Consign.table then
    UI_TabelViewSetItemNumber(Consign.table, #Consign.rows)
    UI_TabelViewUpdate(Consign.table)
  end
end

-- A cell given a row: its one label, made with the cell, shows the row.
function Consign.Cell(cell, tag, row)
  local label = Consign.labels[tag]
  if not label then
    label = UI_TextCreate("Consign", "cell" .. tag, cell, 0, 14, "", WHITE, "(0,0,0)")
    UI_SetPostion(label, 4, 2)
    Consign.labels[tag] = label
  end
  UI_TextSetString(label, Consign.rows[row + 1] or "")
end

-- 0 when the offer went out.
function Consign.Sell(serial, price)
  local refused = UI_ConsignSendItem(serial, price, 0)
  print("script: Consign.Sell " .. serial .. " at " .. price .. ": " .. refused)
  return refused
end

for _, name in ipairs({"Fun_SendOutResultError", "ShowMySellItemFrame", "UpdatePage",
                       "UpdateItemList"}) do
  Consign[name] = Consign[name] or function(...)
    print("script: Consign." .. name)
  end
end
