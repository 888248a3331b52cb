// Loader-thread queries: the database object is a member, opened in the
// constructor and closed after the query has ended.
#include "DB/DB_Read_Asyn.h"

DB_Read_Asyn::DB_Read_Asyn(const std::string& dbPath) : _dbObj(dbPath) { use_database(&_dbObj); }

DB_Read_Asyn::DB_Read_Asyn(const std::string& dbPath, const std::string& cmd)
    : DB_Read_Asyn(dbPath) {
  begin_operation(cmd);
  bind();
}

DB_Read_Asyn::DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, const std::string& p1)
    : DB_Read_Asyn(dbPath) {
  begin_operation(cmd);
  bind(p1);
}

DB_Read_Asyn::DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, int p1)
    : DB_Read_Asyn(dbPath) {
  begin_operation(cmd);
  bind(p1);
}

DB_Read_Asyn::DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, int p1, int p2)
    : DB_Read_Asyn(dbPath) {
  begin_operation(cmd);
  bind(p1, p2);
}

DB_Read_Asyn::DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, int p1, int p2,
                           int p3)
    : DB_Read_Asyn(dbPath) {
  begin_operation(cmd);
  bind(p1, p2, p3);
}

// The query must end before its database closes.
DB_Read_Asyn::~DB_Read_Asyn() { doEnd(); }
