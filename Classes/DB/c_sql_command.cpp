// Parameter binding; a failed bind logs the reason and leaves the parameter NULL.
#include "DB/c_sql_command.h"

#include <sqlite3.h>

#include "platform/android/Log.h"

// Binds values to a prepared statement and turns each SQLite result code into a bool. The setters
// by name look up the index and call their counterparts by number, which pass the result through
// check. Binding must come before the first step or after a reset, otherwise SQLite returns an
// error.
int c_sql_command::index_of(const char* name) const {
  // The name includes its prefix, as in ":id". An unknown name gives 0, and since parameters count
  // from 1 the bind then fails and is logged.
  return name ? sqlite3_bind_parameter_index(m_vm, name) : 0;
}

bool c_sql_command::check(int rc, int index) const {
  if (rc == SQLITE_OK) return true;
  android::log_print(android::LogPriority::Error, "DB", "cannot bind parameter %d: %s", index,
                     sqlite3_errmsg(m_db));
  return false;
}

bool c_sql_command::set_integer32(int index, int32_t value) {
  return check(sqlite3_bind_int(m_vm, index, value), index);
}

bool c_sql_command::set_integer64(int index, int64_t value) {
  return check(sqlite3_bind_int64(m_vm, index, value), index);
}

bool c_sql_command::set_double(int index, double value) {
  return check(sqlite3_bind_double(m_vm, index, value), index);
}

bool c_sql_command::set_boolean(int index, bool value) {
  return check(sqlite3_bind_int(m_vm, index, value ? 1 : 0), index);
}

bool c_sql_command::set_text(int index, std::string_view value) {
  const char* bytes = value.data() ? value.data() : "";  // empty text, not NULL
  // The length is passed explicitly, so the view needs no terminating NUL.
  return check(
      sqlite3_bind_text(m_vm, index, bytes, static_cast<int>(value.size()), SQLITE_TRANSIENT),
      index);
}

bool c_sql_command::set_integer32(const char* name, int32_t value) {
  return set_integer32(index_of(name), value);
}

bool c_sql_command::set_integer64(const char* name, int64_t value) {
  return set_integer64(index_of(name), value);
}

bool c_sql_command::set_double(const char* name, double value) {
  return set_double(index_of(name), value);
}

bool c_sql_command::set_boolean(const char* name, bool value) {
  return set_boolean(index_of(name), value);
}

bool c_sql_command::set_text(const char* name, std::string_view value) {
  return set_text(index_of(name), value);
}
