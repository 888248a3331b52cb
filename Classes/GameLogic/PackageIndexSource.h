// What the animation cache offers of the package index and the mini maps.
// Those live with the package textures in the widget library's folder,
// which stands above this one, so the cache reaches them through this
// narrow interface: the index registers it at start-up (ZrExtend/ZPKIndex.h)
// and the cache's lookups pass through it. Until one is registered, no
// picture and no mini map is found.
#pragma once

#include <string>

class CMiniMapAsyn;
class CZPKDataElement;
class ZrSpriteFrame;
class ZrTexture2D;

class PackageIndexSource {
 public:
  virtual ~PackageIndexSource() = default;
  // The picture's element, created with `create` on first lookup; none for
  // an empty or unknown name.
  virtual CZPKDataElement* searchZPKDataElement(const std::string& name, bool create) = 0;
  // The picture's sprite frame; none for an empty or unknown name.
  virtual ZrSpriteFrame* createSpriteFrameZPK(const std::string& name) = 0;
  // Reads the chosen server's own resource index (on a decode thread);
  // false when it has none.
  virtual bool loadDBResourceCustomDB() = 0;
  // The mini-map loader of a map id, made on first request and kept; none
  // for an empty id.
  virtual CMiniMapAsyn* getMiniMap(const std::string& mapId) = 0;
  // Frees the pixel memory of a loaded texture, which becomes free again.
  virtual void removeImageMemory(ZrTexture2D* texture) = 0;
};

// Registration; none unregisters. The registered object must outlive its
// use, loader threads included.
void setPackageIndexSource(PackageIndexSource* source);
// Never none: without a registration, a stand-in that finds nothing.
PackageIndexSource& packageIndexSource();
