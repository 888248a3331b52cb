// The mini map's per-frame step with 300 roles in view, each moving every
// frame and marked with a picture from a loaded package, and the same with
// 1,000 further markers left hidden by roles that went. Beside it in the
// same run: one main-loop frame of 300 bare engine sprites, each moved in
// its own per-frame update. share_of_frame is the step's mean time over
// the 16.7 ms a 60 fps frame has; minimap_over_sprites its time over the
// sprites' frame. The map and the roles are flat faces, so that only the
// step itself is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Beside.h"
#include "PictureWorld.h"
#include "ZrExtend/MapViewSources.h"
#include "ZrExtend/ZrMiniMapNodeUI.h"

namespace {

constexpr int kInView = 300;
constexpr float kDt = 1.0f / 60;
constexpr int64_t kFirst = 900200001001;

class FlatMap : public MapViewMaps {
 public:
  bool isChangeMaping() const override { return false; }
  unsigned currentMapId() const override { return 1; }
  std::string getMapName(unsigned) const override { return "bench"; }
  std::string GetMimiMapFileName(unsigned) const override { return ""; }
  std::string getMapCopyName(unsigned) const override { return "bench"; }
  std::optional<MapViewBox> GetMapBoxSize(const std::string&) const override {
    return MapViewBox{200, 200, 48, 32, 0.5f};
  }
  engine::Vec2 getMapForTitle(const CCMapPoint& t) const override {
    return engine::Vec2(t._X * 48.0f + 24, t._Y * 32.0f + 16);
  }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return CCMapPoint(static_cast<int>(p.x / 48), static_cast<int>(p.y / 32));
  }
  int getHideMonster() const override { return 0; }
  bool isBlock(const CCMapPoint&) const override { return false; }
  std::vector<MapViewUnit> miniMapIcons() const override { return {}; }
  std::vector<engine::Vec2> npcPlaces() const override { return {}; }
  std::vector<engine::Rect> triggerRects() const override { return {}; }
  std::vector<MapViewArea> areas() const override { return {}; }
};

class MovingRoles : public MapViewRoles {
 public:
  std::optional<MapViewPlayer> localPlayer() const override {
    return MapViewPlayer{CCMapPoint(100, 100), engine::Vec2(4824, 3216), 0.5f, 7, 3};
  }
  void forEachRemote(const std::function<void(const MapViewRole&)>& visit) const override {
    for (const MapViewRole& role : roles) visit(role);
  }
  std::vector<CCMapPoint> autoRunPath() const override { return {}; }
  void runToPoint(const engine::Vec2&) override {}

  void step(int64_t frame) {
    for (MapViewRole& role : roles) {
      role.position.x = 4000 + static_cast<float>((role.id * 37 + frame) % 1600);
    }
  }
  std::vector<MapViewRole> roles;
};

// A sprite moved in its own per-frame update.
class MovingSprite : public engine::Sprite {
 public:
  static MovingSprite* create(engine::SpriteFrame* frame, int seed) {
    auto* s = engine::create<MovingSprite>();
    if (!s) return nullptr;
    s->setSpriteFrame(frame);
    s->m_seed = seed;
    s->scheduleUpdate();
    return s;
  }
  void update(float) override {
    m_seed = (m_seed + 7) % 960;
    setPosition(static_cast<float>(m_seed), static_cast<float>(m_seed % 640));
  }

 private:
  int m_seed = 0;
};

void BM_MiniMapStep(benchmark::State& state) {
  const int gone = static_cast<int>(state.range(0));
  bench::PictureWorld world(kFirst);
  if (!world.ok) {
    state.SkipWithError("no loaded package");
    return;
  }
  FlatMap map;
  MovingRoles roles;
  setMapViewMaps(&map);
  setMapViewRoles(&roles);
  const std::string picture = std::to_string(kFirst);
  const sMapPointPic pictures{picture, picture, picture, picture,
                              picture, picture, picture, picture};
  ZrMiniMapNodeUI* mini = ZrMiniMapNodeUI::create(picture, &pictures);
  engine::Node* sprites = engine::Node::create();
  if (!mini || !sprites) {
    state.SkipWithError("no mini map");
    return;
  }
  mini->retain();
  world.scene->addChild(sprites);
  for (int i = 0; i < kInView; ++i) sprites->addChild(MovingSprite::create(world.frames[0], i));
  // The roles that went: marked once, then gone.
  for (int i = 0; i < gone; ++i) {
    roles.roles.push_back(MapViewRole{static_cast<uint32_t>(10000 + i),
                                      MapViewRole::Monster,
                                      true,
                                      0,
                                      "",
                                      0xFFFFFFFF,
                                      0xFFFFFFFF,
                                      {}});
  }
  mini->update(kDt);
  roles.roles.clear();
  for (int i = 0; i < kInView; ++i) {
    const auto kind = static_cast<MapViewRole::Kind>(i % 4);
    roles.roles.push_back(MapViewRole{static_cast<uint32_t>(i), kind, true, 0, "",
                                      static_cast<uint32_t>(i % 9), static_cast<uint32_t>(i % 5),
                                      engine::Vec2(4000, 3000 + i)});
  }
  engine::Director* director = engine::Director::getInstance();
  director->tick(0);

  using clock = std::chrono::steady_clock;
  clock::duration step{}, bare{};
  int64_t frame = 0;
  for (auto _ : state) {
    roles.step(++frame);
    const auto start = clock::now();
    mini->update(kDt);
    const auto middle = clock::now();
    director->tick(kDt);
    const auto end = clock::now();
    step += middle - start;
    bare += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  bench::reportStepBeside(state, "minimap_over_sprites",
                          std::chrono::duration<double>(step).count(),
                          std::chrono::duration<double>(bare).count());
  state.counters["markers"] = static_cast<double>(mini->getMarkers().size());
  mini->release();
  world.scene->removeAllChildren();
  setMapViewMaps(nullptr);
  setMapViewRoles(nullptr);
}
BENCHMARK(BM_MiniMapStep)->Arg(0)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
