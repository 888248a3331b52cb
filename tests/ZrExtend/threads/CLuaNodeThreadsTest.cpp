// Frame-animation nodes load, reload and die on the main thread while their
// packages download and decode on the real loader threads and paint at the
// start of later frames; the release tick frees pages let go meanwhile.
// Run under the tsan preset.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CZPKDataMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/android/Log.h"
#include "support/Eventually.h"
#include "support/LoaderThreadsTest.h"

namespace {

constexpr int kPackages = 6;
constexpr int kNodes = 24;
constexpr float kFrame = 0.05f;

// Package p: five pictures over two pages, the first named 70p0000001.
std::string firstOf(int p) { return std::to_string(700000001001 + 1000000LL * p); }

class LuaNodeThreads : public testzpk::LoaderThreadsTest {
 protected:
  void addPackages() override {
    for (int p = 0; p < kPackages; ++p) {
      int64_t first = std::stoll(firstOf(p));
      site->add(testzpk::package(70, 7000 + p,
                                 {testzpk::pageWith(0, 16, 8, {first, first + 1, first + 2}),
                                  testzpk::pageWith(1, 16, 8, {first + 3, first + 4})}),
                alternating(p));
    }
  }

  CZPKData* package(int p) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(firstOf(p), true)->getZPKData();
  }
  bool settled() {
    if (!painted()) return false;
    for (int p = 0; p < kPackages; ++p) {
      EM_ZPK_STAUS s = package(p)->getStatus();
      if (s != ZPS_FREE && s != ZPS_ERROR) return false;
    }
    return true;
  }
};

TEST_F(LuaNodeThreads, NodesLoadReloadAndDieWhilePackagesDecodeAndPaint) {
  android::LogCapture log;
  std::vector<CLuaNode*> nodes(kNodes, nullptr);
  auto fresh = [&](int k, int p) {
    CLuaNode* n = CLuaNode::create();
    n->loadZPK(firstOf(p), -1, 50);
    scene()->addChild(n);
    nodes[k] = n;
  };
  for (int k = 0; k < kNodes; ++k) fresh(k, k % kPackages);
  for (int frame = 0; frame < 200; ++frame) {
    int k = frame % kNodes;
    int p = (frame * 7 + k) % kPackages;
    if (frame % 3 == 0) {
      nodes[k]->removeFromParent();
      fresh(k, p);
    } else {
      nodes[k]->loadZPK(firstOf(p), frame % 2 ? -1 : 2, 50);
    }
    CZPKDataMgr::hInstance()->update(kFrame);
    tick(kFrame);
  }
  // Every node loads its first picture again: the last word before the
  // packages settle.
  for (int k = 0; k < kNodes; ++k) nodes[k]->loadZPK(firstOf(k % kPackages));
  ASSERT_TRUE(tickUntil([&] {
    if (!settled()) return false;
    for (int p = 0; p < kPackages; ++p)
      if (!package(p)->isStatusOK()) return false;
    return true;
  })) << "the packages did not all load";
  tick(kFrame);
  for (int k = 0; k < kNodes; ++k) {
    SCOPED_TRACE(k);
    CZPKDataElement* first =
        ZrAnimationCache::getInstance()->searchZPKDataElement(firstOf(k % kPackages), true);
    EXPECT_EQ(nodes[k]->getSpriteFrame(),
              static_cast<engine::SpriteFrame*>(first->getSpriteFrame()));
    EXPECT_TRUE(nodes[k]->isVisible());
  }
  EXPECT_GT(queues.downloads.load(), 0);
  EXPECT_GE(queues.works.load(), kPackages);
  EXPECT_FALSE(log.contains("error"));
}

}  // namespace
