// The real-name form: the legal name and the identity number the login
// server asks for, sent once per tap of send (the button stays off until
// the login screen hears the answer). Laid out from the store's record,
// which has no set flag: its built-in texts are the form's own layout, and
// a script's text that yields fewer values keeps the built-in ones for the
// rest. Swallows every touch while open. Main thread only.
#pragma once

#include "platform/engine/nodes/Layer.h"
#include "platform/engine/ui/Widget.h"

class CLuaNode;
class ZrButton;
class ZrEditBox;

class RealNameUI : public engine::Layer {
 public:
  using TouchEventType = engine::ui::Widget::TouchEventType;

  static RealNameUI* create();
  ~RealNameUI() override;
  bool init() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  void onConfirmBtn(engine::Ref* sender, TouchEventType event);
  // Turns the send button on, whatever the argument.
  void setEnabled(bool enabled);

  ZrEditBox* nameField() const { return _pEditName; }
  ZrEditBox* identityField() const { return _pEditSFZ; }
  ZrButton* sendButton() const { return _pSendBtn; }
  ZrButton* closeButton() const { return m_closeBtn; }
  CLuaNode* frame() const { return m_frame; }

 private:
  ZrEditBox* _pEditName = nullptr;
  ZrEditBox* _pEditSFZ = nullptr;
  ZrButton* _pSendBtn = nullptr;
  ZrButton* m_closeBtn = nullptr;
  CLuaNode* m_frame = nullptr;
};
