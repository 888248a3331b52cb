// The one configuration of the process.
#include "platform/engine/base/Configuration.h"

#include <algorithm>

namespace engine {

Configuration* Configuration::getInstance() {
  static Configuration instance;
  return &instance;
}

// Runs the full reset so that "gl.supports_ETC2" is stored from the start and getValue() does not
// fall back to the caller's default for it.
Configuration::Configuration() { resetDeviceCapabilities(); }

void Configuration::setCompressedTextureFormats(std::vector<uint32_t> formats) {
  auto etc2 = std::count_if(formats.begin(), formats.end(), [](uint32_t f) {
    return f == kGLCompressedRGB8ETC2 || f == kGLCompressedRGBA8ETC2EAC;
  });
  bool supported = etc2 > 1;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_compressedFormats = std::move(formats);
  // The stored value and the flag change under one lock, so two threads setting formats cannot
  // leave them disagreeing.
  m_values["gl.supports_ETC2"] = Value(supported);
  m_supportsETC2.store(supported);
}

std::vector<uint32_t> Configuration::getCompressedTextureFormats() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_compressedFormats;
}

Value Configuration::getValue(const std::string& key, const Value& defaultValue) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_values.find(key);
  // The result is copied while the lock is held; a reference into the map could be changed or
  // erased by another thread.
  return it == m_values.end() ? defaultValue : it->second;
}

void Configuration::setValue(const std::string& key, const Value& value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_values[key] = value;
}

bool Configuration::takeUploadFailure() {
  uint32_t left = m_uploadFailures.load();
  while (left != 0) {
    // Tested before the decrement, so the fail-all count is not used up.
    if (left == kFailAllUploads) return true;
    // When another thread changed the count first, the exchange reloads `left` and the loop tests
    // it again. With a count of 1, two threads asking together get one failure between them.
    if (m_uploadFailures.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

void Configuration::resetDeviceCapabilities() {
  m_supportsETC.store(false);
  m_supportsPVRTC.store(false);
  m_supportsS3TC.store(false);
  m_supportsBGRA8888.store(false);
  m_uploadFailures.store(0);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.clear();
  }
  // Must follow the block above: it takes the same mutex, which is not recursive, and it puts back
  // the key that clear() removed.
  setCompressedTextureFormats({});
}

}  // namespace engine
