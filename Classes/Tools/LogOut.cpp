// The file is opened and closed on every call, so no handle lives between
// calls. A text that cannot be written is lost; the reason goes to the log.
#include "Tools/LogOut.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Tools/AesTool.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

void logFailure(const char* what, const std::string& path) {
  android::log_print(android::LogPriority::Error, "LogOut", "%s %s: %s", what, path.c_str(),
                     std::strerror(errno));
}

}  // namespace

void LogOut(const std::string& strText, bool) {
  static const std::string path =
      engine::FileUtils::getInstance()->getWritablePath() + "LogOut.txt";
  WriteToFile(path, strText);
}

void WriteToFile(const std::string& strPathFile, const std::string& strText) {
  if (!DoMkFile(strPathFile)) return;
  FILE* file = std::fopen(strPathFile.c_str(), "ab");
  if (!file) {
    logFailure("cannot open", strPathFile);
    return;
  }
  bool written = std::fwrite(strText.data(), 1, strText.size(), file) == strText.size();
  if (!written) logFailure("cannot write", strPathFile);
  if (std::fclose(file) != 0 && written) logFailure("cannot write", strPathFile);
}
