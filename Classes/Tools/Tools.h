// Small tools of the map's touch handling and the hot update's extraction.
// They live in a namespace so that basename never meets the C library's
// function of that name, which returns the last component instead.
#pragma once

#include <string>

namespace Tools {

// The directory part of a path: the text before its last "/" or backslash,
// without that separator; the whole path when it holds neither.
std::string basename(const std::string& path);

}  // namespace Tools
