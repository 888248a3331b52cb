-- The window of another player's equipment: "OtherRoleEquip", opened
-- anew for each answer of an inspection. It shows who he is ("look": his
-- name, level, guild, power and HP) and one line per worn piece
-- ("worn0" for the weapon's slot and so on), as the inspection tells them.
OtherRoleEquip = OtherRoleEquip or { opened = 0 }

local WINDOW = "OtherRoleEquip"
local SLOTS = 16

local function text(name, parent, x, y, shown)
  local label = UI_TextCreate(WINDOW, name, parent, 0, 14, "", "(255,255,255)", "(0,0,0)")
  UI_SetPostion(label, x, y)
  UI_TextSetString(label, shown)
  return label
end

-- "Lin, level 20, guild Wolves, power 4200, HP 500/500".
local function look()
  local attr = UI_GetOtherPlayerAttr()
  return string.format("%s, level %d, guild %s, power %d, HP %d/%d", UI_GetLookRoleName(),
                       UI_GetOtherPlayerInfo("Level"), UI_GetOtherPlayerInfo("GuildName"),
                       UI_GetOtherPlayerInfo("Power"), attr.HP, attr.MaxHP)
end

function OtherRoleEquipMain()
  OtherRoleEquip.opened = OtherRoleEquip.opened + 1
  print("script: OtherRoleEquipMain " .. OtherRoleEquip.opened)
  local window = UI_WndCreate(WINDOW, 10, 0)
  text("look", window, 20, 300, look())
  local row = 0
  for slot = 0, SLOTS - 1 do
    local piece = UI_GetOtherPlayerEquipDataWithIndex(slot)
    if piece.ItemType and piece.ItemType ~= 0 then
      local kind = DB_GePackageDataWithID(piece.ItemType)
      row = row + 1
      text("worn" .. slot, window, 20, 300 - 20 * row, slot .. ": " .. kind.Name)
    end
  end
  UI_WndShow(WINDOW)
end
