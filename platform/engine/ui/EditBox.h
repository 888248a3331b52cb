// The edit box: a text field on three nine-patch backgrounds (normal,
// pressed, disabled; protected children stretched to the box's size) with
// its text shown by a label. There is no real keyboard: a release on the
// box opens the stand-in keyboard on it, and what the player types arrives
// through typeText; tests type and press this way.
//
// Text (our rules): the box always holds UTF-8 of at most its maximum
// length in characters (no limit at 0 or below, the default -1). Text
// that is set or typed has each ill-formed UTF-8 sequence replaced by
// U+FFFD (one per maximal ill-formed part), then is cut to the maximum at
// a character boundary, so neither the label nor the box's users ever see
// a partial character. Typing at the maximum adds nothing.
//
// Input flag and mode (the numbers the game passes): flag 0 hides the
// characters, the label showing one "*" for each; flag 4 asks the keyboard
// for capitals, which is a hint to the player only, so typed text is kept
// as typed; the other flags show the text as it is. Mode 0 takes any text,
// line breaks too; every other mode (1 e-mail, 6 single line among them)
// holds one line: typed line breaks are dropped. Both are -1 at first: the
// text shown, any text taken.
//
// The keyboard is one for the process and types into one box at a time:
// opening it on a box closes it on the box before. Each opening tells the
// box keyboardWillShow then keyboardDidShow; each closing keyboardWillHide
// then keyboardDidHide. The stand-in keyboard covers no area (zero
// rectangles) and the box moves nothing for it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class Scale9Sprite;

class EditBox : public Widget {
 public:
  struct KeyboardNotificationInfo {
    Rect begin;
    Rect end;
    float duration = 0;
  };

  // Null without a normal background. Touch on.
  static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                         Scale9Sprite* disabled = nullptr);
  ~EditBox() override;
  virtual bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal,
                                               Scale9Sprite* pressed, Scale9Sprite* disabled);

  virtual void setText(const std::string& text);
  const std::string& getText() const { return m_text; }
  // In characters; the held text is cut to it at once.
  virtual void setMaxLength(int maxLength);
  int getMaxLength() const { return m_maxLength; }
  Label* getTextRenderer() const { return m_textRenderer; }
  // The typed text's font size and colour, and the text shown while the
  // box is empty, with its colour: kept for the look, not drawn apart.
  void setFontSize(int size);
  int getFontSize() const { return m_fontSize; }
  void setFontColor(const Color3B& colour);
  const Color3B& getFontColor() const { return m_fontColour; }
  void setPlaceHolder(const std::string& text) { m_placeHolder = text; }
  const std::string& getPlaceHolder() const { return m_placeHolder; }
  void setPlaceholderFontColor(const Color3B& colour) { m_placeHolderColour = colour; }
  const Color3B& getPlaceholderFontColor() const { return m_placeHolderColour; }

  static constexpr int kInputFlagPassword = 0;
  static constexpr int kInputFlagCapitals = 4;
  static constexpr int kInputModeAny = 0;
  static constexpr int kInputModeEmail = 1;
  static constexpr int kInputModeSingleLine = 6;
  void setInputFlag(int flag);
  int getInputFlag() const { return m_inputFlag; }
  void setInputMode(int mode) { m_inputMode = mode; }
  int getInputMode() const { return m_inputMode; }

  // The stand-in keyboard.
  void openKeyboard();
  void closeKeyboard();
  bool isKeyboardOpen() const { return s_keyboardBox == this; }
  static EditBox* getKeyboardBox() { return s_keyboardBox; }
  // The bytes the player typed, as the keyboard delivers them, go to the
  // box the keyboard is open on; false when it is open on none.
  static bool typeText(std::string_view bytes);

  // The keyboard's notifications; the box itself does nothing with them.
  virtual void keyboardWillShow(KeyboardNotificationInfo& info);
  virtual void keyboardDidShow(KeyboardNotificationInfo& info);
  virtual void keyboardWillHide(KeyboardNotificationInfo& info);
  virtual void keyboardDidHide(KeyboardNotificationInfo& info);

 protected:
  // A release on the box opens the keyboard, after the ENDED event.
  void releaseUpEvent() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;

  Scale9Sprite* _normalRenderer = nullptr;
  Scale9Sprite* _pressedRenderer = nullptr;
  Scale9Sprite* _disabledRenderer = nullptr;

 private:
  void storeText(std::string text);
  void showBackground(Scale9Sprite* shown);
  void showText();

  static EditBox* s_keyboardBox;  // the box typed into; not held
  std::string m_text;
  int m_maxLength = -1;
  int m_inputFlag = -1;
  int m_inputMode = -1;
  Label* m_textRenderer = nullptr;  // a protected child
  int m_fontSize = 12;
  Color3B m_fontColour = Color3B::WHITE;
  std::string m_placeHolder;
  Color3B m_placeHolderColour = Color3B(166, 166, 166);
};

}  // namespace ui
}  // namespace engine
