-- The mall window's purchase: a sheet opened and arranged, its goods
-- listed, and some of one item type bought. Mall.lua keeps the
-- functions the mall manager calls; each call here prints its line.
Mall = Mall or {}

function Mall.Ask()
  print("script: Mall.Ask")
  UI_MallOpen()
end

function Mall.Show(sheet)
  UI_ArrangeMallItemData(sheet, 0)
  for i = 1, UI_GetMallItemCount(sheet) do
    local id = UI_GetMailItemID(sheet, i)
    print("script: mall " .. i .. ": type " .. UI_GetMailItemTypeID(sheet, id) .. " at " ..
          UI_GetMailItemPrice(sheet, id, 0) .. " (pay " .. UI_GetMailItemCostType(sheet, id) .. ")")
  end
end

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
