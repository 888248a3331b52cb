// Group loading of the resource index. The database is opened the way every
// data table is (stuDBObject: attached with its key, copied into memory),
// and each search binds its 64-bit number as a parameter. Records are made
// in the order of the rows; where two rows name the same thing the first
// package row, the last page row and the last picture row of a group
// survive. A picture an earlier group listed keeps that group's entry.
#include "DB/CDBResource.h"

#include <set>

#include "Base/StringHelpers.h"
#include "DB/DB_Query.h"
#include "DB/stuDBObject.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kDatabase = "DB/resourcep.db";
constexpr int kLastPageIndex = 255;

// One search: the statement prepared on the index's memory database with
// the number bound to ?1.
class IndexQuery : public DB_Query {
 public:
  IndexQuery(stuDBObject* database, const char* sql, int64_t number) {
    use_database(database);
    begin_operation(sql);
    if (command()) command()->set_integer64(1, number);
    doBegin();
  }
  bool prepared() const { return get_count() >= 0; }
  int16_t get_integer16(std::string_view column) const {
    return static_cast<int16_t>(get_integer32(column));
  }
};

}  // namespace

CDBResource* CDBResource::sharedHinstance() {
  static CDBResource index;
  return &index;
}

CDBResource::CDBResource() = default;

CDBResource::~CDBResource() = default;

bool CDBResource::open() {
  if (m_db) return true;
  std::string path = engine::FileUtils::getInstance()->getWritablePath() + kDatabase;
  auto object = std::make_unique<stuDBObject>(path);
  if (!object->m_db) return false;
  _dbObject = std::move(object);
  m_db = _dbObject->m_db;
  return true;
}

stuResourceDB* CDBResource::searchWithResourceByName(int64_t name) {
  if (!m_db) return nullptr;
  IndexQuery query(_dbObject.get(), "SELECT * FROM resource WHERE name = ?1", name);
  if (!query.retrieve_row()) return nullptr;
  _data.name = query.get_integer64("name");
  _data.folder = query.get_integer64("folder");
  _data.key = query.get_integer64("key");
  return &_data;
}

bool CDBResource::searchWithFolders(int64_t key) {
  auto& row = _vecDBSaveResKey.emplace_back(std::make_unique<stuDBSaveResKey>());
  row->key = key;
  auto& group = _vecSave.emplace_back(std::make_unique<stuZPKDBSaveResKey>());
  group->dbkey = row.get();
  _mapDBSaveRes[key] = group.get();

  IndexQuery query(_dbObject.get(), "SELECT * FROM folders WHERE key = ?1", key);
  if (!query.prepared()) return false;
  while (query.retrieve_row()) {
    auto& md5 = _vecDBSaveResMD5.emplace_back(std::make_unique<stuDBSaveResMD5>());
    md5->llFolder = query.get_integer64("name");
    md5->llMD5 = query.get_integer64("value");
    md5->tick = query.get_integer32("tick") != 0;
    ++row->count;
    auto& package = group->mapResMD5[md5->llFolder];
    if (package) continue;  // the first row of a package number wins
    package = std::make_unique<stuZPKDBSaveResMD5>();
    package->pMD5 = md5.get();
    package->key = group.get();
  }
  return true;
}

bool CDBResource::searchWithTexture(int64_t key) {
  auto group = _mapDBSaveRes.find(key);
  if (group == _mapDBSaveRes.end()) return false;
  IndexQuery query(_dbObject.get(), "SELECT * FROM texture WHERE key = ?1", key);
  if (!query.prepared()) return false;
  while (query.retrieve_row()) {
    auto& page = _vecMetaData.emplace_back(std::make_unique<stuMetaData>());
    int id = query.get_integer32("id");
    page->idx = static_cast<uint8_t>(id);
    page->off = query.get_integer32("off");
    page->size = query.get_integer32("size");
    page->sizeW = query.get_integer16("SpriteSourceW");
    page->sizeH = query.get_integer16("SpriteSourceH");
    auto package = group->second->mapResMD5.find(query.get_integer64("folder"));
    // A page of a package the group does not list, or one no file can hold.
    if (package == group->second->mapResMD5.end() || id < 0 || id > kLastPageIndex) continue;
    auto& entry = package->second->mapZPKMetaData[id];
    if (!entry) ++package->second->pMD5->count;
    entry = std::make_unique<stuZPKMetaData>();
    entry->DBResMD5 = package->second.get();
    entry->framedata = page.get();
    page->count = 1;
  }
  return true;
}

bool CDBResource::searchWithResource(int64_t key) {
  auto group = _mapDBSaveRes.find(key);
  if (group == _mapDBSaveRes.end()) return false;
  IndexQuery query(_dbObject.get(), "SELECT * FROM resource WHERE key = ?1", key);
  if (!query.prepared()) return false;
  std::set<int64_t> loaded;  // the names this group's rows entered
  while (query.retrieve_row()) {
    auto& head = _vecFramesDataHeadSave.emplace_back(std::make_unique<stuFramesDataHeadSave>());
    head->llName = query.get_integer64("name");
    head->spriteSourceSizeW = query.get_integer16("SpriteSourceW");
    head->spriteSourceSizeH = query.get_integer16("SpriteSourceH");
    auto package = group->second->mapResMD5.find(query.get_integer64("folder"));
    if (package == group->second->mapResMD5.end()) continue;
    auto page = package->second->mapZPKMetaData.find(query.get_integer32("id"));
    if (page == package->second->mapZPKMetaData.end()) continue;
    auto& known = _mapListDBSaveRes[head->llName];
    // An element made from another group's entry keeps its pointer, so that
    // entry stays; within this group's rows a later one replaces.
    if (known && !loaded.contains(head->llName)) {
      android::log_print(android::LogPriority::Warn, "CDBResource",
                         "picture %lld of group %lld is listed by an earlier group; kept",
                         static_cast<long long>(head->llName), static_cast<long long>(key));
      continue;
    }
    known = std::make_unique<stuZPKFramesData>();
    known->saveFramedata = head.get();
    known->metadata = page->second.get();
    loaded.insert(head->llName);
  }
  return true;
}

stuZPKFramesData* CDBResource::searchFramesData(int64_t name) {
  auto known = _mapListDBSaveRes.find(name);
  if (known != _mapListDBSaveRes.end()) return known->second.get();
  stuResourceDB* row = searchWithResourceByName(name);
  if (row && row->name >= 1 && !_mapDBSaveRes.contains(row->key)) {
    int64_t key = row->key;
    if (searchWithFolders(key) && searchWithTexture(key) && searchWithResource(key)) {
      auto found = _mapListDBSaveRes.find(name);
      if (found != _mapListDBSaveRes.end()) return found->second.get();
    }
  }
  _mapListDBSaveRes[name] = nullptr;
  return nullptr;
}

stuZPKFramesData* CDBResource::searchFramesData(const std::string& text) {
  const int64_t name = leadingDecimal(text);
  return name == 0 ? nullptr : searchFramesData(name);
}
