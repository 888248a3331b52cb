// The text metric of every label. No font is ever opened on Linux: text is
// measured with fixed numbers, so layouts can be asserted exactly.
//
// For a font size s (points):
// - a code point of the East Asian wide ranges below (CJK ideographs,
//   kana, Hangul, full-width forms and punctuation) advances trunc(s);
// - a line feed advances 0 and breaks the line; other control characters
//   (below U+0020, and U+007F) advance 0;
// - every other code point advances trunc(s / 2);
// - a line is trunc(s * 5 / 4) high, and so is every glyph.
// A text is as wide as its widest line and as high as its lines together;
// the empty text measures 0 x 0. Font sizes are taken between 0 and 4096.
// Advances are whole points, so the widths of a text's pieces add up to the
// width of the whole.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Size.h"

namespace engine {
namespace TextMetric {

bool isWide(char32_t codePoint);
int advance(char32_t codePoint, float fontSize);
int lineHeight(float fontSize);

// The sum of the advances.
int width(const std::u32string& text, float fontSize);
// The lines of `text`, broken at its line feeds and, when `maxLineWidth` is
// above 0, before the first character that would cross it (a line keeps at
// least one character). An empty text is one empty line.
std::vector<std::u32string> breakLines(const std::u32string& text, float fontSize,
                                       float maxLineWidth);

// The size of `text` laid out as above.
Size measure(const std::u32string& text, float fontSize, float maxLineWidth);

}  // namespace TextMetric
}  // namespace engine
