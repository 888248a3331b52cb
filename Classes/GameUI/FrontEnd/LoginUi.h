// The native login screen: the account and password fields over a framed
// input box, the login button and the free-PvP consent box. On enter it
// fills the fields with the saved account, whose password lives in the
// platform's secure store (never in "ClientConfig.cfg"), and, when both
// hold text, counts down to an automatic login the player can cancel.
// Under a distribution platform it runs the platform's login instead. It
// logs in through the login manager and follows its events: a failed
// login gives the input box and the button back. Laid out from built-in
// values that the store's record replaces when it is set; decorated by
// the store's effects and door. It opens the registration screen and the
// real-name form and holds each by a reference, acting only on one still
// in the scene: both can close themselves before their answer arrives.
// Main thread only.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class EventListenerCustom;
}
class CLuaNode;
class ZrButton;
class ZrCheckBox;
class ZrEditBox;
class ZrLabel;
struct LoginUIPicData;
class RealNameUI;
class RegisterUi;

class LoginUi : public engine::Layer {
 public:
  using TouchEventType = engine::ui::Widget::TouchEventType;
  static constexpr int kLoginNotice = 79;

  static LoginUi* create();
  LoginUi();
  ~LoginUi() override;
  bool init() override;
  void onEnter() override;

  void SetPicData(const LoginUIPicData* record);
  void LoginBtnCallBack(engine::Ref* sender, TouchEventType event);
  void RegisterBtnCallBack(engine::Ref* sender, TouchEventType event);
  void CloseAutoLoginCallBack(engine::Ref* sender, TouchEventType event);
  void CheckPKEvent(engine::Ref* sender, engine::ui::CheckBox::EventType event);
  void confirmCheckPK();
  void ChangeAutoLogin();
  void AutoLoginRuningTime(float dt);
  void RegResult(int code);
  void SetRegisterInfo(const std::string& account, const std::string& password);
  void ShowInputBoxFrame(bool shown);
  CLuaNode* CreateEffectNode(const std::string& picture, const engine::Vec2& position);
  void CreateDoor(const std::string& closed, const std::string& opening,
                  const engine::Vec2& position, float playTime);

  // The text without its trailing carriage returns.
  static std::string trimStr(const std::string& text);
  // The capture after a registration at that local time: years since
  // 1900, the month from 0, no leading zeros.
  static std::string registCaptureName(const std::tm& local);

  // What the screen shows, for its tests.
  ZrEditBox* accountField() const { return m_inputUserLabel; }
  ZrEditBox* passwordField() const { return m_inputPasswordLabel; }
  ZrButton* loginButton() const { return m_LoginBtn; }
  ZrButton* registerButton() const { return m_RegisterBtn; }
  ZrButton* autoLoginBackButton() const { return m_AutoLoginBackBtn; }
  ZrCheckBox* consentBox() const { return m_pCheckPK; }
  CLuaNode* boxFrame() const { return m_BoxFrame; }
  CLuaNode* mainFrame() const { return m_MainFrame; }
  CLuaNode* autoLoginFrame() const { return m_AutoLoginFrame; }
  CLuaNode* door() const { return m_pDoor; }
  ZrLabel* countdownLine() const { return m_AutoLoginInfo; }
  ZrLabel* accountLine() const { return m_AutoLoginUser; }
  int waitTime() const { return m_iAutoLoginWaitTime; }
  bool consents() const { return m_bPKAsk; }
  const std::vector<ZrLabel*>& noticeLines() const { return m_noticeLabels; }
  // The open registration screen and real-name form; null when none is.
  RegisterUi* registerLayer() const;
  RealNameUI* realNameForm() const;

  // Where a panel parks below the visible screen.
  static const engine::Vec2 kHidden;

 private:
  void addFields();
  void addButtons();
  void addAutoLoginPanel();
  void applySound();
  void listen();
  void startPlatformLogin(bool onEnter);
  void loginWithFields();
  void showError(const char* gbkText);
  void cancelAutoLogin();
  void stopCountdown();
  void showRealName();
  void realNameResult(int32_t code);
  void loginAfterRegistration();
  // Gives up a held screen that has left the scene.
  template <class T>
  static T* live(T*& held);
  // Saved credentials: the account in the settings, its password in the
  // secure store; a password the settings still hold moves over.
  void loadSaved(std::string& account, std::string& password);
  void save(const std::string& account, const std::string& password);
  ZrButton* threeLookButton(const std::string& picture, const engine::Vec2& at, int z,
                            engine::Node* parent);
  static void wipe(std::string& text);

  CLuaNode* m_MainFrame = nullptr;
  CLuaNode* m_BoxFrame = nullptr;
  ZrEditBox* m_inputUserLabel = nullptr;
  ZrEditBox* m_inputPasswordLabel = nullptr;
  ZrButton* m_LoginBtn = nullptr;
  ZrButton* m_RegisterBtn = nullptr;
  CLuaNode* m_pDoor = nullptr;
  CLuaNode* m_AutoLoginFrame = nullptr;
  ZrLabel* m_AutoLoginWelcone = nullptr;
  ZrLabel* m_AutoLoginUser = nullptr;
  ZrLabel* m_AutoLoginInfo = nullptr;
  ZrButton* m_AutoLoginBackBtn = nullptr;
  ZrCheckBox* m_pCheckPK = nullptr;
  std::string m_strUserName;
  std::string m_strPassWord;
  std::string m_strRegisterUserName;
  std::string m_strRegisterPassWord;
  engine::Vec2 m_ptMainFramePos;
  std::string m_strMainFramePic = "200200010002009";
  int m_iMainDir = 4;
  engine::Vec2 m_ptMainOffsetPos;
  float m_fOpenTime = 2.0f;
  std::string m_strBoxFramePic = "200200010002004";
  int m_iBoxFrameDir = 4;
  engine::Vec2 m_ptBoxPos;
  engine::Size m_szEditAccountSize{390, 65};
  engine::Vec2 m_ptEditAccountPos{530, 435};
  int m_iEditAccountFontSize = 48;
  engine::Size m_szEditPassWordSize{390, 65};
  engine::Vec2 m_ptEditPassWordPos{530, 312};
  int m_iEditPassWordFontSize = 48;
  std::string m_strBtnLoginPic = "200200010002001";
  engine::Vec2 m_ptBtnLoginPos{680, 140};
  std::string m_strRegisterPic = "200200010002021";
  engine::Vec2 m_ptRegisterPos{280, 140};
  std::string m_strChangeWordPic = "200200010002001";
  engine::Vec2 m_ptChangeWordPos{60, -100};
  engine::Color3B m_c3ChangeWordColor{0, 125, 255};
  int m_iChangeWordOpacity = 0;
  int m_iChangeWordWordSize = 12;
  std::string m_strChangeWordWord;
  std::string m_strSaveUserPic = "200100010001001";
  engine::Vec2 m_ptSaveUserPos{105, 45};
  engine::Color3B m_c3SaveUserColor{0, 125, 255};
  int m_iSaveUserWordSize = 12;
  std::string m_strSaveUserWord;
  std::string m_strCheckPKPic = "200200030017036";
  engine::Vec2 m_ptCheckPKPos{350, 200};
  engine::Color3B m_c3CheckPKColor{255, 255, 255};
  int m_iCheckPKWordSize = 40;
  std::string m_strCheckPKWord;
  bool m_bPKAsk = true;
  std::string m_strDoorPic = "200100010020050";
  std::string m_strDoorOpenPic = "200100010020001";
  float m_fOpenFramse = 0.1f;
  std::string m_AutoLoginPic = "200200030002034";
  engine::Size m_szAutoLoginSize{600, 300};
  engine::Vec2 m_ptAutoLogin;
  int m_iFontWelconeSize = 36;
  engine::Color3B m_c3WelconeColor{255, 255, 255};
  engine::Vec2 m_ptWelconePos{180, 230};
  int m_iFontLoginUserSize = 24;
  engine::Color3B m_c3LoginUserColor{255, 255, 255};
  engine::Vec2 m_ptLoginUserPos{240, 230};
  int m_iFontLoginInfoSize = 24;
  engine::Color3B m_c3LoginInfoColor{255, 255, 255};
  engine::Vec2 m_ptLoginInfoPos{300, 160};
  int m_iAutoLoginWaitTime = 10;
  std::string m_strBtnAutoLoginBackPic = "200200010002010";
  engine::Vec2 m_ptBtnAutoLoginBackPos{300, 70};
  std::vector<std::string> _vecNotice;
  engine::Vec2 _posNotice;
  engine::Color3B _crNotice{0, 0, 0};
  // Left open without the record's notice layout: a line's height apart,
  // at the caption size.
  int _offNotice = -24;
  int _fontSizeNotice = 20;
  std::vector<ZrLabel*> m_noticeLabels;
  std::vector<engine::EventListenerCustom*> m_listeners;
  // Held by a reference: they remove themselves from their parent.
  RegisterUi* m_pRegisterLayer = nullptr;
  RealNameUI* _pRealNameUI = nullptr;
  bool m_bCounting = false;
};
