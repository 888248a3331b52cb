-- Role selection as a script window: a row per role of SelectRole_GetInfo
-- (indexes from 0), "Create" with a name from the name lists, and "Enter"
-- with the chosen role.
SceneSelectRole = {}

local chosen = 0

local function row(i, info)
  local caption = info.name .. " " .. info.level
  local button = UI_BtnCreate("SelectRole", "role" .. i, SceneSelectRole.frame, caption, "", "",
                              "", "", "200100010008000", 0)
  UI_SetPostion(button, 200, 340 - 40 * i)
  SceneSelectRole["OnRole" .. i] = function() chosen = info.roleId end
  UI_BtnSetEvent(button, "SceneSelectRole.OnRole" .. i)
  if chosen == 0 then chosen = info.roleId end
end

function SceneSelectRole.main()
  UI_WndCreate("SelectRole", 5, 1)
  SceneSelectRole.frame = UI_MainFrameCreate("SelectRole", "main", 0, "200100010007001", 400, 400)
  for i = 0, SelectRole_GetCount() - 1 do
    local info = SelectRole_GetInfo(i)
    if info then row(i, info) end
  end
  local create = UI_BtnCreate("SelectRole", "create", SceneSelectRole.frame, "Create", "", "", "",
                              "", "200100010008000", 0)
  UI_SetPostion(create, 100, 40)
  UI_BtnSetEvent(create, "SceneSelectRole.OnCreate")
  local enter = UI_BtnCreate("SelectRole", "enter", SceneSelectRole.frame, "Enter", "", "", "",
                             "", "200100010008000", 0)
  UI_SetPostion(enter, 300, 40)
  UI_BtnSetEvent(enter, "SceneSelectRole.OnEnter")
  UI_WndShow("SelectRole", 0)
end

function SceneSelectRole.OnCreate()
  SelectRole_Create(SelectRole_RandomName(true), 0)
end

function SceneSelectRole.OnEnter()
  SelectRole_GameStart(chosen)
end
