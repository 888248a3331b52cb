// What the three settings stores share: one settings file in the writable
// folder, read whole at construction, changed in memory, and written back
// whole by flush (and once more when the store is destroyed at exit).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Base/CFGReader2.h"

class CfgStore {
 public:
  // Reads the writable folder's file of that name.
  explicit CfgStore(const std::string& fileName);
  virtual ~CfgStore();
  CfgStore(const CfgStore&) = delete;
  CfgStore& operator=(const CfgStore&) = delete;

  // False (and logged) when the file could not be replaced; the store and
  // the old file are unchanged then, and a later flush tries again.
  bool flush();

  std::string getString(const std::string& section, const std::string& key,
                        const std::string& def) const;
  // No flush.
  void setString(const std::string& section, const std::string& key, const std::string& value);
  // Read as atoi and atoll read: leading white space, a sign, digits up to
  // the first other byte; a value without digits reads 0, not the default.
  int getInt(const std::string& section, const std::string& key, int def) const;
  void setInt(const std::string& section, const std::string& key, int value);
  int64_t getInt64(const std::string& section, const std::string& key, int64_t def) const;
  void setInt64(const std::string& section, const std::string& key, int64_t value);

 private:
  std::unique_ptr<CFGReader2> _cfg;
  std::string m_strPath;
};
