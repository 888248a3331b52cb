// Binds parameters of one prepared statement, by 1-based index or by name.
// The statement belongs to the query that prepared it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class c_sql_command {
 public:
  c_sql_command(sqlite3* db, sqlite3_stmt* vm) : m_db(db), m_vm(vm) {}

  bool set_integer32(int index, int32_t value);
  bool set_integer64(int index, int64_t value);
  bool set_double(int index, double value);
  bool set_boolean(int index, bool value);
  bool set_text(int index, std::string_view value);  // SQLite keeps its own copy

  bool set_integer32(const char* name, int32_t value);
  bool set_integer64(const char* name, int64_t value);
  bool set_double(const char* name, double value);
  bool set_boolean(const char* name, bool value);
  bool set_text(const char* name, std::string_view value);

 private:
  int index_of(const char* name) const;
  bool check(int rc, int index) const;

  sqlite3* m_db;
  sqlite3_stmt* m_vm;
};
