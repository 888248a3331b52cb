// A font atlas by the text metric: the letter definitions of one font size.
// Letters are prepared before they are asked for, as a glyph atlas would
// render them first; a letter not prepared has no definition.
#pragma once

#include <map>
#include <string>

namespace engine {

struct FontLetterDefinition {
  int xAdvance = 0;  // whole points
  float width = 0;
  float height = 0;
  bool validDefinition = false;
};

class FontAtlas {
 public:
  explicit FontAtlas(float fontSize) : m_fontSize(fontSize) {}

  float getFontSize() const { return m_fontSize; }
  float getLineHeight() const;
  void prepareLetterDefinitions(const std::u32string& text);
  // False, with `out` left as it was, for a letter not prepared.
  bool getLetterDefinitionForChar(char32_t letter, FontLetterDefinition& out) const;

 private:
  float m_fontSize;
  std::map<char32_t, FontLetterDefinition> m_letters;
};

}  // namespace engine
