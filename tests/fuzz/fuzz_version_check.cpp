// The app version comparison: the input is two versions split at its first
// newline (the second empty when there is none). The comparison must be a
// total order on them: each version equals itself and swapping the two
// flips the answer.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "Utils/UpdateManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t cut = text.find('\n');
  const std::string first = text.substr(0, cut);
  const std::string second = cut == std::string::npos ? "" : text.substr(cut + 1);
  const int forward = UpdateManager::checkVersionString(first, second);
  const int backward = UpdateManager::checkVersionString(second, first);
  if (forward < -1 || forward > 1 || forward != -backward ||
      UpdateManager::checkVersionString(first, first) != 0) {
    std::fprintf(stderr, "versions compare %d one way and %d the other\n", forward, backward);
    std::abort();
  }
  return 0;
}
