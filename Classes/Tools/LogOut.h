// The log file "LogOut.txt" in the writable folder, which receives the error
// lines of failed Lua calls. Texts are appended exactly as given: callers end
// their own lines. The file is never truncated or rotated.
#pragma once

#include <string>

// Appends to the log file; bToFile is kept for the callers and not used.
void LogOut(const std::string& strText, bool bToFile = true);
// Appends to the file, creating it and its folders first when missing.
void WriteToFile(const std::string& strPathFile, const std::string& strText);
