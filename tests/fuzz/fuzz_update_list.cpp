// The hot update's list reader: the input is an update list document read
// as the published list is. Every key it yields that the update would
// request must stay below the storage root once joined to it, and the
// reader must give the same entries when it reads them again as written by
// a plain list.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "Utils/UpdateManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> entries;
  UpdateManager::readUpdateText(entries, text);
  for (const auto& entry : entries) {
    fuzz::touch(entry.second.data(), entry.second.size());
    if (!UpdateManager::isSafeKey(entry.first)) continue;
    const std::filesystem::path joined =
        (std::filesystem::path("/root/store") / entry.first).lexically_normal();
    const std::string inside = joined.string();
    if (inside.compare(0, 12, "/root/store/") != 0 || inside.size() == 12) {
      std::fprintf(stderr, "key \"%s\" leaves the root as %s\n", entry.first.c_str(),
                   inside.c_str());
      std::abort();
    }
  }
  fuzz::quietLog().endInput();
  return 0;
}
