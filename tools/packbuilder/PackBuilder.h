// The project's package builder: pages and frame records become one
// resource package file (".zpk") laid out byte for byte as the game reads it
// (Classes/Texture/ZPKFormat.h), and the rows of the resource index tables
// "folders", "texture" and "resource" as CSV sources that the data builder
// turns into resourcep.db, so index and packages always agree. It also
// writes the background chunk files of maps: one page block behind the
// chunk head.
//
// The file: the head, then each page's record and its frames with their
// polygon data, then the page blocks in page order. A block is a "CCZ!"
// (version 2) or "CCZp" (version 0, enciphered) container around the page's
// PVR v3 image: RGBA 8888 with premultiplied alpha or RGB 565 made from
// RGBA pixels, or ETC2 blocks as given. The MD5 value of the head is the
// first 8 bytes, little-endian, of the MD5 digest of the file from byte 32
// with every block still plain; "CCZp" blocks are then enciphered under
// the page key that value gives (packageKeyText).
//
// The builder writes whatever it is given, duplicates and empty pages
// included, so tests can make every case the reader must handle. It shares
// the page key rule and the cipher with the game, and no parsing code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packbuilder {

using Bytes = std::vector<unsigned char>;

enum class PageFormat { RGBA8888, RGB565, ETC2_RGB, ETC2_RGBA };
enum class Container { CCZ, CCZp };

struct Polygon {
  std::vector<int16_t> triangles;
  std::vector<int16_t> vertices;    // x, y pairs
  std::vector<int16_t> verticesUV;  // u, v pairs
  bool empty() const { return triangles.empty() && vertices.empty() && verticesUV.empty(); }
};

struct Frame {
  int64_t name = 0;
  int16_t x = 0;  // rectangle on the page, pixels, y down
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  float offsetX = 0;  // trim offset
  float offsetY = 0;
  int16_t sourceWidth = 0;  // untrimmed size
  int16_t sourceHeight = 0;
  Polygon polygon;  // empty: the frame has none
};

struct Page {
  uint8_t idx = 0;
  PageFormat format = PageFormat::RGBA8888;
  Container container = Container::CCZ;
  uint32_t width = 0;
  uint32_t height = 0;
  // RGBA 8888 pixels, top row first, for the RGBA 8888 and RGB 565 formats;
  // the ETC2 blocks for the ETC2 formats.
  Bytes pixels;
  std::vector<Frame> frames;
};

struct Package {
  int64_t key = 0;     // group key
  int64_t folder = 0;  // package number
  std::vector<Page> pages;
};

// Where everything was written, for tests that change a written file.
struct PageReport {
  uint8_t idx = 0;
  uint32_t recordOffset = 0;
  uint32_t blockOffset = 0;
  uint32_t blockSize = 0;
  uint32_t pvrSize = 0;  // the container's inflated length
};

struct FrameReport {
  int64_t name = 0;
  uint8_t page = 0;
  uint32_t recordOffset = 0;
  uint32_t polygonOffset = 0;
  uint32_t polygonSize = 0;
};

struct Report {
  int64_t md5 = 0;
  std::string keyText;  // the page key of "CCZp" blocks
  uint32_t fileSize = 0;
  std::vector<PageReport> pages;
  std::vector<FrameReport> frames;
};

// The page's PVR v3 image (52-byte head, then the pixels); false with
// `error` set when the page is not well formed.
bool makePvr(const Page& page, Bytes& out, std::string& error);

// The whole package file in memory.
bool buildPackage(const Package& package, Bytes& file, Report& report, std::string& error);
// The same, written to `path` (replacing it only once it is complete).
bool writePackage(const Package& package, const std::string& path, Report& report,
                  std::string& error);

// A background chunk file of a map: the 68-byte head (4 bytes of `name`,
// zero-padded, then the MD5 text of the map data, zero-padded to 64 bytes)
// and the page's container block, as the content server delivers it.
// False with `error` set for a longer name or MD5 text, or a bad page.
bool buildMapChunk(const Page& page, const std::string& name, const std::string& md5, Bytes& file,
                   std::string& error);

// A page alone as a picture file (".pvr.ccz"): its container block, as a
// package holds it. False with `error` set for a bad page.
bool buildPageFile(const Page& page, Bytes& file, std::string& error);

// The index rows of the packages added, as the data builder's CSV tables.
class IndexCsv {
 public:
  IndexCsv();
  void add(const Package& package, const Report& report);
  const std::string& folders() const { return m_folders; }
  const std::string& texture() const { return m_texture; }
  const std::string& resource() const { return m_resource; }

 private:
  std::string m_folders;
  std::string m_texture;
  std::string m_resource;
};

}  // namespace packbuilder
