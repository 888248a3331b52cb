// The page key rule of the package format.
#include "Texture/ZPKFormat.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>

#include "Tools/c_md5_creator.h"

namespace {
constexpr size_t kDigestDigits = 32;
}

std::string FormatBit(const std::string& text, size_t n) {
  unsigned char digest[16];
  std::string hex = c_md5_creator().make(reinterpret_cast<const unsigned char*>(text.data()),
                                         text.size(), digest);
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return hex.substr(0, std::min(n, kDigestDigits));
}

std::string packageKeyText(int64_t llFolder, int64_t llMD5) {
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 "%" PRIX64, llFolder, static_cast<uint64_t>(llMD5));
  return FormatBit(text, kDigestDigits);
}
