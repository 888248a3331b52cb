// Steps the rows of one prepared statement and reads the current row's
// columns. Without a current row every getter gives its default, so reading
// after the last row or after an error is harmless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "DB/stuDBBlobData.h"

struct sqlite3;
struct sqlite3_stmt;

class c_sql_table {
 public:
  c_sql_table(sqlite3* db, sqlite3_stmt* vm) : m_db(db), m_vm(vm) {}

  // True when a row is current. A busy database gives false but a later call
  // steps again; the end or an error ends the rows for good.
  bool retrieve_row();

  // Index of the first result column named exactly `name`, or -1.
  int get_index(std::string_view name) const;
  int get_column_count() const;
  std::string get_column_name(int index) const;
  int get_column_type(int index) const;

  std::string get_text(int index) const;
  bool get_boolean(int index) const;
  int32_t get_integer32(int index) const;
  int64_t get_integer64(int index) const;
  double get_double(int index) const;
  // None for NULL, an empty blob or a bad index.
  std::unique_ptr<stuDBBlobData> get_blobData(int index) const;

 private:
  bool readable(int index) const;

  sqlite3* m_db;
  sqlite3_stmt* m_vm;
  bool m_finished = false;
  bool m_row = false;
};
