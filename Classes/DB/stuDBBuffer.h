// A row of the buff table ("Buffer"), as the map manager reads and caches
// it: names and icons, the skill, whether it shows, its effect group, the
// colour it tints its role with and the order of competing colours, and
// the effect bits it sets on the role.
#pragma once

#include <string>

struct stuDBBuffer {
  std::string name;
  std::string detail;
  std::string icon;
  std::string iconmin;
  int id = 0;
  int skillid = 0;
  int nShow = 0;
  int effectid = 0;
  int groupType = 0;
  int priority = 0;
  std::string roleColor;  // "{r,g,b}"
  unsigned uEffect1 = 0;
};
