// The registered package index, with a stand-in until there is one.
#include "GameLogic/PackageIndexSource.h"

#include <atomic>

#include "Base/MissingSource.h"

namespace {

// Keeps callers of the accessor free of null checks: each lookup here answers null or false.
class NoPackageIndex : public PackageIndexSource {
 public:
  CZPKDataElement* searchZPKDataElement(const std::string&, bool) override { return nullptr; }
  ZrSpriteFrame* createSpriteFrameZPK(const std::string&) override { return nullptr; }
  bool loadDBResourceCustomDB() override { return false; }
  CMiniMapAsyn* getMiniMap(const std::string&) override { return nullptr; }
  void removeImageMemory(ZrTexture2D*) override {}
};

// Atomic because loader threads may look up while another thread registers.
std::atomic<PackageIndexSource*> g_source{nullptr};

MissingSource g_missing("PackageIndexSource", "no picture and no mini map is found");

}  // namespace

void setPackageIndexSource(PackageIndexSource* source) {
  g_source = source;
  g_missing.rearm();
}

PackageIndexSource& packageIndexSource() {
  static NoPackageIndex none;
  // The pointer is read once into a local, so an unregistration between the test and the
  // dereference cannot turn it null here.
  if (PackageIndexSource* source = g_source) return *source;
  g_missing.note();
  return none;
}
