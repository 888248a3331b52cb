// The texts of the item tables that hold more than one value: a name
// colour ("{r,g,b}") and an equipment's attribute list ("SuitAttr", JSON).
// Both come from data files, so both are read within the text's length,
// with no fixed buffer and no recursion.
#pragma once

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
