// Small tools of the map's touch handling and the hot update's extraction.
// They live in a namespace so that basename never meets the C library's
// function of that name, which returns the last component instead.
#pragma once

#include <string>

namespace Tools {

// True when the previous call was 51 to 999 ms ago on the client clock
// (Base/ClientClock.h). Every call counts as a tap, so a third tap soon after a double tap
// makes another; the first tap of the process never does.
bool IsDoubleClick();

// The directory part of a path: the text before its last "/" or backslash,
// without that separator; the whole path when it holds neither.
std::string basename(const std::string& path);

}  // namespace Tools
