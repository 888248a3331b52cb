// The resource index: turns a picture name (a 64-bit number written as
// decimal text) into its package and page, and makes the package objects
// and picture elements on first lookup. The chosen server's own index
// ("resourcep.db" in its custom database folder) is read here; every other
// picture comes from the main index reader (DB/CDBResource.h). A picture in
// both comes from the custom one.
//
// Found elements and missing names are both cached, so each name reaches
// the databases at most once while the indexes stay as they are.
//
// Threads: lookups run on the main thread; the element map's lock is held
// for a whole lookup, and the package map's lock is taken inside it, never
// the reverse. The custom index is read on a decode thread (the update
// scene's work stage) into records of its own and handed whole to the main
// thread, which publishes it at the start of a later frame; from then on
// lookups use it, and names found missing before are looked up again.
// Published records stay for the process, since packages keep pointers to
// them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/c_safe_map.h"
#include "DB/ResourceIndexRecords.h"

class CDBResource;
class CThreadQueues;
class CZPKData;
class CZPKDataElement;

class HeadZPK {
 public:
  // Over the main index reader; the packages queue their stages in
  // `queues`. Both must outlive the index.
  HeadZPK(CDBResource& mainIndex, CThreadQueues& queues);
  ~HeadZPK();
  HeadZPK(const HeadZPK&) = delete;
  HeadZPK& operator=(const HeadZPK&) = delete;

  // The picture's element; none for an empty name, for an unknown one, and
  // without `create` for one not looked up before.
  CZPKDataElement* searchZPKDataElement(const std::string& name, bool create);
  // The package of an index record, made with `create`; none for none.
  CZPKData* searchZPKData(stuZPKDBSaveResMD5* record, bool create);
  // Reads the custom index; false when the custom database folder has no
  // "resourcep.db" (the custom index then stays as it was).
  bool loadDBResourceCustomDB();

  CThreadQueues& queues() const { return _queues; }

 private:
  struct CustomIndex;

  void publish(std::shared_ptr<CustomIndex> index);
  stuZPKFramesData* customEntry(int64_t name) const;

  CDBResource& _mainIndex;
  CThreadQueues& _queues;
  c_safe_map<int64_t, CZPKData*> _mapZPKData;  // each held once
  // A name entered without an element is known to be missing.
  c_safe_map<std::string, CZPKDataElement*> _mapZPKDataElement;
  std::vector<std::shared_ptr<CustomIndex>> _customIndexes;  // main thread
  // Lets a publication posted to the main thread find the index, or find
  // that it is gone.
  std::shared_ptr<HeadZPK*> _self;
};
