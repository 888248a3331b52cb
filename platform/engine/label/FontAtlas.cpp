// Every definition comes from the text metric, so a text's advances add up
// to the width a label of the same size measures.
#include "platform/engine/label/FontAtlas.h"

#include "platform/engine/label/TextMetric.h"

namespace engine {

float FontAtlas::getLineHeight() const {
  return static_cast<float>(TextMetric::lineHeight(m_fontSize));
}

void FontAtlas::prepareLetterDefinitions(const std::u32string& text) {
  for (char32_t c : text) {
    if (m_letters.contains(c)) continue;
    FontLetterDefinition d;
    d.xAdvance = TextMetric::advance(c, m_fontSize);
    d.width = static_cast<float>(d.xAdvance);
    d.height = getLineHeight();
    d.validDefinition = true;
    m_letters.emplace(c, d);
  }
}

bool FontAtlas::getLetterDefinitionForChar(char32_t letter, FontLetterDefinition& out) const {
  auto it = m_letters.find(letter);
  if (it == m_letters.end()) return false;
  out = it->second;
  return true;
}

}  // namespace engine
