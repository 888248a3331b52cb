-- The camera window of the sample: "Shot" closes the window and captures
-- the screen as "world.jpg"; Camera.Saved hears that the file is written.
print("script: Camera.lua")
Camera = Camera or {}

function Camera.Open()
  UI_WndCreate("Camera", 10, 0)
  local frame = UI_MainFrameCreate("Camera", "main", 0, "200100010002001", 160, 80)
  local shot = UI_BtnCreate("Camera", "Shot", frame, "Shot", "(255,255,255)", "", "", "",
                            "200100010008000", 0)
  UI_BtnSetSize(shot, 120, 36)
  UI_SetPostion(shot, 80, 40)
  UI_BtnSetEvent(shot, "Camera.Shot")
  UI_WndShow("Camera", 0)
end

function Camera.Shot()
  UI_WndClose("Camera")
  UI_ScreenCapture("world.jpg", "Camera.Saved")
end

function Camera.Saved() print("script: Camera.Saved") end
