// The registered package index, with a stand-in until there is one.
#include "GameLogic/PackageIndexSource.h"

#include <atomic>

namespace {

class NoPackageIndex : public PackageIndexSource {
 public:
  CZPKDataElement* searchZPKDataElement(const std::string&, bool) override { return nullptr; }
  ZrSpriteFrame* createSpriteFrameZPK(const std::string&) override { return nullptr; }
  bool loadDBResourceCustomDB() override { return false; }
  CMiniMapAsyn* getMiniMap(const std::string&) override { return nullptr; }
  void removeImageMemory(ZrTexture2D*) override {}
};

std::atomic<PackageIndexSource*> g_source{nullptr};

}  // namespace

void setPackageIndexSource(PackageIndexSource* source) { g_source = source; }

PackageIndexSource& packageIndexSource() {
  static NoPackageIndex none;
  PackageIndexSource* source = g_source;
  return source ? *source : none;
}
