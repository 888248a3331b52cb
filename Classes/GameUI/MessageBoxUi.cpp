#include "GameUI/MessageBoxUi.h"

MessageBoxUi* MessageBoxUi::createWithOneBtn(const char* title, const char* text,
                                             const char* okText) {
  return engine::create<MessageBoxUi>(title, text, okText, "");
}

MessageBoxUi* MessageBoxUi::createWithTwoBtn(const char* title, const char* text,
                                             const char* okText, const char* cancelText) {
  return engine::create<MessageBoxUi>(title, text, okText, cancelText);
}

bool MessageBoxUi::init(const char* title, const char* text, const char* okText,
                        const char* cancelText) {
  if (!Layer::init()) return false;
  m_title = title;
  m_text = text;
  m_okText = okText;
  m_cancelText = cancelText;
  setTouchEnabled(true);
  return true;
}

void MessageBoxUi::onOkPressed() { press(signalOkBtnPressed); }

void MessageBoxUi::onCancelPressed() { press(signalCancelBtnPressed); }

void MessageBoxUi::press(const c_signal<void>& signal) {
  retain();
  removeFromParent();
  signal.emit();
  release();
}
