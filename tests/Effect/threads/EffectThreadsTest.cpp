// Effect items built, played and ended on the main thread while their
// packages decode on the real loader threads and paint at the start of
// later frames. Run under the tsan preset.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/Deadline.h"
#include "support/EffectTest.h"

namespace {

using namespace testeffect;

// One sixteenth is exact in binary, so frame times add up without rounding.
constexpr float kDt = 1.0f / 16;

class EffectThreads : public EffectTest {
 protected:
  bool threaded() const override { return true; }
  // The cast is unchecked: it holds only while the loader is a CountingQueues.
  testzpk::CountingQueues& counting() { return static_cast<testzpk::CountingQueues&>(*loader); }
  // Frames until the condition holds or the deadline passes.
  template <class Done>
  bool framesUntilDone(Done done) {
    // The condition is tested before the clock. One that already holds runs no frame, and one met
    // by a frame that overran the deadline still counts as met.
    const auto until = testwait::deadline();
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      frame(kDt);
    }
    return true;
  }
};

TEST_F(EffectThreads, ItemsPlayAndEndWhileTheirPackagesDecode) {
  LocalPlayer* local = startWorld();
  std::vector<CEffectItem*> hits;
  std::vector<CEffectSkillBuffer*> buffers;
  CEffectSkill* fire = effects()->createEffect(kFire);
  for (int i = 0; i < 8; ++i) {
    Player* role =
        setUp(roles->newPlayer(), 10 + i, local->getPosition() + engine::Vec2(40.0f * i, 100));
    fire->playSkillEffect(local, local->getPosition(), role, role->getPosition(), 1, true);
    CEffectSkillBuffer* buffer = effects()->createEffectBuffer(kLoopOnly);
    // The reference is taken before the pointer goes into the role's map; the test itself goes on
    // using it over many later frames.
    buffer->retain();
    role->_mapBufferEffectID[kLoopOnly] = buffer;
    ASSERT_TRUE(buffer->playEffect(role));
    buffers.push_back(buffer);
    CEffectItem* hit = item("touch", SK_ELEMENT);
    hit->setStartPos(role->getPosition());
    hit->setDestPos(role->getPosition());
    hit->toLoad(true);
    hit->playSkillTarget();
    hits.push_back(hit);
  }
  ASSERT_TRUE(framesUntilDone([&] {
    for (CEffectItem* hit : hits)
      if (!hit->isFree()) return false;
    // A negative frame means that the loop shows none of its painted pictures yet.
    for (CEffectSkillBuffer* buffer : buffers)
      if (frameOf(buffer->getItem(SK_BUFFER), 600200002001) < 0) return false;
    return worldItems().empty() && counting().painted.load() == counting().paints.load();
  })) << "every cast and hit ended, and every loop shows its painted frames";
  // Without work done by the loader, the waits above would prove nothing about threads.
  EXPECT_GT(counting().works.load(), 0);
  for (CEffectSkillBuffer* buffer : buffers) buffer->PlayEndEffect();
  // Ending the loops does not end the work already queued, so frames go on until the cache's
  // queues are empty and the two paint counters agree.
  EXPECT_TRUE(framesUntilDone([&] {
    return ZrAnimationCache::getInstance()->queuesEmpty() &&
           counting().painted.load() == counting().paints.load();
  }));
}

}  // namespace
