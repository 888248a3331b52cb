// The treasure table ("FaBao") as the data builder writes it: one row per
// treasure, the picture id as text and the scale in hundredths, as the
// game's data files keep them.
#pragma once

#include <string>
#include <vector>

#include "databuilder/DataBuilder.h"

namespace testdb {

struct TreasureRow {
  int typeId = 0;
  std::string name;  // the picture id's decimal text
  int scale = 100;   // hundredths
  int offsetY = 0;
  int limitMin = 0;
  int limitMax = 0;
  int shadow = 0;
};

inline bool buildTreasureTable(const std::string& path, const std::string& key,
                               const std::vector<TreasureRow>& rows) {
  std::string csv =
      "TypeId:INTEGER,Name:TEXT,Scale:INTEGER,OffsetY:INTEGER,LimitMin:INTEGER,LimitMax:INTEGER,"
      "Shadow:INTEGER\n";
  for (const TreasureRow& r : rows)
    csv += std::to_string(r.typeId) + "," + r.name + "," + std::to_string(r.scale) + "," +
           std::to_string(r.offsetY) + "," + std::to_string(r.limitMin) + "," +
           std::to_string(r.limitMax) + "," + std::to_string(r.shadow) + "\n";
  databuilder::DataBuilder builder;
  return builder.addCsv("FaBao", csv) && builder.write(path, key);
}

}  // namespace testdb
