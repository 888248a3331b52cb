// Opening a data table file into memory.
//
// A plain probe tells an encrypted file from a plain one; the file is then
// attached to the memory database with its key (path and key bound as
// parameters, never spliced into SQL), so the key is derived once per open.
// The file's tables are created on the memory database from the attached
// schema, each table is copied with INSERT ... SELECT, and the rest of the schema
// (indexes, triggers, views) follows the data: indexes are built once over
// the copied rows, and no trigger fires while the copy runs. A statement
// that fails is logged and skipped rather than ending the walk: SQLite's own
// tables (such as "sqlite_sequence", made by AUTOINCREMENT) cannot be created
// by name, and stopping there would leave every later table on the file.
#include "DB/stuDBObject.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "DB/SqliteTools.h"
#include "platform/android/Log.h"

using android::LogPriority;

namespace {

// Runs one statement to its end; false on failure.
bool runOnce(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc = SQLITE_ROW;
  while (stmt && rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return !stmt || rc == SQLITE_DONE;
}

// The text column of every row of a one-column query.
std::vector<std::string> readColumn(sqlite3* db, const char* sql) {
  std::vector<std::string> values;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return values;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    if (sqlite3_column_count(stmt) != 1) break;
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (text) values.emplace_back(reinterpret_cast<const char*>(text));
  }
  sqlite3_finalize(stmt);
  return values;
}

struct Schema {
  std::vector<std::string> tables;  // CREATE TABLE statements
  std::vector<std::string> rest;    // indexes, triggers and views
};

Schema readSchema(sqlite3* memory) {
  Schema schema;
  runOnce(memory, "BEGIN");
  schema.tables = readColumn(
      memory, "SELECT sql FROM origin.sqlite_master WHERE sql NOT NULL AND type = 'table'");
  schema.rest = readColumn(
      memory, "SELECT sql FROM origin.sqlite_master WHERE sql NOT NULL AND type <> 'table'");
  runOnce(memory, "COMMIT");
  return schema;
}

void runSchema(sqlite3* memory, const std::vector<std::string>& statements,
               const std::string& path) {
  for (const auto& sql : statements) {
    if (!runOnce(memory, sql.c_str()))
      android::log_failure("DB", "schema statement skipped for", path, sqlite3_errmsg(memory));
  }
}

bool attachOrigin(sqlite3* memory, const std::string& path, const std::string& key) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(memory, "ATTACH DATABASE ?1 AS origin KEY ?2", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  sqlite3_bind_text(stmt, 1, path.c_str(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

void copyTables(sqlite3* memory, const std::string& path) {
  std::vector<std::string> tables =
      readColumn(memory, "SELECT name FROM origin.sqlite_master WHERE type='table'");
  runOnce(memory, "BEGIN");
  for (const auto& table : tables) {
    char* sql = sqlite3_mprintf("INSERT INTO main.\"%w\" SELECT * FROM origin.\"%w\"",
                                table.c_str(), table.c_str());
    if (!sql || !runOnce(memory, sql))
      android::log_failure("DB", "table left in the file", path, sqlite3_errmsg(memory));
    sqlite3_free(sql);
  }
  runOnce(memory, "COMMIT");
}

}  // namespace

stuDBObject::stuDBObject(const std::string& path) : _dbFullPath(path) {
  std::replace(_dbFullPath.begin(), _dbFullPath.end(), '\\', '/');
  _dbName = _dbFullPath;
  open();
}

stuDBObject::~stuDBObject() {
  if (m_ref != 0) {
    android::log_print(LogPriority::Error, "DB", "%s closed with %d live queries", _dbName.c_str(),
                       m_ref);
  }
  closeSqliteFile(m_dbWrite);
  closeSqliteFile(m_db);
}

void stuDBObject::open() {
  sqlite3* probe = openSqliteFile(_dbFullPath, std::string());
  if (!probe) return;
  bool encrypted = isSqliteEncrypt(probe);
  closeSqliteFile(probe);
  sqlite3* memory = nullptr;
  if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    android::log_failure("DB", "no memory database for", _dbFullPath, sqlite3_errmsg(memory));
    closeSqliteFile(memory);
    return;
  }
  if (!attachOrigin(memory, _dbFullPath, encrypted ? getSqliteKey() : std::string())) {
    android::log_failure("DB", "cannot attach", _dbFullPath, sqlite3_errmsg(memory));
    closeSqliteFile(memory);
    return;
  }
  Schema schema = readSchema(memory);
  runSchema(memory, schema.tables, _dbFullPath);
  copyTables(memory, _dbFullPath);
  runSchema(memory, schema.rest, _dbFullPath);
  m_db = memory;
}
