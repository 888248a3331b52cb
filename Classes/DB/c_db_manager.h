// The registry of opened data table files by path. Each path is opened once
// per process and stays open; main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "DB/stuDBObject.h"

class c_db_manager {
 public:
  static c_db_manager& inst();
  virtual ~c_db_manager() = default;

  // The database registered under `path`; with bCreate a missing one is
  // opened and registered first, otherwise none.
  stuDBObject* getDBForName(const std::string& path, bool bCreate);

 private:
  c_db_manager() = default;

  std::map<std::string, std::unique_ptr<stuDBObject>> _mapDB;
};
