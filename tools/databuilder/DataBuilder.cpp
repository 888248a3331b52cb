// Builds database files for the game's data tables. Every value from a CSV
// source is bound as a parameter and every name is quoted as an identifier,
// so no source text changes what the builder's own SQL does. A table file
// source is attached with its path and key bound; of its schema entries only
// the one statement SQLite itself reads from each is run.
#include "databuilder/DataBuilder.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "databuilder/CsvTable.h"
#include "databuilder/MapSource.h"
#include "platform/engine/FileUtils.h"

namespace databuilder {

namespace {

std::string quotedName(const std::string& name) {
  char* q = sqlite3_mprintf("\"%w\"", name.c_str());
  std::string out = q ? q : "";
  sqlite3_free(q);
  return out;
}

std::string createTableSql(const std::string& table, const std::vector<CsvColumn>& columns) {
  std::string sql = "CREATE TABLE " + quotedName(table) + "(";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) sql += ", ";
    sql += quotedName(columns[i].name);
    if (!columns[i].type.empty()) sql += " " + columns[i].type;
  }
  return sql + ")";
}

std::string insertSql(const std::string& table, size_t count) {
  std::string sql = "INSERT INTO " + quotedName(table) + " VALUES(";
  for (size_t i = 0; i < count; ++i) sql += i ? ",?" : "?";
  return sql + ")";
}

// Runs the first statement of `sql` to its end.
bool runFirst(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc = SQLITE_ROW;
  while (stmt && rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return !stmt || rc == SQLITE_DONE;
}

// The text of every row of a one-column query; false when the query fails.
bool readColumn(sqlite3* db, const char* sql, std::vector<std::string>& values) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

std::string copyRowsSql(const std::string& table) {
  return "INSERT INTO main." + quotedName(table) + " SELECT * FROM source." + quotedName(table);
}

}  // namespace

DataBuilder::DataBuilder() {
  if (sqlite3_open(":memory:", &m_db) != SQLITE_OK) fail("cannot open a memory database");
}

DataBuilder::~DataBuilder() { sqlite3_close(m_db); }

bool DataBuilder::fail(const std::string& what) {
  m_error = what;
  return false;
}

bool DataBuilder::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::string text = message ? message : sqlite3_errmsg(m_db);
  sqlite3_free(message);
  return fail(text);
}

bool DataBuilder::addSql(const std::string& sql) { return exec(sql.c_str()); }

bool DataBuilder::addCsv(const std::string& table, const std::string& csv) {
  CsvTable parsed;
  TableRows rows;
  std::string error;
  if (!parsed.parse(csv, error) || !rowsOfCsv(parsed, rows, error)) {
    return fail(table + ": " + error);
  }
  return addRows(table, rows);
}

bool DataBuilder::addMapSource(const std::string& table, const std::string& manifestPath) {
  TableRows rows;
  std::string error;
  if (!readMapSource(manifestPath, rows, error)) return fail(error);
  return addRows(table, rows);
}

bool DataBuilder::addRows(const std::string& table, const TableRows& rows) {
  if (!exec(createTableSql(table, rows.columns).c_str())) return false;
  sqlite3_stmt* stmt = nullptr;
  std::string sql = insertSql(table, rows.columns.size());
  if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    return fail(sqlite3_errmsg(m_db));
  }
  exec("BEGIN");
  bool ok = true;
  for (size_t r = 0; ok && r < rows.rows.size(); ++r) {
    const auto& row = rows.rows[r];
    for (size_t c = 0; c < row.size(); ++c) {
      int index = static_cast<int>(c) + 1;
      if (!row[c]) {
        sqlite3_bind_null(stmt, index);
      } else if (rows.columns[c].type == "BLOB") {
        sqlite3_bind_blob(stmt, index, row[c]->data(), static_cast<int>(row[c]->size()),
                          SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_text(stmt, index, row[c]->c_str(), static_cast<int>(row[c]->size()),
                          SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) ok = fail(table + ": " + sqlite3_errmsg(m_db));
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  exec(ok ? "COMMIT" : "ROLLBACK");
  return ok;
}

// Path and key are bound, never spliced into the statement.
bool DataBuilder::attach(const char* sql, const std::string& file, const std::string& key) {
  sqlite3_stmt* attach = nullptr;
  if (sqlite3_prepare_v2(m_db, sql, -1, &attach, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(attach, 1, file.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(attach, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(attach);
  sqlite3_finalize(attach);
  return rc == SQLITE_DONE;
}

bool DataBuilder::attachSource(const std::string& path, const std::string& key) {
  if (!attach("ATTACH DATABASE ?1 AS source KEY ?2", path, key)) return false;
  // Attaching reads nothing: a wrong key or a foreign file shows at the first read.
  if (runFirst(m_db, "SELECT count(*) FROM source.sqlite_master")) return true;
  runFirst(m_db, "DETACH DATABASE source");
  return false;
}

// Tables first, then their rows, then indexes, triggers and views, so that
// indexes are built once over the copied rows and no trigger fires during
// the copy. SQLite's own tables cannot be created by name: the sequence table
// comes with the first AUTOINCREMENT table and analysing the schema table
// makes the statistics tables.
bool DataBuilder::copySource(const std::string& path) {
  auto failed = [&](const std::string& what) {
    std::string text = path;
    text.append(": ").append(what).append(sqlite3_errmsg(m_db));
    return fail(text);
  };
  std::vector<std::string> tables, filled, rest, sequence;
  if (!readColumn(m_db,
                  "SELECT sql FROM source.sqlite_master WHERE type = 'table' AND sql NOT NULL "
                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                  tables) ||
      !readColumn(m_db,
                  "SELECT name FROM source.sqlite_master WHERE type = 'table' AND rootpage > 0 "
                  "AND name <> 'sqlite_sequence' ORDER BY rowid",
                  filled) ||
      !readColumn(m_db,
                  "SELECT sql FROM source.sqlite_master WHERE type <> 'table' AND sql NOT NULL "
                  "ORDER BY rowid",
                  rest) ||
      !readColumn(m_db, "SELECT name FROM source.sqlite_master WHERE name = 'sqlite_sequence'",
                  sequence)) {
    return failed("");
  }
  for (const auto& sql : tables) {
    if (!runFirst(m_db, sql)) return failed("");
  }
  for (const auto& table : filled) {
    if (table.rfind("sqlite_stat", 0) == 0 && !runFirst(m_db, "ANALYZE main.sqlite_master"))
      return failed(table + ": ");
    if (!runFirst(m_db, copyRowsSql(table))) return failed(table + ": ");
  }
  // Copying rows has counted the sequences anew; the file's own values hold.
  if (!sequence.empty() && !(runFirst(m_db,
                                      "DELETE FROM main.sqlite_sequence WHERE name IN "
                                      "(SELECT name FROM source.sqlite_sequence)") &&
                             runFirst(m_db, copyRowsSql("sqlite_sequence")))) {
    return failed("sqlite_sequence: ");
  }
  for (const auto& sql : rest) {
    if (!runFirst(m_db, sql)) return failed("");
  }
  return true;
}

bool DataBuilder::addDatabase(const std::string& path, const std::string& key) {
  if (!m_db) return false;
  std::error_code ignored;
  // SQLite would make a missing file anew, empty.
  if (!std::filesystem::is_regular_file(path, ignored)) return fail(path + ": no such file");
  // A plain file reads without a key; only a file that does not is tried with it.
  if (!attachSource(path, "") && (key.empty() || !attachSource(path, key))) {
    return fail(path + (key.empty() ? ": not a plain SQLite file (an encrypted one needs its key)"
                                    : ": neither plain SQLite nor encrypted by this SQLCipher "
                                      "with the given key"));
  }
  exec("BEGIN");
  bool ok = copySource(path);
  exec(ok ? "COMMIT" : "ROLLBACK");
  runFirst(m_db, "DETACH DATABASE source");
  return ok;
}

bool DataBuilder::write(const std::string& path, const std::string& key) {
  if (!m_db) return false;
  m_error.clear();
  bool ok = engine::FileUtils::getInstance()->replaceFile(
      path, [&](const std::string& temp) { return exportTo(temp, key) ? std::string() : m_error; });
  if (!ok && m_error.empty()) fail("cannot replace " + path);
  return ok;
}

// SQLCipher's export writes the whole database into the attached file.
bool DataBuilder::exportTo(const std::string& file, const std::string& key) {
  if (!attach("ATTACH DATABASE ?1 AS target KEY ?2", file, key))
    return fail(file + ": " + sqlite3_errmsg(m_db));
  bool ok = exec("SELECT sqlcipher_export('target')");
  // SQLite says "disk I/O error"; the system's reason says which.
  int err = ok ? 0 : sqlite3_system_errno(m_db);
  if (err) m_error += std::string(": ") + std::strerror(err);
  exec("DETACH DATABASE target");
  return ok;
}

bool readTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

}  // namespace databuilder
