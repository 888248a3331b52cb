-- The NPC list of the sample: a row per NPC the map places, its name as
-- the map lists it; a tap on a row travels to that NPC.
print("script: NpcList.lua")
NpcList = NpcList or {}

function NpcList.Open()
  UI_WndCreate("NpcList", 10, 0)
  local frame = UI_MainFrameCreate("NpcList", "main", 0, "200100010002001", 320, 320)
  local names = NET_GetMapInfo("NPCList") or {}
  for i, name in ipairs(names) do
    local b = UI_BtnCreate("NpcList", "npc" .. i, frame, name, "(255,255,255)", "", "", "",
                           "200100010008000", 0)
    UI_BtnSetSize(b, 200, 36)
    UI_SetPostion(b, 60, 280 - 50 * i)
    -- The index counts from 0 in the map's order.
    NpcList["Go" .. i] = function()
      UI_WndClose("NpcList")
      NET_RunToNPC(i - 1)
    end
    UI_BtnSetEvent(b, "NpcList.Go" .. i)
  end
  local close = UI_BtnCreate("NpcList", "Close", frame, "Close", "(255,255,255)", "", "", "",
                             "200100010008000", 0)
  UI_BtnSetSize(close, 120, 36)
  UI_SetPostion(close, 100, 30)
  UI_BtnSetEvent(close, "NpcList.Close")
  UI_WndShow("NpcList", 0)
end

function NpcList.Close() UI_WndClose("NpcList") end
