// Opening an encrypted data table of about 20 MB: the game's way (attach the
// file with its key, replay the schema and copy every table into a private
// memory database) beside SQLCipher's own sqlcipher_export of the same file
// into a plain in-memory database, in the same run. Both decrypt every page
// once; the time per iteration is one whole open the game's way, bytes/s is
// file bytes, and "game_over_export" is the game's time over the export's.
#define SQLITE_HAS_CODEC 1
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Beside.h"
#include "BuildSettings.h"
#include "DB/DB_Read_Asyn.h"
#include "DB/SqliteTools.h"
#include "databuilder/DataBuilder.h"

namespace {

constexpr int kRows = 100000;  // about 200 bytes each

// Builds the file once per process in a temporary folder.
class TableFile {
 public:
  static TableFile& get() {
    static TableFile file;
    return file;
  }
  ~TableFile() { std::filesystem::remove_all(m_dir); }
  const std::string& path() const { return m_path; }
  int64_t bytes() const { return static_cast<int64_t>(std::filesystem::file_size(m_path)); }

 private:
  TableFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchdb.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : ".";
    m_path = m_dir + "/Big.db";
    setSqliteKey(build_settings::kDataKey);
    databuilder::DataBuilder builder;
    std::string sql =
        "CREATE TABLE Item(ID INTEGER PRIMARY KEY, name TEXT, note TEXT, icon BLOB);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kRows) +
        ") INSERT INTO Item SELECT i, 'item ' || i, hex(randomblob(60)), randomblob(48) FROM n;"
        "CREATE INDEX Item_name ON Item(name);";
    if (!builder.addSql(sql) || !builder.write(m_path, build_settings::kDataKey)) {
      std::fprintf(stderr, "bench_db: cannot build %s: %s\n", m_path.c_str(),
                   builder.error().c_str());
      std::exit(1);
    }
  }
  std::string m_dir;
  std::string m_path;
};

bool gameOpen(const TableFile& file) {
  DB_Read_Asyn cmd(file.path(), "SELECT count(*) AS n FROM main.Item");
  return cmd.retrieve_row() && cmd.get_integer32("n") == kRows;
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool sqlcipherExport(const TableFile& file) {
  // Read-write: a read-only connection attaches its memory database read-only too.
  sqlite3* db = openSqliteFile(file.path(), build_settings::kDataKey, SqliteMode::ReadWrite);
  bool ok = db && exec(db, "ATTACH DATABASE ':memory:' AS plain KEY ''") &&
            exec(db, "SELECT sqlcipher_export('plain')");
  sqlite3_stmt* stmt = nullptr;
  ok = ok &&
       sqlite3_prepare_v2(db, "SELECT count(*) FROM plain.Item", -1, &stmt, nullptr) == SQLITE_OK &&
       sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == kRows;
  sqlite3_finalize(stmt);
  closeSqliteFile(db);
  return ok;
}

void BM_GameOpenBesideSqlcipherExport(benchmark::State& state) {
  const TableFile& file = TableFile::get();
  bench::runBeside(
      state, "game_over_export", [&] { return gameOpen(file); },
      [&] { return sqlcipherExport(file); });
  state.SetBytesProcessed(state.iterations() * file.bytes());
}

}  // namespace

BENCHMARK(BM_GameOpenBesideSqlcipherExport)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime();
