-- The window of another player's equipment: "OtherRoleEquip", opened
-- anew for each answer of an inspection. Its main function counts its
-- openings and shows the window; what the window shows is read from the
-- inspection by the client.
OtherRoleEquip = OtherRoleEquip or { opened = 0 }

function OtherRoleEquipMain()
  OtherRoleEquip.opened = OtherRoleEquip.opened + 1
  print("script: OtherRoleEquipMain " .. OtherRoleEquip.opened)
  UI_WndCreate("OtherRoleEquip", 10, 0)
  UI_WndShow("OtherRoleEquip")
end
