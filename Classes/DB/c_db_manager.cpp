// The registry lives for the process; the databases close at exit.
#include "DB/c_db_manager.h"

c_db_manager& c_db_manager::inst() {
  static c_db_manager manager;
  return manager;
}

stuDBObject* c_db_manager::getDBForName(const std::string& path, bool bCreate) {
  auto found = _mapDB.find(path);
  if (found != _mapDB.end()) return found->second.get();
  if (!bCreate) return nullptr;
  auto object = std::make_unique<stuDBObject>(path);
  stuDBObject* raw = object.get();
  _mapDB.emplace(path, std::move(object));
  return raw;
}
