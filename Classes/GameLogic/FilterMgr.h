// The name filter: the legality of names and short texts typed by the
// player (role, guild and stall names, guild and profile texts) and the
// search for banned words, with a masker for chat lines. The banned-word
// list is empty until something loads it, so that test passes every
// text. Results: 0 accepted; -351 a banned word, -352 too long, -353
// empty, -354 an illegal character (or, masking off, a banned word in a
// chat text), -355 an empty chat text, -356 a chat text too long. Main
// thread only.
#pragma once

#include <string>
#include <vector>

#include "Base/s_net_cmd.h"

class FilterMgr {
 public:
  static FilterMgr* getInstance();

  // Appends the "Name" of every row of the "NameBan" table to the list.
  void LoadFilterInfoFromDB();

  // -351 when a word of the list occurs in the UTF-8 name (ASCII letters
  // compared without case; an empty word occurs everywhere), else 0. A
  // null list passes.
  int IsNameInNameFilterFile(const std::string& name) const;
  int IsNameInNameFilterFile(const std::string& name, const std::vector<std::string>* list) const;
  // UTF-8: -353 empty, -352 more than maxLen bytes, -354 for ASCII space,
  // punctuation, tab or a line break; every byte from 0x80 up passes.
  int IsNameLegal(const std::string& name, int maxLen, int extra) const;
  // UTF-16: -353 for a missing or empty name, -352 for more than maxLen
  // units, -354 for a space, a line break, a tab or punctuation of the
  // ASCII, general, CJK or full-width ranges, else 0. The last argument
  // has no effect in either form.
  int IsNameLegal(const WCHAR* name, int maxLen, int extra) const;
  // The UTF-8 legality, then the banned words.
  int CheckName(const std::string& name, int maxLen, int extra,
                const std::vector<std::string>* list) const;
  int is_a_valid_name(const std::string& name, int maxLen, int extra) const;
  // Free text: -353 empty, -352 more than maxLen bytes; then the banned
  // words for CheckContent.
  int IsContentLegal(const std::string& text, int maxLen, int extra) const;
  int CheckContent(const std::string& text, int maxLen, int extra,
                   const std::vector<std::string>* list) const;
  // The chat masker: with mask, every banned word (bytes, ASCII letters
  // without case) becomes as many '*' as it has bytes, the other letters
  // keep their case; without, a hit is -354.
  int WordsFilterForChat(std::string& text, const std::vector<std::string>* list, bool mask) const;
  // The masker with the member list, then -356 beyond maxLen bytes.
  int words_filter(std::string& text, int maxLen, bool mask) const;

  // Banned words, UTF-8.
  std::vector<std::string> m_vec_name_filter;

  FilterMgr(const FilterMgr&) = delete;
  FilterMgr& operator=(const FilterMgr&) = delete;

 private:
  FilterMgr() = default;
};
