-- The login as a script window: the account and the password in two edit
-- boxes, and "Login", which logs in to the chosen server at once.
SceneLogin = {}

local account, password

function SceneLogin.main()
  UI_WndCreate("Login", 5, 1)
  local frame = UI_MainFrameCreate("Login", "main", 0, "200100010007001", 400, 300)
  account = UI_EditCreate("Login", "account", frame, "", 240, 40, "account", 0)
  UI_SetPostion(account, 200, 200)
  password = UI_EditCreate("Login", "password", frame, "", 240, 40, "password", 0)
  UI_EditSetCode(password, 1)
  UI_SetPostion(password, 200, 140)
  local login = UI_BtnCreate("Login", "login", frame, "Login", "", "", "", "",
                             "200100010008000", 0)
  UI_SetPostion(login, 200, 70)
  UI_BtnSetEvent(login, "SceneLogin.OnLogin")
  UI_WndShow("Login", 0)
end

function SceneLogin.OnLogin()
  UI_LuaLogin(UI_EditGetInfo(account), UI_EditGetInfo(password))
end
