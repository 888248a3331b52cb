#include "GameUI/MessageBoxUi.h"

#include "Base/StringHelpers.h"
#include "GameUI/LayoutRecords.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/director/Director.h"

namespace {

constexpr int kTitleZ = 3;
constexpr int kMessageZ = 10;
constexpr int kButtonZ = 2;
constexpr float kCheckCaptionGap = 15;

engine::Vec2 titleAnchor(int style) {
  if (style == 0) return {0, 0.5f};
  if (style == 1) return {0.5f, 0.5f};
  return {1, 0.5f};
}

void switchOn(ZrButton* button, const char* caption) {
  button->setEnabled(true);
  button->setVisible(true);
  button->setTitleText(caption);
}

void switchOff(engine::ui::Widget* control) {
  control->setEnabled(false);
  control->setVisible(false);
}

// Built and switched as its type shows it; null when the box cannot be built.
MessageBoxUi* build(int type, const char* title, const char* text, const char* okText,
                    const char* cancelText) {
  MessageBoxUi* box = MessageBoxUi::create(type);
  if (!box) return nullptr;
  switchOn(box->getOkButton(), okText);
  if (type == MessageBoxUi::kOneButton)
    switchOff(box->getCancelButton());
  else
    switchOn(box->getCancelButton(), cancelText);
  box->getTitleLabel()->setString(title);
  box->getMessage()->setString(text);
  if (type != MessageBoxUi::kTwoButtonsWithCheck) switchOff(box->getCheckBox());
  return box;
}

}  // namespace

MessageBoxUi* MessageBoxUi::createWithOneBtn(const char* title, const char* text,
                                             const char* okText) {
  return build(kOneButton, title, text, okText, "");
}

MessageBoxUi* MessageBoxUi::createWithTwoBtn(const char* title, const char* text,
                                             const char* okText, const char* cancelText) {
  return build(kTwoButtons, title, text, okText, cancelText);
}

MessageBoxUi* MessageBoxUi::createWithTwoBtnWithCheck(const char* title, const char* text,
                                                      const char* okText, const char* cancelText,
                                                      bool checked, const std::string& checkText) {
  MessageBoxUi* box = build(kTwoButtonsWithCheck, title, text, okText, cancelText);
  if (!box) return nullptr;
  box->_CheckBtn->setEnabled(true);
  box->_CheckBtn->setVisible(true);
  box->_CheckBtn->setSelected(checked);
  box->_CheckInfo->setString(checkText);
  return box;
}

MessageBoxUi* MessageBoxUi::create(int type) { return engine::create<MessageBoxUi>(type); }

MessageBoxUi::MessageBoxUi() { SetNodeType(NT_MessageBox); }

MessageBoxUi::~MessageBoxUi() = default;

void MessageBoxUi::onEnter() { Layer::onEnter(); }

void MessageBoxUi::onExit() { Layer::onExit(); }

bool MessageBoxUi::init(int type) {
  if (!Layer::init()) return false;
  DefaultTypeData(type);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setTouchEnabled(true);  // swallows, and its began takes every touch

  _frame = CCLuaScale9Sprite::create();
  _frame->loadZPK(m_strFramePic);
  _frame->setSizeEx(m_szFrameSize);
  _frame->setAnchorPoint({0.5f, 0.5f});
  _frame->setPosition(window.width / 2, window.height / 2);
  addChild(_frame, 0);

  _title = ZrLabel::create();
  _title->setAnchorPoint(titleAnchor(m_iTitleStyle));
  _title->setFontSize(static_cast<float>(m_iTitleFontSize));
  _title->setPosition(placed(m_ptTitlePos));
  _title->setColor(m_TitleFontColor);
  _frame->addChild(_title, kTitleZ);

  _message = MultiText::create({255, 255, 255}, m_iInfoFontSize, m_iMessageLenth);
  _message->SetDir(static_cast<int>(m_iMessageStyle.width),
                   static_cast<int>(m_iMessageStyle.height));
  _message->setPosition(placed(m_ptMessageBox));
  _frame->addChild(_message, kMessageZ);

  _okBtn = makeButton(m_BtnPic_OK, m_BtnOKPos, m_iBtnOKFontSize, m_OkColor_N, true);
  _cancelBtn =
      makeButton(m_BtnPic_Cancel, m_BtnCancelPos, m_iBtnCancelFontSize, m_CancelColor_N, false);
  makeCheckBox();
  return _title && _message && _okBtn && _cancelBtn && _CheckBtn && _CheckInfo;
}

void MessageBoxUi::DefaultTypeData(int type) {
  const sMsgBoxPicData* r = layoutRecords().GetMessageBoxUIPicData(recordOf(type));
  if (!r) return;
  SetFrameInfo(r->strFramePic, r->szFrameSize);
  SetBtnInfo(0, r->strOKBtnPic, r->ptOKPos, r->iOKFontSize, r->c3OKColor);
  SetBtnInfo(1, r->strCancelBtnPic, r->ptCancelPos, r->iCancelFontSize, r->c3CancelColor);
  SetCheckInfo(r->strCheckPic, r->ptCheckPos, r->iCheckFontSize, r->c3CheckColor);
  SetTitleInfo(r->ptTitlePos, r->iTitleFontSize, r->iTitleStyle, r->c3TitleColor);
  SetMessageInfo(
      r->ptInfoPos, r->iInfoLenth,
      engine::Size(static_cast<float>(r->iInfoStyleX), static_cast<float>(r->iInfoStyleY)));
  m_iInfoFontSize = r->iInfoFountSize;
}

engine::Vec2 MessageBoxUi::placed(const engine::Vec2& offset) const {
  return {static_cast<float>(static_cast<int>(m_szFrameSize.width / 2 + offset.x)),
          static_cast<float>(static_cast<int>(m_szFrameSize.height / 2 + offset.y))};
}

ZrButton* MessageBoxUi::makeButton(const std::string& picture, const engine::Vec2& offset,
                                   int fontSize, const engine::Color3B& colour, bool ok) {
  // Pressed is id+2 and disabled id+1, as the pictures are laid out.
  ZrButton* button =
      ZrButton::create(picture, getZPKImageName(picture, 2), getZPKImageName(picture, 1));
  if (!button) return nullptr;
  button->setTouchEnabled(true);
  button->setPosition(placed(offset));
  button->setTitleFontSize(static_cast<float>(fontSize));
  button->setTitleColor(colour);
  button->addTouchEventListener([this, ok](engine::Ref* sender, TouchEventType event) {
    if (ok)
      OKBtnCallBack(sender, event);
    else
      CancelBtnCallBack(sender, event);
  });
  _frame->addChild(button, kButtonZ);
  return button;
}

void MessageBoxUi::makeCheckBox() {
  const std::string& p = m_CheckPic;
  _CheckBtn = ZrCheckBox::create(p, getZPKImageName(p, 2), getZPKImageName(p, 3),
                                 getZPKImageName(p, 3), getZPKImageName(p, 3));
  if (!_CheckBtn) return;
  _CheckBtn->setSelected(false);
  _CheckBtn->setPosition(placed(m_CheckPos));
  _CheckBtn->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType event) {
    CheckEvent(sender, event);
  });
  _frame->addChild(_CheckBtn);
  _CheckInfo = ZrLabel::create();
  if (!_CheckInfo) return;
  const engine::Size& box = _CheckBtn->getContentSize();
  _CheckInfo->setFontSize(static_cast<float>(m_iCheckFontSize));
  _CheckInfo->setAnchorPoint({0, 0.5f});
  _CheckInfo->setPosition(box.width + kCheckCaptionGap, box.height / 2);
  _CheckInfo->setColor(m_CheckFontColor);
  _CheckInfo->setString("");
  _CheckBtn->addChild(_CheckInfo, 0);
}

void MessageBoxUi::setOKCallBack(engine::Ref* target, NodeCallback function) {
  _OKTarget = target;
  _OKFunc = function;
}

void MessageBoxUi::setCancelCallBack(engine::Ref* target, NodeCallback function) {
  _CancelTarget = target;
  _CancelFunc = function;
}

void MessageBoxUi::SetLuaOKEvent(const std::string& name, const std::string& parameter) {
  m_strLuaOKEvent = name;
  m_strLuaOKParameter = parameter;
}

void MessageBoxUi::SetLuaCancelEvent(const std::string& name, const std::string& parameter) {
  m_strLuaCancelEvent = name;
  m_strLuaCancelParameter = parameter;
}

void MessageBoxUi::OKBtnCallBack(engine::Ref*, TouchEventType event) {
  if (event == TouchEventType::ENDED) answer(true);
}

void MessageBoxUi::CancelBtnCallBack(engine::Ref*, TouchEventType event) {
  if (event == TouchEventType::ENDED) answer(false);
}

void MessageBoxUi::answer(bool ok) {
  // A callback may drop the scene that holds the box.
  engine::KeepAlive self(this);
  if (_okBtn) _okBtn->setEnabled(false);
  if (_cancelBtn) _cancelBtn->setEnabled(false);
  if (ok && _funOK) {
    const std::function<void()> function = _funOK;
    function();
  }
  const std::string& luaEvent = ok ? m_strLuaOKEvent : m_strLuaCancelEvent;
  engine::Ref* target = ok ? _OKTarget : _CancelTarget;
  const NodeCallback member = ok ? _OKFunc : _CancelFunc;
  if (!luaEvent.empty())
    scriptHost().CallFunc(luaEvent, ok ? m_strLuaOKParameter : m_strLuaCancelParameter);
  else if (target && member)
    (target->*member)(this);
  else
    (ok ? signalOkBtnPressed : signalCancelBtnPressed).emit();
  removeFromParent();
}

void MessageBoxUi::CheckEvent(engine::Ref*, engine::ui::CheckBox::EventType event) {
  const bool checked = event == engine::ui::CheckBox::EventType::SELECTED;
  if (!m_strLuaCheckEvent.empty())
    scriptHost().CallFunc(m_strLuaCheckEvent, checked ? 1 : 0);
  else
    signalCheckStateChange.emit(checked);
}

void MessageBoxUi::SetFrameInfo(const std::string& picture, const engine::Size& size) {
  m_strFramePic = picture;
  m_szFrameSize = size;
}

void MessageBoxUi::SetBtnInfo(int which, const std::string& picture, const engine::Vec2& offset,
                              int fontSize, const engine::Color3B& colour) {
  if (which == 0) {
    m_BtnPic_OK = picture;
    m_BtnOKPos = offset;
    m_iBtnOKFontSize = fontSize;
    m_OkColor_N = colour;
  } else {
    m_BtnPic_Cancel = picture;
    m_BtnCancelPos = offset;
    m_iBtnCancelFontSize = fontSize;
    m_CancelColor_N = colour;
  }
}

void MessageBoxUi::SetCheckInfo(const std::string& picture, const engine::Vec2& offset,
                                int fontSize, const engine::Color3B& colour) {
  m_CheckPic = picture;
  m_CheckPos = offset;
  m_iCheckFontSize = fontSize;
  m_CheckFontColor = colour;
}

void MessageBoxUi::SetTitleInfo(const engine::Vec2& offset, int fontSize, int style,
                                const engine::Color3B& colour) {
  m_ptTitlePos = offset;
  m_iTitleFontSize = fontSize;
  m_iTitleStyle = style;
  m_TitleFontColor = colour;
}

void MessageBoxUi::SetMessageInfo(const engine::Vec2& offset, int lineWidth,
                                  const engine::Size& alignment) {
  m_ptMessageBox = offset;
  m_iMessageLenth = lineWidth;
  m_iMessageStyle = alignment;
}

std::string MessageBoxUi::getTitle() const { return _title->getString(); }

std::string MessageBoxUi::getText() const { return _message->getString(); }

std::string MessageBoxUi::getOkText() const { return _okBtn->getTitleText(); }

std::string MessageBoxUi::getCancelText() const { return _cancelBtn->getTitleText(); }
