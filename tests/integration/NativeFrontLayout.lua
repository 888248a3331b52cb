-- The layout an app's script gives the native server list before it shows:
-- the user agreement's tick box (picture 200200010003050, its box and
-- cross the next two) with its caption "我已阅读并同意用户协议" in GBK,
-- and the agreement's window, its frame and its close button. The login
-- screen's automatic login waits 3 s.
UI_SetSelectServerUIInfoPublic({
  strBtnUserAgreement = "200200010003050,200,40,(255|255|223),20," ..
      "\206\210\210\209\212\196\182\193\178\162\205\172\210\226\211\195\187\167\208\173\210\233",
})
UI_SetUserAgreementInfo({
  strMainPic = "200200010003020,0,0",
  strBtnClose = "200200010003037,0,-200",
})
UI_SetLoginUiInfo({
  strAutoLoginInfoData = "24,(255|255|255),300,160,3",
})
