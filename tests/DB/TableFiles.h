// Test helpers for data table files: a temporary folder, files made by the
// project's data builder, and files made (or read) by the sqlcipher
// command-line tool, which the project did not write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "databuilder/DataBuilder.h"

namespace testdb {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "dbtest") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    m_path = made ? made : "";
  }
  ~TempDir() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  std::string file(const std::string& name) const { return m_path + "/" + name; }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

inline std::string sqlQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

inline std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct CliResult {
  int status = -1;
  std::string output;
};

// Runs `script` with the sqlcipher tool on the file; with a key the script is
// preceded by PRAGMA key. The output comes back as the tool printed it.
inline CliResult runSqlcipher(const std::string& db, const std::string& key,
                              const std::string& script) {
  std::string scriptPath = db + ".cli.sql";
  {
    std::ofstream out(scriptPath, std::ios::binary);
    if (!key.empty()) out << "PRAGMA key = " << sqlQuoted(key) << ";\n";
    out << script << "\n";
  }
  std::string command =
      "sqlcipher -batch " + shellQuoted(db) + " < " + shellQuoted(scriptPath) + " 2>&1";
  CliResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  result.status = pclose(pipe);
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
