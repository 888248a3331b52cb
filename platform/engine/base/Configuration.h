// Device capabilities and limits that the texture and package readers ask
// for. On the phone they come from the graphics driver; here tests set them
// and the host keeps the defaults (a device that takes no compressed format,
// so every compressed picture is decoded in software). Every operation is
// safe from any thread (pages are read on loader threads).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace engine {

class Configuration {
 public:
  // The largest inflated length a compressed page container may announce:
  // a 4096 x 4096 RGBA 8888 page behind its 52-byte PVR head. Nothing larger
  // is allocated from a length read out of a file.
  static constexpr uint32_t kDefaultMaxPageBytes = 4096u * 4096u * 4u + 52u;
  // The device format codes of the two ETC2 formats.
  static constexpr uint32_t kGLCompressedRGB8ETC2 = 0x9274;
  static constexpr uint32_t kGLCompressedRGBA8ETC2EAC = 0x9278;
  // failTextureUploads with this count fails every upload until it is reset.
  static constexpr uint32_t kFailAllUploads = UINT32_MAX;

  static Configuration* getInstance();

  uint32_t getMaxPageBytes() const { return m_maxPageBytes.load(); }
  void setMaxPageBytes(uint32_t bytes) { m_maxPageBytes.store(bytes); }

  bool supportsETC() const { return m_supportsETC.load(); }
  void setSupportsETC(bool on) { m_supportsETC.store(on); }
  bool supportsPVRTC() const { return m_supportsPVRTC.load(); }
  void setSupportsPVRTC(bool on) { m_supportsPVRTC.store(on); }
  bool supportsS3TC() const { return m_supportsS3TC.load(); }
  void setSupportsS3TC(bool on) { m_supportsS3TC.store(on); }
  bool supportsBGRA8888() const { return m_supportsBGRA8888.load(); }
  void setSupportsBGRA8888(bool on) { m_supportsBGRA8888.store(on); }

  // The device's list of compressed texture formats, as the driver reports
  // it. Setting it counts the entries equal to either ETC2 code: ETC2 is
  // supported when that count is more than 1 (so one ETC2 code listed twice
  // counts too), and the result is stored under "gl.supports_ETC2".
  void setCompressedTextureFormats(std::vector<uint32_t> formats);
  std::vector<uint32_t> getCompressedTextureFormats() const;
  bool supportsETC2() const { return m_supportsETC2.load(); }

  // The stored values ("gl.supports_ETC2"); a missing key gives the default.
  Value getValue(const std::string& key, const Value& defaultValue = Value()) const;
  void setValue(const std::string& key, const Value& value);

  // The next `count` texture uploads fail (kFailAllUploads: all of them);
  // 0 lets them succeed again. takeUploadFailure tells one upload whether it
  // fails, using up one of the count.
  void failTextureUploads(uint32_t count) { m_uploadFailures.store(count); }
  bool takeUploadFailure();

  // Every capability back to the host's defaults; the page cap stays.
  void resetDeviceCapabilities();

  Configuration(const Configuration&) = delete;
  Configuration& operator=(const Configuration&) = delete;

 private:
  Configuration();

  std::atomic<uint32_t> m_maxPageBytes{kDefaultMaxPageBytes};
  std::atomic<bool> m_supportsETC{false};
  std::atomic<bool> m_supportsPVRTC{false};
  std::atomic<bool> m_supportsS3TC{false};
  std::atomic<bool> m_supportsBGRA8888{false};
  std::atomic<bool> m_supportsETC2{false};
  std::atomic<uint32_t> m_uploadFailures{0};

  mutable std::mutex m_mutex;
  std::vector<uint32_t> m_compressedFormats;
  ValueMap m_values;
};

}  // namespace engine
