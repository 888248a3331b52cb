// The colour texts of the buff table on arbitrary texts: nothing a
// downloaded table holds may be undefined behaviour; where the C library's
// scanf is defined (no number too long for 32 bits) the checked reading
// gives its results, the numbers it did not read staying 255; the tint is
// each number's low byte.
//
// Input: the text itself.
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "Role/BuffColour.h"

namespace {

// scanf's "%d" is defined only for numbers that fit; 9 digits always do.
bool scanfDefined(const std::string& text) {
  if (text.find('\0') != std::string::npos) return false;
  size_t run = 0;
  for (char c : text) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    if (run > 9) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const BuffColour ours = readBuffColour(text);
  if (scanfDefined(text)) {
    int theirs[3] = {255, 255, 255};
    std::sscanf(text.c_str(), "{%d,%d,%d}", &theirs[0], &theirs[1], &theirs[2]);
    FUZZ_CHECK(ours == (BuffColour{theirs[0], theirs[1], theirs[2]}));
  }
  const engine::Color3B tint = ours.tint();
  FUZZ_CHECK(tint.r == (ours.r & 0xFF) && tint.g == (ours.g & 0xFF) && tint.b == (ours.b & 0xFF));
  fuzz::quietLog().endInput();
  return 0;
}
