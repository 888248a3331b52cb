// The lookups by name pass to the resource index; the mini maps are kept
// here for the process.
#include "ZrExtend/ZPKIndex.h"

#include "Base/StringHelpers.h"
#include "DB/CDBResource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"

// Built at the first call from the resource index and the animation cache, which serves as the
// thread queues.
ZPKIndex* ZPKIndex::getInstance() {
  static ZPKIndex index(*CDBResource::sharedHinstance(), *ZrAnimationCache::getInstance());
  return &index;
}

ZPKIndex::ZPKIndex(CDBResource& mainIndex, CThreadQueues& queues)
    : _HeadZPK(mainIndex, queues), _queues(queues) {}

ZPKIndex::~ZPKIndex() {
  // Gives back the reference that new left with each map in getMiniMap.
  for (auto& [id, map] : _mapMiniMapAsyn) map->release();
}

CZPKDataElement* ZPKIndex::searchZPKDataElement(const std::string& name, bool create) {
  return _HeadZPK.searchZPKDataElement(name, create);
}

ZrSpriteFrame* ZPKIndex::createSpriteFrameZPK(const std::string& name) {
  CZPKDataElement* element = _HeadZPK.searchZPKDataElement(name, true);
  return element ? element->getSpriteFrame() : nullptr;
}

bool ZPKIndex::loadDBResourceCustomDB() { return _HeadZPK.loadDBResourceCustomDB(); }

CMiniMapAsyn* ZPKIndex::getMiniMap(const std::string& mapId) {
  if (mapId.empty()) return nullptr;
  if (mapId.size() > kMaxMapIdLength || !isPlainName(mapId)) {
    android::log_print(android::LogPriority::Error, "ZPKIndex",
                       "getMiniMap: refused map id \"%.64s\"", mapId.c_str());
    return nullptr;
  }
  // The lookup inserts a null entry for a new id and the code fills it in place, all under the
  // lock, so two threads asking for one id get the same map. The index keeps the reference from
  // new; the caller borrows the pointer.
  std::lock_guard<c_safe_map<std::string, CMiniMapAsyn*>> lock(_mapMiniMapAsyn);
  CMiniMapAsyn*& map = _mapMiniMapAsyn[mapId];
  if (!map) map = new CMiniMapAsyn(mapId, _queues);
  return map;
}

void ZPKIndex::removeImageMemory(ZrTexture2D* texture) {
  // A texture whose status is not OK is left as it is, so its memory is not cleared here.
  if (!texture || !texture->isStatusOK()) return;
  texture->doFreeStatus();
  texture->clearMemory();
}
