// The skill book's per-frame work: the automatic choice of a warrior's
// skill among 40 learned skills with 300 roles in view, and the cooldowns'
// count-down of 40 cooling skills, each beside a plain baseline in one run.
//
// Choice, real path: SkillManager::queryAutoSkill for a warrior facing a
// monster on the next tile, 300 named monsters in a 20 x 15 block round
// the player (the role manager's PointRoleForMap answers each tile the
// choice looks at), 40 switched-on skills with the fixed types among them
// (Slaying drawing its server rate, HalfMoon, Thrust) and the common
// cooldown over. Baseline: a plain scan of the 300 roles' tiles, held in a
// vector, for the same five tiles (the next tile, the one after it, the
// target's and its two side tiles). "choice_over_scan" is the choice's
// time over the scan's; items_per_second counts choices.
//
// Count-down, real path: SkillManager::update(1/60) with 40 skills in the
// cooling list, their times set back off the clock before each
// iteration so that they keep cooling. Baseline: the same 40 records'
// times decremented through a plain vector of pointers.
// "cooling_over_countdown" is the update's time over the baseline's;
// "share_of_frame" is the update's mean time over the 16.7 ms of a 60 fps
// frame.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchMap.h"
#include "Beside.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/SvrConfigMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/Monster.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr int kMonsters = 300;
constexpr int kSkills = 40;
constexpr float kDt = 1.0f / 60;
const engine::Vec2 kCentre(2424, 1616);  // the centre of tile (50, 50)

struct View {
  RoleManager* roles = nullptr;
  LocalPlayer* local = nullptr;
  std::vector<CCMapPoint> tiles;  // the monsters', for the baseline
  Role* target = nullptr;
};

View openWorld(bench::BenchMap* map) {
  setRoleMap(map);
  RoleManager::destroyInstance();
  View w;
  w.roles = RoleManager::getInstance();
  w.roles->init();
  w.local = w.roles->getLocalPlayer();
  w.local->_id = 1;
  w.local->addToMap();
  w.local->setPosition(kCentre);
  w.local->initFsm();
  w.local->setAttribute(ERA_ROLETYPE, 1);
  w.local->setAttribute(ERA_MP, 1000);
  w.local->setDirection({0, 1});
  for (int k = 0; k < kMonsters; ++k) {
    Monster* monster = w.roles->newMonster();
    monster->setRoleActive(true);
    monster->initBloodUi();
    monster->_id = 2000000000u + static_cast<uint32_t>(k);
    monster->initFsm();
    monster->addToMap();
    monster->setAttribute(ERA_HP, 100);
    monster->loadAnimate(0);
    // Every tile of the block but the player's own.
    int x = k % 20 - 10;
    int y = k / 20 - 7;
    if (x == 0 && y == 0) x = 10;
    const engine::Vec2 spot =
        kCentre + engine::Vec2(static_cast<float>(x * 48), static_cast<float>(y * 32));
    monster->setPosition(spot);
    w.roles->AddRole(monster);
    monster->setName("Bat");  // only named roles take a tile
    w.tiles.push_back(monster->getMapTitlePoint());
    if (x == 0 && y == 1) w.target = monster;
  }
  return w;
}

void closeWorld() {
  SkillManager* skills = SkillManager::getInstance();
  skills->_readyStateSkill.clear();
  skills->_cdStateSkill.clear();
  skills->_commonCdTime = 0;
  skills->_lastUsedSkillId = -1;
  RoleManager::destroyInstance();
  setRoleMap(nullptr);
  engine::Director::getInstance()->reset();
}

std::unique_ptr<SkillData> record(int id, int priority, int replace, ESkillWarriorType kind) {
  auto r = std::make_unique<SkillData>();
  r->id = id;
  r->replaceId = replace;
  r->priority = priority;
  r->level = id % 100;
  r->activity = true;
  r->warriorType = kind;
  r->cd = 1.5f;
  return r;
}

// The warrior's book: the basic attack, Slaying, HalfMoon, Thrust,
// FlameBlade and a charge (both ordinary), and toggles of other types.
void learnWarriorBook() {
  SkillManager* skills = SkillManager::getInstance();
  skills->_roleType = 1;
  auto& ready = skills->_readyStateSkill;
  ready[101] = record(101, 99, -1, ESWT_Normal);
  ready[1010101] = record(1010101, 1, 0, ESWT_Slaying);
  ready[1010201] = record(1010201, 2, 0, ESWT_HalfMoon);
  ready[1010301] = record(1010301, 3, 0, ESWT_Thrust);
  ready[1010401] = record(1010401, 4, -1, ESWT_Normal);
  ready[1010701] = record(1010701, 5, -1, ESWT_Charge);
  for (int k = 0; ready.size() < static_cast<size_t>(kSkills); ++k) {
    const int id = (10120 + k) * 100 + 1;
    ready[id] = record(id, 10 + k % 7, 0, ESWT_Normal);
  }
  rapidjson::Document rates;
  rates.Parse(R"({"slaying_rates":[{"id":1010101,"v":2000}]})");
  SvrConfigMsg::getInstance()->AnalysisSlayingRate(rates);
}

void BM_QueryAutoSkillBesideScan(benchmark::State& state) {
  engine::Scene* scene = startTestDirector();
  auto map = std::make_unique<bench::BenchMap>(scene);
  View w = openWorld(map.get());
  learnWarriorBook();
  SkillManager* skills = SkillManager::getInstance();
  const CCMapPoint me = w.local->getMapTitlePoint();
  const CCMapPoint t = w.target->getMapTitlePoint();
  if (w.roles->PointRoleForMap(t, false) != w.target->_id)
    state.SkipWithError("the target does not stand on its tile");
  const CCMapPoint looked[5] = {
      {me._X, me._Y + 1}, {me._X, me._Y + 2}, t, {t._X - 1, t._Y}, {t._X + 1, t._Y}};

  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> choiceTotal{0};
  std::chrono::duration<double> scanTotal{0};
  for (auto _ : state) {
    ESkillWarriorType kind = ESWT_Null;
    const auto start = clock::now();
    const int chosen = skills->queryAutoSkill(w.target, kind);
    const auto middle = clock::now();
    int occupied = 0;
    for (const CCMapPoint& tile : looked) {
      for (const CCMapPoint& role : w.tiles) {
        if (role == tile) {
          ++occupied;
          break;
        }
      }
    }
    const auto end = clock::now();
    benchmark::DoNotOptimize(chosen);
    benchmark::DoNotOptimize(occupied);
    if (chosen != 1010101 && chosen != 1010201) {
      state.SkipWithError(
          ("the choice is not Slaying or HalfMoon: " + std::to_string(chosen)).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    choiceTotal += middle - start;
    scanTotal += end - middle;
  }
  bench::reportBeside(state, "choice_over_scan", choiceTotal.count(), scanTotal.count());
  state.SetItemsProcessed(state.iterations());
  closeWorld();
}
BENCHMARK(BM_QueryAutoSkillBesideScan)->UseManualTime();

void BM_CooldownUpdateBesideCountdown(benchmark::State& state) {
  engine::Scene* scene = startTestDirector();
  auto map = std::make_unique<bench::BenchMap>(scene);
  View w = openWorld(map.get());
  learnWarriorBook();
  SkillManager* skills = SkillManager::getInstance();
  skills->_cdStateSkill = std::move(skills->_readyStateSkill);
  skills->_readyStateSkill.clear();
  std::vector<SkillData*> cooling;
  for (auto& [id, owned] : skills->_cdStateSkill) cooling.push_back(owned.get());
  if (cooling.size() != static_cast<size_t>(kSkills)) state.SkipWithError("not 40 cooling skills");

  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> updateTotal{0};
  std::chrono::duration<double> baselineTotal{0};
  for (auto _ : state) {
    for (SkillData* r : cooling) r->cdTime = 30;
    const auto start = clock::now();
    skills->update(kDt);
    const auto middle = clock::now();
    for (SkillData* r : cooling) r->cdTime = 30;
    const auto again = clock::now();
    int done = 0;
    for (SkillData* r : cooling) {
      r->cdTime -= kDt;
      if (r->cdTime <= 0) ++done;
    }
    const auto end = clock::now();
    benchmark::DoNotOptimize(done);
    if (skills->_cdStateSkill.size() != static_cast<size_t>(kSkills)) {
      state.SkipWithError("a skill left the cooling list");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    updateTotal += middle - start;
    baselineTotal += end - again;
  }
  bench::reportStepBeside(state, "cooling_over_countdown", updateTotal.count(),
                          baselineTotal.count());
  closeWorld();
}
BENCHMARK(BM_CooldownUpdateBesideCountdown)->UseManualTime();

}  // namespace
