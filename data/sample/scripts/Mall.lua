-- The mall window: the mall asked for, a sheet arranged and its goods
-- listed, and some of one item type bought; and the two functions the
-- mall manager calls: the goods came ("Mall.Fun_OpenResult") and the
-- player chose to recharge ("OpenToChargeNet"). Each call prints its line;
-- the manager's calls are counted in MallCalls under their names, which a
-- host may read.
Mall = Mall or {}
MallCalls = MallCalls or {}

local FRAME = "200200010004010,9"
local BUTTON = "200200010004064"
local WHITE = "(255,255,255)"
local SHEETS = 6
local ROWS = 6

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

local function button(frame, name, caption, event, x, y)
  local node = UI_BtnCreate("Mall", name, frame, caption, WHITE, WHITE, WHITE, "(0,0,0)", BUTTON, 0)
  UI_SetPostion(node, x, y)
  UI_BtnSetEvent(node, event)
  return node
end

-- The window, as the menu's mall button opens it: a tab per sheet, a row
-- of goods with its "Buy" per item on the shelf, the count typed, and
-- "Close"; and the mall asked for.
function Mall.main()
  print("script: Mall.main")
  UI_WndCreate("Mall", 10, 0)
  local screenWidth, screenHeight = UI_ScreenGetSize()
  local frame = UI_MainFrameCreate("Mall", "mallFrame", 0, FRAME, 420, 110 + ROWS * 30)
  UI_SetPostion(frame, screenWidth / 2 - 210, screenHeight / 2 - 80)
  for sheet = 0, SHEETS - 1 do
    Mall["Tab" .. sheet] = function() Mall.Tab(sheet) end
    button(frame, "sheet" .. sheet, tostring(sheet + 1), "Mall.Tab" .. sheet, 8 + sheet * 68,
           80 + ROWS * 30)
  end
  Mall.rows, Mall.buys = {}, {}
  for i = 1, ROWS do
    local y = 46 + (ROWS - i) * 30
    Mall.rows[i] = UI_TextCreate("Mall", "row" .. i, frame, 0, 14, "", WHITE, "(0,0,0)")
    UI_SetPostion(Mall.rows[i], 8, y + 8)
    UI_NodeSetVisible(Mall.rows[i], 0)
    Mall["Buy" .. i] = function() Mall.BuyRow(i) end
    Mall.buys[i] = button(frame, "buy" .. i, "Buy", "Mall.Buy" .. i, 320, y)
    UI_NodeSetVisible(Mall.buys[i], 0)
  end
  Mall.count = UI_EditCreate("Mall", "count", frame, "", 80, 24, "Count")
  UI_SetPostion(Mall.count, 8, 8)
  button(frame, "close", "Close", "Mall.Close", 320, 6)
  UI_WndShow("Mall")
  Mall.Ask()
end

function Mall.Close()
  print("script: Mall.Close")
  if UI_WndExist("Mall") ~= 0 then UI_WndClose("Mall") end
end

-- A tab tapped: the sheet's goods in the rows.
function Mall.Tab(sheet)
  print("script: Mall.Tab " .. sheet)
  Mall.sheet = sheet
  Mall.Show(sheet)
  local count = UI_GetMallItemCount(sheet)
  for i = 1, ROWS do
    local text = ""
    if i <= count then
      local id = UI_GetMailItemID(sheet, i)
      text = UI_GetItemNameFromTypeID(UI_GetMailItemTypeID(sheet, id)) .. " at " ..
             UI_GetMailItemPrice(sheet, id, 0)
    end
    UI_TextSetString(Mall.rows[i], text)
    UI_NodeSetVisible(Mall.rows[i], i <= count and 1 or 0)
    UI_NodeSetVisible(Mall.buys[i], i <= count and 1 or 0)
  end
end

-- A row's "Buy": as many as the count typed, one when none is.
function Mall.BuyRow(row)
  local id = UI_GetMailItemID(Mall.sheet, row)
  local count = tonumber(UI_EditGetInfo(Mall.count)) or 1
  print("script: Mall.BuyRow " .. row .. " x" .. count)
  UI_GetMailItemDecideBuy(Mall.sheet, id, count)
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
