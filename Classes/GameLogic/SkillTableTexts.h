// The texts of the skill table that hold more than one value: the items a
// cast costs ("CostItemId"), the cells a group attack hits ("groupArea")
// and the screen shake ("{wait,time}"). They come from data files, so each
// is read within its length with checked conversions: a field that is not
// a number, or one out of the int range, counts as 0.
#pragma once

#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Base/SkillDefine.h"

// A decimal integer with an optional sign, blanks around it allowed; 0 for
// anything else.
int skillTableNumber(std::string_view field);

// Empty or exactly "-1": no cost. Otherwise the comma-separated fields,
// empty ones dropped; each value but 0 maps to itself.
std::unordered_map<int, int> skillCostItems(std::string_view text);

// Exactly "0,728": every cell in ascending id. Otherwise the cells the
// comma-separated ids name, in order; unknown ids are skipped.
std::vector<stuGroupItem> skillGroupArea(std::string_view text,
                                         const std::map<int, stuGroupItem>& cells);

// "{wait,time}" for a text longer than 2 characters, read as far as it
// matches; numbers not read stay 0.
void skillShakeText(std::string_view text, int& wait, int& time);
