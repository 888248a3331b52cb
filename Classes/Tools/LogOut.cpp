// The file is opened and closed on every call, so no handle lives between
// calls. A text that cannot be written is lost; the reason goes to the log.
#include "Tools/LogOut.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Tools/AesTool.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

void LogOut(const std::string& strText, bool) {
  static const std::string path =
      engine::FileUtils::getInstance()->getWritablePath() + "LogOut.txt";
  WriteToFile(path, strText);
}

void WriteToFile(const std::string& strPathFile, const std::string& strText) {
  if (!DoMkFile(strPathFile)) return;
  FILE* file = std::fopen(strPathFile.c_str(), "ab");
  if (!file) {
    android::log_failure("LogOut", "cannot open", strPathFile, std::strerror(errno));
    return;
  }
  bool written = std::fwrite(strText.data(), 1, strText.size(), file) == strText.size();
  if (!written) android::log_failure("LogOut", "cannot write", strPathFile, std::strerror(errno));
  if (std::fclose(file) != 0 && written)
    android::log_failure("LogOut", "cannot write", strPathFile, std::strerror(errno));
}
