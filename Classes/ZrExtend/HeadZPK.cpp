// The custom index is built from three queries on one connection of its
// own (a loader-thread query), so the decode thread shares nothing with the
// main thread's databases; the main index reader runs on the main thread
// inside a lookup.
#include "ZrExtend/HeadZPK.h"

#include <utility>

#include "Base/StringHelpers.h"
#include "DB/CDBResource.h"
#include "DB/CustomFolderSource.h"
#include "DB/DB_Read_Asyn.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

constexpr const char* kCustomDatabase = "resourcep.db";
// Page indexes are stored in a uint8_t, so 255 is the highest that fits.
constexpr int kLastPageIndex = 255;

}  // namespace

// The records of one reading of the custom index, owned here.
struct HeadZPK::CustomIndex {
  // The rows are held by pointer so that their addresses stay fixed while the vectors grow; the
  // groups, packages, pages and pictures below keep plain pointers to them.
  std::vector<std::unique_ptr<stuDBSaveResKey>> keyRows;
  std::vector<std::unique_ptr<stuDBSaveResMD5>> md5Rows;
  std::vector<std::unique_ptr<stuMetaData>> pageRows;
  std::vector<std::unique_ptr<stuFramesDataHeadSave>> pictureRows;
  std::vector<std::unique_ptr<stuZPKDBSaveResKey>> groups;
  std::map<int64_t, stuZPKDBSaveResKey*> byKey;
  std::map<int64_t, std::unique_ptr<stuZPKFramesData>> byName;

  // Finds the group of a key, or makes it together with its key row. Only readFolders() calls it,
  // so folder rows alone bring groups into being.
  stuZPKDBSaveResKey* group(int64_t key) {
    auto found = byKey.find(key);
    if (found != byKey.end()) return found->second;
    auto& row = keyRows.emplace_back(std::make_unique<stuDBSaveResKey>());
    row->key = key;
    auto& record = groups.emplace_back(std::make_unique<stuZPKDBSaveResKey>());
    record->dbkey = row.get();
    byKey[key] = record.get();
    return record.get();
  }
  // Looks up without making anything: a texture or picture row whose key or package number had no
  // folder row gets none and is left out.
  stuZPKDBSaveResMD5* package(int64_t key, int64_t folder) const {
    auto group = byKey.find(key);
    if (group == byKey.end()) return nullptr;
    auto found = group->second->mapResMD5.find(folder);
    return found == group->second->mapResMD5.end() ? nullptr : found->second.get();
  }

  // Custom packages have no MD5 value, are enciphered and pageless until
  // their texture rows come.
  void readFolders(DB_Read_Asyn& query) {
    while (query.retrieve_row()) {
      stuZPKDBSaveResKey* key = group(query.get_integer64("key"));
      auto& md5 = md5Rows.emplace_back(std::make_unique<stuDBSaveResMD5>());
      md5->llFolder = query.get_integer64("name");
      md5->tick = true;
      ++key->dbkey->count;
      auto& package = key->mapResMD5[md5->llFolder];
      if (package) continue;  // the first row of a package number wins
      package = std::make_unique<stuZPKDBSaveResMD5>();
      package->pMD5 = md5.get();
      package->key = key;
      package->_bCustom = true;
    }
  }
  void readTextures(DB_Read_Asyn& query) {
    while (query.retrieve_row()) {
      auto& page = pageRows.emplace_back(std::make_unique<stuMetaData>());
      const int id = query.get_integer32("id");
      // The cast comes before the range check, so an id of 256 is stored as 0 in this row; the
      // check on the full `id` below keeps that row from becoming a page of the package.
      page->idx = static_cast<uint8_t>(id);
      page->off = query.get_integer32("off");
      page->size = query.get_integer32("size");
      page->sizeW = static_cast<int16_t>(query.get_integer32("SpriteSourceW"));
      page->sizeH = static_cast<int16_t>(query.get_integer32("SpriteSourceH"));
      stuZPKDBSaveResMD5* package =
          this->package(query.get_integer64("key"), query.get_integer64("folder"));
      if (!package || id < 0 || id > kLastPageIndex) continue;
      // A later row for the same page replaces the entry. That is possible only before
      // readResources(), whose pictures keep plain pointers to these entries.
      auto& entry = package->mapZPKMetaData[id];
      entry = std::make_unique<stuZPKMetaData>();
      entry->DBResMD5 = package;
      entry->framedata = page.get();
    }
  }
  void readResources(DB_Read_Asyn& query) {
    while (query.retrieve_row()) {
      auto& head = pictureRows.emplace_back(std::make_unique<stuFramesDataHeadSave>());
      head->llName = query.get_integer64("name");
      head->spriteSourceSizeW = static_cast<int16_t>(query.get_integer32("SpriteSourceW"));
      head->spriteSourceSizeH = static_cast<int16_t>(query.get_integer32("SpriteSourceH"));
      stuZPKDBSaveResMD5* package =
          this->package(query.get_integer64("key"), query.get_integer64("folder"));
      if (!package) continue;
      // A picture counts only when its page is known. One left out here is not in `byName`, so a
      // lookup goes on to the main index.
      auto page = package->mapZPKMetaData.find(query.get_integer32("id"));
      if (page == package->mapZPKMetaData.end()) continue;
      auto entry = std::make_unique<stuZPKFramesData>();
      entry->saveFramedata = head.get();
      entry->metadata = page->second.get();
      entry->_bCustom = true;
      byName[head->llName] = std::move(entry);  // a later row replaces
    }
  }
};

HeadZPK::HeadZPK(CDBResource& mainIndex, CThreadQueues& queues)
    : _mainIndex(mainIndex), _queues(queues), _self(std::make_shared<HeadZPK*>(this)) {}

HeadZPK::~HeadZPK() {
  // Dropped first, so that a publication still waiting in the scheduler finds the index gone. The
  // elements belong to their packages, so their map is only cleared. The custom records are
  // members and are destroyed after this body, so they still exist while the packages are
  // released.
  _self.reset();
  _mapZPKDataElement.clear();
  for (auto& [folder, package] : _mapZPKData) package->release();
  _mapZPKData.clear();
}

// Only the index published last is searched; earlier ones stay in the vector just to keep their
// records alive.
stuZPKFramesData* HeadZPK::customEntry(int64_t name) const {
  if (_customIndexes.empty()) return nullptr;
  const auto& byName = _customIndexes.back()->byName;
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second.get();
}

// Answers from the cache, where an entry without an element means "known to be missing" and is
// returned as none. Otherwise it asks the custom index, then the main one, and has the package
// make the element.
CZPKDataElement* HeadZPK::searchZPKDataElement(const std::string& name, bool create) {
  if (name.empty()) return nullptr;
  std::lock_guard<c_safe_map<std::string, CZPKDataElement*>> lock(_mapZPKDataElement);
  auto known = _mapZPKDataElement.find(name);
  if (known != _mapZPKDataElement.end()) return known->second;
  if (!create) return nullptr;
  const int64_t number = leadingDecimal(name);
  stuZPKFramesData* entry = customEntry(number);
  if (!entry) entry = _mainIndex.searchFramesData(number);
  if (!entry) {
    // A miss is stored under the text as it was given, and stays until publish() removes it.
    _mapZPKDataElement[name] = nullptr;
    return nullptr;
  }
  CZPKData* package = searchZPKData(entry->metadata->DBResMD5, true);
  CZPKDataElement* element = package->newZPKDataElement(entry);
  // An element is stored under the plain decimal text of its number: one found for "0042" is
  // entered as "42".
  _mapZPKDataElement[std::to_string(number)] = element;
  return element;
}

// Packages are keyed by their number alone, whichever index the record came from. A number must
// therefore keep the same record object for as long as its package is in the map, which the
// assertion checks.
CZPKData* HeadZPK::searchZPKData(stuZPKDBSaveResMD5* record, bool create) {
  if (!record) return nullptr;
  std::lock_guard<c_safe_map<int64_t, CZPKData*>> lock(_mapZPKData);
  auto found = _mapZPKData.find(record->pMD5->llFolder);
  if (found != _mapZPKData.end()) {
    GAME_ASSERT(found->second->getRecord() == record, "a package number with two index records");
    return found->second;
  }
  if (!create) return nullptr;
  // The map keeps the reference that the new object starts with; the destructor gives it back.
  auto* package = new CZPKData(this, record);
  _mapZPKData[record->pMD5->llFolder] = package;
  return package;
}

// Returning true means that the file was read and its publication posted. Lookups on the main
// thread do not see the new records until publish() has run.
bool HeadZPK::loadDBResourceCustomDB() {
  const std::string folder = customFolderSource().getCustomDBPath();
  const std::string path = folder + kCustomDatabase;
  if (folder.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) return false;
  auto index = std::make_shared<CustomIndex>();
  DB_Read_Asyn query(path);
  // The order matters: texture rows attach to packages made from the folder rows, and picture rows
  // to pages made from the texture rows. Read in another order, rows would find no owner and be
  // left out.
  const std::pair<const char*, void (CustomIndex::*)(DB_Read_Asyn&)> tables[] = {
      {"SELECT * FROM folders", &CustomIndex::readFolders},
      {"SELECT * FROM texture", &CustomIndex::readTextures},
      {"SELECT * FROM resource", &CustomIndex::readResources},
  };
  for (const auto& [sql, read] : tables) {
    query.begin_operation(sql);
    query.doBegin();
    (index.get()->*read)(query);
    query.doEnd();
  }
  // The task holds only a weak handle, so it does not keep the index alive. It locks the handle on
  // the main thread, when it runs, and does nothing if the index has been destroyed meanwhile. The
  // records are complete before they are posted and are not changed by this thread afterwards.
  std::weak_ptr<HeadZPK*> self = _self;
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([self, index] {
    if (auto alive = self.lock()) (*alive)->publish(index);
  });
  return true;
}

void HeadZPK::publish(std::shared_ptr<CustomIndex> index) {
  _customIndexes.push_back(std::move(index));
  std::lock_guard<c_safe_map<std::string, CZPKDataElement*>> lock(_mapZPKDataElement);
  // Without this, a name that was missing before would go on being answered from the cache
  // although the new index has it. Elements already found stay, so a picture first taken from the
  // main index keeps that element.
  std::erase_if(_mapZPKDataElement, [](const auto& entry) { return entry.second == nullptr; });
}
