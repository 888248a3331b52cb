// Actors change keys and actions, and die, on the main thread while the
// pages of their packages download and decode on the real loader threads
// and paint at the start of later frames. Run under the tsan preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Act/CActorRole.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CZPKDataMgr.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/android/Log.h"
#include "support/Eventually.h"
#include "support/LoaderThreadsTest.h"

namespace {

constexpr int kKeys = 6;
constexpr int kActors = 24;
constexpr float kFrame = 0.05f;
constexpr int kStandDown = 805;
constexpr int kWalkDown = 905;

// Key k is "130k": its stand and its walk facing down, on two pages.
std::string keyOf(int k) { return std::to_string(1300 + k); }
int64_t nameOf(int k, int actorId, int frame) {
  return (1300 + k) * 10'000'000LL + actorId * 1000LL + frame;
}

class ActorThreads : public testzpk::LoaderThreadsTest {
 protected:
  void addPackages() override {
    for (int k = 0; k < kKeys; ++k) {
      std::vector<int64_t> stand, walk;
      for (int f = 1; f <= 4; ++f) stand.push_back(nameOf(k, kStandDown, f));
      for (int f = 1; f <= 6; ++f) walk.push_back(nameOf(k, kWalkDown, f));
      site->add(
          testzpk::package(32, 3200 + k,
                           {testzpk::pageWith(0, 16, 8, stand), testzpk::pageWith(1, 32, 8, walk)}),
          alternating(k));
    }
  }
  static CZPKData* package(int k) {
    return ZrAnimationCache::getInstance()
        ->searchZPKDataElement(std::to_string(nameOf(k, kStandDown, 1)), true)
        ->getZPKData();
  }
};

TEST_F(ActorThreads, ActorsChangeKeysAndDieWhilePagesDecode) {
  android::LogCapture log;
  std::vector<CActorRole*> actors(kActors, nullptr);
  auto fresh = [&](int a, int k) {
    CActorRole* actor = a % 2 ? static_cast<CActorRole*>(CActorMonster::create())
                              : static_cast<CActorRole*>(CActorPlayer::create());
    scene()->addChild(actor);
    actor->loadActor(keyOf(k));
    actor->playStand(4, 0.8f);
    actors[a] = actor;
  };
  for (int a = 0; a < kActors; ++a) fresh(a, a % kKeys);
  for (int frame = 0; frame < 200; ++frame) {
    const int a = frame % kActors;
    const int k = (frame * 7 + a) % kKeys;
    if (frame % 3 == 0) {
      actors[a]->removeFromParent();
      fresh(a, k);
    } else if (frame % 3 == 1) {
      actors[a]->loadActor(keyOf(k));
      actors[a]->playWalk(4, 0.6f);
    } else {
      actors[a]->stop(false);
      actors[a]->playStand(4, 0.8f);
    }
    CActorRole::onRoleStandUpdata(kFrame);
    for (CActorRole* actor : actors) actor->update(kFrame);
    CZPKDataMgr::hInstance()->update(kFrame);
    tick(kFrame);
  }
  // Each actor's last word: the stand of key a % kKeys.
  for (int a = 0; a < kActors; ++a) {
    actors[a]->loadActor(keyOf(a % kKeys));
    actors[a]->playStand(4, 0.8f);
  }
  ASSERT_TRUE(tickUntil([&] {
    bool all = true;
    for (CActorRole* actor : actors) {
      actor->update(0);
      // The old key's package stays shown, and ready, until the new one is.
      all =
          all && !actor->_pAcotrZPKLoading && actor->_pAcotrZPK && actor->_pAcotrZPK->isStatusOK();
    }
    return all && painted();
  })) << "the actors' packages did not all load";
  tick(0);
  for (int a = 0; a < kActors; ++a) {
    SCOPED_TRACE(a);
    const int frame = actors[a]->getFrameIndex();
    ASSERT_GE(frame, 1);
    CZPKDataElement* shown = ZrAnimationCache::getInstance()->searchZPKDataElement(
        std::to_string(nameOf(a % kKeys, kStandDown, frame)), true);
    EXPECT_EQ(actors[a]->getSpriteFrame(),
              static_cast<engine::SpriteFrame*>(shown->getSpriteFrame()));
    EXPECT_EQ(actors[a]->_pAcotrZPK, package(a % kKeys));
  }
  for (CActorRole* actor : actors) actor->removeFromParent();
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(package(k)->getDone(), 0) << "key " << k;
  EXPECT_GT(queues.downloads.load(), 0);
  EXPECT_FALSE(log.contains("error"));
}

}  // namespace
