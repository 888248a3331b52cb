// The main reader of the resource database "resourcep.db": given a picture
// name (a 64-bit number), which package page holds it and what its untrimmed
// size is. The index loads group by group: the first lookup of a picture
// loads every package, page and picture of its group key in one query per
// table, and every later lookup of that group, found or missing, is answered
// from memory without SQL. Groups are never unloaded; a database replaced
// while the process runs is seen after a restart.
//
// Main thread only: the package index calls it under its own lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DB/ResourceIndexRecords.h"

struct sqlite3;
struct stuDBObject;

class CDBResource {
 public:
  // The process's one index (empty until open()).
  static CDBResource* sharedHinstance();

  CDBResource();
  virtual ~CDBResource();
  CDBResource(const CDBResource&) = delete;
  CDBResource& operator=(const CDBResource&) = delete;

  // Opens the writable folder's "DB/resourcep.db", plain or encrypted with
  // the data key, into memory. True when the database is open.
  bool open();

  // The index entry of a picture, or none. The entry lives as long as the
  // index.
  stuZPKFramesData* searchFramesData(int64_t name);
  // The same for the name as decimal text (its leading digits); none for a
  // text that reads as 0.
  stuZPKFramesData* searchFramesData(const std::string& text);

  // The resource row of a picture (kept until the next search), or none.
  stuResourceDB* searchWithResourceByName(int64_t name);
  // Load one table's rows of a group; false when the query fails or, for
  // the last two, when the group's folders were not loaded first.
  bool searchWithFolders(int64_t key);
  bool searchWithTexture(int64_t key);
  bool searchWithResource(int64_t key);

  // The in-memory database; none until open() succeeded.
  sqlite3* connection() const { return m_db; }

 private:
  std::unique_ptr<stuDBObject> _dbObject;
  sqlite3* m_db = nullptr;
  stuResourceDB _data;
  std::vector<std::unique_ptr<stuDBSaveResKey>> _vecDBSaveResKey;
  std::vector<std::unique_ptr<stuDBSaveResMD5>> _vecDBSaveResMD5;
  std::vector<std::unique_ptr<stuMetaData>> _vecMetaData;
  std::vector<std::unique_ptr<stuFramesDataHeadSave>> _vecFramesDataHeadSave;
  std::vector<std::unique_ptr<stuZPKDBSaveResKey>> _vecSave;
  std::map<int64_t, stuZPKDBSaveResKey*> _mapDBSaveRes;
  // A name present without an entry is a name known to be missing.
  std::map<int64_t, std::unique_ptr<stuZPKFramesData>> _mapListDBSaveRes;
};
