// The two ways a file replacement fails before its rename, for every writer
// that replaces files: the disk fills up in the middle of the temporary
// file (a file size limit stands in for the full disk), or something else
// already sits at the temporary's name "<file>.tmp".
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// While it lives, no file of the process, nor of a program it starts, grows
// past the given size. A write past it fails with EFBIG, since SIGXFSZ is
// ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_saved), 0);
    m_signal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = m_saved;
    small.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    ::signal(SIGXFSZ, m_signal);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_saved{};
  sighandler_t m_signal = SIG_DFL;
};

struct WriteObstacle {
  const char* name;
  bool fullDisk;       // otherwise a folder stands at "<file>.tmp"
  const char* reason;  // what the failure's log line says
};

inline std::vector<WriteObstacle> writeObstacles() {
  return {{"a write cut by the file size limit", true, "File too large"},
          {"a folder at the temporary's name", false, "Is a directory"}};
}

// Runs write, which replaces `path`, against the obstacle; files stop
// growing at `limit` bytes for the full disk.
inline bool writeAgainst(const WriteObstacle& obstacle, const std::string& path,
                         const std::function<bool()>& write, rlim_t limit = 4096) {
  if (!obstacle.fullDisk) {
    std::filesystem::create_directory(path + ".tmp");
    return write();
  }
  FileSizeLimit full(limit);
  return write();
}
