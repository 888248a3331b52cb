// Preparing, stepping and ending one query. Prepare retries while another
// connection holds the database busy, yielding in between.
#include "DB/DB_Query.h"

#include <sqlite3.h>

#include <cctype>
#include <set>
#include <thread>

#include "platform/android/Log.h"

namespace {

// Takes one SQL statement through prepare, bind, step and end. begin_operation or begin_read_only
// fills _stmt and _cmd, and doBegin adds _table; setters work through _cmd, row and column reads
// through _table. While the needed object is absent they return a default, so a query that failed
// to prepare looks like one without rows. The command and the table each add one to the database's
// m_ref, and doEnd takes back exactly those counts.
constexpr int kPrepareAttempts = 1000;

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_BUSY;
  // rc starts as SQLITE_BUSY so that the first pass runs; any other result ends the loop. After
  // 1000 busy attempts the query is logged and given up.
  for (int attempt = 0; attempt < kPrepareAttempts && rc == SQLITE_BUSY; ++attempt) {
    if (attempt) std::this_thread::yield();
    rc = sqlite3_prepare(db, sql.c_str(), -1, &stmt, nullptr);
  }
  if (rc != SQLITE_OK) {
    android::log_print(android::LogPriority::Error, "DB", "cannot prepare [%s]: %s", sql.c_str(),
                       sqlite3_errmsg(db));
    return nullptr;
  }
  return stmt;
}

// The pragmas that only report; those of the first set may name a table
// or an index, the others take no argument (one would set a value).
const std::set<std::string, std::less<>> kNamingPragmas = {
    "table_info", "table_xinfo", "index_list", "index_info", "index_xinfo", "foreign_key_list"};
const std::set<std::string, std::less<>> kReportingPragmas = {
    "table_list",     "collation_list", "function_list",   "pragma_list", "compile_options",
    "user_version",   "schema_version", "application_id",  "page_count",  "page_size",
    "freelist_count", "encoding",       "integrity_check", "quick_check"};

// SQLite calls this while it compiles a statement, once per action found; SQLITE_DENY makes the
// prepare fail, and the text written to refused becomes the logged reason.
int readOnlyAuthorizer(void* refused, int action, const char* arg1, const char* arg2, const char*,
                       const char*) {
  auto deny = [&](const char* what) {
    *static_cast<std::string*>(refused) = what;
    return SQLITE_DENY;
  };
  switch (action) {
    // These kinds need refusing here because sqlite3_stmt_readonly reports ATTACH, DETACH and
    // transaction statements as read-only, so the later test would let them through.
    case SQLITE_ATTACH:
      return deny("ATTACH");
    case SQLITE_DETACH:
      return deny("DETACH");
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      return deny("a transaction");
    case SQLITE_PRAGMA: {
      const std::string name = arg1 ? arg1 : "";
      if (kNamingPragmas.count(name) || (kReportingPragmas.count(name) && !arg2)) return SQLITE_OK;
      return deny("a pragma that may write");
    }
    default:
      // Ordinary writes such as INSERT pass here too; begin_read_only catches them afterwards with
      // sqlite3_stmt_readonly.
      return SQLITE_OK;
  }
}

bool onlySeparators(const char* tail) {
  // A tail of "; " passes, while " SELECT 2" or a trailing comment does not. The cast is needed
  // because isspace is undefined for negative char values.
  for (; tail && *tail; ++tail)
    if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) return false;
  return true;
}

}  // namespace

DB_Query::~DB_Query() { doEnd(); }

bool DB_Query::begin_read_only(const std::string& cmd) {
  stuDBObject* object = _pDBObj;
  // A query that already holds a statement is refused, so doEnd must come before a new command.
  if (!object || !object->m_db || _stmt) return false;
  std::string refused;
  sqlite3_set_authorizer(object->m_db, readOnlyAuthorizer, &refused);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc =
      sqlite3_prepare_v2(object->m_db, cmd.c_str(), static_cast<int>(cmd.size()), &stmt, &tail);
  // The authorizer belongs to the connection, which other queries share, and it points at a local
  // string, so it must be removed before this method returns.
  sqlite3_set_authorizer(object->m_db, nullptr, nullptr);
  if (rc == SQLITE_OK && stmt && !sqlite3_stmt_readonly(stmt)) refused = "a statement that writes";
  // Text after a NUL would be passed over unseen.
  if (rc == SQLITE_OK && stmt && (!onlySeparators(tail) || cmd.find('\0') != std::string::npos))
    refused = "a second statement";
  // Empty text or a lone comment compiles without an error but yields no statement.
  if (rc == SQLITE_OK && !stmt) refused = "no statement";
  if (rc != SQLITE_OK || !refused.empty()) {
    if (stmt) sqlite3_finalize(stmt);
    android::log_print(android::LogPriority::Error, "DB", "refused query [%.200s]: %s", cmd.c_str(),
                       refused.empty() ? sqlite3_errmsg(object->m_db) : refused.c_str());
    return false;
  }
  _stmt = stmt;
  ++object->m_ref;
  _cmd = std::make_unique<c_sql_command>(object->m_db, _stmt);
  return true;
}

void DB_Query::begin_operation(const std::string& cmd) {
  stuDBObject* object = _pDBObj;
  if (!object || !object->m_db || _stmt) return;
  std::string sql = cmd;
  // "SELECT 1" becomes "SELECT 1;". Empty text becomes ";", which prepares to a null statement, so
  // the method returns below without counting a reference.
  if (sql.empty() || sql.back() != ';') sql += ';';
  _stmt = prepare(object->m_db, sql);
  if (!_stmt) return;
  ++object->m_ref;
  _cmd = std::make_unique<c_sql_command>(object->m_db, _stmt);
}

void DB_Query::doBegin() {
  // A repeated call leaves the open result set alone and does not count a second reference.
  if (!_stmt || _table) return;
  ++_pDBObj->m_ref;
  _table = std::make_unique<c_sql_table>(_pDBObj->m_db, _stmt);
}

// The table and the command go first because both were built on the raw statement pointer
// finalized last. Each step tests its own member, so a second call, as when a derived destructor
// has already ended the query, changes nothing.
void DB_Query::doEnd() {
  if (_table) {
    --_pDBObj->m_ref;
    _table.reset();
  }
  if (_cmd) {
    --_pDBObj->m_ref;
    _cmd.reset();
  }
  if (_stmt) {
    sqlite3_reset(_stmt);
    sqlite3_finalize(_stmt);
    _stmt = nullptr;
  }
}

bool DB_Query::retrieve_row() { return _table && _table->retrieve_row(); }

int DB_Query::column_index(std::string_view column) const {
  return _table ? _table->get_index(column) : -1;
}

int32_t DB_Query::get_integer32(std::string_view column) const {
  return get_integer32(column_index(column));
}

int32_t DB_Query::get_integer32(int index) const {
  return _table ? _table->get_integer32(index) : 0;
}

int64_t DB_Query::get_integer64(std::string_view column) const {
  return get_integer64(column_index(column));
}

int64_t DB_Query::get_integer64(int index) const {
  return _table ? _table->get_integer64(index) : 0;
}

double DB_Query::get_double(std::string_view column) const {
  return get_double(column_index(column));
}

double DB_Query::get_double(int index) const { return _table ? _table->get_double(index) : 0.0; }

std::string DB_Query::get_text(std::string_view column) const {
  return get_text(column_index(column));
}

std::string DB_Query::get_text(int index) const {
  return _table ? _table->get_text(index) : std::string();
}

std::unique_ptr<stuDBBlobData> DB_Query::get_blobData(std::string_view column) const {
  return _table ? _table->get_blobData(column_index(column)) : nullptr;
}

int DB_Query::get_count() const { return _table ? _table->get_column_count() : -1; }

std::string DB_Query::get_name(int index) const {
  return _table ? _table->get_column_name(index) : std::string();
}

int DB_Query::get_type(int index) const { return _table ? _table->get_column_type(index) : -1; }

bool DB_Query::set_integer32(int index, int32_t value) {
  return _cmd && _cmd->set_integer32(index, value);
}

bool DB_Query::set_integer32(const char* name, int32_t value) {
  return _cmd && _cmd->set_integer32(name, value);
}

bool DB_Query::set_text(int index, std::string_view value) {
  return _cmd && _cmd->set_text(index, value);
}

bool DB_Query::set_text(const char* name, std::string_view value) {
  return _cmd && _cmd->set_text(name, value);
}
