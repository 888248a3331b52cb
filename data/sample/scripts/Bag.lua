-- The bag, equipment and storage windows of the sample: item boxes bound to
-- the inventory, the gold and space labels, a "Sort" button, the bag's tabs
-- ("Bag" and "Storage", the second showing the storage window), and the item
-- tip with its "Equip" and "Drop" buttons. Every sample script says what
-- ran through print, one line per event.
print("script: Bag.lua")

Bag = Bag or {gold = 0}
BagTip = BagTip or {}

local FRAME = "200200010004010,9"
local BUTTON = "200200010004064"

-- A window of boxes of one kind, bound the way the kind is bound. The
-- three stay open side by side (a fixed window is not closed by a tap
-- outside it), apart so that no window takes another's taps.
local function boxes(window, count, kind, bind, x, y)
  local frame = UI_MainFrameCreate(window, "main", 0, FRAME, 400, 300)
  UI_SetPostion(frame, x, y)
  for i = 0, count - 1 do
    local box = UI_ItemBoxCreate(window, "box" .. i, frame, {})
    kind(box)
    UI_ItemBoxSetID(box, i)
    UI_SetPostion(box, 20 + (i % 8) * 44, 20 + math.floor(i / 8) * 44)
    if bind then bind(window, box) end
  end
  return frame
end

function Bag.Open()
  UI_WndCreate("Bag", 10, 1)
  local frame = boxes("Bag", 40, UI_ItemBoxBagItem, UI_BagSignBindItem, 20, 200)
  Bag.space = UI_TextCreate("Bag", "space", frame, 0, 14, "", "(255,255,255)", "(0,0,0)")
  Bag.goldLabel = UI_TextCreate("Bag", "gold", frame, 0, 14, "", "(255,215,0)", "(0,0,0)")
  UI_BagSignSpace("Bag", Bag.space, 0)
  UI_BagSignGold("Bag", Bag.goldLabel, 0)
  UI_SetPostion(Bag.space, 20, 270)
  UI_SetPostion(Bag.goldLabel, 120, 270)
  Bag.sort = UI_BtnCreate("Bag", "sort", frame, "Sort", "(255,255,255)", "", "", "", BUTTON, 0)
  UI_SetPostion(Bag.sort, 300, 262)
  UI_BtnSetEvent(Bag.sort, "Bag.Sort")
  UI_BagSignThisLayer("Bag")
  UI_BagSetChangeEvent("Bag.Changed")
  UI_BagUpdatePage()
  UI_WndShow("Bag", 0)

  UI_WndCreate("Equip", 10, 1)
  boxes("Equip", 12, UI_ItemBoxEquipItem, nil, 440, 200)
  UI_EquipSignThisLayer("Equip")
  UI_EquipSignOnEvent("Equip", "Bag.Worn")
  UI_EquipSignOffEvent("Equip", "Bag.TakenOff")
  UI_EquipLayerUpdate()
  UI_WndShow("Equip", 0)

  UI_WndCreate("Storage", 10, 1)
  local store = boxes("Storage", 24, UI_ItemBoxStorehouseItem, UI_StorageSignBindItem, 440, 510)
  Bag.storeSpace = UI_TextCreate("Storage", "space", store, 0, 14, "", "(255,255,255)", "(0,0,0)")
  UI_StorageSignThisLayer("Storage")
  UI_StorageSignSpace("Storage", Bag.storeSpace, 0)
  UI_StorageUpdatePage()
  UI_WndShow("Storage", 0)

  -- The first tab is selected, so the storage window waits for its tab.
  Bag.tabs = UI_PageBtnFrameCreate("Bag", "tabs", frame, BUTTON, 4, 0)
  UI_SetPostion(Bag.tabs, 20, 244)
  UI_PageBtnSetEvent(Bag.tabs, "Bag.Tab")
  UI_PageBtnAdd(Bag.tabs, "bagTab", "", "Bag")
  UI_PageBtnAddBindLayer(Bag.tabs, "storageTab", "", "Storage", "Storage")
  Bag.Report()
end

function Bag.Close()
  for _, name in ipairs({"ItemTip", "Storage", "Equip", "Bag"}) do
    if UI_WndExist(name) ~= 0 then UI_WndClose(name) end
  end
end

-- The bag as its boxes and labels show it.
function Bag.Report()
  local size, free = UI_BagGetOpenCount()
  print(string.format("script: bag %d/%d, gold %d", size - free, size, Bag.gold))
end

function Bag.Tab(strip, tab, index, previous)
  print(string.format("script: Bag.Tab %d after %d", index, previous))
end

function Bag.Changed()
  Bag.Report()
end

function Bag.Sort()
  print("script: Bag.Sort")
  UI_BagSortOut()
end

function Bag.Worn(position)
  local t = UI_GetEquipDataWithIndex(position)
  print(string.format("script: worn %d at %d", t.ItemType, position))
end

function Bag.TakenOff(position)
  print(string.format("script: taken off at %d", position))
end

-- The money labels' drawing: the amount the label keeps.
function G_ShowMyMoneyNum(label, amount, showType)
  UI_TextSetString(label, string.format("%d", amount))
  if label == Bag.goldLabel then Bag.gold = amount end
end

-- The item tip of a tapped box: its lines from the box's record, and the
-- buttons "Equip" and "Drop" for the player's own items.
ItemTipTab = ItemTipTab or {}
function ItemTipTab.ShowTip(box, x, y)
  local t = UI_GetItemData(box)
  if t.ItemType == 0 then return end
  BagTip.serial = t.strServerID
  local name = UI_GetItemNameFromTypeID and UI_GetItemNameFromTypeID(t.ItemType) or ""
  if name == "" then name = tostring(t.ItemType) end
  local bound = t.Bind == 1 and "bound" or "unbound"
  local line = string.format("%s, level %d, %s", name, t.CLevel, bound)
  print("script: tip " .. line)
  if UI_WndExist("ItemTip") == 0 then
    UI_WndCreate("ItemTip", 20, 0)
    local frame = UI_MainFrameCreate("ItemTip", "main", 0, FRAME, 240, 120)
    UI_SetPostion(frame, 20, 70)
    BagTip.line = UI_TextCreate("ItemTip", "line", frame, 0, 14, "", "(255,255,255)", "(0,0,0)")
    UI_SetPostion(BagTip.line, 12, 90)
    local equip = UI_BtnCreate("ItemTip", "equip", frame, "Equip", "(255,255,255)", "", "", "",
                               BUTTON, 0)
    local drop = UI_BtnCreate("ItemTip", "drop", frame, "Drop", "(255,255,255)", "", "", "",
                              BUTTON, 0)
    UI_SetPostion(equip, 12, 12)
    UI_SetPostion(drop, 130, 12)
    UI_BtnSetEvent(equip, "BagTip.Use")
    UI_BtnSetEvent(drop, "BagTip.Drop")
  end
  UI_TextSetString(BagTip.line, line)
  UI_ItemBoxClearTipBtnData(box)
  UI_ItemBoxAddTipBtnData(box, "", "Equip", "BagTip.Use")
  UI_ItemBoxAddTipBtnData(box, "", "Drop", "BagTip.Drop")
  UI_WndShow("ItemTip", 0)
end

function BagTip.Use()
  print("script: BagTip.Use " .. tostring(BagTip.serial))
  UI_BagUseItem(BagTip.serial)
  UI_WndHide("ItemTip", 0)
end

function BagTip.Drop()
  print("script: BagTip.Drop " .. tostring(BagTip.serial))
  UI_PutDownBagItem(BagTip.serial)
  UI_WndHide("ItemTip", 0)
end
