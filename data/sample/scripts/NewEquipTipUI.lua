-- The new-equipment tip.
NewEquipTip = NewEquipTip or {}

function NewEquipTipUIOpen()
  print("script: NewEquipTipUIOpen")
end

function NewEquipTip.UpdateNewEquip()
  print("script: NewEquipTip.UpdateNewEquip")
end
