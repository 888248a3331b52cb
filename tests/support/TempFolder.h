// A folder of its own for one test, removed with everything in it when the
// test ends, and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The whole file; "" when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with exactly these bytes.
inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempFolder {
 public:
  // The prefix starts the folder's name, so a test can give the path
  // awkward characters.
  explicit TempFolder(const std::string& prefix = "game-test") {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()))
      m_path = pattern + "/";
    else
      ADD_FAILURE() << "cannot make a temporary folder " << pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Ends with '/'.
  const std::string& path() const { return m_path; }
  std::string file(const std::string& relative) const { return m_path + relative; }

  // Writes a file below the folder, making its parent folders.
  std::string write(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = m_path + relative;
    std::filesystem::create_directories(full.parent_path());
    writeFile(full.string(), content);
    return full.string();
  }

 private:
  std::string m_path;
};
