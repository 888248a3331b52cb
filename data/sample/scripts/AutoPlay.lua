-- The automatic-play settings the sample player uses: the bag's first
-- potion on protection slot 0 below half the HP, a fight range of five
-- tiles, and loot picked up within three tiles every half second.
AutoPlay = AutoPlay or {}

local POTION = 1  -- the item kind of potions

-- The first potion of the use list, which also holds teleport stones.
local function potion()
  for _, item in ipairs(UI_AutoGetUseItemList()) do
    if DB_GePackageDataWithID(item.ID).Type == POTION then return item.ID end
  end
  return 0
end

-- The potion set, or 0 when the bag has none.
function AutoPlay.Set()
  local id = potion()
  if id == 0 then return 0 end
  UI_AutoSetBaoHuValueType(1)
  UI_AutoSetBaoHuItem(0, id)
  UI_AutoSetBaoHuValue(0, 50)
  UI_AutoSetBaoHuStart(0, 1)
  UI_SetAutoGameFuc(54, 5)
  UI_SetAutoGameFuc(35, 1)
  HangUp_SetLandPickItems(3, 0.5, 0)
  return id
end

-- The player's tile, its row counted from the map's top (flip 0) or from
-- its foot (flip 1), as the window's little map shows it.
function AutoPlay.Column()
  local x = UI_GetLocalPlayerPos(0)
  return x
end

function AutoPlay.Row(flip)
  local _, y = UI_GetLocalPlayerPos(flip)
  return y
end
