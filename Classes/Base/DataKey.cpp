#include "Base/DataKey.h"

namespace {
std::string& storedKey() {
  static std::string key;
  return key;
}
}  // namespace

void setSqliteKey(const std::string& key) { storedKey() = key; }

const std::string& getSqliteKey() { return storedKey(); }
