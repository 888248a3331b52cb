-- The map window: a dialog over the main menu with the map's name and a
-- close button.
print("script: MapInfo.lua")
MapInfo = MapInfo or {}

function MapInfo.Open()
  print("script: MapInfo.Open")
  local frame = UI_SecondLayerCreate("MainMenu", "MapInfo", "mapFrame", "200200010004010,9", 120,
                                     50, -130, -10)
  local name = NET_GetMapInfo and NET_GetMapInfo("Name") or ""
  local title = UI_TextCreate("MapInfo", "mapTitle", frame, 0, 14, name, "(255,255,255)",
                              "(0,0,0)")
  UI_SetPostion(title, 8, 30)
  local close = UI_BtnCreate("MapInfo", "Close", frame, "Close", "(255,255,255)",
                             "(255,255,255)", "(255,255,255)", "(0,0,0)", "200200010004064", 0)
  UI_SetPostion(close, 64, 4)
  UI_BtnSetEvent(close, "MapInfo.Close")
end

function MapInfo.Close(button)
  print("script: MapInfo.Close")
  UI_WndClose("MapInfo")
end
