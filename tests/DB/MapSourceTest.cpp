// The data builder's map source: a manifest and a folder per row become a
// table whose blobs are read back with the sqlcipher tool and unpacked with
// zlib here, so neither the builder's nor the game's reader is what checks
// the builder's writer.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "databuilder/DataBuilder.h"
#include "support/MapSources.h"
#include "support/TableFiles.h"

namespace {

// Turns two digits at a time into a byte, so "01FF" gives the bytes 1 and 255. Empty text gives no
// bytes, a last odd digit is ignored, and std::stoi throws when a pair does not begin with a hex
// digit.
std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// One value of the tool's output, as bytes: hex() of a blob column.
std::string blobOf(const std::string& db, const std::string& mapid, const std::string& column) {
  // The blob travels as hex because zero bytes and line breaks would not survive the tool's text
  // output. A NULL column and an absent row both come back as an empty string, which unzipped then
  // reports as "<short>".
  std::string out =
      testdb::runSqlcipher(db, build_settings::kDataKey,
                           ".mode list\nSELECT hex(\"" + column +
                               "\") FROM basemap WHERE mapid = " + testdb::sqlQuoted(mapid) + ";")
          .output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return fromHex(out);
}

// Columns come back joined by '|' with one row per line, and .nullvalue makes an SQL NULL readable
// instead of blank.
std::string toolText(const std::string& db, const std::string& sql) {
  return testdb::runSqlcipher(db, build_settings::kDataKey, ".mode list\n.nullvalue NULL\n" + sql)
      .output;
}

// The blob's u32 length and zlib stream, inflated by zlib.
std::string unzipped(const std::string& blob) {
  // The marker texts make a failed comparison say what went wrong with the blob.
  if (blob.size() < 4) return "<short>";
  uint32_t length;
  // Copied rather than cast, since the string's bytes need not be aligned for a 32-bit read; the
  // length is taken in the machine's own byte order.
  std::memcpy(&length, blob.data(), 4);
  std::string out(length, '\0');
  // uncompress takes the buffer's capacity here and leaves the size it really wrote. A stream
  // longer than the stated length fails for lack of room, and a shorter one is caught by comparing
  // the two, so the length must match exactly.
  uLongf produced = length;
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &produced,
                 reinterpret_cast<const Bytef*>(blob.data() + 4), blob.size() - 4) != Z_OK ||
      produced != length) {
    return "<bad zlib>";
  }
  return out;
}

// The lists are flat runs of 32-bit numbers: 32 bytes give 8 values, which is four x,y pairs.
// Bytes after the last whole group of four are dropped.
std::vector<int32_t> ints(const std::string& bytes) {
  std::vector<int32_t> out(bytes.size() / 4);
  std::memcpy(out.data(), bytes.data(), out.size() * 4);
  return out;
}

class MapSourceTest : public ::testing::Test {
 protected:
  // The output name is fixed, so a test builds one database in its folder and then reads it by the
  // returned path.
  std::string build(const std::vector<mapsource::Row>& rows,
                    const char* header = mapsource::kBaseHeader) {
    std::string db = m_dir.file("out.db");
    mapsource::build(m_dir, "src", header, rows, "basemap", db);
    return db;
  }
  // The builder's error for a source that must be refused.
  std::string refusal(const std::vector<mapsource::Row>& rows,
                      const char* header = mapsource::kBaseHeader) {
    // A folder of its own for each call: RefusesBadSources reuses the mapid "t", and a file left
    // from an earlier case would change the error of the next.
    TempFolder dir;
    std::string manifest = std::string(header) + "\n";
    for (const auto& row : rows) {
      // Empty cells add no comma, so that a manifest with mapid as its one column gets rows of one
      // cell.
      manifest += row.mapid + (row.cells.empty() ? "" : "," + row.cells) + "\n";
      for (const auto& [name, content] : row.files) dir.write(row.mapid + "/" + name, content);
    }
    databuilder::DataBuilder builder;
    // The refusal has to come from reading the source; nothing is written to a database here.
    EXPECT_FALSE(builder.addMapSource("basemap", dir.write("basemap.csv", manifest)));
    return builder.error();
  }

  testdb::DataKeyScope m_key;
  TempFolder m_dir{"mapsource"};
};

// The digits add up flags: 1 for block, 2 for alpha and 4 for fly, so 5 is block + fly and 7 is
// all three, while '#' is block alone. The lists run from the bottom line up and from left to
// right, which puts (1,0) and (2,0) before (0,1) and (2,1).
TEST_F(MapSourceTest, GridGivesTheFlagListsAndTheSize) {
  // Top line y = 1: block at (0,1), block + alpha at (2,1). Bottom line y = 0:
  // block + fly at (1,0), all three at (2,0).
  const std::string db =
      build({{"t1", mapsource::baseCells(48, 32, "abc"), {{"grid.txt", "#.3\n.57\n"}}}});
  EXPECT_EQ(ints(unzipped(blobOf(db, "t1", "sme_Block"))),
            (std::vector<int32_t>{1, 0, 2, 0, 0, 1, 2, 1}));
  EXPECT_EQ(ints(unzipped(blobOf(db, "t1", "sme_Alpha"))), (std::vector<int32_t>{2, 0, 2, 1}));
  EXPECT_EQ(ints(unzipped(blobOf(db, "t1", "sme_Flying"))), (std::vector<int32_t>{1, 0, 2, 0}));
  // The scene size is the grid's 3 by 2 tiles, while the title size is the 48 by 32 of the
  // manifest. typeof shows that the size is stored as a number and not as text.
  EXPECT_EQ(toolText(db,
                     "SELECT SceneWidth, SceneHeight, TitleWidth, TitleHeight, md5, "
                     "typeof(SceneWidth) FROM basemap;"),
            "3|2|48|32|abc|integer\n");
}

TEST_F(MapSourceTest, ColumnFilesByKind) {
  const std::string plistText = plist::base(2, "{10,20}", "0.5", "{512,512}");
  // The length is given because the text holds zero bytes: 4 bytes of prefix and the 7 of
  // "garbage" make 11. It is no zlib stream, so it can come back unchanged only if .raw files are
  // stored as they are.
  const std::string raw("\x05\x00\x00\x00garbage", 11);
  // The file's name picks the column and its extension the conversion. The block records hold -1
  // and 9, both outside the 2 by 2 grid, and must be kept as written.
  const std::string db = build({{"t1",
                                 mapsource::baseCells(48, 32, "m"),
                                 {{"grid.txt", "##\n..\n"},
                                  {"data.plist", plistText},
                                  {"sme_Block.csv", "x,y\n-1,0\n9,9\n"},
                                  {"sme_tag_area_sound.csv", "x1,y1,x2,y2,id\n1,2,3,4,77\n"},
                                  {"effectFront.csv", "llname,x,y\n200100010001035,5,-6\n"},
                                  {"effectBack.raw", raw}}}});
  EXPECT_EQ(unzipped(blobOf(db, "t1", "data")), plistText);
  // The column file wins over the grid's list.
  EXPECT_EQ(ints(unzipped(blobOf(db, "t1", "sme_Block"))), (std::vector<int32_t>{-1, 0, 9, 9}));
  EXPECT_EQ(ints(unzipped(blobOf(db, "t1", "sme_tag_area_sound"))),
            (std::vector<int32_t>{1, 2, 3, 4, 77}));
  const std::string effect = unzipped(blobOf(db, "t1", "effectFront"));
  // A record is an 8-byte name and two 4-byte numbers. The test stops here on another size,
  // because the reads below need those bytes.
  ASSERT_EQ(effect.size(), 16u);
  int64_t name;
  std::memcpy(&name, effect.data(), 8);
  // The name is far beyond the 32-bit range, so a narrower field would lose digits.
  EXPECT_EQ(name, 200100010001035);
  EXPECT_EQ(ints(effect.substr(8)), (std::vector<int32_t>{5, -6}));
  EXPECT_EQ(blobOf(db, "t1", "effectBack"), raw);
}

TEST_F(MapSourceTest, SizesFilesAndFolderlessMapids) {
  // t1 takes its size from the grid, and t3 keeps the manifest's 7 by 8 although its grid is 1 by
  // 1. t2 and ".." have no files, so their sizes and block lists stay NULL but their rows are
  // still written.
  const std::string db =
      build({{"t1", mapsource::baseCells(48, 32, "a"), {{"grid.txt", ".\n"}}},
             {"t2", mapsource::baseCells(0, 0, "b"), {}},
             {"t3", mapsource::baseCells(2, 2, "d", 7, 8), {{"grid.txt", ".\n"}}},
             {"..", mapsource::baseCells(1, 1, "c"), {}}});
  // t1 has no blocked tile, yet its column is a blob: an empty list is stored, and NULL is left
  // for maps without a grid. Ordering by rowid checks that rows keep the manifest's order.
  EXPECT_EQ(toolText(db,
                     "SELECT mapid, SceneWidth, SceneHeight, TitleWidth, typeof(sme_Block) "
                     "FROM basemap ORDER BY rowid;"),
            "t1|1|1|48|blob\nt2|NULL|NULL|0|null\nt3|7|8|2|blob\n..|NULL|NULL|1|null\n");
}

TEST_F(MapSourceTest, ObjectTablesNeedOnlyTheMapid) {
  const std::string objects = plist::document(
      plist::dict({{"sme_tag_area", plist::objectList({plist::Object(2, 0, "safe")})}}));
  // The manifest has no size or title columns here; the data column comes from the file alone.
  const std::string db = build({{"m01", "", {{"data.plist", objects}}}}, "mapid");
  EXPECT_EQ(unzipped(blobOf(db, "m01", "data")), objects);
}

// Most cases spoil one thing in an otherwise valid source. Grid lines in the messages are counted
// from 1, and 2147483648 is one more than the largest int32.
TEST_F(MapSourceTest, RefusesBadSources) {
  const std::string cells = mapsource::baseCells(48, 32, "m");
  const struct {
    const char* label;
    std::vector<mapsource::Row> rows;
    const char* header;
    const char* error;
  } cases[] = {
      {"bad tile",
       {{"t", cells, {{"grid.txt", "..\n.x\n"}}}},
       mapsource::kBaseHeader,
       "line 2: bad tile 'x'"},
      {"ragged grid",
       {{"t", cells, {{"grid.txt", "...\n..\n"}}}},
       mapsource::kBaseHeader,
       "line 2: 2 tiles, the first line has 3"},
      {"empty grid", {{"t", cells, {{"grid.txt", "\n"}}}}, mapsource::kBaseHeader, "empty grid"},
      {"bad plist",
       {{"t", cells, {{"data.plist", "<plist><dict><key>a</key>"}}}},
       mapsource::kBaseHeader,
       "not a plist dictionary"},
      {"unknown file",
       {{"t", cells, {{"notes.txt", "x"}}}},
       mapsource::kBaseHeader,
       "not a map file"},
      {"two files for a column",
       {{"t", cells, {{"data.raw", "x"}, {"data.plist", "y"}}}},
       mapsource::kBaseHeader,
       "a second file for column data"},
      {"records of no kind",
       {{"t", cells, {{"sme_Block.csv", "a,b\n1,2\n"}}}},
       mapsource::kBaseHeader,
       "header a,b is none of"},
      {"number beyond int32",
       {{"t", cells, {{"sme_Block.csv", "x,y\n2147483648,0\n"}}}},
       mapsource::kBaseHeader,
       "row 1: x is not a whole number"},
      {"manifest and file give one column",
       {{"t", "x", {{"data.raw", "y"}}}},
       "mapid,data",
       "column data comes from the manifest and from a file"},
      {"no mapid column", {{"t", "", {}}}, "name", "no mapid column"},
  };
  for (const auto& c : cases) {
    const std::string error = refusal(c.rows, c.header);
    // The expected text is looked for inside the message, which leaves room for other details
    // around it.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.label << ": " << error;
  }
}

TEST_F(MapSourceTest, CommandLineMapSource) {
  m_dir.write("src/t1/grid.txt", "#.\n");
  const std::string manifest =
      m_dir.write("src/base.csv", std::string(mapsource::kBaseHeader) + "\nt1,,,48,32,1,md\n");
  // An ordinary CSV goes in beside the map source, so one run must put both tables into the same
  // file.
  const std::string mapinfo = m_dir.write("Mapinfo.csv", "id:INTEGER,mapid,mapcopy\n1,m01,t1\n");
  const std::string tool =
      std::string(build_settings::kBinaryDir) + "/tools/databuilder/databuilder";
  const std::string out = m_dir.file("mapBaseXML.db");
  // The key reaches the program through its environment and not as an argument. It is quoted for
  // the shell, since std::system runs the line through one.
  const std::string command = "GAME_DATA_KEY=" + shellQuoted(build_settings::kDataKey) + " " +
                              tool + " -o " + out + " --map basemap=" + manifest + " " + mapinfo;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(toolText(out, "SELECT SceneWidth, md5 FROM basemap; SELECT mapcopy FROM Mapinfo;"),
            "2|md\nt1\n");
  // The grid is a single line, so its '#' on the left is the tile (0,0).
  EXPECT_EQ(ints(unzipped(blobOf(out, "t1", "sme_Block"))), (std::vector<int32_t>{0, 0}));
}

}  // namespace
