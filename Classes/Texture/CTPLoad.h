// The reader of one resource package file (format in Texture/ZPKFormat.h),
// used by its package on a decode thread: read the whole file, check its
// head, parse the page and frame tables, inflate the pages (deciphering
// "CCZp" blocks under the package's page key first).
//
// Every offset and count taken from the file is checked against the file's
// length before use. The first record of the tables that does not fit (a
// page or frame record running past the end, a polygon outside the file or
// whose arrays need more than its length) ends the parse: the frames read
// before it are kept, with the page they belong to. A page block outside
// the file, or rejected by the container checks, gives that page no data.
//
// clear() drops the file bytes, the frames still held and the inflated
// pages, but keeps where the page blocks lie and the key, so a reload reads
// the file again and inflates its pages without parsing the tables.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/c_safe_map.h"
#include "Texture/CZipMemory.h"
#include "Texture/PvrKey.h"
#include "Texture/ZPKFormat.h"

// One frame as parsed; the polygon values widened to int.
struct stuFramesRead {
  uint8_t idex = 0;  // page index
  stuFramesPolygon polygon;
  stuFramesData framedata;
  stuFramesDataHead head;
  std::vector<int> triangles;
  std::vector<int> vertices;
  std::vector<int> verticesUV;
};

// Where a page's block lies in the file.
struct stuTPLoad {
  uint32_t idex = 0;
  uint32_t off = 0;
  uint32_t size = 0;
};

class CTPLoad {
 public:
  using FrameMap = c_safe_map<int64_t, std::unique_ptr<stuFramesRead>>;

  CTPLoad() = default;
  ~CTPLoad() = default;
  CTPLoad(const CTPLoad&) = delete;
  CTPLoad& operator=(const CTPLoad&) = delete;

  // Reads the whole file through the engine's search paths; true at once
  // when bytes are already held. A missing or empty file is logged.
  bool readFile(const std::string& path);
  // Takes the MD5 value from a file of at least 33 bytes that begins with
  // "ZPT!"; otherwise md5() stays as it was (0 until a head was read).
  void readHead();
  int64_t md5() const { return _llMD5; }
  // The page key text: four 8-digit hexadecimal numbers.
  void setKey(const std::string& text);

  // Parses the tables; the frames go to getlist(), first record of a name
  // kept. A page of no frames is not listed and never inflated.
  void initPolygonCCZ();
  // The parsed frames; the package moves them out.
  FrameMap& getlist() { return _mapFrameInfo; }
  // Inflates every listed page, in ascending page index; false only
  // without file bytes.
  bool initInflateCCZ();
  // The inflated page, or none. Whoever takes its buffer sets _pszData null.
  ccZipMemory* searhZipMemory(uint32_t page) const;
  void clear();

  // The "CCZp" decoder over this reader's key.
  void ccDecodeEncodedPvr(unsigned char* words, size_t count) {
    _key.ccDecodeEncodedPvr(words, count);
  }

 private:
  bool readFrames(uint64_t& cursor, uint8_t page, int16_t count);

  FrameMap _mapFrameInfo;
  std::map<uint32_t, ZipMemoryPtr> _mapFrameData;  // none for a page that failed
  PvrKey _key;
  std::vector<unsigned char> _pszDataRead;
  uint32_t _sizeDataRead = 0;
  int64_t _llMD5 = 0;
  std::map<uint32_t, stuTPLoad> _mapTPLoad;
  std::string _path;  // for the log
};
