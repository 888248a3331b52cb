-- The trade window: an invitation answered from its question window, an
-- item and some gold offered, the own side locked once the partner locked,
-- and the trade confirmed once both sides are locked. Each call and event
-- prints its line. The trade manager opens the window through
-- MainMenu.OpenDealUI.
Trade = Trade or {}
MainMenu = MainMenu or {}

local FRAME = "200200010004010,9"
local BUTTON = "200200010004064"
local WHITE = "(255,255,255)"

local function panel(window, frameName, height)
  UI_WndCreate(window, 10, 0)
  local screenWidth, screenHeight = UI_ScreenGetSize()
  local frame = UI_MainFrameCreate(window, frameName, 0, FRAME, 300, height)
  UI_SetPostion(frame, screenWidth / 2 - 150, screenHeight / 2 + 40)
  return frame
end

local function label(window, frame, name, text, x, y)
  local node = UI_TextCreate(window, name, frame, 0, 14, text, WHITE, "(0,0,0)")
  UI_SetPostion(node, x, y)
  return node
end

local function button(window, frame, name, caption, event, x, y)
  local node = UI_BtnCreate(window, name, frame, caption, WHITE, WHITE, WHITE, "(0,0,0)", BUTTON, 0)
  UI_SetPostion(node, x, y)
  UI_BtnSetEvent(node, event)
  return node
end

local function closeWindow(window)
  if UI_WndExist(window) ~= 0 then UI_WndClose(window) end
end

-- The oldest invitation's question: who asks, and "Accept".
function Trade.Ask()
  local id, name = UI_GetBusinessAskData()
  print("script: Trade.Ask " .. tostring(id) .. " " .. name)
  local frame = panel("TradeAsk", "askFrame", 60)
  label("TradeAsk", frame, "who", name .. " invites you to trade", 8, 34)
  button("TradeAsk", frame, "accept", "Accept", "Trade.Accept", 104, 6)
  UI_WndShow("TradeAsk")
end

-- The oldest invitation agreed to (1 agrees for the trade manager).
function Trade.Accept()
  local id, name = UI_GetBusinessAskData()
  print("script: Trade.Accept " .. tostring(id) .. " " .. name)
  closeWindow("TradeAsk")
  Exchange_BindNetCB("Trade.OnEvent")
  UI_BusinessAskDesideData(1)
end

-- The trade window: the partner, what each side offers, the gold to
-- offer typed, and "Offer".
function MainMenu.OpenDealUI()
  print("script: MainMenu.OpenDealUI with " .. Exchange_GetName())
  Trade.chosen = nil
  local frame = panel("Trade", "dealFrame", 140)
  label("Trade", frame, "partner", Exchange_GetName(), 8, 114)
  Trade.theirs = label("Trade", frame, "theirs", "", 8, 94)
  Trade.mine = label("Trade", frame, "mine", "", 8, 74)
  Trade.gold = UI_EditCreate("Trade", "gold", frame, "", 120, 24, "Gold")
  UI_SetPostion(Trade.gold, 8, 40)
  button("Trade", frame, "offer", "Offer", "Trade.OfferChosen", 104, 6)
  UI_WndShow("Trade")
end

-- An item taken from the bag for the offer: its serial as decimal text
-- and the name as the bag names it.
function Trade.Choose(serial, count, name)
  print("script: Trade.Choose " .. serial)
  Trade.chosen = {serial = serial, count = count}
  UI_TextSetString(Trade.mine, name .. " x" .. count)
end

function Trade.OfferChosen()
  local item = Trade.chosen
  if not item then return end
  Trade.Offer(item.serial, item.count, tonumber(UI_EditGetInfo(Trade.gold)) or 0)
end

function Trade.Offer(serial, count, gold)
  print("script: Trade.Offer " .. serial .. " x" .. count .. " and " .. gold .. " gold")
  Exchange_ReqAddItem(serial, count)
  Exchange_ReqSetCoin(gold)
end

function Trade.OnEvent(verb, ...)
  local parts = {verb}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  print("script: Trade.OnEvent " .. table.concat(parts, " "))
  if verb == "RecvSetCion" and select(2, ...) ~= 1 and UI_WndExist("Trade") ~= 0 then
    UI_TextSetString(Trade.theirs, tostring((select(1, ...))) .. " gold")
  end
  if verb == "RecvCancel" or verb == "RecvConfirm" then closeWindow("Trade") end
  local mine, theirs = Exchange_GetLockState()
  if verb == "RecvItemLock" and theirs and not mine then Exchange_ReqItemLock() end
  if verb == "RecvItemLock" and mine and theirs then Exchange_ReqConfirm() end
end
