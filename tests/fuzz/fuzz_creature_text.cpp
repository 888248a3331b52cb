// The number texts of the creature table (touch rectangles, offsets, name
// colour) on arbitrary texts: nothing a downloaded table holds may be
// undefined behaviour, and where the C library's scanf is defined (no
// number too long for 32 bits) the checked reading gives its results.
//
// Input: the text itself.
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "Role/CreatureText.h"

namespace {

void checkAgainstScanf(const std::string& text) {
  int32_t ours[4] = {-7, -7, -7, -7};
  int theirs[4] = {-7, -7, -7, -7};
  const int n = scanBracedInts(text, ours, 4);
  const int m =
      std::sscanf(text.c_str(), "{%d,%d,%d,%d}", &theirs[0], &theirs[1], &theirs[2], &theirs[3]);
  FUZZ_CHECK(n == (m < 0 ? 0 : m));
  for (int i = 0; i < 4; ++i) FUZZ_CHECK(ours[i] == theirs[i]);
}

void checkRects(const std::string& text) {
  engine::Rect rects[8];
  readBoundRects(text, rects);
  const bool none = rects[0] == engine::Rect(0, 0, 0, 0);
  for (const engine::Rect& r : rects) {
    if (none) {
      FUZZ_CHECK(r == rects[0]);
      continue;
    }
    FUZZ_CHECK(r.size.width >= 10 && r.size.height >= 10);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (fuzz::scanfIntsDefined(text)) checkAgainstScanf(text);
  checkRects(text);
  (void)readNameColor(text);
  fuzz::quietLog().endInput();
  return 0;
}
