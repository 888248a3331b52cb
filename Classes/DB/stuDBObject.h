// One opened data table file. The file (plain or encrypted) is attached to a
// private in-memory database as "origin" and every table is copied into the
// memory database once; all queries then run on memory. A table that could
// not be copied is still found by its plain name in the attached file.
#pragma once

#include <string>

struct sqlite3;

struct stuDBObject {
  explicit stuDBObject(const std::string& path);
  ~stuDBObject();
  stuDBObject(const stuDBObject&) = delete;
  stuDBObject& operator=(const stuDBObject&) = delete;

  std::string _dbFullPath;       // the file path with slashes only
  std::string _dbName;           // the same path, the registry's key
  int m_ref = 0;                 // live commands and result sets on m_db
  sqlite3* m_db = nullptr;       // the in-memory copy; none when opening failed
  sqlite3* m_dbWrite = nullptr;  // write connection to the file, on demand

 private:
  void open();
};
