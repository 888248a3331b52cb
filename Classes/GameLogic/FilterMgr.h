// The name filter, as far as role creation asks it so far: the banned-word
// test and the legality of a UTF-16 name. The banned-word list is empty
// until something loads it, so that test passes every name. Main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "Base/s_net_cmd.h"

class FilterMgr {
 public:
  static FilterMgr* getInstance();

  // -351 when a word of the list occurs in the UTF-8 name (ASCII letters
  // compared without case), else 0.
  int IsNameInNameFilterFile(const std::string& name) const;
  // -353 for a missing or empty name, -352 for more than maxLen units,
  // -354 for a space, a line break, a tab or punctuation of the ASCII,
  // general, CJK or full-width ranges, else 0. The last argument has no
  // effect.
  int IsNameLegal(const WCHAR* name, int maxLen, int extra) const;

  // Banned words, UTF-8.
  std::vector<std::string> m_vec_name_filter;

  FilterMgr(const FilterMgr&) = delete;
  FilterMgr& operator=(const FilterMgr&) = delete;

 private:
  FilterMgr() = default;
};
