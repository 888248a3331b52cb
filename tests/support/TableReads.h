// Counts the queries that reach a data table's in-memory copy, through
// SQLite's own trace hook on the copy's connection: a cache in front of a
// table shows as reads that did not happen. Main thread only.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "DB/DB_CMD.h"
#include "DB/c_db_manager.h"

namespace testdb {

class TableReads {
 public:
  // Opens the table's copy (once per process) and counts from now on.
  explicit TableReads(const std::string& table) {
    DB_CMD open(table, "SELECT 1", true);
    stuDBObject* db = c_db_manager::inst().getDBForName(DB_CMD::resolvePath(table, true), false);
    if (db && db->m_db) {
      m_db = db->m_db;
      sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &TableReads::onStatement, this);
    }
  }
  ~TableReads() {
    if (m_db) sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
  }
  TableReads(const TableReads&) = delete;
  TableReads& operator=(const TableReads&) = delete;

  bool attached() const { return m_db != nullptr; }
  // The SELECT statements run since the last look.
  int take() {
    const int n = m_reads;
    m_reads = 0;
    return n;
  }

 private:
  static int onStatement(unsigned, void* self, void*, void* sql) {
    if (std::string_view(static_cast<const char*>(sql)).rfind("SELECT * FROM", 0) == 0)
      ++static_cast<TableReads*>(self)->m_reads;
    return 0;
  }

  sqlite3* m_db = nullptr;
  int m_reads = 0;
};

}  // namespace testdb
