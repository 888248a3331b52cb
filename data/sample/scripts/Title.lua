-- The titles window of the sample: a row per title the role owns, "name"
-- with "(worn)" after the worn one; a tap on a row wears that title.
print("script: Title.lua")
Title = Title or {}

function Title.Open()
  UI_WndCreate("Title", 10, 0)
  local frame = UI_MainFrameCreate("Title", "main", 0, "200100010002001", 320, 320)
  local row = 0
  for _, t in ipairs(DB_GetAllTitle()) do
    if t.bHad then
      row = row + 1
      local caption = t.name .. (t.bEquipUp and " (worn)" or "")
      local b = UI_BtnCreate("Title", "title" .. t.id, frame, caption, "(255,255,255)", "", "", "",
                             "200100010008000", 0)
      UI_BtnSetSize(b, 200, 36)
      UI_SetPostion(b, 120, 280 - 50 * row)
      Title["Wear" .. t.id] = function() NET_SendSetTitle(t.id) end
      UI_BtnSetEvent(b, "Title.Wear" .. t.id)
    end
  end
  local close = UI_BtnCreate("Title", "Close", frame, "Close", "(255,255,255)", "", "", "",
                             "200100010008000", 0)
  UI_BtnSetSize(close, 120, 36)
  UI_SetPostion(close, 80, 30)
  UI_BtnSetEvent(close, "Title.Close")
  UI_WndShow("Title", 0)
end

function Title.Close() UI_WndClose("Title") end
