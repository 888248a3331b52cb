#include "GameLogic/ExternMgr.h"

#include <charconv>
#include <string>

#include "Base/NeighbourCalls.h"
#include "DB/DB_CMD.h"

namespace {

// A signed decimal at the start of the text; 0 when it starts otherwise.
int64_t leadingInteger(const std::string& text) {
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

ExternMgr* ExternMgr::getInstance() {
  static ExternMgr instance;
  return &instance;
}

void ExternMgr::Init() { noteNeighbourCall("ExternMgr::Init"); }

void ExternMgr::Destroy() { noteNeighbourCall("ExternMgr::Destroy"); }

void ExternMgr::initData() { noteNeighbourCall("ExternMgr::initData"); }

void ExternMgr::initDB() { noteNeighbourCall("ExternMgr::initDB"); }

const FaBaoData* ExternMgr::GetFaBaoDataWithID(int typeID) {
  auto found = _mapFaBaoData.find(typeID);
  if (found != _mapFaBaoData.end()) return &found->second;
  DB_CMD cmd("FaBao", "SELECT * FROM FaBao WHERE TypeId = ?1", typeID, true);
  if (!cmd.retrieve_row()) return nullptr;
  FaBaoData& row = _mapFaBaoData[typeID];
  row.typeID = typeID;
  row.name = leadingInteger(cmd.get_text("Name"));
  row.scale = static_cast<float>(cmd.get_integer32("Scale")) / 100.0f;
  row.offsetY = static_cast<int16_t>(cmd.get_integer32("OffsetY"));
  row.limitMin = static_cast<int16_t>(cmd.get_integer32("LimitMin"));
  row.limitMax = static_cast<int16_t>(cmd.get_integer32("LimitMax"));
  row.shadow = cmd.get_integer32("Shadow") != 0;
  return &row;
}
