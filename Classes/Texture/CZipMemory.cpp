// The free list is sorted by capacity (descending, equal capacities in order
// of return), so the best fit is found in one pass from the largest down.
// The free list's lock and the used map's lock are never held together.
#include "Texture/CZipMemory.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "Texture/PvrKey.h"
#include "Texture/ZPKFormat.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Configuration.h"

namespace {

constexpr const char* kTag = "CZipMemory";

uint16_t loadBig16(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

uint32_t loadBig32(const unsigned char* p) {
  // Each byte is widened to unsigned before the shift, since a first byte of 0x80 or more would
  // not fit a signed int. The bytes 00 01 00 00 give 65536.
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void reject(const char* source, const char* reason) {
  android::log_print(android::LogPriority::Warn, kTag, "%s rejected: %s", source, reason);
}

// The container head's checks; deciphers a "CCZp" block in place.
bool openContainer(unsigned char* block, uint32_t length, PvrKey& key, const char* source) {
  if (length < zpk::kCCZHeadSize || block[0] != 'C' || block[1] != 'C' || block[2] != 'Z') {
    reject(source, "not a CCZ container");
    return false;
  }
  uint16_t compression = loadBig16(block + 4);
  uint16_t version = loadBig16(block + 6);
  if (block[3] == '!' && version <= zpk::kCCZLastVersion && compression == 0) return true;
  if (block[3] == 'p' && version == 0 && compression == 0) {
    // Deciphering starts at byte 12, so it covers the inflated length as well as the packed data.
    // Only whole 4-byte words are handled: a block of 1038 bytes has 1026 from there on, which
    // makes 256 words and leaves the last 2 bytes as they are.
    key.ccDecodeEncodedPvr(block + 12, (length - 12) / 4);
    return true;
  }
  reject(source, "unknown signature, version or compression");
  return false;
}

// The pool's own key for "CCZp" blocks: its parts are never set.
PvrKey& poolKey() {
  static PvrKey key = [] {
    PvrKey k;
    k.stream();
    return k;
  }();
  return key;
}

}  // namespace

// Makes room for at least size bytes and never shrinks a buffer. Growing frees the old buffer
// before allocating, so the contents are lost, and a failed allocation leaves the record empty
// with capacity 0.
bool ccZipMemory::reSize(uint32_t size) {
  // The pointer is tested too, because a user may have taken the buffer and left the old capacity
  // standing.
  if (size <= _nSize && (_pszData || size == 0)) return true;
  clear();
  if (size == 0) return true;
  _pszData = static_cast<unsigned char*>(std::malloc(size));
  if (!_pszData) return false;
  _nSize = size;
  return true;
}

void ccZipMemory::clear() {
  std::free(_pszData);
  _pszData = nullptr;
  _nSize = 0;
}

void ZipMemoryReturn::operator()(ccZipMemory* record) const { pool->giveBack(record); }

CZipMemory* CZipMemory::sharedInstance() {
  static CZipMemory* pool = new CZipMemory;  // outlives every record it lends
  return pool;
}

CZipMemory::CZipMemory() : _dwTime(engine::Clock::millis()) {}

CZipMemory::~CZipMemory() {
  for (ccZipMemory* record : _vecFree) delete record;
  for (auto& [id, record] : _mapUsed) delete record;
}

ccZipMemory* CZipMemory::newRecord() {
  auto* record = new ccZipMemory;
  record->_id = _id++;
  return record;
}

// Makes a fresh record without searching the free list. It is not entered in _mapUsed, so update()
// does not count it as lent.
ZipMemoryPtr CZipMemory::unpooled(uint32_t size) {
  ZipMemoryPtr record = own(newRecord());
  if (!record->reSize(size)) return nullptr;
  return record;
}

// Needs a free list that is not empty and its lock held. For 400 bytes and capacities 900, 500,
// 500, 200 the scan stops at 200 and takes the first 500. For 1000 bytes nothing fits, so the
// largest, 900, is taken and the caller grows it.
ccZipMemory* CZipMemory::takeBestFit(uint32_t size) {
  auto best = _vecFree.begin();
  if (size <= (*best)->_nSize) {
    for (auto it = _vecFree.begin(); it != _vecFree.end() && (*it)->_nSize >= size; ++it) {
      if ((*it)->_nSize < (*best)->_nSize) best = it;
    }
  }
  ccZipMemory* record = *best;
  _vecFree.erase(best);
  return record;
}

ZipMemoryPtr CZipMemory::getMemory(uint32_t size) {
  ccZipMemory* record = nullptr;
  {
    // The lock covers choosing and removing the record; once off the list it belongs to this call
    // alone, so it can be grown below without holding up other threads.
    std::lock_guard<c_safe_list<ccZipMemory*>> lock(_vecFree);
    _dwTime = engine::Clock::millis();
    if (_vecFree.empty()) {
      record = newRecord();
      if (!record->reSize(size)) {
        delete record;
        return nullptr;
      }
    } else {
      record = takeBestFit(size);
    }
  }
  // A record too small is grown; one that cannot be grown stays lent with
  // no buffer, as the pool's own.
  bool usable = record->reSize(size);
  {
    std::lock_guard<c_safe_map<int32_t, ccZipMemory*>> lock(_mapUsed);
    _mapUsed[record->_id] = record;
  }
  return usable ? own(record) : nullptr;
}

void CZipMemory::giveBack(ccZipMemory* record) {
  if (!record) return;
  {
    std::lock_guard<c_safe_map<int32_t, ccZipMemory*>> lock(_mapUsed);
    _dwTime = engine::Clock::millis();
    // Erasing an id that was never entered does nothing, so a record that did not come from
    // getMemory() can be returned this way too.
    _mapUsed.erase(record->_id);
  }
  // Whoever took the buffer left only the pointer null; the capacity must follow, or the record
  // would be sorted and chosen as if it still had that room.
  if (!record->_pszData) record->_nSize = 0;
  std::lock_guard<c_safe_list<ccZipMemory*>> lock(_vecFree);
  auto at = _vecFree.begin();
  while (at != _vecFree.end() && (*at)->_nSize >= record->_nSize) ++at;
  // Goes in behind records of equal capacity, which keeps the descending order that takeBestFit()
  // and update() rely on.
  _vecFree.insert(at, record);
}

uint32_t CZipMemory::getMaxMemory() const {
  uint32_t total = 0;
  for (uint32_t size : getFreeSizes()) total += size;
  return total;
}

std::vector<uint32_t> CZipMemory::getFreeSizes() const {
  std::lock_guard<c_safe_list<ccZipMemory*>> lock(_vecFree);
  std::vector<uint32_t> sizes;
  for (const ccZipMemory* record : _vecFree) sizes.push_back(record->_nSize);
  return sizes;
}

// Frees at most one record per idle period: the largest free one, and only when no pooled record
// is lent and enough free ones remain.
void CZipMemory::update() {
  uint32_t now = engine::Clock::millis();
  // Unsigned subtraction gives the right distance even after the millisecond counter has wrapped:
  // from 4294967290 to 10 is 16.
  if (now - _dwTime.load() < kIdleMillis) return;
  // Restarted before the checks below, so a pass that frees nothing also waits a full period for
  // the next try.
  _dwTime = now;
  {
    std::lock_guard<c_safe_map<int32_t, ccZipMemory*>> lock(_mapUsed);
    if (!_mapUsed.empty()) return;
  }
  ccZipMemory* largest = nullptr;
  {
    std::lock_guard<c_safe_list<ccZipMemory*>> lock(_vecFree);
    if (_vecFree.size() < kKeptFreeRecords) return;
    largest = _vecFree.front();
    _vecFree.pop_front();
  }
  // Deleted after the lock is released; the record is already off the list, so no other thread can
  // pick it.
  delete largest;
}

ZipMemoryPtr CZipMemory::getFileData(const std::string& name, const char* mode, bool bNew) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string path = files->fullPathForFilename(name);
  if (path.empty()) return nullptr;
  FILE* file = std::fopen(files->getNativePath(path).c_str(), mode);
  if (!file) return nullptr;
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  ZipMemoryPtr record;
  if (length >= 0 && uint64_t(length) <= UINT32_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
    auto size = static_cast<uint32_t>(length);
    record = bNew ? unpooled(size) : getMemory(size);
  }
  if (record && record->_nSize > 0) {
    // A pooled buffer may be larger than the file, so the read asks for its full capacity and the
    // count read becomes the size: 300 bytes in a 500-byte buffer leave _nSize at 300. A short
    // read is likewise shown only by the smaller size.
    record->_nSize = static_cast<uint32_t>(std::fread(record->_pszData, 1, record->_nSize, file));
  }
  std::fclose(file);
  return record;
}

ZipMemoryPtr CZipMemory::ccInflateCCZFile(unsigned char* block, uint32_t length, bool bNew) {
  return inflateCCZ(block, length, poolKey(), bNew, "CCZ block");
}

ZipMemoryPtr CZipMemory::inflateCCZ(unsigned char* block, uint32_t length, PvrKey& key, bool bNew,
                                    const char* source) {
  // Must come before the length is read, because in an encoded block the length itself is
  // enciphered.
  if (!block || length == 0 || !openContainer(block, length, key, source)) return nullptr;
  uint32_t len = loadBig32(block + 12);
  if (len == 0) {
    // Puts a record without a buffer at the end of the free list and restarts the idle time; the
    // caller still gets null.
    giveBack(newRecord());
    reject(source, "no inflated length");
    return nullptr;
  }
  uint32_t limit = engine::Configuration::getInstance()->getMaxPageBytes();
  // Tested before any memory is asked for, since the length is only what the block claims.
  if (len > limit) {
    android::log_print(android::LogPriority::Warn, kTag,
                       "%s rejected: inflated length %u above the limit of %u", source, len, limit);
    return nullptr;
  }
  ZipMemoryPtr record = bNew ? unpooled(len) : getMemory(len);
  if (!record) {
    reject(source, "out of memory");
    return nullptr;
  }
  uLongf inflated = len;
  int rc = uncompress(record->_pszData, &inflated, block + zpk::kCCZHeadSize,
                      length - zpk::kCCZHeadSize);
  // zlib reports an error when the data needs more than len bytes, but a stream that ends early
  // can succeed with fewer; the second test catches that one.
  if (rc != Z_OK || inflated != len) {
    android::log_print(android::LogPriority::Warn, kTag,
                       "%s rejected: does not inflate to its %u bytes (zlib %d)", source, len, rc);
    return nullptr;
  }
  record->_zipSize = len;
  return record;
}
