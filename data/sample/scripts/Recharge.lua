-- The recharge window of the sample: one button, 600 by Alipay for goods
-- 3, which opens the signed payment address through the Java side, and
-- "Close".
print("script: Recharge.lua")
Recharge = Recharge or {}

local FRAME = "200100010002001"
local BUTTON = "200100010008000"

function Recharge.Open()
  UI_WndCreate("Recharge", 10, 0)
  local frame = UI_MainFrameCreate("Recharge", "main", 0, FRAME, 320, 160)
  local pay = UI_BtnCreate("Recharge", "pay", frame, "Pay 600", "(255,255,255)", "", "", "",
                           BUTTON, 0)
  UI_BtnSetSize(pay, 120, 36)
  UI_SetPostion(pay, 80, 110)
  UI_BtnSetEvent(pay, "Recharge.Pay")
  local close = UI_BtnCreate("Recharge", "Close", frame, "Close", "(255,255,255)", "", "", "",
                             BUTTON, 0)
  UI_BtnSetSize(close, 120, 36)
  UI_SetPostion(close, 80, 40)
  UI_BtnSetEvent(close, "Recharge.Close")
  UI_WndShow("Recharge", 0)
end

function Recharge.Pay() Recharge_ToPay(1, 3, 600) end

function Recharge.Close() UI_WndClose("Recharge") end
