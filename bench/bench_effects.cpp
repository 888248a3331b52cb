// One main-loop frame (Director::tick, then the effect manager's release
// of ended items) with 200 playing effect items, their pages loaded: 100
// projectiles homing on targets that move every frame, and 100 buffer
// loops on those targets' bodies. Beside it in the same run: the same
// frame with 200 bare engine sprites, each moved and given a new frame in
// its own per-frame update. The other set is paused and hidden, untimed.
// frame_ms and budget_share (of the 16.7 ms a 60 fps frame has) are the
// items' frame; items_over_sprites is its time over the sprites'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Beside.h"
#include "Effect/CEffectItem.h"
#include "Effect/CEffectManager.h"
#include "Effect/EffectSources.h"
#include "PictureWorld.h"
#include "ZrExtend/CLuaNode.h"

namespace {

constexpr int kTargets = 100;
constexpr float kDt = 1.0f / 60;
constexpr int64_t kFirst = 900200001001;

// The map: a world layer in the scene.
class BenchMap : public EffectMapSource {
 public:
  explicit BenchMap(engine::Node* layer) : m_layer(layer) {}
  void addWorldChild(engine::Node* node, int zOrder, int tag) override {
    m_layer->addChild(node, zOrder, tag);
  }
  void addBloodChild(engine::Node*, int, int) override {}
  float getMaxZOrderAtPoint(const engine::Vec2&) const override { return 3201; }
  engine::Vec2 getMapForTitle(const CCMapPoint&) const override { return {}; }
  std::optional<int> getBufferEffectID(int) override { return std::nullopt; }

 private:
  engine::Node* m_layer;
};

// Targets that circle and tell their kept items where they stand, as
// roles do every frame.
class Targets : public EffectRoleSource {
 public:
  explicit Targets(engine::Node* layer) {
    for (int i = 0; i < kTargets; ++i) {
      engine::Node* body = engine::Node::create();
      layer->addChild(body);
      m_bodies.push_back(body);
    }
  }
  void step(float t) {
    for (int i = 0; i < kTargets; ++i) {
      const float a = t + static_cast<float>(i);
      m_bodies[i]->setPosition({480 + 300 * std::cos(a), 320 + 200 * std::sin(a)});
    }
    for (auto& [id, items] : m_kept)
      for (CEffectItem* item : items) item->setRolePos(m_bodies[id - 1]->getPosition());
  }
  // The benchmark's targets are no roles: a "role" here is its number,
  // which the items only hand back.
  static Role* target(int i) { return reinterpret_cast<Role*>(static_cast<uintptr_t>(i + 1)); }
  uint32_t roleID(const Role* role) const override {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(role));
  }
  std::optional<EffectRole> findRole(uint32_t id) const override {
    if (id < 1 || id > kTargets) return std::nullopt;
    return EffectRole{m_bodies[id - 1]->getPosition(), false, true, true};
  }
  std::optional<engine::Vec2> localPlayerPosition() const override { return engine::Vec2(); }
  void keepEffect(uint32_t id, CEffectItem* item) override { m_kept[id].push_back(item); }
  void addEffectNode(uint32_t id, engine::Node* node) override {
    if (findRole(id)) m_bodies[id - 1]->addChild(node);
  }
  void removeBufferID(uint32_t, int) override {}
  engine::Node* body(int i) const { return m_bodies[i]; }

 private:
  std::vector<engine::Node*> m_bodies;
  std::map<uint32_t, std::vector<CEffectItem*>> m_kept;  // held by the items' parents
};

stuSkillEffectItem row(int kind, int speed) {
  stuSkillEffectItem r;
  r.name = std::to_string(kFirst);
  r.nSkillEffectKind = kind;
  r.speedbullet = speed;
  r.follow = 1;
  return r;
}

void BM_EffectFrame(benchmark::State& state) {
  bench::PictureWorld world(kFirst);
  if (!world.ok) {
    state.SkipWithError("no loaded package");
    return;
  }
  engine::Node* items = engine::Node::create();
  engine::Node* sprites = engine::Node::create();
  world.scene->addChild(items);
  world.scene->addChild(sprites);
  BenchMap map(items);
  Targets targets(items);
  setEffectMap(&map);
  setEffectRoles(&targets);
  // From far away at the slowest speed: none arrives while timed.
  const stuSkillEffectItem bullet = row(0, 10);
  const stuSkillEffectItem loop = row(1, 0);
  for (int i = 0; i < kTargets; ++i) {
    CEffectItem* b = CEffectItem::create(&bullet);
    CEffectItem* l = CEffectItem::create(&loop);
    if (!b || !l) {
      state.SkipWithError("no item");
      return;
    }
    b->setStartPos({-100000, 0});
    b->setDestPos(targets.body(i)->getPosition());
    b->addRoleEffect(Targets::target(i));
    b->toLoad(true);
    b->playBullet();
    l->toLoadBuffer();
    targets.addEffectNode(static_cast<uint32_t>(i + 1), l);
    l->playBuffer();
    for (int k : {2 * i, 2 * i + 1})
      sprites->addChild(bench::SwapSprite::create(&world.frames, k % bench::kPictureFrames,
                                                  engine::Vec2(0.5f, 0.25f)));
  }
  engine::Director* director = engine::Director::getInstance();
  CEffectManager* effects = CEffectManager::getInsatance();
  director->tick(0);

  using clock = std::chrono::steady_clock;
  clock::duration real{}, bare{};
  float t = 0;
  for (auto _ : state) {
    bench::pauseTree(sprites, false);
    sprites->setVisible(false);
    bench::pauseTree(items, true);
    items->setVisible(true);
    auto start = clock::now();
    t += kDt;
    targets.step(t);
    director->tick(kDt);
    effects->update(kDt);
    auto middle = clock::now();
    bench::pauseTree(items, false);
    items->setVisible(false);
    bench::pauseTree(sprites, true);
    sprites->setVisible(true);
    auto again = clock::now();
    director->tick(kDt);
    auto end = clock::now();
    real += middle - start;
    bare += end - again;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  if (effects->registeredCount() != 2u * kTargets) state.SkipWithError("items ended while timed");
  bench::reportFrameBeside(state, "items_over_sprites", real, bare);
  world.scene->removeAllChildren();
  effects->update(0);
  setEffectRoles(nullptr);
  setEffectMap(nullptr);
}
BENCHMARK(BM_EffectFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
