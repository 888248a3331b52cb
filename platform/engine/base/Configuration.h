// Device capabilities and limits that the texture and package readers ask
// for. On the phone they come from the graphics driver; here tests set them
// and the host keeps the defaults. Every operation is safe from any thread
// (pages are read on loader threads).
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class Configuration {
 public:
  // The largest inflated length a compressed page container may announce:
  // a 4096 x 4096 RGBA 8888 page behind its 52-byte PVR head. Nothing larger
  // is allocated from a length read out of a file.
  static constexpr uint32_t kDefaultMaxPageBytes = 4096u * 4096u * 4u + 52u;

  static Configuration* getInstance();

  uint32_t getMaxPageBytes() const { return m_maxPageBytes.load(); }
  void setMaxPageBytes(uint32_t bytes) { m_maxPageBytes.store(bytes); }

  Configuration(const Configuration&) = delete;
  Configuration& operator=(const Configuration&) = delete;

 private:
  Configuration() = default;

  std::atomic<uint32_t> m_maxPageBytes{kDefaultMaxPageBytes};
};

}  // namespace engine
