// The automatic battle's decision step with 300 monsters in view, beside a
// plain scan of the same monsters' positions for the nearest one, in one
// run.
//
// Real path: LocalPlayer::ToHangUp with hang-up on, the loot list empty,
// no protective switch on and no target held: the step looks
// for the nearest monster within 1000 px of the player and runs its
// target choice. Between iterations the selection and the held target are
// cleared, off the clock, so that each iteration decides afresh.
// Baseline: a linear scan of the 300 monsters' positions for the one
// nearest the player. "hangup_over_scan" is the step's time over the
// scan's; "share_of_frame" is the step's mean time over the 16.7 ms of a
// 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <memory>
#include <vector>

#include "BenchMap.h"
#include "Beside.h"
#include "GameLogic/SkillManager.h"
#include "Role/LocalPlayer.h"
#include "Role/Monster.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr int kMonsters = 300;
const engine::Vec2 kCentre(2400, 1600);

// An open map for the player's own questions, free round every tile.
class OpenPlayerMap : public PlayerMapSource {
 public:
  bool isBlock(int, int, bool) const override { return false; }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return {static_cast<int>(p.x / 48), static_cast<int>(p.y / 32)};
  }
  engine::Vec2 getMapForTitle(const CCMapPoint& t) const override {
    return {static_cast<float>(t._X * 48 + 24), static_cast<float>(t._Y * 32 + 16)};
  }
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const override {
    return getMapForTitle(Role::MapForDir(getTitleForMap(point), dir));
  }
  unsigned getSoundUnit(const engine::Vec2&) const override { return 0; }
  void reloadAstarFinder() override {}
  PlayerPathAnswer ThreadSearchTilePath(const CCMapPoint&, const CCMapPoint&) override {
    return {};
  }
  void StopMove(int) override {}
  void SetAutoFindMap(bool) override {}
  unsigned getCurMapId() const override { return 1; }
  void resetCrossMapping() override {}
  engine::Vec2 findNoBlockPoint(const engine::Vec2& p) const override { return p; }
  bool getRoundFree(CCMapPoint& tile) const override {
    tile._X += 1;
    return true;
  }
  engine::Vec2 randMapPoint() const override { return kCentre + engine::Vec2(480, 320); }
};

void BM_HangUpBesideScan(benchmark::State& state) {
  engine::Scene* scene = startTestDirector();
  auto map = std::make_unique<bench::BenchMap>(scene);
  OpenPlayerMap playerFace;
  setRoleMap(map.get());
  setPlayerMap(&playerFace);
  RoleManager::destroyInstance();
  RoleManager* roles = RoleManager::getInstance();
  roles->init();
  LocalPlayer* local = roles->getLocalPlayer();
  local->_id = 1;
  local->addToMap();
  local->setPosition(kCentre);
  local->initFsm();
  local->setAttribute(ERA_ROLETYPE, 1);
  std::vector<engine::Vec2> spots;
  for (int k = 0; k < kMonsters; ++k) {
    Monster* monster = roles->newMonster();
    monster->setRoleActive(true);
    monster->initBloodUi();
    monster->_id = 2000000000u + static_cast<uint32_t>(k);
    monster->initFsm();
    monster->addToMap();
    monster->setAttribute(ERA_HP, 100);
    monster->loadAnimate(0);
    // A 20 x 15 block of tiles round the player, all within view.
    const engine::Vec2 spot = kCentre + engine::Vec2(static_cast<float>((k % 20 - 10) * 48),
                                                     static_cast<float>((k / 20 - 7) * 32));
    monster->setPosition(spot);
    roles->AddRole(monster);
    spots.push_back(spot);
  }
  SkillManager::getInstance()->setHangUp(true, 0);

  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> stepTotal{0};
  std::chrono::duration<double> scanTotal{0};
  size_t nearest = 0;
  for (auto _ : state) {
    roles->setSelectedRole(0);
    local->ClearSearchAim();
    const auto start = clock::now();
    const bool taken = local->ToHangUp(1.0f / 60);
    const auto middle = clock::now();
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < spots.size(); ++i) {
      const float d = spots[i].getDistance(kCentre);
      if (d < best) {
        best = d;
        nearest = i;
      }
    }
    const auto end = clock::now();
    benchmark::DoNotOptimize(taken);
    benchmark::DoNotOptimize(nearest);
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    stepTotal += middle - start;
    scanTotal += end - middle;
  }
  bench::reportStepBeside(state, "hangup_over_scan", stepTotal.count(), scanTotal.count());

  SkillManager::getInstance()->setHangUp(false, 0);
  RoleManager::destroyInstance();
  setPlayerMap(nullptr);
  setRoleMap(nullptr);
  engine::Director::getInstance()->reset();
}
BENCHMARK(BM_HangUpBesideScan)->UseManualTime();

}  // namespace
