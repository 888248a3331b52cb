// The plist reader on arbitrary text: every value it gives is read the ways
// callers read values, and a dictionary written back and read again writes
// the same text, so a map does not drift with each save.
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/Plist.h"

namespace {

void readEvery(const engine::Value& v) {
  (void)v.asInt();
  (void)v.asInt64();
  (void)v.asFloat();
  (void)v.asDouble();
  (void)v.asBool();
  (void)v.asString();
  for (const auto& item : v.asValueVector()) readEvery(item);
  for (const auto& [key, item] : v.asValueMap()) readEvery(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const engine::ValueMap map =
      engine::Plist::parseDictionary(reinterpret_cast<const char*>(data), size, &error);
  if (map.empty()) {
    fuzz::quietLog().endInput();
    return 0;
  }
  for (const auto& [key, value] : map) readEvery(value);

  const std::string written = engine::Plist::writeDictionary(map);
  const engine::ValueMap again =
      engine::Plist::parseDictionary(written.data(), written.size(), &error);
  FUZZ_CHECK(engine::Plist::writeDictionary(again) == written);
  fuzz::quietLog().endInput();
  return 0;
}
