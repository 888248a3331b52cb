// A data table query for loader threads: it opens and copies its own
// database from a file path (used as given) and closes it when it ends, so
// it shares nothing with the main thread's databases.
#pragma once

#include <string>

#include "DB/DB_Query.h"

class DB_Read_Asyn : public DB_Query {
 public:
  explicit DB_Read_Asyn(const std::string& dbPath);
  DB_Read_Asyn(const std::string& dbPath, const std::string& cmd);
  DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, const std::string& p1);
  DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, int p1);
  DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, int p1, int p2);
  DB_Read_Asyn(const std::string& dbPath, const std::string& cmd, int p1, int p2, int p3);
  ~DB_Read_Asyn() override;

 private:
  stuDBObject _dbObj;
};
