// Row stepping with the result codes the queries rely on (see retrieve_row).
#include "DB/c_sql_table.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/android/Log.h"

// Clearing m_row before anything else makes the getters fall back to their defaults on each path
// except SQLITE_ROW. The m_finished check matters because SQLite may restart a completed statement
// when it is stepped again, which would hand out the first rows twice.
bool c_sql_table::retrieve_row() {
  m_row = false;
  if (m_finished) return false;
  int rc = sqlite3_step(m_vm);
  if (rc == SQLITE_ROW) {
    m_row = true;
    return true;
  }
  if (rc == SQLITE_BUSY) return false;
  // Resetting after a failed step returns that step's error code, so rc still differs from
  // SQLITE_DONE and the failure is logged below.
  if (rc == SQLITE_ERROR) rc = sqlite3_reset(m_vm);
  if (rc != SQLITE_DONE) {
    android::log_print(android::LogPriority::Error, "DB", "query ended: %s", sqlite3_errmsg(m_db));
  }
  m_finished = true;
  return false;
}

int c_sql_table::get_index(std::string_view name) const {
  int count = sqlite3_column_count(m_vm);
  for (int i = 0; i < count; ++i) {
    const char* column = sqlite3_column_name(m_vm, i);
    if (column && name == column) return i;
  }
  return -1;
}

int c_sql_table::get_column_count() const { return sqlite3_column_count(m_vm); }

std::string c_sql_table::get_column_name(int index) const {
  if (index < 0 || index >= get_column_count()) return {};
  const char* name = sqlite3_column_name(m_vm, index);
  return name ? name : "";
}

int c_sql_table::get_column_type(int index) const {
  return readable(index) ? sqlite3_column_type(m_vm, index) : SQLITE_NULL;
}

// SQLite leaves column reads undefined when no row is current or the index is out of range, so the
// value getters ask here first.
bool c_sql_table::readable(int index) const {
  return m_row && index >= 0 && index < sqlite3_column_count(m_vm);
}

std::string c_sql_table::get_text(int index) const {
  if (!readable(index)) return {};
  const unsigned char* text = sqlite3_column_text(m_vm, index);
  if (!text) return {};
  // The length is asked for after the text call, which may convert the value to UTF-8 and change
  // its size. Passing it keeps zero bytes inside the text.
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_vm, index));
}

// Tests all 64 bits: 4294967296 has 32 zero low bits and would read as false through
// get_integer32.
bool c_sql_table::get_boolean(int index) const { return get_integer64(index) != 0; }

int32_t c_sql_table::get_integer32(int index) const {
  return readable(index) ? sqlite3_column_int(m_vm, index) : 0;
}

int64_t c_sql_table::get_integer64(int index) const {
  return readable(index) ? sqlite3_column_int64(m_vm, index) : 0;
}

double c_sql_table::get_double(int index) const {
  return readable(index) ? sqlite3_column_double(m_vm, index) : 0.0;
}

std::unique_ptr<stuDBBlobData> c_sql_table::get_blobData(int index) const {
  if (!readable(index)) return nullptr;
  const void* bytes = sqlite3_column_blob(m_vm, index);
  int size = sqlite3_column_bytes(m_vm, index);
  if (!bytes || size <= 0) return nullptr;
  auto blob = std::make_unique<stuDBBlobData>();
  blob->_nSize = static_cast<uint32_t>(size);
  blob->_pszData = std::make_unique<char[]>(blob->_nSize + 1);  // zero-filled
  std::memcpy(blob->_pszData.get(), bytes, blob->_nSize);
  return blob;
}
