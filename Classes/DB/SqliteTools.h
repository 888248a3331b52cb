// Opening data table files, plain or encrypted with the database key, and
// telling the two apart. Files opened for reading are opened read-only, so a
// missing file is reported as missing instead of being created empty.
#pragma once

#include <string>

#include "Base/DataKey.h"

struct sqlite3;

enum class SqliteMode { ReadOnly, ReadWrite };

// True when listing the tables fails on the connection (an encrypted file
// opened without its key, or no database at all).
bool isSqliteEncrypt(sqlite3* db);
// Opens the file without a key and probes it; false when it cannot be opened.
bool isSqliteEncrypt(const std::string& path);
// Opens the file and applies the key when it is not empty; none on failure.
sqlite3* openSqliteFile(const std::string& path, const std::string& key,
                        SqliteMode mode = SqliteMode::ReadOnly);
// Opens the file plainly and probes it; when the probe fails (isEncrypt set)
// it is opened again with the key. None when the file cannot be opened.
sqlite3* openSqliteFile(const std::string& path, const std::string& key, bool& isEncrypt,
                        SqliteMode mode = SqliteMode::ReadOnly);
// Closes a connection opened by the functions above; none is allowed.
void closeSqliteFile(sqlite3* db);
