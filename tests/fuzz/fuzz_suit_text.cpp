// A suit's "SuitAttr" bonuses, read within the text whatever it holds;
// deep nesting must not recurse.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GameLogic/ItemTableTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [count, bonuses] : suitBonusList(text))
    for (const SuitArr& bonus : bonuses)
      if (bonus.iValue == -1) __builtin_trap();  // a value of -1 is never kept
  return 0;
}
