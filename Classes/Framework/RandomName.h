// Proposals for a new role's name: a random surname joined to a random
// male or female given name, from the lists of the text file
// "namelist.txt" (UTF-8, one entry per line, lines ended by carriage
// return, line feed or both; each line a surname, a male and a female
// given name separated by tabs). A line is used only when it splits into
// exactly three non-empty fields. The proposal still passes the checks of
// role creation. Reading the file seeds the process-wide random generator
// from the wall clock. Main thread only.
#pragma once

#include <string>
#include <vector>

using StrVector = std::vector<std::string>;

class RandomName {
 public:
  // Made, and the file read, on first use.
  static RandomName* getInstance();
  // The next getInstance reads the file again.
  static void destroyInstance();

  // A surname followed directly by a given name; empty when the lists are.
  std::string GetName(bool male);

  const StrVector& surnames() const { return _firstName; }
  const StrVector& maleNames() const { return _manName; }
  const StrVector& femaleNames() const { return _womenName; }

  RandomName(const RandomName&) = delete;
  RandomName& operator=(const RandomName&) = delete;

 private:
  RandomName();

  StrVector _firstName;
  StrVector _manName;
  StrVector _womenName;
};

// The non-empty pieces of the text between any of the delimiter characters.
StrVector splitString(const std::string& text, const std::string& delimiters);
// An entry drawn with rand(); empty for an empty list.
std::string GetRandom(const StrVector& list);
