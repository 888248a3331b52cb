// A pool of reusable byte buffers for inflated package pages, so that large
// page buffers are handed out again instead of being allocated for every
// page. Each buffer is a ccZipMemory record. The free records are kept in
// descending order of capacity; a request takes the best fit (the smallest
// free record that holds it) or, when even the largest is too small, the
// largest, grown. Idle buffers go slowly: update() frees the largest free
// record at most once every 2001 ms of engine time, and only while nothing
// is lent and at least 3 records are free.
//
// The package reader borrows its page buffers here, and the animation cache
// runs update() once per frame. A record is in the free list, or lent (in
// the used map), or held by a caller outside the pool; lent records go back
// through their owner (ZipMemoryPtr). A pool outlives the owners of the
// records it lent; the shared pool lives as long as the process.
//
// Lending and returning are safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/c_safe_list.h"
#include "Base/c_safe_map.h"

class CZipMemory;
class PvrKey;

struct ccZipMemory {
  ccZipMemory() = default;
  ~ccZipMemory() { clear(); }
  ccZipMemory(const ccZipMemory&) = delete;
  ccZipMemory& operator=(const ccZipMemory&) = delete;

  // Grows the buffer to `size` when it is smaller, dropping its contents;
  // false when the allocation fails (the record then has no buffer).
  bool reSize(uint32_t size);
  // Frees the buffer.
  void clear();

  int32_t _id = 0;
  unsigned char* _pszData = nullptr;  // malloc'd; whoever takes it sets this null
  uint32_t _nSize = 0;                // capacity of _pszData
  uint32_t _zipSize = 0;              // bytes meaningful after an inflate
};

// Gives a record back to the pool it came from: the pool's only way back.
struct ZipMemoryReturn {
  CZipMemory* pool = nullptr;
  void operator()(ccZipMemory* record) const;
};
using ZipMemoryPtr = std::unique_ptr<ccZipMemory, ZipMemoryReturn>;

class CZipMemory {
 public:
  static constexpr uint32_t kIdleMillis = 2001;
  static constexpr size_t kKeptFreeRecords = 3;

  static CZipMemory* sharedInstance();

  CZipMemory();
  virtual ~CZipMemory();
  CZipMemory(const CZipMemory&) = delete;
  CZipMemory& operator=(const CZipMemory&) = delete;

  // A record with at least `size` bytes, registered as lent; none when the
  // allocation fails. Its owner gives it back.
  ZipMemoryPtr getMemory(uint32_t size);
  // The sum of the free records' capacities.
  uint32_t getMaxMemory() const;
  // The free records' capacities, front (largest) to back.
  std::vector<uint32_t> getFreeSizes() const;
  // The idle release; see above.
  void update();

  // A file's bytes (found through the search paths, opened with the C
  // library's `mode`), in a lent record or, with bNew, in a record of its
  // own; none for a missing or unreadable file.
  virtual ZipMemoryPtr getFileData(const std::string& name, const char* mode, bool bNew);
  // A CCZ page block inflated (see Texture/ZPKFormat.h), under the pool's
  // own page key, which nothing sets.
  ZipMemoryPtr ccInflateCCZFile(unsigned char* block, uint32_t length, bool bNew);

  // The container checks, the deciphering of "CCZp" blocks under `key` (in
  // place) and the inflate; none for a rejected block, with one log line
  // naming `source`. The inflated length may not exceed the engine's largest
  // page, and the stream must fill exactly that length. A block whose length
  // is 0 leaves an empty record in the free list; a block that fails to
  // inflate returns its record there.
  ZipMemoryPtr inflateCCZ(unsigned char* block, uint32_t length, PvrKey& key, bool bNew,
                          const char* source);

 private:
  friend struct ZipMemoryReturn;
  // Takes a record back into the free list. A record without a buffer (one
  // whose buffer was handed on) comes back with no capacity.
  void giveBack(ccZipMemory* record);
  ZipMemoryPtr own(ccZipMemory* record) { return ZipMemoryPtr(record, ZipMemoryReturn{this}); }
  ccZipMemory* newRecord();
  ZipMemoryPtr unpooled(uint32_t size);
  ccZipMemory* takeBestFit(uint32_t size);

  mutable c_safe_list<ccZipMemory*> _vecFree;
  mutable c_safe_map<int32_t, ccZipMemory*> _mapUsed;
  std::atomic<int32_t> _id{0};
  std::atomic<uint32_t> _dwTime;
};
