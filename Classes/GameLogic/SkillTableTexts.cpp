#include "GameLogic/SkillTableTexts.h"

#include <charconv>

namespace {

// The white space that scanf's "%d" and atoi skip.
bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Reads an int at the front of `text` (blanks first, an optional '+'),
// moving past it; false when none is there or it does not fit.
bool readNumber(std::string_view& text, int& value) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  // One sign at most: from_chars takes a '-' of its own, so none may
  // follow a '+'.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(at - text.data()));
  return true;
}

template <class Fn>
void eachField(std::string_view text, Fn&& fn) {
  for (;;) {
    const size_t comma = text.find(',');
    fn(text.substr(0, comma));
    if (comma == std::string_view::npos) return;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

int skillTableNumber(std::string_view field) {
  int value = 0;
  if (!readNumber(field, value)) return 0;
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  return field.empty() ? value : 0;
}

std::unordered_map<int, int> skillCostItems(std::string_view text) {
  std::unordered_map<int, int> costs;
  if (text.empty() || text == "-1") return costs;
  eachField(text, [&](std::string_view field) {
    if (field.empty()) return;
    const int item = skillTableNumber(field);
    if (item != 0) costs[item] = item;
  });
  return costs;
}

std::vector<stuGroupItem> skillGroupArea(std::string_view text,
                                         const std::map<int, stuGroupItem>& cells) {
  std::vector<stuGroupItem> area;
  if (text == "0,728") {
    for (const auto& [id, cell] : cells) area.push_back(cell);
    return area;
  }
  if (text.empty()) return area;
  eachField(text, [&](std::string_view field) {
    const auto cell = cells.find(skillTableNumber(field));
    if (cell != cells.end()) area.push_back(cell->second);
  });
  return area;
}

void skillShakeText(std::string_view text, int& wait, int& time) {
  wait = time = 0;
  if (text.size() <= 2 || text.front() != '{') return;
  text.remove_prefix(1);
  if (!readNumber(text, wait)) return;
  if (text.empty() || text.front() != ',') return;
  text.remove_prefix(1);
  readNumber(text, time);
}
