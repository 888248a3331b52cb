// The records of a map's data: one tile of the attribute grid, one map
// object of the object lists, and the packed records of the base data's
// blobs, which are read byte for byte from unpacked blobs.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Rect.h"

// One tile of the attribute grid.
struct stuMapObject {
  bool bBlock = false;  // no walking
  bool bAlpha = false;  // a role standing here is drawn half transparent
  bool bAFly = false;   // blocks flying
};
static_assert(sizeof(stuMapObject) == 3);

// One map object: an area, a trigger, a unit or a waypoint. x, y is the
// lower-left tile and w, h the upper-right one, both inclusive: corners,
// not extents.
struct ZMPAreaInfo {
  std::string name;
  std::string TPname;   // the transfer target
  engine::Rect rcRect;  // origin: the lower-left tile in pixels; size 0
  bool bHideTP = false;
  int nKind = 0;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  std::unordered_map<std::string, std::string> _vecCustom;
};

#pragma pack(push, 1)
// One tile of a tile list blob.
struct stuDBSavePos {
  int32_t x;
  int32_t y;
};
// One sound area: an inclusive tile rectangle and its sound id.
struct stuDBSaveRect {
  int32_t x1;
  int32_t y1;
  int32_t x2;
  int32_t y2;
  int32_t id;
};
// One effect position: the effect's picture id and its position.
struct stuDBSaveEffect {
  int64_t llname;
  int32_t x;
  int32_t y;
};
#pragma pack(pop)
static_assert(sizeof(stuDBSavePos) == 8);
static_assert(sizeof(stuDBSaveRect) == 20);
static_assert(sizeof(stuDBSaveEffect) == 16);

// The whole records of an unpacked blob, in order; a trailing partial
// record is left out.
template <class Record>
std::vector<Record> readBlobRecords(const char* data, size_t size) {
  std::vector<Record> records(data ? size / sizeof(Record) : 0);
  if (!records.empty()) std::memcpy(records.data(), data, records.size() * sizeof(Record));
  return records;
}
