// Resource packages for tests, made by the project's package builder: pages
// of patterned pixels, frames, a package written to a file with the
// builder's report of where everything lies, and the changes tests make to
// a written file at those reported offsets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "packbuilder/PackBuilder.h"

namespace testpkg {

using packbuilder::Bytes;
using packbuilder::Container;
using packbuilder::PageFormat;

// RGBA pixels that differ from page to page and compress a little.
inline Bytes patternPixels(uint32_t width, uint32_t height, uint32_t seed) {
  Bytes pixels(size_t(width) * height * 4);
  uint32_t state = seed * 2654435761u + 1;
  for (size_t i = 0; i < pixels.size(); ++i) {
    state = state * 1103515245u + 12345u;
    size_t pixel = i / 4;
    pixels[i] = static_cast<unsigned char>((pixel % width) * 7 + (pixel / width) * 3 +
                                           (i % 4 == 3 ? 200 : (state >> 24) % 16));
  }
  return pixels;
}

inline packbuilder::Page page(uint8_t idx, uint32_t width, uint32_t height,
                              Container container = Container::CCZ,
                              PageFormat format = PageFormat::RGBA8888) {
  packbuilder::Page p;
  p.idx = idx;
  p.width = width;
  p.height = height;
  p.container = container;
  p.format = format;
  if (format == PageFormat::ETC2_RGB || format == PageFormat::ETC2_RGBA) {
    size_t blocks = size_t((width + 3) / 4) * ((height + 3) / 4);
    p.pixels = patternPixels(uint32_t(blocks), format == PageFormat::ETC2_RGB ? 2 : 4, idx);
  } else {
    p.pixels = patternPixels(width, height, idx);
  }
  return p;
}

inline packbuilder::Frame frame(int64_t name, int16_t x, int16_t y, int16_t width, int16_t height) {
  packbuilder::Frame f;
  f.name = name;
  f.x = x;
  f.y = y;
  f.width = width;
  f.height = height;
  f.offsetX = 0.5f;
  f.offsetY = -1.25f;
  f.sourceWidth = static_cast<int16_t>(width + 2);
  f.sourceHeight = static_cast<int16_t>(height + 4);
  return f;
}

inline Bytes pvrOf(const packbuilder::Page& p) {
  Bytes pvr;
  std::string error;
  EXPECT_TRUE(packbuilder::makePvr(p, pvr, error)) << error;
  return pvr;
}

inline packbuilder::Report write(const packbuilder::Package& package, const std::string& path) {
  packbuilder::Report report;
  std::string error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(packbuilder::writePackage(package, path, report, error)) << error;
  return report;
}

inline Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Overwrites `width` bytes at `offset` with the value, little-endian, or
// big-endian for the container heads.
inline void patch(const std::string& path, uint64_t offset, uint64_t value, int width,
                  bool bigEndian = false) {
  Bytes bytes = readAll(path);
  ASSERT_LE(offset + width, bytes.size());
  for (int i = 0; i < width; ++i) {
    int shift = 8 * (bigEndian ? width - 1 - i : i);
    bytes[offset + i] = static_cast<unsigned char>(value >> shift);
  }
  writeAll(path, bytes);
}

inline void truncate(const std::string& path, uint64_t size) {
  std::filesystem::resize_file(path, size);
}

}  // namespace testpkg
