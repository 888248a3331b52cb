-- The automatic-play settings the sample player uses: an HP potion on
-- protection slot 0 below half the HP, a fight range of five tiles, and
-- loot picked up within three tiles every half second.
AutoPlay = AutoPlay or {}

function AutoPlay.Set(potion)
  UI_AutoSetBaoHuValueType(1)
  UI_AutoSetBaoHuItem(0, potion)
  UI_AutoSetBaoHuValue(0, 50)
  UI_AutoSetBaoHuStart(0, 1)
  UI_SetAutoGameFuc(54, 5)
  UI_SetAutoGameFuc(35, 1)
  HangUp_SetLandPickItems(3, 0.5, 0)
  print("script: auto-play potion " .. potion .. " range " .. UI_GetAutoGameFuc(54))
end
