// The wide ranges follow the East Asian Width property's wide and
// full-width blocks, as far as game text meets them.
#include "platform/engine/label/TextMetric.h"

#include <algorithm>

namespace engine {
namespace TextMetric {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

constexpr Range kWide[] = {
    {0x1100, 0x115F},    // Hangul Jamo initials
    {0x2E80, 0x303E},    // CJK radicals, Kangxi, ideographic description, CJK symbols
    {0x3041, 0x33FF},    // kana, Bopomofo, Hangul compatibility, enclosed and compatibility
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE30, 0xFE4F},    // CJK compatibility forms
    {0xFF00, 0xFF60},    // full-width forms
    {0xFFE0, 0xFFE6},    // full-width signs
    {0x20000, 0x3FFFD},  // CJK extensions B and later
};

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// NaN and negative sizes count as 0.
float usableSize(float fontSize) { return fontSize > 0 ? std::min(fontSize, 4096.0f) : 0; }

}  // namespace

bool isWide(char32_t codePoint) {
  return std::any_of(std::begin(kWide), std::end(kWide), [codePoint](const Range& r) {
    return codePoint >= r.first && codePoint <= r.last;
  });
}

int advance(char32_t codePoint, float fontSize) {
  if (isControl(codePoint)) return 0;
  float s = usableSize(fontSize);
  return static_cast<int>(isWide(codePoint) ? s : s / 2);
}

int lineHeight(float fontSize) { return static_cast<int>(usableSize(fontSize) * 5 / 4); }

int width(const std::u32string& text, float fontSize) {
  int w = 0;
  for (char32_t c : text) w += advance(c, fontSize);
  return w;
}

std::vector<std::u32string> breakLines(const std::u32string& text, float fontSize,
                                       float maxLineWidth) {
  std::vector<std::u32string> lines(1);
  int lineWidth = 0;
  for (char32_t c : text) {
    if (c == U'\n') {
      lines.emplace_back();
      lineWidth = 0;
      continue;
    }
    int a = advance(c, fontSize);
    if (maxLineWidth > 0 && !lines.back().empty() && lineWidth + a > maxLineWidth) {
      lines.emplace_back();
      lineWidth = 0;
    }
    lines.back().push_back(c);
    lineWidth += a;
  }
  return lines;
}

Size measure(const std::u32string& text, float fontSize, float maxLineWidth) {
  if (text.empty()) return Size::ZERO;
  std::vector<std::u32string> lines = breakLines(text, fontSize, maxLineWidth);
  int widest = 0;
  for (const std::u32string& line : lines) widest = std::max(widest, width(line, fontSize));
  return Size(static_cast<float>(widest),
              static_cast<float>(lineHeight(fontSize) * static_cast<int>(lines.size())));
}

}  // namespace TextMetric
}  // namespace engine
