-- The trade window: an invitation answered, an item and some gold
-- offered, the own side locked once the partner locked, and the trade
-- confirmed once both sides are locked. Each call and event prints its
-- line. The trade manager opens the window through MainMenu.OpenDealUI.
Trade = Trade or {}
MainMenu = MainMenu or {}

function MainMenu.OpenDealUI()
  print("script: MainMenu.OpenDealUI with " .. Exchange_GetName())
end

-- The oldest invitation agreed to (1 agrees for the trade manager).
function Trade.Accept()
  local id, name = UI_GetBusinessAskData()
  print("script: Trade.Accept " .. tostring(id) .. " " .. name)
  Exchange_BindNetCB("Trade.OnEvent")
  UI_BusinessAskDesideData(1)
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
  local mine, theirs = Exchange_GetLockState()
  if verb == "RecvItemLock" and theirs and not mine then Exchange_ReqItemLock() end
  if verb == "RecvItemLock" and mine and theirs then Exchange_ReqConfirm() end
end
