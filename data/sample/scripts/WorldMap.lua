-- The world map of the current map: a tap walks the player there, a press
-- held for a second runs the player to the tile with NET_RunToPoint, and
-- three labels show the map, the player's tile and the tile under the
-- finger. Rows are counted from the top, as the press names them.
print("script: WorldMap.lua")

WorldMap = WorldMap or {}

function WorldMap.Open()
  local wnd = UI_WndCreate("WorldMap", 10, 0)
  local frame = UI_MainFrameCreate("WorldMap", "main", 0, "200200010004010,9", 520, 420)
  -- Above the main window's notice band, whose links stay free to tap.
  local screenWidth = UI_ScreenGetSize()
  UI_SetPostion(frame, (screenWidth - 520) / 2, 90)
  WorldMap.view = UI_BigMapCreate("WorldMap", "map", frame, 0, 260, 220, 480, 360)
  local name = UI_TextCreate("WorldMap", "name", frame, 1, 16, "", "(255,255,255)", "(0,0,0)")
  local own = UI_TextCreate("WorldMap", "own", frame, 0, 14, "", "(255,255,255)", "(0,0,0)")
  local finger = UI_TextCreate("WorldMap", "finger", frame, 2, 14, "", "(255,255,0)", "(0,0,0)")
  UI_SetPostion(name, 260, 405)
  UI_SetPostion(own, 20, 20)
  UI_SetPostion(finger, 500, 20)
  UI_BigMapBindLabel(WorldMap.view, name, own, finger)
  UI_BigMapSetTouchLongFunc(WorldMap.view, "WorldMap.OnLongPress", 1)
  UI_BigMapShowArea(WorldMap.view, 2, 1)
  UI_WndShow("WorldMap", 0)
  return wnd
end

function WorldMap.OnLongPress(x, y)
  print("script: WorldMap.OnLongPress " .. tostring(x) .. "," .. tostring(y))
  WorldMap.pressed = {x, y}
  NET_RunToPoint(x, y)
end

function WorldMap.Close()
  UI_WndClose("WorldMap")
end
