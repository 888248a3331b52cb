// The file's path is fixed when the store is built, so the flush at process
// exit needs nothing from the engine.
#include "Base/CfgStore.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/engine/FileUtils.h"

namespace {

int64_t toInt64(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

CfgStore::CfgStore(const std::string& fileName)
    : m_strPath(engine::FileUtils::getInstance()->getWritablePath() + fileName) {
  _cfg = std::make_unique<CFGReader2>(m_strPath.c_str());
}

CfgStore::~CfgStore() { flush(); }

bool CfgStore::flush() { return _cfg->write(m_strPath); }

std::string CfgStore::getString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  return _cfg->get_profile_string(section, key, def);
}

void CfgStore::setString(const std::string& section, const std::string& key,
                         const std::string& value) {
  _cfg->set_profile_string(section, key, value);
}

// Values beyond the range of int stand at its nearest end.
int CfgStore::getInt(const std::string& section, const std::string& key, int def) const {
  int64_t v = toInt64(getString(section, key, std::to_string(def)));
  return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

void CfgStore::setInt(const std::string& section, const std::string& key, int value) {
  setString(section, key, std::to_string(value));
}

int64_t CfgStore::getInt64(const std::string& section, const std::string& key, int64_t def) const {
  return toInt64(getString(section, key, std::to_string(def)));
}

void CfgStore::setInt64(const std::string& section, const std::string& key, int64_t value) {
  setString(section, key, std::to_string(value));
}
