-- The consignment window: the market asked for, its goods listed by
-- price once they are in, and a bag item put up for sale. The market
-- manager calls the fixed functions of this table; each call prints its
-- line.
Consign = Consign or {}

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
  Consign.ShowTable()
end

-- The listing as a table view of one line per row, in the screen's top
-- right corner, clear of the map's middle.
function Consign.ShowTable()
  if UI_WndExist("Consign") == 0 then
    local window = UI_WndCreate("Consign", 10, 1)
    local width, height = UI_ScreenGetSize()
    Consign.table = UI_TabelViewCreate("Consign", "listings", window, 300, 96)
    UI_SetPostion(Consign.table, width - 320, height - 200)
    UI_TabelViewSetItemSize(Consign.table, 300, 24)
    UI_TabelViewSetItemCallBack(Consign.table, "Consign.Cell")
    Consign.labels = {}
  end
  UI_TabelViewSetItemNumber(Consign.table, #Consign.rows)
  UI_TabelViewUpdate(Consign.table)
  UI_WndShow("Consign", 0)
end

-- A cell given a row: its one label, made with the cell, shows the row.
function Consign.Cell(cell, tag, row)
  local label = Consign.labels[tag]
  if not label then
    label = UI_TextCreate("Consign", "cell" .. tag, cell, 0, 14, "", "(255,255,255)", "(0,0,0)")
    UI_SetPostion(label, 4, 4)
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
