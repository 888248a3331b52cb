// The native registration screen over the login screen's input box: an
// account box, a password box, and register, random and close buttons.
// Register checks both texts and starts the registration at the login
// server; the answer reaches the login screen, which shows it. Random fills
// "vq" and 7 digits, then "vq" and 6, from OpenSSL's generator. Laid out
// from built-in values that the store's record replaces when it is set.
// Swallows every touch while open. Main thread only.
#pragma once

#include <string>

#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/ui/Widget.h"

class CLuaNode;
class ZrButton;
class ZrEditBox;
struct RegisterPicData;

// The fields the registration carries that the screen asks nobody for:
// the same for every registration, none of them anyone's data.
struct RegisterPlaceholders {
  std::string playerName = "\xe6\x97\xa0\xe5\x90\x8d";  // two characters, "nameless"
  std::string cardId = "000000000000000000";
  std::string answer = "noanswer";
  std::string email = "player@example.com";
  std::string phone = "00000000000";
};

class RegisterUi : public engine::Layer {
 public:
  using TouchEventType = engine::ui::Widget::TouchEventType;
  static constexpr int kSelectKey = 13534;

  static RegisterUi* create();
  RegisterUi();
  ~RegisterUi() override;
  bool init() override;

  void SetRegisterPicDataInfo(const RegisterPicData* record);
  void SetLoginLayer(engine::Node* login) { m_LoginLayer = login; }
  void RegisterBtnCallBack(engine::Ref* sender, TouchEventType event);
  void RandomBtnCallBack(engine::Ref* sender, TouchEventType event);
  void CloseBtnCallBack(engine::Ref* sender, TouchEventType event);
  static bool bCheckWordRight(const std::string& text);

  static RegisterPlaceholders& placeholders();

  ZrEditBox* accountField() const { return m_inputAccount; }
  ZrEditBox* passwordField() const { return m_inputPassWord; }
  ZrButton* registerButton() const { return m_BtnRegister; }
  ZrButton* randomButton() const { return m_BtnRandom; }
  ZrButton* closeButton() const { return m_BtnClose; }
  CLuaNode* frame() const { return m_MainFrame; }
  int selectKey() const { return m_iSelectKey; }
  int seed() const { return m_iRadomSeed; }

 private:
  void showBox(const char* gbkTitle, const char* gbkText);
  ZrEditBox* addField(const engine::Size& size, const engine::Vec2& at, int fontSize,
                      const char* gbkPlaceholder, bool hidden);
  ZrButton* addButton(const std::string& picture, const engine::Vec2& at);

  CLuaNode* m_MainFrame = nullptr;
  ZrEditBox* m_inputAccount = nullptr;
  ZrEditBox* m_inputPassWord = nullptr;
  ZrButton* m_BtnClose = nullptr;
  ZrButton* m_BtnRegister = nullptr;
  ZrButton* m_BtnRandom = nullptr;
  int m_iSelectKey = 0;
  engine::Node* m_LoginLayer = nullptr;
  int m_iRadomSeed = 0;
  std::string m_strBoxFramePic = "200200010002004";
  int m_iBoxFrameDir = 4;
  engine::Vec2 m_ptBoxPos;
  engine::Size m_szEditAccountSize{390, 65};
  engine::Vec2 m_ptEditAccountPos{530, 435};
  int m_iEditAccountFontSize = 48;
  engine::Size m_szEditPassWordSize{390, 65};
  engine::Vec2 m_ptEditPassWordPos{530, 312};
  int m_iEditPassWordFontSize = 48;
  std::string m_strBtnRegisterPic = "200200010002001";
  engine::Vec2 m_ptBtnRegisterPos{680, 140};
  std::string m_strBtnBackPic = "200200010002010";
  engine::Vec2 m_ptBtnBackPos{180, 140};
  std::string m_strBtnRandomPic = "200200010006148";
  engine::Vec2 m_ptBtnRandomPos{480, 180};
};
