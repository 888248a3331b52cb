// The one place where data table files are opened. The key is handed to
// SQLCipher and never written to the log.
#include "DB/SqliteTools.h"

#include <sqlite3.h>

#include "platform/android/Log.h"

using android::LogPriority;

namespace {

// Opens SQLite files, with or without a key, and probes whether one can be read without it. The
// openers and the path probe all start from openWithoutKey, and a returned connection belongs to
// the caller.
sqlite3* openWithoutKey(const std::string& path, SqliteMode mode) {
  if (path.empty()) return nullptr;
  int flags = mode == SqliteMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    android::log_print(LogPriority::Error, "DB", "cannot open %s: %s", path.c_str(),
                       db ? sqlite3_errmsg(db) : "out of memory");
    // A failed open can still leave a handle that needs closing; closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

bool isSqliteEncrypt(sqlite3* db) {
  if (!db) return false;
  // Opening alone does not read the content, so this query forces a first read. A damaged file
  // fails it too and counts as encrypted.
  return sqlite3_exec(db, "select name from sqlite_master where type='table'", nullptr, nullptr,
                      nullptr) != SQLITE_OK;
}

bool isSqliteEncrypt(const std::string& path) {
  sqlite3* db = openWithoutKey(path, SqliteMode::ReadOnly);
  if (!db) return false;
  bool encrypted = isSqliteEncrypt(db);
  sqlite3_close(db);
  return encrypted;
}

sqlite3* openSqliteFile(const std::string& path, const std::string& key, SqliteMode mode) {
  sqlite3* db = openWithoutKey(path, mode);
  if (!db || key.empty()) return db;
  // Success here does not prove the key right; a wrong one shows at the first read.
  if (sqlite3_key_v2(db, "main", key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
    android::log_print(LogPriority::Error, "DB", "cannot apply the key to %s: %s", path.c_str(),
                       sqlite3_errmsg(db));
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

sqlite3* openSqliteFile(const std::string& path, const std::string& key, bool& isEncrypt,
                        SqliteMode mode) {
  sqlite3* db = openWithoutKey(path, mode);
  isEncrypt = isSqliteEncrypt(db);
  if (!db || !isEncrypt) return db;
  // The key must be set before a connection's first read, so the probed connection is replaced
  // with a fresh one.
  sqlite3_close(db);
  return openSqliteFile(path, key, mode);
}

void closeSqliteFile(sqlite3* db) { sqlite3_close(db); }
