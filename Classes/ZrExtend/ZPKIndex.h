// The package index and the mini maps as the animation cache offers them
// (GameLogic/PackageIndexSource.h): the resource index (HeadZPK) with its
// packages and pictures, and one mini-map loader per map id. The host
// registers the process's one index at start-up.
//
// A map id becomes a folder name and part of an address, so only a plain
// name (no separators, no "..", at most kMaxMapIdLength characters) gets a
// loader; any other is refused with one log line.
#pragma once

#include <string>

#include "Base/c_safe_map.h"
#include "GameLogic/PackageIndexSource.h"
#include "ZrExtend/HeadZPK.h"

class CDBResource;
class CThreadQueues;

class ZPKIndex : public PackageIndexSource {
 public:
  static constexpr size_t kMaxMapIdLength = 64;

  // Over the process's main index reader and the animation cache's threads.
  static ZPKIndex* getInstance();

  ZPKIndex(CDBResource& mainIndex, CThreadQueues& queues);
  ~ZPKIndex() override;
  ZPKIndex(const ZPKIndex&) = delete;
  ZPKIndex& operator=(const ZPKIndex&) = delete;

  CZPKDataElement* searchZPKDataElement(const std::string& name, bool create) override;
  ZrSpriteFrame* createSpriteFrameZPK(const std::string& name) override;
  bool loadDBResourceCustomDB() override;
  CMiniMapAsyn* getMiniMap(const std::string& mapId) override;
  void removeImageMemory(ZrTexture2D* texture) override;

  HeadZPK& index() { return _HeadZPK; }

 private:
  HeadZPK _HeadZPK;
  c_safe_map<std::string, CMiniMapAsyn*> _mapMiniMapAsyn;  // each held once; main thread
  CThreadQueues& _queues;
};
