// The message box: a title, a text and one or two buttons. Draws nothing
// yet; the texts are kept, and a press takes the box away and signals its
// button.
#pragma once

#include <string>

#include "Base/c_signal.h"
#include "platform/engine/nodes/Layer.h"

class MessageBoxUi : public engine::Layer {
 public:
  static MessageBoxUi* createWithOneBtn(const char* title, const char* text, const char* okText);
  static MessageBoxUi* createWithTwoBtn(const char* title, const char* text, const char* okText,
                                        const char* cancelText);
  using Layer::init;
  bool init(const char* title, const char* text, const char* okText, const char* cancelText);

  void onOkPressed();
  void onCancelPressed();

  const std::string& getTitle() const { return m_title; }
  const std::string& getText() const { return m_text; }
  const std::string& getOkText() const { return m_okText; }
  const std::string& getCancelText() const { return m_cancelText; }

  c_signal<void> signalOkBtnPressed;
  c_signal<void> signalCancelBtnPressed;

 private:
  void press(const c_signal<void>& signal);

  std::string m_title;
  std::string m_text;
  std::string m_okText;
  std::string m_cancelText;
};
