// Writes packages with its own byte writer: every field is put at the
// offset the format gives, little-endian in the package, big-endian in the
// container heads, and every offset is reported as written.
#include "packbuilder/PackBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "Texture/PvrKey.h"
#include "Texture/ZPKFormat.h"
#include "Tools/c_md5_creator.h"
#include "platform/engine/FileUtils.h"

namespace packbuilder {

namespace {

// Written by put32 lowest byte first, so the file begins with the bytes 50 56 52 03, the letters
// "PVR" and then 3.
constexpr uint32_t kPvrVersion = 0x03525650;  // "PVR" 3
constexpr uint32_t kPvrPremultiplied = 0x02;
// ETC2 formats are plain numbers with a zero high word, while the values channels() builds have
// bit counts there. A PVR v3 reader tells compressed from uncompressed by that.
constexpr uint64_t kPvrEtc2Rgb = 22;
constexpr uint64_t kPvrEtc2Rgba = 23;
constexpr uint32_t kPvrUnsignedByteNorm = 0;
constexpr uint32_t kPvrUnsignedShortNorm = 4;
constexpr uint32_t kMaxPageSide = 32767;  // page sizes are int16 in the file

// Shifting takes the lowest byte first whatever the host's byte order: 0x1234 in 2 bytes becomes
// 34 12. Higher bits are dropped without an error, so the caller must keep the value in range.
void put(Bytes& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
// The signed parameter lets negative coordinates through as two's complement: -1 is written as FF
// FF.
void put16(Bytes& out, int64_t value) { put(out, static_cast<uint64_t>(value), 2); }
void put32(Bytes& out, int64_t value) { put(out, static_cast<uint64_t>(value), 4); }
void put64(Bytes& out, int64_t value) { put(out, static_cast<uint64_t>(value), 8); }
void putFloat(Bytes& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  put32(out, bits);
}
void putBig(Bytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
// Overwrites eight bytes already in the buffer and never grows it, so at + 8 must not pass the
// end.
void put64At(Bytes& out, size_t at, int64_t value) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<unsigned char>(uint64_t(value) >> (8 * i));
}

// The channel names of an uncompressed format in the low word, their bit
// counts in the high word.
uint64_t channels(const char names[4], const uint8_t bits[4]) {
  // For RGB 565 the names give 0x00626772 and the bits 0x00050605, together 0x0005060500626772.
  // The unused fourth channel has name 0 and 0 bits.
  uint64_t value = 0;
  for (int i = 0; i < 4; ++i) {
    value |= uint64_t(uint8_t(names[i])) << (8 * i);
    value |= uint64_t(bits[i]) << (32 + 8 * i);
  }
  return value;
}

// The fields add up to 52 bytes. Their order is the layout itself, and height comes before width.
void putPvrHead(Bytes& out, uint32_t flags, uint64_t format, uint32_t channelType,
                const Page& page) {
  put32(out, kPvrVersion);
  put32(out, flags);
  put64(out, static_cast<int64_t>(format));
  put32(out, 0);  // linear colour space
  put32(out, channelType);
  put32(out, page.height);
  put32(out, page.width);
  put32(out, 1);  // depth
  put32(out, 1);  // surfaces
  put32(out, 1);  // faces
  put32(out, 1);  // mipmap levels
  put32(out, 0);  // no metadata
}

void putRgba8888(Bytes& out, const Bytes& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    unsigned alpha = rgba[i + 3];
    // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 is (25600 +
    // 127) / 255 = 100. Alpha 255 leaves a colour unchanged and alpha 0 makes it black.
    for (int c = 0; c < 3; ++c)
      out.push_back(static_cast<unsigned char>((rgba[i + c] * alpha + 127) / 255));
    out.push_back(static_cast<unsigned char>(alpha));
  }
}

void putRgb565(Bytes& out, const Bytes& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // Low bits are cut off, not rounded, and alpha is ignored. The pixel (255, 128, 0) gives 31 <<
    // 11 | 32 << 5 | 0 = 0xFC00, stored as 00 FC.
    put16(out, (rgba[i] >> 3) << 11 | (rgba[i + 1] >> 2) << 5 | rgba[i + 2] >> 3);
  }
}

// Runs before any pixel is converted, so the writers after it can rely on the buffer matching the
// page's size and format.
bool checkSize(const Page& page, std::string& error) {
  if (page.width == 0 || page.height == 0 || page.width > kMaxPageSide ||
      page.height > kMaxPageSide) {
    error = "page " + std::to_string(page.idx) + ": size out of range";
    return false;
  }
  size_t expected = 0;
  // An ETC2 block covers 4 by 4 pixels and a partly filled one counts whole: a 5 by 4 page has 2
  // blocks, so 16 bytes as RGB or 32 as RGBA.
  size_t blocks = size_t((page.width + 3) / 4) * ((page.height + 3) / 4);
  switch (page.format) {
    case PageFormat::RGBA8888:
    // RGB 565 also expects 4 bytes a pixel here, because its input is still RGBA; putRgb565 makes
    // the 2-byte form later.
    case PageFormat::RGB565:
      expected = size_t(page.width) * page.height * 4;
      break;
    case PageFormat::ETC2_RGB:
      expected = blocks * 8;
      break;
    case PageFormat::ETC2_RGBA:
      expected = blocks * 16;
      break;
  }
  if (page.pixels.size() != expected) {
    error = "page " + std::to_string(page.idx) + ": " + std::to_string(page.pixels.size()) +
            " pixel bytes, expected " + std::to_string(expected);
    return false;
  }
  return true;
}

// Builds the PVR image, deflates it and puts the 16-byte container head before the stream. The
// stream stays plain even for "CCZp", since the key depends on a digest that buildPackage can take
// only once all blocks exist.
bool makeBlock(const Page& page, Bytes& block, uint32_t& pvrSize, std::string& error) {
  Bytes pvr;
  if (!makePvr(page, pvr, error)) return false;
  // compressBound gives the largest size the stream can need, so the buffer cannot run short.
  // compress2 then replaces `packed` with the real length, and just that many bytes are copied
  // into the block below.
  uLongf packed = compressBound(pvr.size());
  Bytes stream(packed);
  if (compress2(stream.data(), &packed, pvr.data(), pvr.size(), Z_BEST_COMPRESSION) != Z_OK) {
    error = "page " + std::to_string(page.idx) + ": zlib failed";
    return false;
  }
  bool enciphered = page.container == Container::CCZp;
  block.assign({'C', 'C', 'Z', static_cast<unsigned char>(enciphered ? 'p' : '!')});
  putBig(block, 0, 2);                                      // zlib
  putBig(block, enciphered ? 0 : zpk::kCCZLastVersion, 2);  // version
  putBig(block, 0, 4);                                      // reserved
  putBig(block, static_cast<uint32_t>(pvr.size()), 4);      // inflated length
  block.insert(block.end(), stream.begin(), stream.begin() + packed);
  pvrSize = static_cast<uint32_t>(pvr.size());
  return true;
}

// Bytes, not values: 6 triangle indices, 8 vertex values and 8 UV values take 2 * 22 = 44. A
// result of 0 means the frame has no polygon.
uint32_t polygonSize(const Polygon& polygon) {
  return static_cast<uint32_t>(
      2 * (polygon.triangles.size() + polygon.vertices.size() + polygon.verticesUV.size()));
}

// The fixed fields come to 46 bytes, followed directly by the polygon values. That fixed part must
// stay equal to zpk::kFrameRecordSize, or the offsets putTables works out in advance no longer
// fit.
void putFrame(Bytes& out, const Frame& frame, uint32_t polygonOffset) {
  uint32_t size = polygonSize(frame.polygon);
  put64(out, frame.name);
  put16(out, frame.width);
  put16(out, frame.height);
  put32(out, size ? polygonOffset : 0);
  put32(out, size);
  putFloat(out, frame.offsetX);
  putFloat(out, frame.offsetY);
  put16(out, frame.width);
  put16(out, frame.height);
  put16(out, frame.sourceWidth);
  put16(out, frame.sourceHeight);
  put16(out, frame.x);
  put16(out, frame.y);
  // The counts are of single int16 values, not of points: four vertices are written as 8. The
  // three lists must follow in the same order as their counts.
  put16(out, static_cast<int64_t>(frame.polygon.triangles.size()));
  put16(out, static_cast<int64_t>(frame.polygon.vertices.size()));
  put16(out, static_cast<int64_t>(frame.polygon.verticesUV.size()));
  for (const auto* values :
       {&frame.polygon.triangles, &frame.polygon.vertices, &frame.polygon.verticesUV}) {
    for (int16_t v : *values) put16(out, v);
  }
}

// The tables, with each page's record placed before its frames.
void putTables(const Package& package, const std::vector<Bytes>& blocks, Bytes& file,
               Report& report) {
  // Page records hold block offsets before any block is in the file, so this first pass adds up
  // all the tables to find where the blocks begin. By the bytes written, one page with one frame
  // and no polygon gives 32 + 15 + 46 = 93.
  uint64_t blockOffset = zpk::kHeadSize;
  for (const Page& page : package.pages) {
    blockOffset += zpk::kPageRecordSize;
    for (const Frame& frame : page.frames) {
      blockOffset += zpk::kFrameRecordSize + polygonSize(frame.polygon);
    }
  }
  for (size_t p = 0; p < package.pages.size(); ++p) {
    const Page& page = package.pages[p];
    PageReport& pageReport = report.pages[p];
    // The file's size serves as the record's offset, so the complete package head must already be
    // in `file` when this function is called.
    pageReport.recordOffset = static_cast<uint32_t>(file.size());
    pageReport.blockOffset = static_cast<uint32_t>(blockOffset);
    pageReport.blockSize = static_cast<uint32_t>(blocks[p].size());
    file.push_back(page.idx);
    put16(file, page.width);
    put16(file, page.height);
    put32(file, pageReport.blockOffset);
    put32(file, pageReport.blockSize);
    put16(file, static_cast<int64_t>(page.frames.size()));
    for (const Frame& frame : page.frames) {
      FrameReport frameReport{frame.name, page.idx, static_cast<uint32_t>(file.size()), 0,
                              polygonSize(frame.polygon)};
      if (frameReport.polygonSize)
        frameReport.polygonOffset = frameReport.recordOffset + zpk::kFrameRecordSize;
      putFrame(file, frame, frameReport.polygonOffset);
      report.frames.push_back(frameReport);
    }
    // The next block starts right where this one ends. buildPackage must therefore append the
    // blocks in page order and without padding.
    blockOffset += blocks[p].size();
  }
}

// The loop runs from digest[7] down so that digest[0] ends up as the lowest byte: a digest
// starting 01 02 and then six zero bytes gives 0x0201. The head is left out of the digest, so
// storing the value there does not change it. The file must hold at least the head.
int64_t md5Value(const Bytes& file) {
  unsigned char digest[16];
  c_md5_creator().make(file.data() + zpk::kHeadSize, file.size() - zpk::kHeadSize, digest);
  int64_t value = 0;
  for (int i = 7; i >= 0; --i) value = static_cast<int64_t>(uint64_t(value) << 8 | digest[i]);
  return value;
}

}  // namespace

bool makePvr(const Page& page, Bytes& out, std::string& error) {
  if (!checkSize(page, error)) return false;
  static constexpr char kRgba[4] = {'r', 'g', 'b', 'a'};
  static constexpr char kRgb[4] = {'r', 'g', 'b', 0};
  static constexpr uint8_t k8888[4] = {8, 8, 8, 8};
  static constexpr uint8_t k565[4] = {5, 6, 5, 0};
  out.clear();
  switch (page.format) {
    case PageFormat::RGBA8888:
      // This is the one format that sets the premultiplied flag, because only putRgba8888
      // multiplies the colours by alpha.
      putPvrHead(out, kPvrPremultiplied, channels(kRgba, k8888), kPvrUnsignedByteNorm, page);
      putRgba8888(out, page.pixels);
      break;
    case PageFormat::RGB565:
      putPvrHead(out, 0, channels(kRgb, k565), kPvrUnsignedShortNorm, page);
      putRgb565(out, page.pixels);
      break;
    case PageFormat::ETC2_RGB:
    case PageFormat::ETC2_RGBA:
      putPvrHead(out, 0, page.format == PageFormat::ETC2_RGB ? kPvrEtc2Rgb : kPvrEtc2Rgba,
                 kPvrUnsignedByteNorm, page);
      out.insert(out.end(), page.pixels.begin(), page.pixels.end());
      break;
  }
  return true;
}

// The order of steps matters: blocks are compressed first because the tables need their sizes,
// then come tables, blocks, digest and key, and last the cipher. On failure `file` and `report`
// may be partly filled and must not be used.
bool buildPackage(const Package& package, Bytes& file, Report& report, std::string& error) {
  report = Report();
  std::vector<Bytes> blocks(package.pages.size());
  report.pages.resize(package.pages.size());
  for (size_t p = 0; p < package.pages.size(); ++p) {
    report.pages[p].idx = package.pages[p].idx;
    if (!makeBlock(package.pages[p], blocks[p], report.pages[p].pvrSize, error)) return false;
  }
  const char magic[] = "ZPT!";
  file.assign(magic, magic + 4);
  put64(file, package.key);
  put64(file, package.folder);
  put64(file, 0);  // the MD5 value, once the rest is written
  put32(file, static_cast<int64_t>(package.pages.size()));
  putTables(package, blocks, file, report);
  for (const Bytes& block : blocks) file.insert(file.end(), block.begin(), block.end());
  // putTables has already narrowed offsets to 32 bits, but none of them lies past the end of the
  // file, so checking the final size covers them all.
  if (file.size() > size_t(INT32_MAX)) {
    error = "package larger than the format's offsets reach";
    return false;
  }

  report.md5 = md5Value(file);
  // Byte 20 is where the zero placeholder was put, after 4 bytes of magic, 8 of key and 8 of
  // folder. The digest must be taken before the loop below, as it covers the blocks in plain form.
  put64At(file, 20, report.md5);
  report.keyText = packageKeyText(package.folder, report.md5);
  PvrKey key;
  key.setKey(report.keyText);
  // The first 12 bytes of a block stay readable; the cipher starts at the inflated length. It
  // works on 32-bit words, so up to three last bytes stay plain: a block of 350 bytes has 338 / 4
  // = 84 words enciphered and 2 bytes left.
  for (size_t p = 0; p < package.pages.size(); ++p) {
    if (package.pages[p].container != Container::CCZp) continue;
    // The cipher is an XOR: the decoder enciphers a plain block.
    key.ccDecodeEncodedPvr(file.data() + report.pages[p].blockOffset + 12,
                           (report.pages[p].blockSize - 12) / 4);
  }
  report.fileSize = static_cast<uint32_t>(file.size());
  return true;
}

bool buildMapChunk(const Page& page, const std::string& name, const std::string& md5, Bytes& file,
                   std::string& error) {
  constexpr size_t kName = 4;
  constexpr size_t kMd5 = 64;
  if (name.size() > kName || md5.size() > kMd5) {
    error = "chunk head: name above 4 or MD5 text above 64 bytes";
    return false;
  }
  Bytes block;
  uint32_t pvrSize = 0;
  if (!makeBlock(page, block, pvrSize, error)) return false;
  // Filling the head with zeros first provides the padding for both texts. A name of exactly 4
  // bytes has no zero after it.
  file.assign(kName + kMd5, 0);
  std::copy(name.begin(), name.end(), file.begin());
  std::copy(md5.begin(), md5.end(), file.begin() + kName);
  file.insert(file.end(), block.begin(), block.end());
  return true;
}

bool buildPageFile(const Page& page, Bytes& file, std::string& error) {
  uint32_t pvrSize = 0;
  return makeBlock(page, file, pvrSize, error);
}

bool writePackage(const Package& package, const std::string& path, Report& report,
                  std::string& error) {
  Bytes file;
  // The package is complete in memory before the path is touched, so a bad page leaves an existing
  // file as it was.
  if (!buildPackage(package, file, report, error)) return false;
  if (!engine::FileUtils::getInstance()->writeDataToFile(file, path)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// Each table starts with its header line, so with no package added it is still a table with
// columns and no rows. The column order must match the values add() puts in its rows.
IndexCsv::IndexCsv()
    : m_folders("key:INTEGER,name:INTEGER,value:INTEGER,tick:INTEGER\n"),
      m_texture(
          "key:INTEGER,folder:INTEGER,id:INTEGER,off:INTEGER,size:INTEGER,"
          "SpriteSourceW:INTEGER,SpriteSourceH:INTEGER\n"),
      m_resource(
          "name:INTEGER,key:INTEGER,folder:INTEGER,id:INTEGER,SpriteSourceW:INTEGER,"
          "SpriteSourceH:INTEGER\n") {}

// The report must come from building this same package, as its pages are matched by position and
// carry the digest and block offsets.
void IndexCsv::add(const Package& package, const Report& report) {
  // One "CCZp" page is enough to set the mark for the whole package.
  bool enciphered = false;
  for (const Page& page : package.pages) enciphered |= page.container == Container::CCZp;
  auto row = [](std::initializer_list<int64_t> values) {
    std::string text;
    for (int64_t v : values) {
      if (!text.empty()) text += ',';
      text += std::to_string(v);
    }
    return text + "\n";
  };
  m_folders += row({package.key, package.folder, report.md5, enciphered ? 1 : 0});
  for (size_t p = 0; p < package.pages.size(); ++p) {
    const Page& page = package.pages[p];
    m_texture += row({package.key, package.folder, page.idx, report.pages[p].blockOffset,
                      report.pages[p].blockSize, page.width, page.height});
    // Every frame gets its own row, so a name used twice gives two rows. The size stored is the
    // untrimmed one.
    for (const Frame& frame : page.frames) {
      m_resource += row({frame.name, package.key, package.folder, page.idx, frame.sourceWidth,
                         frame.sourceHeight});
    }
  }
}

}  // namespace packbuilder
