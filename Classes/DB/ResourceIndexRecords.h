// The records of the resource index: what "resourcep.db" says about every
// package (group key, package number, MD5 value, enciphered flag), every
// page (index, block place, size) and every picture (name, untrimmed size),
// and the linked records the index readers build from those rows. The main
// index reader (CDBResource) and the custom index build them; package
// objects keep pointers to them for the rest of the process, so a record
// never moves or dies while its reader lives.
//
// The tables, with the columns each record is read from:
//   folders(key, name, value, tick)                      -> stuDBSaveResMD5
//   texture(key, folder, id, off, size, SpriteSourceW, SpriteSourceH)
//                                                        -> stuMetaData
//   resource(name, key, folder, id, SpriteSourceW, SpriteSourceH)
//                                                        -> stuFramesDataHeadSave
#pragma once

#include <cstdint>
#include <map>
#include <memory>

// A group: the packages that load together.
struct stuDBSaveResKey {
  int64_t key = 0;
  uint32_t count = 0;  // packages of the group
};

// A package row.
struct stuDBSaveResMD5 {
  int64_t llFolder = 0;  // package number; its file is "resource1/<number>.zpk"
  int64_t llMD5 = 0;     // compared with the package file's head
  uint32_t count = 0;    // pages of the package; 0 in the custom index
  bool tick = false;     // enciphered: its reader gets the page key
};

// A page: the page record of a package file, or a texture row of the index.
// Read from the index, idx is the row's id and sizeW/sizeH its
// SpriteSourceW/SpriteSourceH; off and size only inform (the file's own page
// records say where its blocks lie).
struct stuMetaData {
  uint8_t idx = 0;
  int16_t sizeW = 0;
  int16_t sizeH = 0;
  int32_t off = 0;
  int32_t size = 0;
  int16_t count = 0;
};

// A picture row.
struct stuFramesDataHeadSave {
  int64_t llName = 0;
  int16_t spriteSourceSizeW = 0;
  int16_t spriteSourceSizeH = 0;
};

struct stuZPKDBSaveResMD5;
struct stuZPKMetaData;

// A loaded group and its packages by package number.
struct stuZPKDBSaveResKey {
  stuDBSaveResKey* dbkey = nullptr;
  std::map<int64_t, std::unique_ptr<stuZPKDBSaveResMD5>> mapResMD5;
};

// A package of a group and its pages by page index (ascending).
struct stuZPKDBSaveResMD5 {
  stuDBSaveResMD5* pMD5 = nullptr;
  stuZPKDBSaveResKey* key = nullptr;
  std::map<int, std::unique_ptr<stuZPKMetaData>> mapZPKMetaData;
  bool _bCustom = false;
};

// A page of a package.
struct stuZPKMetaData {
  stuZPKDBSaveResMD5* DBResMD5 = nullptr;
  stuMetaData* framedata = nullptr;
};

// What the index knows of one picture: its row and its page.
struct stuZPKFramesData {
  stuFramesDataHeadSave* saveFramedata = nullptr;
  stuZPKMetaData* metadata = nullptr;
  bool _bCustom = false;
};

// The resource row found by a search by picture name (id, w and h are not
// filled by the searches).
struct stuResourceDB {
  int64_t name = 0;
  int64_t folder = 0;
  int64_t key = 0;
  uint8_t id = 0;
  int w = 0;
  int h = 0;
};
