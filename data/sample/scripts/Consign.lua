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
  for i = 1, UI_ConsignGetAllCount(0) do
    local serial = string.format("%d", UI_ConsignGetItemID(0, i))
    local money, price = UI_ConsignCostTypeAndPrice(serial)
    print("script: market " .. i .. ": " .. UI_GetItemNameFromTypeID(UI_ConsignGetItemTypeID(serial)) ..
          " x" .. UI_ConsignGetItemCount(serial) .. " at " .. string.format("%d", price))
  end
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
