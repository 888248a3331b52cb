-- The main window's script of the world's start list, with the functions
-- the world calls by name while it runs. The new-equipment tip's update is
-- called before its window was ever opened, so its script is loaded here.
print("script: LoadMainUI.lua")
require("Script/NewEquipTipUI")

Package = Package or {}
function Package.UpDataRoleAtt(kind)
  print("script: Package.UpDataRoleAtt " .. tostring(kind))
end

SelectRoleHead = SelectRoleHead or {}
function SelectRoleHead.SetNameAndColor(id, name, colour)
  print("script: SelectRoleHead.SetNameAndColor " .. tostring(id) .. " " .. tostring(name) .. " " ..
        tostring(colour))
end
