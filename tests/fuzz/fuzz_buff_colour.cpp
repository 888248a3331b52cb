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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const BuffColour ours = readBuffColour(text);
  if (fuzz::scanfIntsDefined(text)) {
    int theirs[3] = {255, 255, 255};
    std::sscanf(text.c_str(), "{%d,%d,%d}", &theirs[0], &theirs[1], &theirs[2]);
    FUZZ_CHECK(ours == (BuffColour{theirs[0], theirs[1], theirs[2]}));
  }
  const engine::Color3B tint = ours.tint();
  FUZZ_CHECK(tint.r == (ours.r & 0xFF) && tint.g == (ours.g & 0xFF) && tint.b == (ours.b & 0xFF));
  fuzz::quietLog().endInput();
  return 0;
}
