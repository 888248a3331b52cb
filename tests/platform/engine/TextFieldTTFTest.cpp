// The text-input field: the placeholder shows while nothing is typed, the
// typed text replaces it and is what the field answers, and the label's
// rules (UTF-8 only, a dimensions box) hold for it.
#include <gtest/gtest.h>

#include "platform/engine/label/TextFieldTTF.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using TextFields = EngineTest;

// The expected sizes come from a plain label with the same font, so the tests need no fixed
// numbers for glyph widths.
Size measured(const std::string& text, float size) {
  return Label::createWithSystemFont(text, "Arial", size)->getContentSize();
}

TEST_F(TextFields, ThePlaceholderShowsUntilTextIsTypedAndAfterItIsCleared) {
  TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("name?", Size::ZERO,
                                                               TextHAlignment::LEFT, "Arial", 20);
  ASSERT_NE(field, nullptr);
  // This is the same object seen as its base class. The pointer's type decides what getString()
  // answers: the typed text through the field, the text on display through the label.
  const Label* shown = field;
  EXPECT_EQ(field->getString(), "");
  EXPECT_EQ(shown->getString(), "name?");
  EXPECT_EQ(field->getContentSize(), measured("name?", 20));

  field->setString("Aria 中");
  EXPECT_EQ(field->getString(), "Aria 中");
  EXPECT_EQ(shown->getString(), "Aria 中");
  EXPECT_EQ(field->getContentSize(), measured("Aria 中", 20));

  // The new placeholder is only kept for later here; it comes into view once the text is cleared.
  field->setPlaceHolder("who?");
  EXPECT_EQ(shown->getString(), "Aria 中") << "the typed text stays in view";
  field->setString("");
  EXPECT_EQ(field->getString(), "");
  EXPECT_EQ(shown->getString(), "who?");
}

TEST_F(TextFields, TextThatIsNotUtf8IsRefusedAndTheFieldKeepsWhatItHad) {
  TextFieldTTF* field =
      TextFieldTTF::textFieldWithPlaceHolder("", Size::ZERO, TextHAlignment::LEFT, "Arial", 20);
  field->setString("kept");
  android::LogCapture log;
  // The byte C0 can't occur in valid UTF-8, so the whole string is refused and both the typed and
  // the displayed text stay.
  field->setString("\xC0\xAF");
  EXPECT_EQ(field->getString(), "kept");
  EXPECT_EQ(static_cast<const Label*>(field)->getString(), "kept");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextFields, ADimensionsBoxIsTheFieldsSizeEvenWhenEmpty) {
  // Placeholder and text are both empty, so the size can come only from the box.
  TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("", Size(120, 40),
                                                               TextHAlignment::CENTER, "Arial", 16);
  EXPECT_EQ(field->getContentSize(), Size(120, 40));
  EXPECT_EQ(field->getHorizontalAlignment(), TextHAlignment::CENTER);
  EXPECT_EQ(field->getSystemFontName(), "Arial");
  EXPECT_EQ(field->getSystemFontSize(), 16);
}

}  // namespace
