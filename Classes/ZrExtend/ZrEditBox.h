// The edit box of the game's windows (kind NT_Edit): the engine's edit box
// on three nine-patch backgrounds that tells a Lua function its text,
// "%ll%s", when a press on it ends: the text it holds at that moment, as
// it holds it (UTF-8 of whole characters, at most its maximum length, with
// each ill-formed part of what the keyboard typed replaced by U+FFFD by
// the engine's box; scripts convert). Going back to the normal look
// without a press calls nothing.
//
// Every box registers with the script host, for the translate entries
// scripts attach to it, from its construction to its destruction. The
// keyboard's notifications only write their names to standard output.
#pragma once

#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/ui/EditBox.h"

class ZrEditBox : public engine::ui::EditBox {
 public:
  // Autoreleased; null when the init fails (no normal background).
  static ZrEditBox* create(const engine::Size& size, engine::ui::Scale9Sprite* normal,
                           engine::ui::Scale9Sprite* pressed, engine::ui::Scale9Sprite* disabled);
  // A box of no size on three empty package nine-patches.
  static ZrEditBox* create();
  ZrEditBox();
  ~ZrEditBox() override;

  void SetLuaClickEvent(const std::string& name) { _LuaClickEvent = name; }
  std::string GetLuaClickEvent() const { return _LuaClickEvent; }

  void keyboardWillShow(KeyboardNotificationInfo& info) override;
  void keyboardDidShow(KeyboardNotificationInfo& info) override;
  void keyboardWillHide(KeyboardNotificationInfo& info) override;
  void keyboardDidHide(KeyboardNotificationInfo& info) override;

 protected:
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;

 private:
  bool m_bTouched = false;
  std::string _LuaClickEvent;
};
