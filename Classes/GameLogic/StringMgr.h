// User texts by numeric id from the text table "String" (columns ID and
// str), kept for the rest of the process once looked up. Texts may hold "%s"
// places for values and "%%" for a percent sign. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

class StringMgr {
 public:
  static StringMgr* getInstance();

  // The text of the id, or an empty text when the table has none (the empty
  // result is kept too, so a missing id is queried once).
  std::string getString(int id);
  // The text with its "%s" places filled by the values in order and "%%"
  // turned into "%". Any other directive, and a "%s" without a value, stays
  // as written: texts come from a data file and are never used as a format.
  std::string toString(int id, const std::string& s1);
  std::string toString(int id, const std::string& s1, const std::string& s2);
  // The same with one "%d" place after the value's, filled with the number;
  // a "%d" before it, or a second one, stays as written.
  std::string toString(int id, const std::string& s1, int number);

  StringMgr(const StringMgr&) = delete;
  StringMgr& operator=(const StringMgr&) = delete;

 private:
  StringMgr() = default;
  // `number`, when given, fills the first "%d" once every value is placed.
  static std::string fill(const std::string& text, const std::vector<std::string>& values,
                          const std::string* number = nullptr);

  std::map<int, std::string> _strMap;
};
