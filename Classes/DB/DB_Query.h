// What every data table query shares: prepare a command on a database's
// memory copy, bind its parameters, step its rows and read columns by name
// or index. Each query owns its statement and finalizes it when it ends, so
// a query may run inside the row loop of another on the same database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "DB/c_sql_command.h"
#include "DB/c_sql_table.h"
#include "DB/stuDBBlobData.h"
#include "DB/stuDBObject.h"

struct sqlite3_stmt;

class DB_Query {
 public:
  virtual ~DB_Query();
  DB_Query(const DB_Query&) = delete;
  DB_Query& operator=(const DB_Query&) = delete;

  // True when a row is current; false at the end, on an error or without a result set.
  bool retrieve_row();

  int32_t get_integer32(std::string_view column) const;
  int32_t get_integer32(int index) const;
  int64_t get_integer64(std::string_view column) const;
  int64_t get_integer64(int index) const;
  double get_double(std::string_view column) const;
  double get_double(int index) const;
  std::string get_text(std::string_view column) const;
  std::string get_text(int index) const;
  // None for NULL, an empty blob, a missing column or no result set.
  std::unique_ptr<stuDBBlobData> get_blobData(std::string_view column) const;

  int get_count() const;  // columns; -1 without a result set
  std::string get_name(int index) const;
  int get_type(int index) const;  // SQLite type code; -1 without a result set

  // Bind a parameter before the first row; names go through their index.
  bool set_integer32(int index, int32_t value);
  bool set_integer32(const char* name, int32_t value);
  bool set_text(int index, std::string_view value);
  bool set_text(const char* name, std::string_view value);

  // Prepares `cmd` (a ";" is appended when missing) on this query's
  // database, for a query made with its database only; bind, then doBegin().
  void begin_operation(const std::string& cmd);
  // For SQL written outside the game (a script's): prepares it only when it
  // is one statement that reads, and reads no more than the tables: no
  // ATTACH or DETACH, no transaction, no pragma but those that only report.
  // False, with one log line, when it is refused or does not prepare.
  bool begin_read_only(const std::string& cmd);
  // Opens the result set after parameters were bound by hand.
  void doBegin();
  // Ends the query; the destructor calls it.
  void doEnd();

 protected:
  DB_Query() = default;

  // The database of this query; none gives a query without rows.
  void use_database(stuDBObject* object) { _pDBObj = object; }
  // Binds the parameters to ?1, ?2, ... in order (integers and texts), then
  // opens the result set.
  template <class... Params>
  void bind(const Params&... params) {
    int index = 0;
    (bind_parameter(++index, params), ...);
    doBegin();
  }
  c_sql_command* command() { return _cmd.get(); }
  stuDBObject* database() const { return _pDBObj; }

 private:
  int column_index(std::string_view column) const;
  void bind_parameter(int index, int value) { set_integer32(index, value); }
  void bind_parameter(int index, std::string_view value) { set_text(index, value); }

  stuDBObject* _pDBObj = nullptr;
  sqlite3_stmt* _stmt = nullptr;
  std::unique_ptr<c_sql_command> _cmd;
  std::unique_ptr<c_sql_table> _table;
};
