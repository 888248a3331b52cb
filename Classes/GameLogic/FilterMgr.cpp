/*
 * Checks names, free texts and chat lines, answering 0 or a negative code, and masks banned words
 * in chat. Name and content checks test the form first and search the banned words only if it
 * passes, so a form error hides a banned word. The chat path skips the character test and rewrites
 * the caller's string in place. The shorter overloads use the shared m_vec_name_filter, while the
 * others take a list from the caller.
 */
#include "GameLogic/FilterMgr.h"

#include <cstdint>

#include "DB/DB_CMD.h"

namespace {

bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool lower(char c) { return c >= 'a' && c <= 'z'; }

// Changes ASCII letters only and keeps the byte count, so an offset in the result fits the
// original too; WordsFilterForChat relies on this.
std::string lowered(std::string text) {
  for (char& c : text)
    if (upper(c)) c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Full-width digits and letters lie between the last ranges and pass, as do ideographs such as
// 0x4E00. The underscore, 0x5F, is refused.
bool illegalUnit(char16_t u) {
  struct Range {
    char16_t first, last;
  };
  static constexpr Range kIllegal[] = {
      {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x002F}, {0x003A, 0x0040},
      {0x005B, 0x0060}, {0x007B, 0x007F}, {0x2000, 0x2050}, {0x3000, 0x301F},
      {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65},
  };
  for (const Range& r : kIllegal)
    if (u >= r.first && u <= r.last) return true;
  return false;
}

// Read as a signed byte, so everything from 0x80 up is below 0 and passes.
bool illegalByte(char c) {
  const auto b = static_cast<signed char>(c);
  return b == 0x09 || b == 0x0A || b == 0x0D || (b >= 0x20 && b <= 0x2F) ||
         (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60) || (b >= 0x7B && b <= 0x7F);
}

int lengthResult(const std::string& text, int maxLen) {
  if (text.empty()) return -353;
  // Widened to a signed type so that a negative maxLen refuses any text instead of turning into a
  // huge limit.
  if (static_cast<long long>(text.size()) > maxLen) return -352;
  return 0;
}

}  // namespace

FilterMgr* FilterMgr::getInstance() {
  static FilterMgr manager;
  return &manager;
}

// A second call appends the same rows again, which lengthens each search.
void FilterMgr::LoadFilterInfoFromDB() {
  DB_CMD cmd("NameBan", "SELECT * FROM NameBan", true);
  while (cmd.retrieve_row()) m_vec_name_filter.push_back(cmd.get_text("Name"));
}

int FilterMgr::IsNameInNameFilterFile(const std::string& name) const {
  return IsNameInNameFilterFile(name, &m_vec_name_filter);
}

int FilterMgr::IsNameInNameFilterFile(const std::string& name,
                                      const std::vector<std::string>* list) const {
  if (!list) return 0;
  const std::string text = lowered(name);
  for (const std::string& word : *list) {
    if (word.size() > text.size()) continue;
    if (word.empty() || text.find(lowered(word)) != std::string::npos) return -351;
  }
  return 0;
}

int FilterMgr::IsNameLegal(const std::string& name, int maxLen, int) const {
  if (const int r = lengthResult(name, maxLen)) return r;
  for (char c : name)
    if (illegalByte(c)) return -354;
  return 0;
}

int FilterMgr::IsNameLegal(const WCHAR* name, int maxLen, int) const {
  // A pointer with all bits set counts as a missing name too, and is turned away before it is
  // read.
  if (!name || reinterpret_cast<uintptr_t>(name) == UINTPTR_MAX) return -353;
  size_t n = 0;
  while (name[n] != 0) ++n;
  if (n == 0) return -353;
  if (n > static_cast<unsigned>(maxLen)) return -352;
  for (size_t i = 0; i < n; ++i)
    if (illegalUnit(name[i])) return -354;
  return 0;
}

int FilterMgr::CheckName(const std::string& name, int maxLen, int extra,
                         const std::vector<std::string>* list) const {
  if (const int r = IsNameLegal(name, maxLen, extra)) return r;
  return IsNameInNameFilterFile(name, list);
}

int FilterMgr::is_a_valid_name(const std::string& name, int maxLen, int extra) const {
  return CheckName(name, maxLen, extra, &m_vec_name_filter);
}

// Tests no characters, so spaces, punctuation and line breaks are accepted in free text.
int FilterMgr::IsContentLegal(const std::string& text, int maxLen, int) const {
  return lengthResult(text, maxLen);
}

int FilterMgr::CheckContent(const std::string& text, int maxLen, int extra,
                            const std::vector<std::string>* list) const {
  if (const int r = IsContentLegal(text, maxLen, extra)) return r;
  return IsNameInNameFilterFile(text, list);
}

int FilterMgr::WordsFilterForChat(std::string& text, const std::vector<std::string>* list,
                                  bool mask) const {
  if (text.empty()) return -355;
  // The search runs on a lowered text, and this copy brings the capitals back: "Hello BAD" with
  // the word "bad" becomes "hello ***" and then "Hello ***".
  const std::string kept = text;
  text = lowered(std::move(text));
  if (list) {
    for (const std::string& word : *list) {
      if (word.size() > text.size()) continue;
      const std::string w = lowered(word);
      size_t at = text.find(w);
      if (at == std::string::npos) continue;
      if (!mask) return -354;
      // With a length of 0 the search below would find the same place forever.
      if (w.empty()) continue;
      while (at != std::string::npos) {
        text.replace(at, w.size(), w.size(), '*');
        // Continuing behind the stars keeps a banned word that itself consists of '*' from
        // matching its own mask endlessly.
        at = text.find(w, at + w.size());
      }
    }
  }
  // Stars are not lower-case letters, so masked places stay masked.
  for (size_t i = 0; i < text.size(); ++i)
    if (lower(text[i])) text[i] = kept[i];
  return 0;
}

int FilterMgr::words_filter(std::string& text, int maxLen, bool mask) const {
  if (const int r = WordsFilterForChat(text, &m_vec_name_filter, mask)) return r;
  // Masking keeps the byte count, so this measures the original length; the text is already masked
  // when -356 is returned.
  return text.size() > static_cast<unsigned>(maxLen) ? -356 : 0;
}
