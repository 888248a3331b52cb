// Test helpers for data table files: files made by the project's data
// builder, files made (or read) by the sqlcipher command-line tool, which
// the project did not write, and the data key for a test's lifetime.
// Tests that use them link the data builder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "databuilder/DataBuilder.h"
#include "support/Command.h"
#include "support/TempFolder.h"

namespace testdb {

inline std::string sqlQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Runs `script` with the sqlcipher tool on the file; with a key the script is
// preceded by PRAGMA key. The output comes back as the tool printed it, with
// its error messages.
inline CommandResult runSqlcipher(const std::string& db, const std::string& key,
                                  const std::string& script) {
  std::string scriptPath = db + ".cli.sql";
  {
    std::ofstream out(scriptPath, std::ios::binary);
    if (!key.empty()) out << "PRAGMA key = " << sqlQuoted(key) << ";\n";
    out << script << "\n";
  }
  CommandResult result = runForOutput("sqlcipher -batch " + shellQuoted(db) + " < " +
                                      shellQuoted(scriptPath) + " 2>&1");
  std::remove(scriptPath.c_str());
  return result;
}

// Makes a file from SQL with the data builder; an empty key writes it plain.
inline bool buildFromSql(const std::string& path, const std::string& key, const std::string& sql) {
  databuilder::DataBuilder builder;
  bool ok = builder.addSql(sql) && builder.write(path, key);
  EXPECT_TRUE(ok) << builder.error();
  return ok;
}

// Makes the table file from CSV text with the data builder and the data
// key, unless the file exists: table files are opened once per process.
inline void buildTableOnce(const std::string& path, const std::string& table,
                           const std::string& csv) {
  if (std::ifstream(path).good()) return;
  databuilder::DataBuilder builder;
  EXPECT_TRUE(builder.addCsv(table, csv) && builder.write(path, build_settings::kDataKey))
      << table << ": " << builder.error();
}

// Sets the data key from the build setting for the test's lifetime.
class DataKeyScope {
 public:
  explicit DataKeyScope(const std::string& key = build_settings::kDataKey) : m_old(getSqliteKey()) {
    setSqliteKey(key);
  }
  ~DataKeyScope() { setSqliteKey(m_old); }

 private:
  std::string m_old;
};

}  // namespace testdb
