// Reads a map source: the manifest's rows, each completed from its folder.
// Records are written byte by byte in little-endian order, so the blobs are
// the same on every machine.
#include "databuilder/MapSource.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>

#include "Base/StringHelpers.h"
#include "Utils/CUtils.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/Plist.h"

namespace databuilder {

namespace {

namespace fs = std::filesystem;

using Columns = std::map<std::string, std::string>;  // blob columns of one row

// The index is the bit of a tile's flags: 1 is sme_Block, 2 is sme_Alpha and 4 is sme_Flying.
const char* const kGridColumns[] = {"sme_Block", "sme_Alpha", "sme_Flying"};

template <class Int>
void putLittleEndian(std::string& out, Int value) {
  // Going through the unsigned type makes the shifts well defined for negative values: an int32_t
  // of -2 is written as FE FF FF FF.
  auto bits = static_cast<std::make_unsigned_t<Int>>(value);
  for (size_t i = 0; i < sizeof(Int); ++i) out += static_cast<char>(bits >> (8 * i) & 0xFF);
}

template <class Int>
bool parseInt(const std::optional<std::string>& field, Int& value) {
  // A missing value is refused like an empty one. from_chars reports numbers too large for Int,
  // and the test against `end` refuses trailing text such as "12a".
  if (!field || field->empty()) return false;
  const char* end = field->data() + field->size();
  auto [ptr, ec] = std::from_chars(field->data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool zipped(const std::string& bytes, std::string& blob, std::string& error) {
  auto zip = CUtils::hInstance()->compressZip(bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (!zip) {
    error = "cannot zip";
    return false;
  }
  // Copied by its size, because compressed bytes may include NULs.
  blob.assign(zip->_pszData, zip->_nSize);
  return true;
}

// The three flag lists of a grid, as tile records, and its size.
bool readGrid(const std::string& text, Columns& blobs, int& width, int& height,
              std::string& error) {
  std::vector<std::string> lines;
  SplitString(text, lines, "\n");
  for (auto& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Empty lines at the end are gone by now, so a closing line break adds no row to the grid; an
  // empty line further up fails the width test below.
  if (lines.empty() || lines[0].empty()) {
    error = "empty grid";
    return false;
  }
  width = static_cast<int>(lines[0].size());
  height = static_cast<int>(lines.size());
  std::string lists[3];
  for (int y = 0; y < height; ++y) {
    const std::string& line = lines[height - 1 - y];
    if (static_cast<int>(line.size()) != width) {
      error = "line " + std::to_string(height - y) + ": " + std::to_string(line.size()) +
              " tiles, the first line has " + std::to_string(width);
      return false;
    }
    for (int x = 0; x < width; ++x) {
      const char c = line[x];
      // A digit gives the flags directly: '5' is 1 + 4, so the tile goes into the sme_Block and
      // sme_Flying lists. '#' means the same as '1' and '.' the same as '0'.
      const int flags = c == '.' ? 0 : c == '#' ? 1 : c >= '0' && c <= '7' ? c - '0' : -1;
      if (flags < 0) {
        error = "line " + std::to_string(height - y) + ": bad tile '" + std::string(1, c) + "'";
        return false;
      }
      for (int bit = 0; bit < 3; ++bit) {
        if (flags & (1 << bit)) {
          // A record is x and then y, eight bytes together, and a tile adds one to the list of
          // each flag it has.
          putLittleEndian<int32_t>(lists[bit], x);
          putLittleEndian<int32_t>(lists[bit], y);
        }
      }
    }
  }
  // A grid provides all three columns, also for a flag that no tile has; that list is then empty.
  for (int bit = 0; bit < 3; ++bit) {
    if (!zipped(lists[bit], blobs[kGridColumns[bit]], error)) return false;
  }
  return true;
}

// The records of a CSV file, laid out by its header.
bool readRecords(const std::string& text, std::string& bytes, std::string& error) {
  CsvTable table;
  if (!table.parse(text, error)) return false;
  std::string header;
  // Only the names are compared, so a typed header such as "x:INTEGER,y" fits as well, but the
  // order and number of columns must match exactly.
  for (const auto& column : table.columns()) header += (header.empty() ? "" : ",") + column.name;
  const bool tiles = header == "x,y";
  const bool sounds = header == "x1,y1,x2,y2,id";
  const bool effects = header == "llname,x,y";
  if (!tiles && !sounds && !effects) {
    error = "header " + header + " is none of x,y / x1,y1,x2,y2,id / llname,x,y";
    return false;
  }
  bytes.clear();
  for (size_t r = 0; r < table.rows().size(); ++r) {
    const auto& row = table.rows()[r];
    for (size_t c = 0; c < row.size(); ++c) {
      bool ok;
      // Only llname takes eight bytes; other fields take four. A record is thus 8 bytes for tiles,
      // 20 for sounds and 16 for effects, with no padding between fields.
      if (effects && c == 0) {
        int64_t value = 0;
        ok = parseInt(row[c], value);
        putLittleEndian(bytes, value);
      } else {
        int32_t value = 0;
        ok = parseInt(row[c], value);
        putLittleEndian(bytes, value);
      }
      // An empty cell fails here too, since a record has no way to store NULL. The bytes gathered
      // so far are dropped by the caller.
      if (!ok) {
        error = "row " + std::to_string(r + 1) + ": " + table.columns()[c].name +
                " is not a whole number of its size";
        return false;
      }
    }
  }
  return true;
}

bool readColumnFile(const fs::path& file, std::string& blob, std::string& error) {
  std::string text;
  if (!readTextFile(file.string(), text)) {
    error = "cannot read";
    return false;
  }
  const std::string extension = file.extension().string();
  // Raw files become the blob unchanged, while the other kinds are zipped.
  if (extension == ".raw") {
    blob = std::move(text);
    return true;
  }
  if (extension == ".plist") {
    std::string why;
    // Parsed only to check it: the dictionary is thrown away, and the file's own text is what gets
    // zipped.
    engine::Plist::parseDictionary(text.data(), text.size(), &why);
    if (!why.empty()) {
      error = "not a plist dictionary: " + why;
      return false;
    }
    return zipped(text, blob, error);
  }
  // What remains is CSV, as readFolder lets only the three extensions through.
  std::string records;
  return readRecords(text, records, error) && zipped(records, blob, error);
}

// The blob columns (and the grid's size) of one row's folder.
bool readFolder(const fs::path& folder, Columns& blobs, int& width, int& height,
                std::string& error) {
  std::error_code ec;
  // A map without a folder is no error. Its row gets no blobs, and the sizes keep the -1 set by
  // readMapSource.
  if (!fs::is_directory(folder, ec)) return true;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
  // A directory is listed in no fixed order; sorting makes the same folder report the same first
  // error each time.
  std::sort(files.begin(), files.end());
  std::set<std::string> given;
  for (const fs::path& file : files) {
    // The name without its extension is the column, so "a.csv" and "a.plist" would both fill "a".
    // grid.txt is left out of this test because it names no column itself.
    if (file.filename() == "grid.txt" || given.insert(file.stem().string()).second) continue;
    error = file.string() + ": a second file for column " + file.stem().string();
    return false;
  }
  // Held apart until all files are read, so that the grid's lists can give way to files of the
  // same column.
  Columns fromGrid;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    std::string why;
    if (name == "grid.txt") {
      std::string text;
      if (!readTextFile(file.string(), text) || !readGrid(text, fromGrid, width, height, why)) {
        error = file.string() + ": " + (why.empty() ? "cannot read" : why);
        return false;
      }
      continue;
    }
    const std::string extension = file.extension().string();
    const std::string column = file.stem().string();
    if (extension != ".plist" && extension != ".csv" && extension != ".raw") {
      error = file.string() + ": not a map file (grid.txt, NAME.plist, NAME.csv, NAME.raw)";
      return false;
    }
    if (!readColumnFile(file, blobs[column], why)) {
      error = file.string() + ": " + why;
      return false;
    }
  }
  // try_emplace keeps a blob that is already there: with sme_Block.raw beside grid.txt, sme_Block
  // comes from the raw file and the other two from the grid.
  for (auto& [column, blob] : fromGrid) blobs.try_emplace(column, std::move(blob));
  return true;
}

int columnIndex(const std::vector<CsvColumn>& columns, const std::string& name) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Works in two passes, because the table's columns are known only after every folder has been
// read. The first collects blobs, sizes and the union of blob columns; the second lays out each
// row as the manifest's fields, the added sizes if there are any, then the blobs in sorted column
// order.
bool readMapSource(const std::string& manifestPath, TableRows& table, std::string& error) {
  std::string text;
  if (!readTextFile(manifestPath, text)) {
    error = manifestPath + ": cannot read";
    return false;
  }
  CsvTable manifest;
  if (!manifest.parse(text, error)) {
    error = manifestPath + ": " + error;
    return false;
  }
  const int mapid = columnIndex(manifest.columns(), "mapid");
  if (mapid < 0) {
    error = manifestPath + ": no mapid column";
    return false;
  }
  const fs::path root = fs::path(manifestPath).parent_path();
  std::vector<Columns> blobs(manifest.rows().size());
  // -1 marks a row without a grid; a grid that was read is at least 1 by 1.
  std::vector<std::pair<int, int>> sizes(manifest.rows().size(), {-1, -1});
  std::set<std::string> blobColumns;
  bool anyGrid = false;
  for (size_t r = 0; r < manifest.rows().size(); ++r) {
    const auto& name = manifest.rows()[r][mapid];
    // The mapid becomes part of a path, so only a plain name is looked up; "." would be the
    // manifest's own folder. A row passed over here still enters the table, without blobs from
    // files.
    if (!name || !isPlainName(*name) || *name == "." || name->empty()) continue;
    auto& [width, height] = sizes[r];
    if (!readFolder(root / *name, blobs[r], width, height, error)) return false;
    anyGrid = anyGrid || width >= 0;
    for (const auto& entry : blobs[r]) blobColumns.insert(entry.first);
  }
  TableRows plain;
  if (!rowsOfCsv(manifest, plain, error)) {
    error = manifestPath + ": " + error;
    return false;
  }
  table.columns = plain.columns;
  for (const std::string& column : blobColumns) {
    // A blob column may have only one source. The size columns are treated differently: there the
    // manifest's value wins over the grid's.
    if (columnIndex(table.columns, column) >= 0) {
      error = manifestPath;
      error.append(": column ").append(column).append(" comes from the manifest and from a file");
      return false;
    }
  }
  int widthColumn = columnIndex(table.columns, "SceneWidth");
  int heightColumn = columnIndex(table.columns, "SceneHeight");
  // The size columns are added as a pair, and only when the manifest has neither. If it has just
  // one of them, only that one is filled from the grid.
  const bool addSizes = anyGrid && widthColumn < 0 && heightColumn < 0;
  if (addSizes) {
    widthColumn = static_cast<int>(table.columns.size());
    heightColumn = widthColumn + 1;
    table.columns.push_back({"SceneWidth", "INTEGER"});
    table.columns.push_back({"SceneHeight", "INTEGER"});
  }
  for (const std::string& column : blobColumns) table.columns.push_back({column, "BLOB"});
  table.rows.clear();
  for (size_t r = 0; r < manifest.rows().size(); ++r) {
    auto row = plain.rows[r];
    // Makes room for the two sizes at widthColumn and heightColumn, still NULL. This must come
    // before the blobs are appended, or the row would no longer line up with the columns.
    if (addSizes) row.resize(row.size() + 2);
    const auto [width, height] = sizes[r];
    // Only a NULL is filled in, so a width given in the manifest stays even when the grid's
    // differs.
    if (width >= 0 && widthColumn >= 0 && !row[widthColumn])
      row[widthColumn] = std::to_string(width);
    if (height >= 0 && heightColumn >= 0 && !row[heightColumn]) {
      row[heightColumn] = std::to_string(height);
    }
    // Runs over the same sorted set that appended the columns, so values and columns stay in step.
    // A map without a file for the column gets NULL, while an empty raw file gives an empty blob.
    for (const std::string& column : blobColumns) {
      auto found = blobs[r].find(column);
      row.push_back(found == blobs[r].end() ? std::nullopt
                                            : std::optional<std::string>(found->second));
    }
    table.rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace databuilder
