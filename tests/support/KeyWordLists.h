// Keyword lists and chat lines for the word filter's tests and benchmark,
// the same for every seed on every machine: keywords of 2 to 4 Chinese
// characters whose first characters come from a set of 2,500, and lines of
// 10 to 60 characters, either ordinary (most characters outside that set,
// some spaces and ASCII) or dense in key characters (every character a key,
// with whole keywords among them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keywordlists {

constexpr uint32_t kKeyCharacters = 2500;

class Draw {
 public:
  explicit Draw(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
  // 0 to n - 1.
  uint32_t below(uint32_t n) {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>((m_state >> 33) % n);
  }

 private:
  uint64_t m_state;
};

inline void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A key character: U+4E00 on.
inline void appendKeyCharacter(std::string& out, Draw& draw) {
  appendUtf8(out, 0x4E00 + draw.below(kKeyCharacters));
}

inline std::vector<std::string> keyWords(size_t count, uint32_t seed) {
  Draw draw(seed);
  std::vector<std::string> words;
  words.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::string word;
    for (uint32_t n = 2 + draw.below(3); n > 0; --n) appendKeyCharacter(word, draw);
    words.push_back(std::move(word));
  }
  return words;
}

// An ordinary line: one character in ten a key character, the others from
// the 5,000 after them, spaces and ASCII letters.
inline std::string chatLine(Draw& draw) {
  std::string line;
  for (uint32_t n = 10 + draw.below(51); n > 0; --n) {
    const uint32_t pick = draw.below(20);
    if (pick < 2)
      appendKeyCharacter(line, draw);
    else if (pick < 4)
      line += ' ';
    else if (pick < 8)
      line += static_cast<char>('a' + draw.below(26));
    else
      appendUtf8(line, 0x4E00 + kKeyCharacters + draw.below(5000));
  }
  return line;
}

// A dense line: key characters only, a whole keyword of the list every few
// characters.
inline std::string denseLine(Draw& draw, const std::vector<std::string>& words) {
  std::string line;
  const uint32_t length = 10 + draw.below(51);
  for (uint32_t n = 0; n < length;) {
    const std::string& word = words[draw.below(static_cast<uint32_t>(words.size()))];
    const auto characters = static_cast<uint32_t>(word.size() / 3);
    if (draw.below(4) == 0 && n + characters <= length) {
      line += word;
      n += characters;
    } else {
      appendKeyCharacter(line, draw);
      ++n;
    }
  }
  return line;
}

}  // namespace keywordlists
