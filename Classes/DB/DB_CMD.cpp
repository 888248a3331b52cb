// Main-thread queries on the shared, registered databases.
#include "DB/DB_CMD.h"

#include <sqlite3.h>

#include <algorithm>

#include "DB/CustomFolderSource.h"
#include "DB/SqliteTools.h"
#include "DB/c_db_manager.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

// Turns a table name into a file path, takes that path's database from the process registry and
// runs the query on it. Constructors with a command go through start and then bind, which also
// opens the result set; the one without a command only chooses the database. When no path is found
// the query has no database, and later calls yield no rows. Writing uses a separate connection,
// which doWriteBegin must open before execDB can run anything.
constexpr size_t kMaxTableName = 128;

std::string withSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A table name (scripts pass them too) names a file of the data folder, so
// it is a plain name: no folder separators, no "..", bounded length.
bool isPlainTableName(const std::string& name) {
  // The ".." test looks at the whole name, so "a..b" is refused as well as "..". A name of 128
  // bytes passes and one of 129 does not.
  return !name.empty() && name.size() <= kMaxTableName &&
         name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

// A table of the data folder is looked for in the chosen server's custom
// folder first; a table that folder does not have comes from the shared
// data folder through the search paths.
std::string DB_CMD::resolvePath(const std::string& name, bool bAbsolute) {
  if (!bAbsolute) return withSlashes(name);
  if (!isPlainTableName(name)) {
    android::log_print(android::LogPriority::Error, "DB", "refused data table name \"%.64s\"",
                       name.c_str());
    return {};
  }
  std::string shared = "DB/" + name + ".db";
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string custom = withSlashes(customFolderSource().getCustomPath(shared));
  std::string path = files->fullPathForFilename(custom);
  // The second search is skipped when the source gave the name back unchanged, since it would only
  // repeat the first.
  if (path.empty() && custom != shared) path = files->fullPathForFilename(shared);
  if (path.empty()) {
    android::log_print(android::LogPriority::Error, "DB", "no data table file %s", shared.c_str());
  }
  return path;
}

void DB_CMD::start(const std::string& name, const std::string& cmd, bool bAbsolute) {
  useTable(name, bAbsolute);
  begin_operation(cmd);
}

void DB_CMD::useTable(const std::string& name, bool bAbsolute) {
  std::string path = resolvePath(name, bAbsolute);
  // With an empty path the database stays unset, which makes begin_operation return early and the
  // binds that follow do nothing.
  if (!path.empty()) use_database(c_db_manager::inst().getDBForName(path, true));
}

DB_CMD::DB_CMD(const std::string& name, bool bAbsolute) { useTable(name, bAbsolute); }

DB_CMD::DB_CMD(const std::string& name, const std::string& cmd, bool bAbsolute) {
  start(name, cmd, bAbsolute);
  bind();
}

DB_CMD::DB_CMD(const std::string& name, const std::string& cmd, int p1, bool bAbsolute) {
  start(name, cmd, bAbsolute);
  bind(p1);
}

DB_CMD::DB_CMD(const std::string& name, const std::string& cmd, const std::string& p1,
               bool bAbsolute) {
  start(name, cmd, bAbsolute);
  bind(p1);
}

DB_CMD::DB_CMD(const std::string& name, const std::string& cmd, int p1, int p2, bool bAbsolute) {
  start(name, cmd, bAbsolute);
  bind(p1, p2);
}

DB_CMD::DB_CMD(const std::string& name, const std::string& cmd, int p1, int p2, int p3,
               bool bAbsolute) {
  start(name, cmd, bAbsolute);
  bind(p1, p2, p3);
}

DB_CMD::~DB_CMD() = default;

bool DB_CMD::doWriteBegin() {
  stuDBObject* object = database();
  if (!object) return false;
  // An earlier write connection is closed first, because the assignment below would otherwise lose
  // its handle. The connection sits in the shared database object, so other queries on the same
  // path use the same one.
  doWriteEnd();
  bool encrypted = false;
  object->m_dbWrite =
      openSqliteFile(object->_dbFullPath, getSqliteKey(), encrypted, SqliteMode::ReadWrite);
  return object->m_dbWrite != nullptr;
}

void DB_CMD::doWriteEnd() {
  stuDBObject* object = database();
  if (!object) return;
  closeSqliteFile(object->m_dbWrite);
  // Clearing the pointer makes execDB return false from here on and lets doWriteEnd be called
  // again without closing the handle twice.
  object->m_dbWrite = nullptr;
}

bool DB_CMD::execDB(const std::string& sql) {
  stuDBObject* object = database();
  if (!object || !object->m_dbWrite) return false;
  char* message = nullptr;
  if (sqlite3_exec(object->m_dbWrite, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) {
    return true;
  }
  android::log_print(android::LogPriority::Error, "DB", "SQL Error[%s]",
                     message ? message : sqlite3_errmsg(object->m_dbWrite));
  // SQLite allocated the message, so it is released here, after the log line has used it; a null
  // message is accepted.
  sqlite3_free(message);
  return false;
}
