// The map tables read from real encrypted table files made by the data
// builder from CSV: the base rows of the terrains, the map rows, the
// lookups over them and the buff rows with their cache, whose queries are
// counted with SQLite's trace hook.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "DB/DB_CMD.h"
#include "DB/c_db_manager.h"
#include "Map/MapManager.h"
#include "platform/engine/FileUtils.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

// Checks what the MapManager singleton answers from small tables with known contents. Before each
// test the fixture writes three table files into temporary folders, points the shared FileUtils at
// them and has the manager read the base rows and map rows anew. Buff rows are not loaded there:
// the manager fetches one on demand and keeps it, so their tests compare pointers and count
// queries. The access struct sets the current id and name directly, which lets the current-map
// lookups run without opening a map.
struct MapManagerTestAccess {
  static void setCurrentMap(MapManager* maps, unsigned id, const std::string& name) {
    maps->_curMapId = id;
    maps->_curMap = name;
  }
};

namespace {

// Gives the id under which getMapName finds a map by its file name: the CRC-32 of the name as
// UTF-16. The m03 row takes it as its id, so that lookup has a row to find.
unsigned nameChecksum(const std::string& name) {
  WCHAR text[301] = {};
  // The limit is in bytes and covers 300 of the 301 zeroed units, so the text stays terminated.
  Utf8ToUtf16(name.c_str(), text, 300 * sizeof(WCHAR), 0);
  return message_id_crc_32(text);
}

// Rows 1 and 2 differ in every column, so a lookup that reads the wrong row or column shows up.
// The two rows of id 4 have different mapids, which separates the lookup by id from the one by
// name.
std::string mapInfoCsv() {
  return "id:INTEGER,mapid,scenemoveinfoid:INTEGER,mapname,SceneType:INTEGER,mapquestcontact,"
         "plateid:INTEGER,mapcopy,BGM,raid:INTEGER,showother:INTEGER,NormalSceneType:INTEGER,"
         "IsHideMinMap:INTEGER\n"
         "1,m01,11,Bichon,0,q1,3,t01,bgm_town,1,0,2,0\n"
         "2,i07,12,Cave copy,5,q2,4,t07,bgm_cave,0,1,0,1\n"
         "4,m04,0,Old name,0,,0,t04,,0,0,0,0\n"
         "4,m04b,0,New name,0,,0,t04,,0,0,0,0\n" +
         std::to_string(nameChecksum("m03")) + ",m03,0,Woods,0,,0,t03,bgm_woods,0,0,1,0\n";
}

const char* kBaseMapCsv =
    "mapid,SceneWidth:INTEGER,SceneHeight:INTEGER,TitleWidth:INTEGER,TitleHeight:INTEGER,"
    "scale:REAL,md5\n"
    "t01,120,80,64,32,1.25,0f1e2d\n"
    "t07,40,30,48,32,1,abc\n"
    "t09,1,1,1,1,1,first\n"
    "t09,2,2,2,2,2,second\n";

// Effect1 of row 501 is above 2147483647, the largest signed 32-bit value, so it comes back whole
// only through an unsigned or wider read. Row 502 leaves detail, iconmin and RoleColor blank.
const char* kBufferCsv =
    "BufferId:INTEGER,name,detail,icon,iconmin,SkillId:INTEGER,Show:INTEGER,BuffEffectId:INTEGER,"
    "OutGroupColorIndex:INTEGER,InGroupColorIndex:INTEGER,RoleColor,Effect1:INTEGER\n"
    "501,Shield,Blocks harm,ico501,min501,1203,1,77,2,9,ff8800,3000000000\n"
    "502,Haste,,ico502,,0,0,0,0,0,,1\n";

class MapManagerTest : public ::testing::Test {
 protected:
  // The files must exist and both paths be set before the two load calls at the end. The base
  // table goes below the writable folder, the other two below the search path.
  void SetUp() override {
    std::filesystem::create_directories(m_data.file("DB"));
    std::filesystem::create_directories(m_writable.file("DB"));
    buildCsv(m_data.file("DB/Mapinfo.db"), "Mapinfo", mapInfoCsv());
    buildCsv(m_data.file("DB/Buffer.db"), "Buffer", kBufferCsv);
    buildCsv(m_writable.file("DB/mapBaseXML.db"), "basemap", kBaseMapCsv);
    m_files->setSearchPaths({m_data.path()});
    // Kept before it is replaced, because FileUtils is shared by the whole process and TearDown
    // has to put the path back.
    m_oldWritable = m_files->getWritablePath();
    m_files->setWritablePath(m_writable.path());
    m_maps->loadBaseMap();
    m_maps->loadCustomMap();
  }
  void TearDown() override {
    m_files->setSearchPaths({});
    m_files->setWritablePath(m_oldWritable);
  }

  // write runs only after addCsv succeeded, and either failure prints the builder's error. The
  // function returns void because ASSERT_TRUE leaves by a plain return.
  static void buildCsv(const std::string& path, const std::string& table, const std::string& csv) {
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv(table, csv) && builder.write(path, build_settings::kDataKey))
        << builder.error();
  }

  // Declared first, so it is made before the other members and destroyed after them.
  testdb::DataKeyScope m_key;
  TempFolder m_data{"maptables"};
  TempFolder m_writable{"mapwritable"};
  engine::FileUtils* m_files = engine::FileUtils::getInstance();
  std::string m_oldWritable;
  MapManager* m_maps = MapManager::getInstance();
};

// The name is what follows the last slash, cut at its last dot. So a.b/c gives c, as the dot
// belongs to the folder, x.tar.gz loses only .gz, and .hidden has nothing before its dot and gives
// an empty name.
TEST(MapManagerNameTest, RealMapName) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"Art/Scene/m01.zmp", "m01"},
               {"m01.zmp", "m01"},
               {"Art/Scene/m01", "m01"},
               {"m01", "m01"},
               {"a.b/c", "c"},
               {"dir/x.tar.gz", "x.tar"},
               {"dir/", ""},
               {"", ""},
               {".hidden", ""}};
  for (const auto& c : cases) EXPECT_EQ(MapManager::getRealMapName(c.in), c.out) << c.in;
}

TEST_F(MapManagerTest, MapRowsByIdAndByName) {
  const stuMapInfoDB* row = m_maps->searchMapInfoForID(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->mapid, "m01");
  EXPECT_EQ(row->scenemoveinfoid, 11);
  EXPECT_EQ(row->mapname, "Bichon");
  EXPECT_EQ(row->maptype, 0);
  EXPECT_EQ(row->mapquestcontact, "q1");
  EXPECT_EQ(row->plateid, 3);
  EXPECT_EQ(row->mapcopy, "t01");
  EXPECT_EQ(row->BGM, "bgm_town");
  EXPECT_EQ(row->raid, 1);
  EXPECT_EQ(row->NormalSceneType, 2);
  EXPECT_FALSE(row->hideMiniMap);
  EXPECT_TRUE(m_maps->searchMapInfoForID(2)->hideMiniMap);
  // Equal pointers: both lookups lead to one stored row, not to two copies.
  EXPECT_EQ(m_maps->searchMapInfoForMapID("m01"), row);
  EXPECT_EQ(m_maps->searchMapInfoForID(3), nullptr);
  EXPECT_EQ(m_maps->searchMapInfoForMapID("nope"), nullptr);

  EXPECT_EQ(m_maps->searchInstanceMapInfoForID(1), nullptr) << "SceneType 0 is no instance";
  ASSERT_NE(m_maps->searchInstanceMapInfoForID(2), nullptr);
  EXPECT_EQ(m_maps->searchInstanceMapInfoForID(2)->mapid, "i07");

  // A later row of the same id replaces the earlier one by id; each keeps its name.
  EXPECT_EQ(m_maps->searchMapInfoForID(4)->mapname, "New name");
  EXPECT_EQ(m_maps->searchMapInfoForMapID("m04")->mapname, "Old name");
  // The u suffix selects the overload by id; a std::string argument selects the one by file name.
  EXPECT_EQ(m_maps->getMapName(4u), "New name");
}

TEST_F(MapManagerTest, LookupsById) {
  EXPECT_EQ(m_maps->getMapNameForMapID("i07"), "Cave copy");
  EXPECT_EQ(m_maps->getMapNameForMapID("nope"), "");
  EXPECT_EQ(m_maps->getMapName(1u), "Bichon");
  EXPECT_EQ(m_maps->getMapName(99u), "");
  EXPECT_EQ(m_maps->getMapName(std::string("m03")), "Woods") << "by the file name's checksum";
  EXPECT_EQ(m_maps->getMapName(std::string("m99")), "");
  EXPECT_EQ(m_maps->getMapName(std::string(400, 'x')), "") << "a name longer than the field";
  EXPECT_EQ(m_maps->getMapCopyName(2), "t07");
  EXPECT_EQ(m_maps->getMapCopyName(99), "");
  EXPECT_EQ(m_maps->getMapType(1), 2) << "NormalSceneType, not SceneType";
  EXPECT_EQ(m_maps->getMapType(2), 0);
  EXPECT_EQ(m_maps->getMapType(99), 0);
  EXPECT_EQ(m_maps->GetMimiMapFileName(2), "t07") << "the map copy name, not the mapid";
  EXPECT_EQ(m_maps->GetMimiMapFileName(99), "");
  // Built from the mapid, m01, and not from the map copy t01.
  EXPECT_EQ(m_maps->GetMapTmxName(1), "Art/Scene/m01.zmp");
  EXPECT_EQ(m_maps->GetMapTmxName(99), "");
  EXPECT_TRUE(m_maps->forceShowOther(2));
  EXPECT_FALSE(m_maps->forceShowOther(1));
  EXPECT_FALSE(m_maps->forceShowOther(99));
}

TEST_F(MapManagerTest, LookupsOfTheCurrentMap) {
  MapManagerTestAccess::setCurrentMap(m_maps, 1, "m01");
  EXPECT_EQ(m_maps->getMapType(), 2);
  EXPECT_EQ(m_maps->getCurBgm(), "bgm_town");
  EXPECT_TRUE(m_maps->canCurMapRide());
  EXPECT_FALSE(m_maps->forceShowOther());
  EXPECT_TRUE(m_maps->isMapName("m01"));
  EXPECT_FALSE(m_maps->isMapName("m01.zmp"));
  MapManagerTestAccess::setCurrentMap(m_maps, 2, "i07");
  EXPECT_FALSE(m_maps->canCurMapRide());
  EXPECT_TRUE(m_maps->forceShowOther());
  // No row has id 99, so each lookup has to fall back to its empty, zero or false result.
  MapManagerTestAccess::setCurrentMap(m_maps, 99, "");
  EXPECT_EQ(m_maps->getMapType(), 0);
  EXPECT_EQ(m_maps->getCurBgm(), "");
  EXPECT_FALSE(m_maps->canCurMapRide());
  EXPECT_FALSE(m_maps->forceShowOther());
}

TEST_F(MapManagerTest, BaseRowsByTerrain) {
  const stdBaseMapInfoDB* row = m_maps->GetMapBoxSize("t01");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "t01");
  EXPECT_EQ(row->w, 120);
  EXPECT_EQ(row->h, 80);
  EXPECT_EQ(row->tw, 64);
  EXPECT_EQ(row->th, 32);
  EXPECT_FLOAT_EQ(row->fScale, 1.25f);
  EXPECT_EQ(m_maps->getMapMD5("t01"), "0f1e2d");
  EXPECT_EQ(m_maps->getMapMD5("t09"), "second") << "a later row of the name replaces it";
  EXPECT_EQ(m_maps->GetMapBoxSize("t09")->w, 2);
  EXPECT_EQ(m_maps->GetMapBoxSize("nope"), nullptr);
  EXPECT_EQ(m_maps->getMapMD5("nope"), "");
}

// A second read replaces the first: rows gone from the table are gone, and
// the row maps point into the new rows.
TEST_F(MapManagerTest, ReadingTheMapTableAgainLeavesOneSet) {
  // A DELETE yields no row, so false is the expected result here and not a sign of failure.
  DB_CMD remove("Mapinfo", "DELETE FROM Mapinfo WHERE id = 2", true);
  EXPECT_FALSE(remove.retrieve_row());
  DB_CMD add("Mapinfo",
             "INSERT INTO Mapinfo (id, mapid, mapname, mapcopy) VALUES (8, 'm08', 'Port', 't08')",
             true);
  EXPECT_FALSE(add.retrieve_row());
  m_maps->loadCustomMap();
  EXPECT_EQ(m_maps->searchMapInfoForID(2), nullptr);
  EXPECT_EQ(m_maps->searchMapInfoForMapID("i07"), nullptr);
  EXPECT_EQ(m_maps->getMapName(2u), "");
  EXPECT_EQ(m_maps->getMapCopyName(2), "");
  EXPECT_FALSE(m_maps->forceShowOther(2));
  EXPECT_EQ(m_maps->searchMapInfoForMapID("m08")->id, 8u);
  EXPECT_EQ(m_maps->GetMapTmxName(8), "Art/Scene/m08.zmp");
  EXPECT_EQ(m_maps->searchMapInfoForID(1)->mapname, "Bichon");
}

// For a statement the trace hands the statement, then its SQL text.
int countBufferQueries(unsigned, void* counter, void*, void* sql) {
  // Only statements that read the Buffer table count; the SELECT 1 that opens the database does
  // not match.
  if (std::string(static_cast<const char*>(sql)).find("FROM Buffer") != std::string::npos) {
    ++*static_cast<int*>(counter);
  }
  return 0;
}

TEST_F(MapManagerTest, BuffRows) {
  const stuDBBuffer* row = m_maps->getBufferForDB(501);
  EXPECT_EQ(row->id, 501);
  EXPECT_EQ(row->name, "Shield");
  EXPECT_EQ(row->detail, "Blocks harm");
  EXPECT_EQ(row->icon, "ico501");
  EXPECT_EQ(row->iconmin, "min501");
  EXPECT_EQ(row->skillid, 1203);
  EXPECT_EQ(row->nShow, 1);
  EXPECT_EQ(row->effectid, 77);
  EXPECT_EQ(row->groupType, 2);
  EXPECT_EQ(row->priority, 9);
  EXPECT_EQ(row->roleColor, "ff8800");
  EXPECT_EQ(row->uEffect1, 3000000000u);
  EXPECT_EQ(m_maps->getBufferForDB(501), row) << "cached";
}

TEST_F(MapManagerTest, MissingBuffRowIsCachedEmptyAndQueriedOnce) {
  // The trace is set on an open connection, so this statement opens the Buffer database first,
  // without asking for a buff row that would then be cached.
  DB_CMD open("Buffer", "SELECT 1", true);
  stuDBObject* db = c_db_manager::inst().getDBForName(DB_CMD::resolvePath("Buffer", true), false);
  ASSERT_TRUE(db && db->m_db);
  int queries = 0;
  sqlite3_trace_v2(db->m_db, SQLITE_TRACE_STMT, countBufferQueries, &queries);

  // The ids 777 and 502 are asked for in no other test here, so none of these tests has put them
  // in the singleton's cache before the queries are counted.
  const stuDBBuffer* row = m_maps->getBufferForDB(777);
  EXPECT_EQ(queries, 1);
  EXPECT_EQ(row->id, 777);
  EXPECT_EQ(row->name, "");
  EXPECT_EQ(row->detail, "");
  EXPECT_EQ(row->roleColor, "");
  EXPECT_EQ(row->skillid + row->nShow + row->effectid + row->groupType + row->priority, 0);
  EXPECT_EQ(row->uEffect1, 0u);
  EXPECT_EQ(m_maps->getBufferForDB(777), row);
  EXPECT_EQ(queries, 1) << "the empty row answers the second call";

  EXPECT_EQ(m_maps->getBufferForDB(502)->name, "Haste");
  EXPECT_EQ(queries, 2);
  // A zero mask and a null callback switch the trace off. This must happen before the test
  // returns, since the hook holds the address of the local queries.
  sqlite3_trace_v2(db->m_db, 0, nullptr, nullptr);
}

}  // namespace
