// The key lives in a function-local string, so it is there for whoever
// asks first, static objects included.
#include "Base/DataKey.h"

namespace {
std::string& storedKey() {
  static std::string key;
  return key;
}
}  // namespace

void setSqliteKey(const std::string& key) { storedKey() = key; }

const std::string& getSqliteKey() { return storedKey(); }
