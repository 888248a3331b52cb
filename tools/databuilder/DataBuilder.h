// The project's data builder: plain sources under version control (SQL text,
// CSV tables and map sources) and existing table files become one SQLite
// database file,
// encrypted with SQLCipher's page codec under a given key, or plain when the
// key is empty. The sources are run on a plain in-memory database first;
// SQLCipher's own export then writes the file, so the file is exactly what
// SQLCipher reads back.
#pragma once

#include <string>
#include <vector>

#include "databuilder/CsvTable.h"

struct sqlite3;

namespace databuilder {

class DataBuilder {
 public:
  DataBuilder();
  ~DataBuilder();
  DataBuilder(const DataBuilder&) = delete;
  DataBuilder& operator=(const DataBuilder&) = delete;

  // Runs SQL text (any number of statements). False with error() set on failure.
  bool addSql(const std::string& sql);
  // Creates table `table` from CSV text (see CsvTable.h) and fills it.
  bool addCsv(const std::string& table, const std::string& csv);
  // Creates table `table` from a map source (see MapSource.h) and fills it.
  bool addMapSource(const std::string& table, const std::string& manifestPath);
  // Copies every table with its rows, indexes, triggers and views from an
  // existing table file: plain SQLite, or encrypted by this SQLCipher under
  // `key` (empty for plain files only). The file is read, never changed.
  bool addDatabase(const std::string& path, const std::string& key);
  // Writes everything added so far to `path`, replacing it through the file
  // utilities' replaceFile: the file appears only once it is complete, and
  // a failed write leaves the old one whole. An empty key writes a plain
  // file.
  bool write(const std::string& path, const std::string& key);

  const std::string& error() const { return m_error; }

 private:
  bool fail(const std::string& what);
  bool addRows(const std::string& table, const TableRows& rows);
  bool exec(const char* sql);
  bool attach(const char* sql, const std::string& file, const std::string& key);
  bool attachSource(const std::string& path, const std::string& key);
  bool copySource(const std::string& path);
  bool exportTo(const std::string& file, const std::string& key);

  sqlite3* m_db = nullptr;
  std::string m_error;
};

// Reads a whole file; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& text);

}  // namespace databuilder
