// The item tables' texts: the name colour and the "SuitAttr" list, read
// within the text whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GameLogic/ItemTableTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)itemColourText(text);
  (void)suitAttrList(text);
  return 0;
}
