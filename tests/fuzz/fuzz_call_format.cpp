// The format of the script calls (CallFunc), as scripts and the game give
// it: every token read is one argument, a "%" brings at most one, and a
// refused format names what it refused.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Script/CallFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string format(reinterpret_cast<const char*>(data), size);
  std::vector<CallToken> tokens;
  std::string refused;
  const bool ok = parseCallFormat(format.c_str(), &tokens, &refused);
  const std::string text = format.c_str();  // what the parser saw
  const auto percents = static_cast<size_t>(std::count(text.begin(), text.end(), '%'));
  if (ok) FUZZ_CHECK(tokens.size() <= percents + 1);
  if (!ok) FUZZ_CHECK(!refused.empty());
  fuzz::quietLog().endInput();
  return 0;
}
