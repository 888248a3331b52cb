// Test helpers for map data: plist text written here by hand (so the
// engine's own plist writer is not what the reader is checked against),
// and map sources (a manifest and a folder per row, see
// tools/databuilder/MapSource.h) turned into table files by the data
// builder. Tests that use them link the data builder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "databuilder/DataBuilder.h"
#include "support/TempFolder.h"

namespace plist {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

// A string value's element.
inline std::string str(const std::string& text) { return "<string>" + escaped(text) + "</string>"; }
inline std::string integer(long long value) {
  return "<integer>" + std::to_string(value) + "</integer>";
}

// A dictionary's element; the values are elements already.
inline std::string dict(const Entries& entries) {
  std::string out = "<dict>";
  for (const auto& [key, value] : entries) out += "<key>" + escaped(key) + "</key>" + value;
  return out + "</dict>";
}

// A whole plist document around a dictionary element.
inline std::string document(const std::string& dictionary) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">" +
         dictionary + "</plist>\n";
}

// One map object of the object plist.
struct Object {
  explicit Object(int t = 0, int hide = 0, std::string n = {}, std::string tp = {},
                  std::string r = {}, Entries c = {})
      : type(t),
        hideTP(hide),
        name(std::move(n)),
        tpName(std::move(tp)),
        rect(std::move(r)),
        custom(std::move(c)) {}
  int type = 0;
  int hideTP = 0;
  std::string name;
  std::string tpName;
  std::string rect;  // "{x1,y1,x2,y2}"; empty for none
  Entries custom;    // name, value
};

inline std::string object(const Object& o) {
  Entries entries = {{"type", str(std::to_string(o.type))},
                     {"HideTP", str(std::to_string(o.hideTP))},
                     {"name", str(o.name)},
                     {"TPname", str(o.tpName)}};
  if (!o.rect.empty()) entries.emplace_back("rect", str(o.rect));
  entries.emplace_back("CustomSize", str(std::to_string(o.custom.size())));
  for (size_t k = 0; k < o.custom.size(); ++k) {
    entries.emplace_back("Custom-" + std::to_string(k), dict({{"name", str(o.custom[k].first)},
                                                              {"value", str(o.custom[k].second)},
                                                              {"animal", str("0")}}));
  }
  return dict(entries);
}

// A list of the object plist: "datesize" and the frames as given (key,
// object element), so tests can leave keys out.
inline std::string objectList(const std::string& datesize, const Entries& frames) {
  return dict({{"datesize", str(datesize)}, {"frames", dict(frames)}});
}

// The usual list: frame-0 ... frame-(n-1).
inline std::string objectList(const std::vector<Object>& objects) {
  Entries frames;
  for (size_t i = 0; i < objects.size(); ++i) {
    frames.emplace_back("frame-" + std::to_string(i), object(objects[i]));
  }
  return objectList(std::to_string(objects.size()), frames);
}

// A base plist.
inline std::string base(int hideMonster, const std::string& miniSize, const std::string& scale,
                        const std::string& nodeSize) {
  Entries mini = {{"size", str(miniSize)}, {"Scale", str(scale)}};
  if (!nodeSize.empty()) mini.emplace_back("nodesize", str(nodeSize));
  return document(dict({{"HideMonster", str(std::to_string(hideMonster))},
                        {"MapTitleSize", str("{48,32}")},
                        {"MiniMapData", dict(mini)}}));
}

}  // namespace plist

namespace mapsource {

// One row of a map source: its mapid, the manifest cells after the mapid
// (comma-separated, as the manifest's header lists them) and the files of
// its folder by name.
struct Row {
  std::string mapid;
  std::string cells;
  std::map<std::string, std::string> files;
};

// The header of a base data manifest and its cells for a row; without a
// size the grid's size stands.
inline const char* kBaseHeader =
    "mapid,SceneWidth:INTEGER,SceneHeight:INTEGER,TitleWidth:INTEGER,TitleHeight:INTEGER,"
    "scale:REAL,md5";
inline std::string baseCells(int tileWidth, int tileHeight, const std::string& md5, int width = -1,
                             int height = -1) {
  auto cell = [](int v) { return v < 0 ? std::string() : std::to_string(v); };
  return cell(width) + "," + cell(height) + "," + std::to_string(tileWidth) + "," +
         std::to_string(tileHeight) + ",1," + md5;
}

// Writes the source below `folder` of `dir` and builds `table` of the file
// at `dbPath` from it with the data builder, encrypted with the key setting.
inline void build(const TempFolder& dir, const std::string& folder, const std::string& header,
                  const std::vector<Row>& rows, const std::string& table,
                  const std::string& dbPath) {
  std::string manifest = header + "\n";
  for (const Row& row : rows) {
    manifest += row.mapid + (row.cells.empty() ? "" : "," + row.cells) + "\n";
    for (const auto& [name, content] : row.files) {
      dir.write(std::string(folder).append("/").append(row.mapid).append("/").append(name),
                content);
    }
  }
  const std::string manifestPath = dir.write(folder + "/" + table + ".csv", manifest);
  databuilder::DataBuilder builder;
  ASSERT_TRUE(builder.addMapSource(table, manifestPath) &&
              builder.write(dbPath, build_settings::kDataKey))
      << builder.error();
}

}  // namespace mapsource
