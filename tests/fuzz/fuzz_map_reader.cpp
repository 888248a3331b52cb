// The map reader on arbitrary rows: each input is a map and a terrain of
// their own (terrains are read once per process), whose "basemap" rows of
// the table set "mapXML" and of "DB/mapBaseXML.db" the input fills, written
// as plain table files by the data builder and read by the map node's load
// (its decode stage, run here). Then the node's lists, views and grid are
// checked and every tile queried.
//
// Input: records (FuzzSupport.h). Type 0: the sizes (width and height 1 to
// 16 tiles, tiles 1 to 64 pixels). Types 1 to 8: the blobs "data" of the
// object row, then "data", "sme_Alpha", "sme_Block", "sme_Flying",
// "sme_tag_area_sound", "effectFront", "effectBack" of the base row, as
// given; types 9 to 16: the same bytes, zipped here into the blob form
// (plist text or records). A later record of a blob wins. Memory grows by
// one small terrain per input.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/StageHold.h"
#include "Map/ZMPAreaZone.h"
#include "Utils/CUtils.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"

struct MapManagerTestAccess {
  static void addRows(const std::string& map, const stdBaseMapInfoDB& base) {
    static std::deque<stuMapInfoDB> rows;
    rows.push_back({});
    rows.back().mapid = map;
    rows.back().mapcopy = base.name;
    MapManager* maps = MapManager::getInstance();
    maps->_mapMapInfoDBForMapID[map] = &rows.back();
    maps->_mapBoxSize[base.name] = base;
  }
};

namespace {

const char* const kColumns[] = {"data",        "data",       "sme_Alpha",
                                "sme_Block",   "sme_Flying", "sme_tag_area_sound",
                                "effectFront", "effectBack"};

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// One "basemap" table of the blob columns [first, last) of the row.
void writeTable(const std::string& path, const std::string& mapid, const std::string* blobs,
                int first, int last) {
  std::string header = "mapid";
  std::string row = mapid;
  for (int c = first; c < last; ++c) {
    header += std::string(",") + kColumns[c] + ":BLOB";
    row += "," + hex(blobs[c]);
  }
  databuilder::DataBuilder builder;
  FUZZ_CHECK(builder.addCsv("basemap", header + "\n" + row + "\n"));
  FUZZ_CHECK(builder.write(path, ""));
}

struct Folders {
  Folders() {
    char pattern[] = "/tmp/fuzz_map_XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    root = pattern;
    std::filesystem::create_directories(root + "/data/DB");
    std::filesystem::create_directories(root + "/writable/DB");
    engine::FileUtils::getInstance()->setSearchPaths({root + "/data/"});
    engine::FileUtils::getInstance()->setWritablePath(root + "/writable/");
  }
  ~Folders() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string root;
};

void checkArea(const ZMPAreaInfo* area) {
  FUZZ_CHECK(area->x <= area->w && area->y <= area->h);
  fuzz::touch(area->name.data(), area->name.size());
}

void check(CCTMXTiledMapFast* node, int width, int height) {
  for (const auto* list :
       {&node->getAreas(), &node->getTriggers(), &node->getUnits(), &node->getWayPoints()}) {
    for (const auto& area : *list) checkArea(area.get());
  }
  for (const auto* view : {&node->getSafetyZones(), &node->getAttackCityZones(),
                           &node->getFreeRuns(), &node->getDoors(), &node->getMiniMapIcons()}) {
    for (const ZMPAreaInfo* area : *view) checkArea(area);
  }
  const ZMPAreaZone* zone = node->getZone();
  FUZZ_CHECK(zone != nullptr);
  for (int id : zone->_vecWalkable) FUZZ_CHECK(id >= 0 && id < width * height);
  for (int y = -1; y <= height; ++y) {
    for (int x = -1; x <= width; ++x) {
      const CCMapPoint tile(x, y);
      fuzz::g_touched = static_cast<uint8_t>(node->isBlockFlying(tile) + node->isFreeRun(tile) +
                                             node->getSoundUnit(tile));
    }
  }
  FUZZ_CHECK(node->getMapNodeSize().width > 0 && node->getMapNodeSize().height > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folders folders;
  static unsigned counter = 0;
  const std::string id = std::to_string(++counter);
  stdBaseMapInfoDB base;
  base.name = "t" + id;
  base.w = base.h = 4;
  base.tw = base.th = 16;
  base.md5 = "md5";
  std::string blobs[8];
  for (const fuzz::Record& record : fuzz::readRecords(data, size)) {
    const std::string bytes(record.bytes.begin(), record.bytes.end());
    if (record.type == 0 && bytes.size() >= 4) {
      base.w = 1 + static_cast<uint8_t>(bytes[0]) % 16;
      base.h = 1 + static_cast<uint8_t>(bytes[1]) % 16;
      base.tw = 1 + static_cast<uint8_t>(bytes[2]) % 64;
      base.th = 1 + static_cast<uint8_t>(bytes[3]) % 64;
    } else if (record.type >= 1 && record.type <= 8) {
      blobs[record.type - 1] = bytes;
    } else if (record.type >= 9 && record.type <= 16) {
      auto zip =
          CUtils::hInstance()->compressZip(bytes.data(), static_cast<uint32_t>(bytes.size()));
      FUZZ_CHECK(zip != nullptr);
      blobs[record.type - 9].assign(zip->_pszData, zip->_nSize);
    }
  }
  const std::string map = "m" + id;
  MapManagerTestAccess::addRows(map, base);
  writeTable(folders.root + "/data/DB/mapXML.db", map, blobs, 0, 1);
  writeTable(folders.root + "/writable/DB/mapBaseXML.db", base.name, blobs, 1, 8);

  CCTMXTiledMapFast* node = CCTMXTiledMapFast::create(map.c_str());
  FUZZ_CHECK(node != nullptr);
  // The load's own hold, given back on the main thread as its stage ends.
  holdForStages(node);
  node->doThreadWork();
  FUZZ_CHECK(node->getLoadStatus() == 99);
  check(node, base.w, base.h);
  engine::Director::getInstance()->tick(0);
  std::error_code ignored;
  std::filesystem::remove_all(folders.root + "/writable/map", ignored);
  fuzz::quietLog().endInput();
  return 0;
}
