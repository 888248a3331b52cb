// Items on the ground as the tests lay them: placed the way the roles place
// a held drop (an object from the manager's pool, put on the map, filed in
// its tile's box and, when the local player may pick it up, in the pickable
// list; then the auto-pick list rebuilt), and a map face that gives the
// ground items the tile under a point and the map's size, so that tile
// boxes and the area pick-up work over a test's own map.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"

namespace testground {

constexpr uint32_t kAnyone = 0xFFFFFFFF;

inline GroundItem* place(int64_t serial, unsigned typeId, const engine::Vec2& at,
                         uint32_t owner = kAnyone) {
  GroundItemManager* grounds = GroundItemManager::getInstance();
  GroundItem* item = grounds->getFromCache(serial);
  item->init(typeId);
  item->addToMap(at, false);
  item->_num = 1;
  item->_ownerId = owner;
  item->_teamId = kAnyone;
  grounds->addItemToBox(item);
  grounds->addMyItem(item);
  grounds->UpdateMyPickItems();
  return item;
}

// Stands in front of the map face while it lives; every call but those it
// answers (the tiles, and the maps a test names in `facts`) goes to the
// face it stands in front of.
class GroundTiles : public ManagerMap {
 public:
  using TileOf = std::function<CCMapPoint(const engine::Vec2&)>;
  GroundTiles(TileOf tileOf, CCMapPoint size)
      : m_tileOf(std::move(tileOf)), m_size(size), m_before(managerMap()) {
    setManagerMap(this);
  }
  ~GroundTiles() override { setManagerMap(&m_before); }
  GroundTiles(const GroundTiles&) = delete;
  GroundTiles& operator=(const GroundTiles&) = delete;

  CCMapPoint getTitleForMap(const engine::Vec2& point) const override { return m_tileOf(point); }
  CCMapPoint mapTiles() const override { return m_size; }

  void SetAutoFindMap(bool on) override { m_before.SetAutoFindMap(on); }
  engine::Vec2 getStandardMap(const engine::Vec2& point) const override {
    return m_before.getStandardMap(point);
  }
  int bufferSkillId(int id) const override { return m_before.bufferSkillId(id); }
  void addGroundItem(engine::Node* node) override { m_before.addGroundItem(node); }
  void addWorldChild(engine::Node* node, int zOrder, int tag) override {
    m_before.addWorldChild(node, zOrder, tag);
  }
  float getZOrderAtPoint(const engine::Vec2& point) const override {
    return m_before.getZOrderAtPoint(point);
  }
  float getMaxZOrderAtPoint(const engine::Vec2& point) const override {
    return m_before.getMaxZOrderAtPoint(point);
  }
  std::optional<MapFacts> mapFacts(unsigned id) const override {
    const auto found = facts.find(id);
    return found != facts.end() ? std::optional<MapFacts>(found->second) : m_before.mapFacts(id);
  }
  engine::Node* createFrameNode(const std::string& name, int tag) override {
    return m_before.createFrameNode(name, tag);
  }
  engine::Node* createItemLabel(const std::string& text, const engine::Color3B& colour,
                                const engine::Color3B& outline) override {
    return m_before.createItemLabel(text, colour, outline);
  }
  MineSlagHeap* createMineSlag(short count) override { return m_before.createMineSlag(count); }

  std::map<unsigned, MapFacts> facts;

 private:
  TileOf m_tileOf;
  CCMapPoint m_size;
  ManagerMap& m_before;
};

}  // namespace testground
