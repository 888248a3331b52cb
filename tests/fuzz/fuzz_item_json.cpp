// DecodeJsonToItem on any text, as a script hands it to an item box: it
// parses within the text's length (no terminator is read), deep nesting
// costs no stack, and the record it gives reads into a client record
// through both translations without touching memory outside them.
//
// Input: the JSON text itself.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "GameLogic/PackageManager.h"
#include "Script/Bindings/LuaItemData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's bytes, so that a read past them is caught.
  std::unique_ptr<char[]> text(new char[size]);
  std::copy(data, data + size, text.get());
  bool isEquip = true;
  std::unique_ptr<tagEquip64> item = DecodeJsonToItem(std::string_view(text.get(), size), isEquip);
  FUZZ_CHECK(item != nullptr);
  tagStallGoodsInfo record;
  PackageManager::getInstance()->TranslationItemData(item.get(), &record);
  PackageManager::getInstance()->TranslationEquipData(item.get(), &record);
  for (const tagExtendDataEx& ext : item->m_strdwExterndData) {
    uint16_t units[32];
    std::memcpy(units, ext.str_value, sizeof units);
    // At most 16 units are written, the rest stay zero, and no pair is cut.
    for (int i = 16; i < 32; ++i) FUZZ_CHECK(units[i] == 0);
    for (int i = 0; i < 16 && units[i] != 0; ++i)
      if (units[i] >= 0xD800 && units[i] < 0xDC00) FUZZ_CHECK(i + 1 < 16 && units[i + 1] >= 0xDC00);
  }
  fuzz::quietLog().endInput();
  return 0;
}
