// The package file is parsed in place through one checked view: a record is
// read only after the view has said that all of it lies inside the file,
// and offsets are added in 64 bits so no sum wraps.
#include "Texture/CTPLoad.h"

#include <cstring>

#include "DB/ResourceIndexRecords.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kTag = "CTPLoad";
constexpr char kMagic[4] = {'Z', 'P', 'T', '!'};

// A borrowed window on the file bytes, which must stay in place while it is used. The readers go
// byte by byte, so a field may start at an odd offset.
class FileView {
 public:
  FileView(const unsigned char* data, uint32_t size) : m_data(data), m_size(size) {}

  bool holds(uint64_t off, uint64_t length) const {
    // Subtracting instead of adding keeps the test from wrapping, and the first half keeps the
    // subtraction from going below zero. With 100 bytes, offset 90 and length 20 fail because only
    // 10 are left; offset 100 and length 0 pass.
    return off <= m_size && length <= m_size - off;
  }
  // The readers below assume holds() said yes.
  uint8_t u8(uint64_t off) const { return m_data[off]; }
  int16_t i16(uint64_t off) const { return static_cast<int16_t>(little(off, 2)); }
  int32_t i32(uint64_t off) const { return static_cast<int32_t>(little(off, 4)); }
  int64_t i64(uint64_t off) const { return static_cast<int64_t>(little(off, 8)); }
  float f32(uint64_t off) const {
    uint32_t bits = static_cast<uint32_t>(little(off, 4));
    float value;
    // The bits are copied, not converted: the file holds the float's own representation.
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  uint64_t little(uint64_t off, int bytes) const {
    uint64_t value = 0;
    // Starts at the last byte, the most significant one: 34 12 (hexadecimal) gives 0x12, then
    // 0x1234, which is 4660. The signed readers narrow the result, so FF FF read as i16 is -1.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | m_data[off + i];
    return value;
  }

  const unsigned char* m_data;
  uint32_t m_size;
};

// The fields are packed without padding and the last one ends 15 bytes after the start. The caller
// has checked the range.
stuMetaData readPageRecord(const FileView& file, uint64_t at) {
  stuMetaData page;
  page.idx = file.u8(at);
  page.sizeW = file.i16(at + 1);
  page.sizeH = file.i16(at + 3);
  page.off = file.i32(at + 5);
  page.size = file.i32(at + 9);
  page.count = file.i16(at + 13);
  return page;
}

// Fills the fixed part only, 46 bytes up to the last count; the three arrays are left to
// readPolygon().
void readFrameRecord(const FileView& file, uint64_t at, stuFramesRead& frame) {
  frame.head.llName = file.i64(at);
  frame.head.spriteSizeW = file.i16(at + 8);
  frame.head.spriteSizeH = file.i16(at + 10);
  frame.head.off = file.i32(at + 12);
  frame.head.size = file.i32(at + 16);
  frame.framedata.spriteOffsetX = file.f32(at + 20);
  frame.framedata.spriteOffsetY = file.f32(at + 24);
  frame.framedata.spriteSizeW = file.i16(at + 28);
  frame.framedata.spriteSizeH = file.i16(at + 30);
  frame.framedata.spriteSourceSizeW = file.i16(at + 32);
  frame.framedata.spriteSourceSizeH = file.i16(at + 34);
  frame.framedata.textureRectX = file.i16(at + 36);
  frame.framedata.textureRectY = file.i16(at + 38);
  frame.polygon.triangles = file.i16(at + 40);
  frame.polygon.vertices = file.i16(at + 42);
  frame.polygon.verticesUV = file.i16(at + 44);
}

// Moves the caller's offset on by two bytes per value, so successive calls read arrays that lie
// back to back. The count must not be negative, since reserve() would take it as a huge size.
void readValues(const FileView& file, uint64_t& at, int16_t count, std::vector<int>& out) {
  out.reserve(static_cast<size_t>(count));
  for (int16_t i = 0; i < count; ++i, at += 2) out.push_back(file.i16(at));
}

// The polygon arrays of a frame whose polygon length is at least 1; false
// when they do not fit.
bool readPolygon(const FileView& file, stuFramesRead& frame) {
  const stuFramesPolygon& counts = frame.polygon;
  if (counts.triangles < 0 || counts.vertices < 0 || counts.verticesUV < 0) return false;
  // Two bytes per value: counts of 6, 8 and 8 need 44 bytes, so a polygon length of 43 is refused
  // and 44 or more is accepted. The sum is formed in 64 bits and cannot wrap.
  uint64_t need = 2 * (uint64_t(counts.triangles) + counts.vertices + counts.verticesUV);
  if (frame.head.off < 0 || need > uint64_t(frame.head.size) ||
      !file.holds(uint64_t(frame.head.off), uint64_t(frame.head.size))) {
    return false;
  }
  uint64_t at = uint64_t(frame.head.off);
  readValues(file, at, counts.triangles, frame.triangles);
  readValues(file, at, counts.vertices, frame.vertices);
  readValues(file, at, counts.verticesUV, frame.verticesUV);
  return true;
}

}  // namespace

bool CTPLoad::readFile(const std::string& path) {
  // While bytes are held the path given is not looked at; another file can be read only after
  // clear().
  if (!_pszDataRead.empty()) return true;
  _path = path;
  engine::Bytes bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
  // The size is kept in 32 bits here and in the view, so a longer file is refused, not cut short.
  if (bytes.empty() || bytes.size() > UINT32_MAX) {
    android::log_print(android::LogPriority::Error, kTag, "CTPLoad::readFile[%s] error",
                       path.c_str());
    return false;
  }
  _pszDataRead = std::move(bytes);
  _sizeDataRead = static_cast<uint32_t>(_pszDataRead.size());
  return true;
}

void CTPLoad::readHead() {
  if (_sizeDataRead < zpk::kHeadReadSize) return;
  if (std::memcmp(_pszDataRead.data(), kMagic, sizeof kMagic) != 0) return;
  // The value takes bytes 20 to 27 of the head, low byte first.
  _llMD5 = FileView(_pszDataRead.data(), _sizeDataRead).i64(20);
}

void CTPLoad::setKey(const std::string& text) { _key.setKey(text); }

// Reads the frames of one page and leaves the cursor behind the last of them. On failure the
// cursor still stands at the record that did not fit, which is the position the caller logs.
bool CTPLoad::readFrames(uint64_t& cursor, uint8_t page, int16_t count) {
  FileView file(_pszDataRead.data(), _sizeDataRead);
  for (int16_t i = 0; i < count; ++i) {
    if (!file.holds(cursor, zpk::kFrameRecordSize)) return false;
    auto frame = std::make_unique<stuFramesRead>();
    frame->idex = page;
    readFrameRecord(file, cursor, *frame);
    if (frame->head.size >= 1 && !readPolygon(file, *frame)) return false;
    // A polygon length of 44 moves the cursor 44 bytes beyond the record; zero or a negative
    // length adds nothing, so the cursor never runs backwards.
    cursor += zpk::kFrameRecordSize + (frame->head.size >= 1 ? uint64_t(frame->head.size) : 0);
    // A name already in the map keeps its first frame, and the new one is freed at the end of this
    // pass.
    _mapFrameInfo.try_emplace(frame->head.llName, std::move(frame));
  }
  return true;
}

void CTPLoad::initPolygonCCZ() {
  _mapFrameInfo.clear();
  _mapFrameData.clear();
  FileView file(_pszDataRead.data(), _sizeDataRead);
  if (!file.holds(0, zpk::kHeadSize)) return;
  // A negative page count simply runs no pass of the loop.
  int32_t pages = file.i32(28);
  uint64_t cursor = zpk::kHeadSize;
  for (int32_t p = 0; p < pages; ++p) {
    bool whole = file.holds(cursor, zpk::kPageRecordSize);
    if (whole) {
      stuMetaData page = readPageRecord(file, cursor);
      cursor += zpk::kPageRecordSize;
      if (page.count < 1) continue;
      whole = readFrames(cursor, page.idx, page.count);
      // Listed even when readFrames() stopped early, because the frames kept from this page still
      // need its pixels. A negative offset or size turns into a value of at least 2,147,483,648
      // here and is left for the range check in initInflateCCZ().
      _mapTPLoad[page.idx] = {page.idx, uint32_t(page.off), uint32_t(page.size)};
    }
    if (!whole) {
      android::log_print(android::LogPriority::Warn, kTag,
                         "%s: tables end early at byte %llu; %zu frames kept", _path.c_str(),
                         static_cast<unsigned long long>(cursor), _mapFrameInfo.size());
      return;
    }
  }
}

bool CTPLoad::initInflateCCZ() {
  if (_pszDataRead.empty()) return false;
  FileView file(_pszDataRead.data(), _sizeDataRead);
  for (const auto& [idx, block] : _mapTPLoad) {
    std::string source = _path + " page " + std::to_string(idx);
    ZipMemoryPtr page;
    if (file.holds(block.off, block.size)) {
      // The block is handed over inside the file buffer, and an encoded one is deciphered right
      // there. The file therefore has to be read anew before its pages are inflated again.
      page = CZipMemory::sharedInstance()->inflateCCZ(_pszDataRead.data() + block.off, block.size,
                                                      _key, false, source.c_str());
    } else {
      android::log_print(android::LogPriority::Warn, kTag, "%s rejected: block outside the file",
                         source.c_str());
    }
    // A failed page is stored as null, so searhZipMemory() answers the same for it as for a page
    // that was never listed.
    _mapFrameData[idx] = std::move(page);
  }
  return true;
}

// The record stays owned by the map: the pointer holds only until clear(), another parse or
// another inflation of the page.
ccZipMemory* CTPLoad::searhZipMemory(uint32_t page) const {
  auto found = _mapFrameData.find(page);
  return found == _mapFrameData.end() ? nullptr : found->second.get();
}

void CTPLoad::clear() {
  _pszDataRead.clear();
  // clear() on a vector keeps its capacity; this request is what lets the file's memory go.
  _pszDataRead.shrink_to_fit();
  _sizeDataRead = 0;
  _mapFrameInfo.clear();
  _mapFrameData.clear();
}
