// The texts of the item tables that hold more than one value: a name
// colour ("{r,g,b}"), an equipment's attribute list and a suit's bonuses
// (both "SuitAttr", JSON). All come from data files, so all are read
// within the text's length, with no fixed buffer and no recursion.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "Base/ItemDefine.h"
#include "platform/engine/base/Color.h"

// A text of 4 bytes or fewer is white. A longer one is read as "{%d,%d,%d}"
// would read it (blanks before a number skipped, an optional sign): each
// number read gives the low byte of its value; reading stops at the first
// mismatch and the components not read stay 255.
engine::Color3B itemColourText(std::string_view text);

// The attributes of a "SuitAttr" text of 3 bytes or more: the root object's
// "attr" array, one entry per element, {"n" as an int (else 0), "v" as any
// number truncated to 64 bits and held at the 64-bit limits (else 0)}. Not
// valid JSON, a root that is no object or no "attr" array: none.
std::vector<tagRoleAttEffect64> suitAttrList(std::string_view text);

// A suit's bonuses from its "SuitAttr" text: the root object's "attr"
// array of {"c": pieces needed, "n": attribute, "v": value}, a member that
// is missing or no 32-bit integer read as -1; each element whose value is
// not -1 adds {n, v} to the list of its count, in order. Not valid JSON, a
// root that is no object or no "attr" array: none.
std::map<int, std::vector<SuitArr>> suitBonusList(std::string_view text);
