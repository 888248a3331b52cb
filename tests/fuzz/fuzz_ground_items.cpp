// The ground-item manager's seven handlers and the automatic action's three
// with arbitrary bodies, through a real connection to the project's test
// server. The first byte of the input picks the message name, the rest is
// its body. Before it, each input finds two items on a 20 x 20 map (one on
// the player's tile, requested and listed for fetching), a slag heap and a
// pushed-back monster holding nothing; after it, a few frames drive the
// manager (the blink, the view, the area pick-up). Nothing may be read past
// a message or one of its records, no wire position may reach a node or a
// z-order it overflows, and no item object may be lost: after destroy none
// is left. Each input meets a new role manager, director and Lua state
// (FreshStart.h).
#include "FreshStart.h"
#include "FuzzRoles.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/MineSlagHeap.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "support/ItemCatalogue.h"
#include "testserver/Fields.h"

namespace {

constexpr const char* kNames[] = {
    "NET_SIS_synchronize_item_batch",
    "NET_SIS_synchronize_item",
    "NET_SIS_role_ground_item_disappear",  // both managers
    "NET_SIS_broadcast_drop_item",
    "NET_SIS_AddMineSlag",
    "NET_SIS_DelMineSlag",
    "NET_SIS_SendAllMineSlag",
    "NET_SIS_role_dead",
    "NET_SIS_role_pickup_item",
};
constexpr size_t kKinds = sizeof kNames / sizeof kNames[0];
static_assert(kKinds == 9);

constexpr uint32_t kLocal = 1;
constexpr int kTiles = 20;
constexpr float kTileW = 48;
constexpr float kTileH = 32;

// A heap that only keeps its values, on a node of its own.
class FuzzHeap : public engine::Node, public MineSlagHeap {
 public:
  engine::Node* node() override { return this; }
  short getCount() const override { return m_count; }
  void setCount(short count) override { m_count = count < 1 ? 1 : count > 5 ? 5 : count; }
  int64_t getSeriallID() const override { return m_id; }
  void setSeriallID(int64_t id) override { m_id = id; }
  void addToMap(const engine::Vec2& pos) override {
    setPosition(pos);
    engine::Director::getInstance()->getRunningScene()->addChild(this);
  }

 private:
  short m_count = 1;
  int64_t m_id = 0;
};

// The map's art face as the map manager answers it: z-orders from the
// map's height down, the tiles of a 20 x 20 map, plain nodes for pictures.
class FuzzMap : public ManagerMap {
 public:
  void SetAutoFindMap(bool) override {}
  void addGroundItem(engine::Node* node) override { layer()->addChild(node); }
  void addWorldChild(engine::Node* node, int z, int tag) override {
    layer()->addChild(node, z, tag);
  }
  float getZOrderAtPoint(const engine::Vec2& p) const override { return kTiles * kTileH - p.y; }
  float getMaxZOrderAtPoint(const engine::Vec2&) const override { return kTiles * kTileH + 1; }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return {static_cast<int>(p.x / kTileW), static_cast<int>(p.y / kTileH)};
  }
  CCMapPoint mapTiles() const override { return {kTiles, kTiles}; }
  std::optional<MapFacts> mapFacts(unsigned id) const override {
    if (id != 1) return std::nullopt;
    return MapFacts{"Field", kTiles};
  }
  engine::Node* createFrameNode(const std::string&, int tag) override {
    engine::Node* node = engine::Node::create();
    node->setTag(tag);
    return node;
  }
  engine::Node* createItemLabel(const std::string&, const engine::Color3B&,
                                const engine::Color3B&) override {
    return engine::Node::create();
  }
  MineSlagHeap* createMineSlag(short count) override {
    auto* heap = new FuzzHeap;
    heap->autorelease();
    heap->setCount(count);
    return heap;
  }

 private:
  static engine::Node* layer() { return engine::Director::getInstance()->getRunningScene(); }
};

fuzz::Bytes itemReport(int64_t serial, uint32_t owner, int tileX, int tileY) {
  return testserver::Fields(65)
      .put(8, serial)
      .put(20, owner)
      .put(24, uint32_t{0xFFFFFFFF})
      .put(32, uint32_t{1300010})
      .put(36, int32_t{1})
      .position(40, tileX * kTileW + 24, tileY * kTileH + 16)
      .put(61, int32_t{1})
      .message("NET_SIS_synchronize_item");
}

fuzz::Bytes slagReport(int64_t id) {
  return testserver::Fields(30)
      .position(8, 200, 100)
      .put(20, id)
      .put(28, uint16_t{3})
      .message("NET_SIS_AddMineSlag");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static fuzz::RoleScene world;
  static fuzz::FlatRoleMap roleMap;
  static FuzzMap map;
  static const bool once = [] {
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, 1);
    ItemTypeData sword;  // announced drops are of equipment
    sword._typeid = 3011001;
    sword.type = PIT_Equip;
    sword.name = "Sword";
    testitems::addItemType(sword);
    return true;
  }();
  (void)once;
  RoleManager* roles = fuzz::freshRoles(world, roleMap, kLocal);
  LocalPlayer* local = roles->getLocalPlayer();
  local->setPosition({5 * kTileW + 24, 5 * kTileH + 16});
  setManagerMap(&map);

  GroundItemManager* ground = GroundItemManager::getInstance();
  AutoActionMgr* action = AutoActionMgr::getInstance();
  ground->init();
  action->Init();
  ground->setLandPickItem(2, 0.05f, 200);
  FUZZ_CHECK(server.deliver(
      {itemReport(7001, 0xFFFFFFFF, 5, 5), itemReport(7002, kLocal, 6, 4), slagReport(9001)}));
  ground->sndPickItem(7001, 1300010);
  action->m_CurItem_Map = {{7001, {}}, {7002, {}}};
  action->m_TargetMonsterID = 1000000005;

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver({testserver::message(message_id_crc(kNames[data[0] % kKinds]), body)}));
  for (int i = 0; i < 3; ++i) {
    ground->update(0.1f);
    ground->ShowDorpInfo();
    engine::Director::getInstance()->tick(0.1f);
  }

  action->Destroy();
  action->m_TargetMonsterID = 0xFFFFFFFF;
  ground->switchMap();  // nothing buffered may outlive the input
  ground->destroy();
  ground->clearPickPickItemList();
  ground->updateLand({0, 0});
  FUZZ_CHECK(ground->objectCount() == 0);
  setManagerMap(nullptr);
  fuzz::endRoles();
  fuzz::quietLog().endInput();
  return 0;
}
