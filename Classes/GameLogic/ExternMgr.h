// The extended-feature manager, as far as the world manager and the
// treasure companion call it so far: its life-cycle calls, each noted for
// the tests, and the treasure records of the "FaBao" table.
#pragma once

#include <cstdint>
#include <map>

// A row of the treasure table.
struct FaBaoData {
  int typeID = 0;
  int64_t name = 0;  // picture id of the animation
  float scale = 1;
  int16_t offsetY = 0;
  int16_t limitMin = 0;
  int16_t limitMax = 0;
  bool shadow = false;
};

class ExternMgr {
 public:
  static ExternMgr* getInstance();

  void Init();
  void Destroy();
  void initData();
  // Reads the magic-item data: noted, not read yet.
  void initDB();
  // The treasure record of the type id, or null when the table has no such
  // row. A row found is read once and kept for the life of the process.
  const FaBaoData* GetFaBaoDataWithID(int typeID);

  ExternMgr(const ExternMgr&) = delete;
  ExternMgr& operator=(const ExternMgr&) = delete;

 private:
  ExternMgr() = default;

  std::map<int, FaBaoData> _mapFaBaoData;
};
