// Head bars whose pictures download and decode on the real loader threads
// while the main thread sets their values and moves their parts every
// frame, as the roles do. Run under the tsan preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "support/Eventually.h"
#include "support/LoaderThreads.h"
#include "support/LoaderThreadsTest.h"

namespace {

// The five head-bar pictures on two pages of one package that the content
// server serves: the background, then the bars of other roles, the local
// player, other players and NPCs.
const int64_t kPictures[] = {200100010117001, 200100010117002, 200100010117003, 200100010117004,
                             200100010117005};

class HeadBarThreads : public testzpk::LoaderThreadsTest {
 protected:
  void addPackages() override {
    using testzpk::pageWith;
    site->add(testzpk::package(20, 2001,
                               {pageWith(0, 16, 8, {kPictures[0], kPictures[1], kPictures[2]}),
                                pageWith(1, 16, 8, {kPictures[3], kPictures[4]})}),
              testzpk::At::Remote);
  }
  static engine::SpriteFrame* frameOf(int64_t name) {
    CZPKDataElement* element =
        ZrAnimationCache::getInstance()->searchZPKDataElement(std::to_string(name), true);
    return element ? element->getSpriteFrame() : nullptr;
  }
};

TEST_F(HeadBarThreads, EachKindShowsItsBarOnceThePicturesArriveWithTheValuesSetMeanwhile) {
  const int barOfKind[] = {1, 2, 3, 4};  // index into kPictures
  std::vector<RoleHeadBloodUi*> bars;
  for (int i = 0; i < 40; ++i) {
    RoleHeadBloodUi* bar = RoleHeadBloodUi::create(i % 4);
    bar->setName(("role " + std::to_string(i)).c_str());
    bar->showHPProgress(true);
    scene()->addChild(bar);
    bars.push_back(bar);
  }
  for (int step = 0; step < 60; ++step) {
    for (size_t i = 0; i < bars.size(); ++i) {
      bars[i]->setBlood(step + static_cast<int64_t>(i), 100);
      bars[i]->offetBlood(step % 3, -(step % 5), 1);
    }
    tick(0.016f);
  }
  ASSERT_TRUE(tickUntil([&] {
    if (!painted()) return false;
    for (RoleHeadBloodUi* bar : bars)
      if (bar->getHpBar()->isPending() || bar->getHpBack()->hasPendingFrame()) return false;
    return true;
  })) << "the pictures did not all arrive";
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    const int kind = static_cast<int>(i % 4);
    EXPECT_EQ(bars[i]->getHpBar()->getSprite()->getSpriteFrame(),
              frameOf(kPictures[barOfKind[kind]]));
    EXPECT_EQ(bars[i]->getHpBack()->getSpriteFrame(), frameOf(kPictures[0]));
    EXPECT_FLOAT_EQ(bars[i]->getPercentage(), static_cast<float>(59 + i > 100 ? 100 : 59 + i));
    EXPECT_EQ(bars[i]->getHpText(), std::to_string(59 + i) + "/100");
    EXPECT_EQ(bars[i]->getHpBar()->getPositionY(), -16 - 4);
  }
  EXPECT_GT(queues.downloads.load(), 0);
}

}  // namespace
