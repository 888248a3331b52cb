// The ground-item manager's per-frame work and its area pick-up walk, each
// beside a plain baseline in the same run.
//
// Update, real path: GroundItemManager::update(1/60) with 500 items lying
// in view on a 25 x 20 block of tiles round the local player, reported
// through the item handler, their icons and glows frame-animation nodes
// playing a loaded package, their labels real labels. The player steps a
// tile up and back on alternate frames (untimed), so the 25 items of the
// block's far row leave and enter the view window every frame, and the
// glow blink turns over every 2 s. Baseline: 500 bare engine sprites, each
// with a glow sprite, given the same visibility by the same window rule
// and the same glow phase in the same frames. "update_over_sprites" is
// the update's time over the baseline's; "share_of_frame" is the update's
// mean time over the 16.7 ms of a 60 fps frame.
//
// Area walk, real path: updateLand of range 8 (17 x 17 tiles) over 1,000
// pickable items lying on those tiles, the queue's limit at 255. Baseline:
// a plain scan of every item against every tile of the same ring walk,
// filling a queue with the same limit. Both queues must agree.
// "land_over_scan" is the walk's time over the scan's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "BenchMap.h"
#include "Beside.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "PictureWorld.h"
#include "Proto/GroundItemMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/Engine.h"
#include "support/GroundItemMap.h"
#include "support/ItemCatalogue.h"

namespace {

constexpr int64_t kGlowFirst = 310200060000001;  // the glow's pictures
constexpr uint32_t kType = 1001001;
constexpr float kDt = 1.0f / 60;
const CCMapPoint kCentre(50, 50);

engine::Vec2 centreOf(const CCMapPoint& tile) { return testground::GroundItemMap::centreOf(tile); }

// The map's face for the ground items, its frame nodes playing the loaded
// package and its labels real labels.
class GroundMap : public testground::GroundItemMap {
 public:
  engine::Node* createFrameNode(const std::string& name, int tag) override {
    CLuaNode* node = CLuaNode::create();
    node->setTag(tag);
    node->loadZPK(name, -1, 100);
    return node;
  }
  engine::Node* createItemLabel(const std::string& text, const engine::Color3B& colour,
                                const engine::Color3B& outline) override {
    ZrLabel* label = ZrLabel::create();
    label->setFontSize(14);
    label->setString(text);
    label->setColorEx(colour, outline);
    return label;
  }
};

// The items' world: the loaded pictures, the map, a role manager whose
// local player stands at the centre, one item type.
struct GroundWorld {
  GroundWorld() : pictures(kGlowFirst), roleMap(pictures.scene) {
    map.attach(pictures.scene);
    setRoleMap(&roleMap);
    setManagerMap(&map);
    RoleManager::destroyInstance();
    RoleManager* roles = RoleManager::getInstance();
    roles->init();
    local = roles->getLocalPlayer();
    local->_id = 1;
    local->setAttribute(ERA_ROLETYPE, 1);
    local->addToMap();
    local->setPosition(centreOf(kCentre));
    ItemTypeData row;
    row._typeid = static_cast<int>(kType);
    row.KeyName = std::to_string(kType);
    row.name = "Red Potion";
    row.DropIcon = std::to_string(kGlowFirst + 1);
    testitems::addItemType(row);
    grounds()->init();
  }
  ~GroundWorld() {
    grounds()->destroy();
    AutoGameSetMgr::getInstance()->m_mapFunEvent.clear();
    testitems::clearCatalogue();
    RoleManager::destroyInstance();
    setManagerMap(nullptr);
    setRoleMap(nullptr);
  }
  static GroundItemManager* grounds() { return GroundItemManager::getInstance(); }

  // As the server reports an item lying on the tile.
  void report(int64_t serial, const CCMapPoint& tile) {
    NET_SIS_synchronize_item m{};
    m.id = message_id_crc("NET_SIS_synchronize_item");
    m.size = sizeof m;
    m.n64_serial = serial;
    m.dwOwnerID = 0xFFFFFFFF;
    m.dwTeamID = 0xFFFFFFFF;
    m.dw_data_id = kType;
    m.n_num = 1;
    const engine::Vec2 at = centreOf(tile);
    m.vPos[0] = at.x;
    m.vPos[2] = at.y;
    grounds()->onSynchronizeItem(&m);
  }

  bench::PictureWorld pictures;
  bench::BenchMap roleMap;
  GroundMap map;
  LocalPlayer* local = nullptr;
};

// The view window's rule: more than 780 px across or 440 px up or down.
bool outsideView(const engine::Vec2& a, const engine::Vec2& b) {
  return std::fabs(a.x - b.x) > 780 || std::fabs(a.y - b.y) > 440;
}

void BM_GroundItemUpdateBesideSprites(benchmark::State& state) {
  GroundWorld w;
  if (!w.pictures.ok) {
    state.SkipWithError("no loaded package");
    return;
  }
  AutoGameSetMgr::getInstance()->m_mapFunEvent[EAutoGame_FlashItem] = 1;
  constexpr int kColumns = 25;
  constexpr int kRows = 20;
  std::vector<CCMapPoint> tiles;
  for (int k = 0; k < kColumns * kRows; ++k) {
    // Columns 38 to 62, rows 37 to 56: row 37 is 14 tiles (448 px) above
    // the player's upper step, inside the 15 tiles that keep the nodes.
    tiles.push_back({kCentre._X - 12 + k % kColumns, kCentre._Y - 13 + k / kColumns});
    w.report(1000 + k, tiles.back());
  }
  GroundItemManager* grounds = GroundWorld::grounds();
  const CCMapPoint steps[2] = {kCentre, {kCentre._X, kCentre._Y + 1}};
  grounds->update(kDt);
  const GroundItem* far = grounds->searchItem(1000);
  if (grounds->usedItems().size() != tiles.size() || !far || !far->icon() || !far->glow() ||
      !far->label()) {
    state.SkipWithError("the items' nodes are not made");
    return;
  }

  // The baseline's sprites, each with its glow.
  engine::Node* bare = engine::Node::create();
  w.pictures.scene->addChild(bare);
  std::vector<engine::Sprite*> sprites;
  std::vector<engine::Sprite*> glows;
  for (const CCMapPoint& tile : tiles) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrame(w.pictures.frames[1]);
    engine::Sprite* g = engine::Sprite::createWithSpriteFrame(w.pictures.frames[0]);
    s->addChild(g);
    s->setPosition(centreOf(tile));
    bare->addChild(s);
    sprites.push_back(s);
    glows.push_back(g);
  }
  bool phase = false;
  float phaseTime = 0;

  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> updateTotal{0};
  std::chrono::duration<double> bareTotal{0};
  int frame = 0;
  for (auto _ : state) {
    const engine::Vec2 player = centreOf(steps[++frame % 2]);
    w.local->setPosition(player);
    const auto start = clock::now();
    grounds->update(kDt);
    const auto middle = clock::now();
    phaseTime += kDt;
    if (phaseTime > 2.0f) {
      phaseTime = 0;
      phase = !phase;
    }
    for (size_t k = 0; k < sprites.size(); ++k) {
      const bool outside = outsideView(sprites[k]->getPosition(), player);
      if (outside && sprites[k]->isVisible())
        sprites[k]->setVisible(false);
      else if (!outside && !sprites[k]->isVisible())
        sprites[k]->setVisible(true);
      glows[k]->setVisible(phase);
    }
    const auto end = clock::now();
    if (far->isVisible() != sprites[0]->isVisible()) {
      state.SkipWithError("the items and the sprites disagree on the view");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    updateTotal += middle - start;
    bareTotal += end - middle;
  }
  bench::reportStepBeside(state, "update_over_sprites", updateTotal.count(), bareTotal.count());
}
BENCHMARK(BM_GroundItemUpdateBesideSprites)->UseManualTime();

void BM_UpdateLandBesideScan(benchmark::State& state) {
  GroundWorld w;
  AutoGameSetMgr::getInstance()->m_mapFunEvent[EAutoGame_AutoPickAllItem] = 1;
  constexpr int kRange = 8;
  constexpr int kItems = 1000;
  constexpr size_t kLimit = 255;
  constexpr int kSide = 2 * kRange + 1;
  struct Lying {
    int64_t serial;
    CCMapPoint tile;
  };
  std::vector<Lying> items;
  for (int k = 0; k < kItems; ++k) {
    const CCMapPoint tile(kCentre._X - kRange + (k * 7) % kSide,
                          kCentre._Y - kRange + (k / kSide + k * 3) % kSide);
    items.push_back({5000 + k, tile});
    w.report(5000 + k, tile);
  }
  GroundItemManager* grounds = GroundWorld::grounds();
  grounds->setLandPickItem(kRange, 1.0f, kLimit);

  // The ring walk of the area pick-up, start tile first.
  std::vector<CCMapPoint> ring;
  const int cx = kCentre._X;
  const int cy = kCentre._Y;
  for (int r = 0; r <= kRange; ++r) {
    ring.push_back({cx - r, cy + r});
    for (int x = cx - r + 1; x <= cx + r; ++x) ring.push_back({x, cy + r});
    for (int y = cy + r - 1; y >= cy - r; --y) ring.push_back({cx + r, y});
    for (int x = cx + r - 1; x >= cx - r; --x) ring.push_back({x, cy - r});
    for (int y = cy - r + 1; y <= cy + r - 1; ++y) ring.push_back({cx - r, y});
  }
  std::deque<int64_t> scanned;
  auto scan = [&] {
    scanned.clear();
    for (const CCMapPoint& tile : ring) {
      if (scanned.size() >= kLimit) break;
      for (const Lying& item : items)
        if (item.tile == tile) scanned.push_back(item.serial);
    }
  };
  grounds->updateLand(kCentre);
  scan();
  if (grounds->landPickQueue().size() < kLimit || grounds->landPickQueue() != scanned) {
    state.SkipWithError("the walk and the scan disagree");
    return;
  }

  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> landTotal{0};
  std::chrono::duration<double> scanTotal{0};
  for (auto _ : state) {
    const auto start = clock::now();
    grounds->updateLand(kCentre);
    const auto middle = clock::now();
    scan();
    const auto end = clock::now();
    benchmark::DoNotOptimize(grounds->landPickQueue().size());
    benchmark::DoNotOptimize(scanned.size());
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    landTotal += middle - start;
    scanTotal += end - middle;
  }
  bench::reportBeside(state, "land_over_scan", landTotal.count(), scanTotal.count());
}
BENCHMARK(BM_UpdateLandBesideScan)->UseManualTime();

}  // namespace
