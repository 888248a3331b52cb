// Small helpers shared by the map loader, the resource index and the word
// filter: the frame name of an icon's file name, and the zip blob, a 4-byte
// little-endian unpacked length followed by a zlib stream.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Utils/ccDataZip.h"

class CUtils {
 public:
  // The largest unpacked length a blob may declare. The biggest blobs the
  // game reads are a map's tile attribute arrays, 8 bytes per listed tile:
  // even every tile of a 2048 x 2048 map (32 MiB) fits.
  static constexpr uint32_t kMaxUnzipSize = 64u << 20;

  static CUtils* hInstance();

  // The path without a final ".png", else without a final ".pvr.ccz".
  std::string getNameForFullPath(const std::string& path) const;
  // Nothing when the blob is short, declares a negative length or one above
  // kMaxUnzipSize, or does not inflate within its declared length.
  std::unique_ptr<ccDataZip> uncompressZip(const char* data, uint32_t length) const;
  std::unique_ptr<ccDataZip> compressZip(const char* data, uint32_t length) const;
};
