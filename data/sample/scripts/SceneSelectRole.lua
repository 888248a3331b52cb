-- Role selection as a script window: a row per role of SelectRole_GetInfo
-- (indexes from 0), "Create" with a name from the name lists, and "Enter"
-- with the chosen role. The window is built again whenever the server's
-- list comes or a new role is added to it. The front end runs before the
-- pictures' packages are fetched: the buttons stand on the window itself,
-- with a size of their own.
SceneSelectRole = {}

local chosen = 0

local function row(i, info)
  local caption = info.name .. " " .. info.level
  local button = UI_BtnCreate("SelectRole", "role" .. i, SceneSelectRole.frame, caption, "", "",
                              "", "", "200100010008000", 0)
  UI_BtnSetSize(button, 240, 36)
  UI_SetPostion(button, 200, 340 - 40 * i)
  SceneSelectRole["OnRole" .. i] = function() chosen = info.roleId end
  UI_BtnSetEvent(button, "SceneSelectRole.OnRole" .. i)
  if chosen == 0 then chosen = info.roleId end
end

local function build()
  SceneSelectRole.frame = UI_WndCreate("SelectRole", 5, 1)
  for i = 0, SelectRole_GetCount() - 1 do
    local info = SelectRole_GetInfo(i)
    if info then row(i, info) end
  end
  local create = UI_BtnCreate("SelectRole", "create", SceneSelectRole.frame, "Create", "", "", "",
                              "", "200100010008000", 0)
  UI_BtnSetSize(create, 120, 36)
  UI_SetPostion(create, 100, 40)
  UI_BtnSetEvent(create, "SceneSelectRole.OnCreate")
  local enter = UI_BtnCreate("SelectRole", "enter", SceneSelectRole.frame, "Enter", "", "", "",
                             "", "200100010008000", 0)
  UI_BtnSetSize(enter, 120, 36)
  UI_SetPostion(enter, 300, 40)
  UI_BtnSetEvent(enter, "SceneSelectRole.OnEnter")
  UI_WndShow("SelectRole", 0)
  -- The listeners are the window's: they go with the one replaced.
  UI_EventListener("EVENT_ENUM_ROLE", "SelectRole", "SceneSelectRole.Refresh")
  UI_EventListener("EVENT_CREATE_ROLE", "SelectRole", "SceneSelectRole.Refresh")
end

function SceneSelectRole.main()
  build()
end

-- A window made anew takes the place of the one before.
function SceneSelectRole.Refresh()
  build()
end

-- The name lists' names come in GBK; the role's name goes out in UTF-8.
function SceneSelectRole.OnCreate()
  SelectRole_Create(GBKToUTF8(SelectRole_RandomName(true)), 0)
end

function SceneSelectRole.OnEnter()
  SelectRole_GameStart(chosen)
end
