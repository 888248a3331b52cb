// CActorRole::update of 2,400 actors (300 roles of 8 body parts), each
// showing a new frame every tick, their pages loaded, beside 2,400 lookups
// of the same frame names in the package index, in the same run. The
// actors play an action of five frames over 0.5 s and update by 0.1 s, so
// every update composes, looks up and shows the next frame. The time shown
// is the updates'; update_over_lookup is the updates' time over the
// lookups', and share_of_frame the updates' time over the 16.7 ms of a
// 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Act/CActorRole.h"
#include "Beside.h"
#include "GameLogic/ZrAnimationCache.h"
#include "PictureWorld.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kRoles = 300;
constexpr int kParts = 8;
constexpr int kActors = kRoles * kParts;
constexpr float kDt = 0.1f;
constexpr float kPass = kDt * bench::kPictureFrames;
constexpr int kActorId = 601;  // the run facing up
constexpr const char* kKey = "1301";
constexpr int64_t kFirst = 1301'0601'001;

void BM_ActorUpdate(benchmark::State& state) {
  bench::PictureWorld world(kFirst);
  if (!world.ok) {
    state.SkipWithError("no loaded package");
    return;
  }
  std::vector<CActorRole*> actors;
  engine::Node* roles = engine::Node::create();
  world.scene->addChild(roles);
  for (int i = 0; i < kActors; ++i) {
    CActorRole* actor = CActorPlayer::create();
    roles->addChild(actor);
    actor->loadActor(kKey);
    actor->playActor(kActorId, bench::kPictureFrames, kPass, -1);
    actor->_fTimeCur = kDt * static_cast<float>(i % bench::kPictureFrames);
    actors.push_back(actor);
  }
  engine::Director::getInstance()->tick(0);
  for (CActorRole* actor : actors) actor->update(0);
  engine::SpriteFrame* before = actors[0]->getSpriteFrame();
  actors[0]->update(kDt);
  if (!before || actors[0]->getSpriteFrame() == before) {
    state.SkipWithError("the actors' frames do not change every update");
    return;
  }
  std::vector<std::string> names;
  for (int f = 0; f < bench::kPictureFrames; ++f) names.push_back(std::to_string(kFirst + f));

  using clock = std::chrono::steady_clock;
  clock::duration real{}, bare{};
  ZrAnimationCache* cache = ZrAnimationCache::getInstance();
  int tick = 0;
  for (auto _ : state) {
    auto start = clock::now();
    for (CActorRole* actor : actors) actor->update(kDt);
    auto middle = clock::now();
    for (int i = 0; i < kActors; ++i)
      benchmark::DoNotOptimize(
          cache->searchZPKDataElement(names[(i + tick) % bench::kPictureFrames], true));
    auto end = clock::now();
    ++tick;
    real += middle - start;
    bare += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const double realSeconds = std::chrono::duration<double>(real).count();
  bench::reportStepBeside(state, "update_over_lookup", realSeconds,
                          std::chrono::duration<double>(bare).count());
}
BENCHMARK(BM_ActorUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
