// The "attr" text of the title table on arbitrary texts: read within the
// text and without recursion (a deep nesting must not exhaust the stack),
// each bonus it gives has a type other than -1.
//
// Input: the text itself.
#include <string_view>

#include "FuzzSupport.h"
#include "GameLogic/TitleMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const tagTitleAttr& bonus : titleAttrList(text)) FUZZ_CHECK(bonus.type != -1);
  return 0;
}
