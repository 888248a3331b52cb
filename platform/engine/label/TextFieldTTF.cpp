/*
 * Keeps the typed text apart from the text the label displays, so that a placeholder never passes
 * for input. Both setters choose what to show and hand it to Label::setString(), which checks and
 * measures it. The placeholder is displayed only while the typed text is empty.
 */
#include "platform/engine/label/TextFieldTTF.h"

namespace engine {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const Size& dimensions,
                                                     TextHAlignment alignment,
                                                     const std::string& fontName, float fontSize) {
  return createWith<TextFieldTTF>([&](TextFieldTTF* field) {
    return field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
  });
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName,
                                       float fontSize) {
  if (!initWithSystemFont("", fontName, fontSize, dimensions, alignment, TextVAlignment::TOP))
    return false;
  setPlaceHolder(placeholder);
  return true;
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
  m_placeHolder = placeholder;
  if (m_input.empty()) Label::setString(m_placeHolder);
}

void TextFieldTTF::setString(const std::string& text) {
  const std::string& shown = text.empty() ? m_placeHolder : text;
  Label::setString(shown);
  // Label::setString() returns nothing, so comparing the label's text afterwards tells whether it
  // was accepted. Refused text leaves m_input as it was.
  if (Label::getString() == shown) m_input = text;
}

}  // namespace engine
