// A text-input field: a label that shows its placeholder while nothing is
// typed. No keyboard reaches it on Linux; the typed text is set from code.
#pragma once

#include <string>

#include "platform/engine/label/Label.h"

namespace engine {

class TextFieldTTF : public Label {
 public:
  // A system-font field; a dimensions box above zero wraps the text in it.
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder,
                                                const Size& dimensions, TextHAlignment alignment,
                                                const std::string& fontName, float fontSize);
  bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                           TextHAlignment alignment, const std::string& fontName, float fontSize);

  void setPlaceHolder(const std::string& placeholder);
  const std::string& getPlaceHolder() const { return m_placeHolder; }

  // The typed text; the label shows the placeholder while it is empty.
  // Text that is not valid UTF-8 is refused, as the label refuses it.
  void setString(const std::string& text) override;
  const std::string& getString() const { return m_input; }

 private:
  std::string m_placeHolder;
  std::string m_input;
};

}  // namespace engine
