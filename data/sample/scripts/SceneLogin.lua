-- The login as a script window: the account and the password in two edit
-- boxes, and "Login", which logs in to the chosen server at once. The
-- front end runs before the pictures' packages are fetched: the boxes and
-- the button stand on the window itself, the button with a size of its own.
SceneLogin = {}

local account, password

function SceneLogin.main()
  local frame = UI_WndCreate("Login", 5, 1)
  account = UI_EditCreate("Login", "account", frame, "", 240, 40, "account", 0)
  UI_SetPostion(account, 200, 200)
  password = UI_EditCreate("Login", "password", frame, "", 240, 40, "password", 0)
  UI_EditSetCode(password, 1)
  UI_SetPostion(password, 200, 140)
  local login = UI_BtnCreate("Login", "login", frame, "Login", "", "", "", "",
                             "200100010008000", 0)
  UI_BtnSetSize(login, 120, 36)
  UI_SetPostion(login, 200, 70)
  UI_BtnSetEvent(login, "SceneLogin.OnLogin")
  UI_WndShow("Login", 0)
end

function SceneLogin.OnLogin()
  UI_LuaLogin(UI_EditGetInfo(account), UI_EditGetInfo(password))
end
