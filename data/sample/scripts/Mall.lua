-- The mall window: the mall asked for, a sheet arranged and its goods
-- listed, and some of one item type bought; and the two functions the
-- mall manager calls: the goods came ("Mall.Fun_OpenResult") and the
-- player chose to recharge ("OpenToChargeNet"). Each call prints its line;
-- the manager's calls are counted in MallCalls under their names, which a
-- host may read.
Mall = Mall or {}
MallCalls = MallCalls or {}

local function called(name)
  MallCalls[name] = (MallCalls[name] or 0) + 1
  print("script: " .. name)
end

function Mall.Fun_OpenResult()
  called("Mall.Fun_OpenResult")
end

function OpenToChargeNet()
  called("OpenToChargeNet")
end

function Mall.Ask()
  print("script: Mall.Ask")
  UI_MallOpen()
end

-- The sheet's goods on the shelf now.
function Mall.Show(sheet)
  UI_ArrangeMallItemData(sheet, 0)
  for i = 1, UI_GetMallItemCount(sheet) do
    local id = UI_GetMailItemID(sheet, i)
    print("script: mall " .. i .. ": type " .. UI_GetMailItemTypeID(sheet, id) .. " at " ..
          UI_GetMailItemPrice(sheet, id, 0) .. " (pay " .. UI_GetMailItemCostType(sheet, id) .. ")")
  end
end

-- The first goods of the type the sheet shows.
function Mall.Buy(sheet, typeId, count)
  for i = 1, UI_GetMallItemCount(sheet) do
    local id = UI_GetMailItemID(sheet, i)
    if UI_GetMailItemTypeID(sheet, id) == typeId then
      print("script: Mall.Buy " .. typeId .. " x" .. count)
      UI_GetMailItemDecideBuy(sheet, id, count)
      return
    end
  end
end
