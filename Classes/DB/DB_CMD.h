// A query on the in-memory copy of a data table, for the main thread.
//
//   DB_CMD cmd("String", "SELECT * FROM String WHERE ID = ?1", id, true);
//   while (cmd.retrieve_row()) text = cmd.get_text("str");
//
// With bAbsolute true `name` is a table file of the data folder ("String"
// is DB/String.db, looked up in the chosen server's custom folder first and
// then through the search paths) and must be a plain name; with false it is
// a file path. Parameters bind to ?1, ?2, ?3 in order. The form without a
// command takes one later: begin_operation(cmd), set_..., doBegin(). The
// file is opened and copied once per process.
#pragma once

#include <string>

#include "DB/DB_Query.h"

class DB_CMD : public DB_Query {
 public:
  DB_CMD(const std::string& name, bool bAbsolute);
  DB_CMD(const std::string& name, const std::string& cmd, bool bAbsolute);
  DB_CMD(const std::string& name, const std::string& cmd, int p1, bool bAbsolute);
  DB_CMD(const std::string& name, const std::string& cmd, const std::string& p1, bool bAbsolute);
  DB_CMD(const std::string& name, const std::string& cmd, int p1, int p2, bool bAbsolute);
  DB_CMD(const std::string& name, const std::string& cmd, int p1, int p2, int p3, bool bAbsolute);
  // A command text would otherwise turn into the bool of the first form.
  DB_CMD(const std::string& name, const char* cmd) = delete;
  ~DB_CMD() override;

  // Runs SQL on the write connection to the file itself; false without one.
  bool execDB(const std::string& sql);
  // Opens (again) and closes the write connection.
  bool doWriteBegin();
  void doWriteEnd();

  // The path a table file name resolves to (empty when no file is found).
  static std::string resolvePath(const std::string& name, bool bAbsolute);

 private:
  void useTable(const std::string& name, bool bAbsolute);
  void start(const std::string& name, const std::string& cmd, bool bAbsolute);
};
