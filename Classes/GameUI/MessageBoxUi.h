// The modal message box: a frame centred in the window with a title, a
// rich-text message, one or two buttons and, for type 3, a check box with
// a caption. Type 1 has OK only, type 2 OK and Cancel, type 3 both and the
// check box. The box swallows every touch that reaches it, wherever it
// lands; its controls lie above its listener and take their touches first.
//
// A release on OK or Cancel disables both buttons, delivers the answer and
// removes the box: OK first calls the native function, then exactly one of
// the Lua function named for the button ("%s" with its parameter), the
// target's member (given the box) or the button's signal. The check box
// reports each change to its Lua function ("%i", 1 or 0), or else to its
// signal, and leaves the box open. The box holds itself across the answer,
// so a callback may drop the scene that holds it.
//
// A box copies its type's front-end layout record: types 1 and 2 the
// records 1 and 2, type 3 record 0 (the built-in layout's controls lie far
// outside the frame, where no touch reaches them); without a store it
// keeps the built-in layout. Controls are laid out once, when the
// box is built; the layout setters only store values. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "Base/c_signal.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Widget.h"

class CCLuaScale9Sprite;
class MultiText;
class ZrButton;
class ZrCheckBox;
class ZrLabel;

class MessageBoxUi : public engine::Layer {
 public:
  using NodeCallback = void (engine::Ref::*)(engine::Node*);
  static constexpr int kOneButton = 1;
  static constexpr int kTwoButtons = 2;
  static constexpr int kTwoButtonsWithCheck = 3;

  // Autoreleased, not in a scene; null when building fails.
  static MessageBoxUi* createWithOneBtn(const char* title, const char* text, const char* okText);
  static MessageBoxUi* createWithTwoBtn(const char* title, const char* text, const char* okText,
                                        const char* cancelText);
  static MessageBoxUi* createWithTwoBtnWithCheck(const char* title, const char* text,
                                                 const char* okText, const char* cancelText,
                                                 bool checked, const std::string& checkText);
  // Every control built, none switched off or captioned.
  static MessageBoxUi* create(int type);

  MessageBoxUi();
  ~MessageBoxUi() override;
  void onEnter() override;
  void onExit() override;
  using Layer::init;
  virtual bool init(int type);
  void DefaultTypeData(int type);
  // The layout record a box type reads.
  static int recordOf(int type) { return type == kTwoButtonsWithCheck ? 0 : type; }

  void doEvenButtonOK(std::function<void()> function) { _funOK = std::move(function); }
  void setOKCallBack(engine::Ref* target, NodeCallback function);
  void setCancelCallBack(engine::Ref* target, NodeCallback function);
  void SetLuaOKEvent(const std::string& name, const std::string& parameter);
  void SetLuaCancelEvent(const std::string& name, const std::string& parameter);
  void SetLuaCheckEvent(const std::string& name) { m_strLuaCheckEvent = name; }
  void WaitClose() { removeFromParent(); }
  void CloseMessageBox() { removeFromParent(); }

  void SetFrameInfo(const std::string& picture, const engine::Size& size);
  void SetBtnInfo(int which, const std::string& picture, const engine::Vec2& offset, int fontSize,
                  const engine::Color3B& colour);
  void SetCheckInfo(const std::string& picture, const engine::Vec2& offset, int fontSize,
                    const engine::Color3B& colour);
  void SetTitleInfo(const engine::Vec2& offset, int fontSize, int style,
                    const engine::Color3B& colour);
  void SetMessageInfo(const engine::Vec2& offset, int lineWidth, const engine::Size& alignment);

  // The controls, and the texts they show.
  CCLuaScale9Sprite* getFrame() const { return _frame; }
  ZrButton* getOkButton() const { return _okBtn; }
  ZrButton* getCancelButton() const { return _cancelBtn; }
  ZrCheckBox* getCheckBox() const { return _CheckBtn; }
  ZrLabel* getTitleLabel() const { return _title; }
  MultiText* getMessage() const { return _message; }
  // The stored layout, as the setters left it.
  const engine::Size& getFrameSize() const { return m_szFrameSize; }
  int getOkFontSize() const { return m_iBtnOKFontSize; }
  const engine::Color3B& getOkColour() const { return m_OkColor_N; }
  const engine::Vec2& getCheckPosition() const { return m_CheckPos; }
  int getTitleStyle() const { return m_iTitleStyle; }
  int getMessageLineWidth() const { return m_iMessageLenth; }
  const engine::Size& getMessageStyle() const { return m_iMessageStyle; }
  std::string getTitle() const;
  std::string getText() const;
  std::string getOkText() const;
  std::string getCancelText() const;

  c_signal<void> signalOkBtnPressed;
  c_signal<void> signalCancelBtnPressed;
  c_signal<void, bool> signalCheckStateChange;

 private:
  using TouchEventType = engine::ui::Widget::TouchEventType;
  void OKBtnCallBack(engine::Ref* sender, TouchEventType event);
  void CancelBtnCallBack(engine::Ref* sender, TouchEventType event);
  void CheckEvent(engine::Ref* sender, engine::ui::CheckBox::EventType event);
  // Both buttons off, then the answer, then the box leaves its parent.
  void answer(bool ok);
  // Inside the frame: the offset counted from its centre, cut to pixels.
  engine::Vec2 placed(const engine::Vec2& offset) const;
  ZrButton* makeButton(const std::string& picture, const engine::Vec2& offset, int fontSize,
                       const engine::Color3B& colour, bool ok);
  void makeCheckBox();

  std::function<void()> _funOK;
  engine::Ref* _OKTarget = nullptr;
  NodeCallback _OKFunc = nullptr;
  std::string m_strLuaOKEvent;
  std::string m_strLuaOKParameter;
  engine::Ref* _CancelTarget = nullptr;
  NodeCallback _CancelFunc = nullptr;
  std::string m_strLuaCancelEvent;
  std::string m_strLuaCancelParameter;
  std::string m_strLuaCheckEvent;
  CCLuaScale9Sprite* _frame = nullptr;
  std::string m_strFramePic = "200100010001064";
  engine::Size m_szFrameSize{200, 100};
  ZrButton* _okBtn = nullptr;
  std::string m_BtnPic_OK = "200100010001056";
  engine::Vec2 m_BtnOKPos{-1100, -1150};
  int m_iBtnOKFontSize = 12;
  engine::Color3B m_OkColor_N{255, 255, 255};
  ZrButton* _cancelBtn = nullptr;
  std::string m_BtnPic_Cancel = "200100010001056";
  engine::Vec2 m_BtnCancelPos{1100, -1150};
  int m_iBtnCancelFontSize = 12;
  engine::Color3B m_CancelColor_N{255, 255, 255};
  ZrCheckBox* _CheckBtn = nullptr;
  std::string m_CheckPic = "200100010001001";
  engine::Vec2 m_CheckPos{-1100, -1100};
  ZrLabel* _CheckInfo = nullptr;
  int m_iCheckFontSize = 12;
  engine::Color3B m_CheckFontColor{255, 255, 255};
  ZrLabel* _title = nullptr;
  int m_iTitleFontSize = 12;
  int m_iTitleStyle = 0;
  engine::Vec2 m_ptTitlePos{100, 0};
  engine::Color3B m_TitleFontColor{255, 255, 255};
  MultiText* _message = nullptr;
  int m_iMessageLenth = 100;
  engine::Size m_iMessageStyle{0, 0};
  engine::Vec2 m_ptMessageBox{0, 0};
  int m_iInfoFontSize = 18;
};
