// A test over packages whose pictures decode on the real loader threads: a
// subclass adds its packages to the site, which opens once they are in.
// Tear-down order matters: the director's nodes go first, then the loader
// threads stop, then the packages and their files.
#pragma once

#include <memory>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CLuaNode.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

namespace testzpk {

class LoaderThreadsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<PackageSite>(queues);
    addPackages();
    site->open();
  }
  void TearDown() override {
    director()->reset();
    ZrAnimationCache::getInstance()->stop();
    site.reset();
    EngineTest::TearDown();
  }

  virtual void addPackages() = 0;
  // Packages alternate between the local folder (even p) and the content
  // server (odd p), so both roads run at once.
  static At alternating(int p) { return p % 2 ? At::Remote : At::Local; }
  // Every frame-animation picture below the node shows its frame.
  static bool picturesShown(const engine::Node* node) {
    if (auto* picture = dynamic_cast<const CLuaNode*>(node); picture && !picture->getSpriteFrame())
      return false;
    for (const engine::Node* child : node->getChildren())
      if (!picturesShown(child)) return false;
    return true;
  }
  // Every picture handed to the main thread has been painted.
  bool painted() const { return queues.painted.load() == queues.paints.load(); }

  CountingQueues queues;
  std::unique_ptr<PackageSite> site;
};

}  // namespace testzpk
