// Text lookups and the safe filling of their "%s" places.
#include "GameLogic/StringMgr.h"

#include "DB/DB_CMD.h"

StringMgr* StringMgr::getInstance() {
  static StringMgr manager;
  return &manager;
}

std::string StringMgr::getString(int id) {
  auto found = _strMap.find(id);
  if (found != _strMap.end()) return found->second;
  std::string text;
  DB_CMD cmd("String", "SELECT * FROM String WHERE ID = ?1", id, true);
  while (cmd.retrieve_row()) text = cmd.get_text("str");  // the last match wins
  _strMap.emplace(id, text);
  return text;
}

std::string StringMgr::toString(int id, const std::string& s1) { return fill(getString(id), {s1}); }

std::string StringMgr::toString(int id, const std::string& s1, const std::string& s2) {
  return fill(getString(id), {s1, s2});
}

// The digits stay in a local string because fill takes a pointer to them, which must hold until it
// returns.
std::string StringMgr::toString(int id, const std::string& s1, int number) {
  const std::string digits = std::to_string(number);
  return fill(getString(id), {s1}, &digits);
}

// With the value "Bo" and the number 5, "%s has %d%%" becomes "Bo has 5%".
std::string StringMgr::fill(const std::string& text, const std::vector<std::string>& values,
                            const std::string* number) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" at the very end of the text has no letter after it; the zero matches no branch, so it
    // is copied as it stands.
    char directive = text[i] == '%' && i + 1 < text.size() ? text[i + 1] : '\0';
    if (directive == '%') {
      out += '%';
      ++i;
    } else if (directive == 's' && next < values.size()) {
      // The value goes straight to the output and is not scanned again, so a "%s" inside a value
      // stays literal.
      out += values[next++];
      ++i;
    } else if (directive == 'd' && number && next == values.size()) {
      out += *number;
      number = nullptr;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
