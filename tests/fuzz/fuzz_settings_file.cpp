// The settings file parser, CFGReader2, on arbitrary text, and the values
// read back from it as the settings stores read them.
#include <string>
#include <vector>

#include "Base/CFGReader.h"
#include "Base/CFGReader2.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CFGReader2 cfg(nullptr);
  cfg._prase(text.c_str());

  // Ask for the section and key names the text could have given.
  std::vector<std::string> names;
  CFGReader::tokenize(text, "[]=\n", names);
  if (names.size() > 32) names.resize(32);
  for (const std::string& section : names)
    for (const std::string& key : names) {
      const std::string value = cfg.get_profile_string(section, key, "");
      FUZZ_CHECK(value.find_first_of("[]\n") == std::string::npos);
    }
  if (!names.empty()) cfg.set_profile_string(names.front(), names.back(), text);
  fuzz::quietLog().endInput();
  return 0;
}
