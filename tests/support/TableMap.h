// A small real map for the role tests, standing in for the map manager
// until its map node lands: a terrain's size in tiles and its tile size
// (table "basemap", as the map manager's base data holds them) and the
// tiles that carry the alpha mark (table "alphatile"), read with DB_CMD
// from a table file that the project's data builder made. It answers the
// roles' map interface as the map node does: the tile under a point is
// (p + 0.01) / tile size per axis, cut and held to the map; the depth at a
// point is the map's height in pixels minus y; its world and head-bar
// layers are nodes of the running scene.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DB/DB_CMD.h"
#include "DB/stuDBBuffer.h"
#include "Role/RoleSources.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/nodes/Node.h"

namespace testrole {

struct MapShape {
  std::string terrain = "t01";
  int width = 100;  // tiles
  int height = 100;
  int tileWidth = 48;  // pixels
  int tileHeight = 32;
  std::vector<std::pair<int, int>> alphaTiles;
};

// The table file of one terrain, written by the data builder.
inline bool buildMapTable(const std::string& path, const std::string& key, const MapShape& shape) {
  std::string base =
      "mapid,SceneWidth:INTEGER,SceneHeight:INTEGER,TitleWidth:INTEGER,"
      "TitleHeight:INTEGER\n" +
      shape.terrain + "," + std::to_string(shape.width) + "," + std::to_string(shape.height) + "," +
      std::to_string(shape.tileWidth) + "," + std::to_string(shape.tileHeight) + "\n";
  std::string alpha = "mapid,x:INTEGER,y:INTEGER\n";
  for (auto [x, y] : shape.alphaTiles)
    alpha += shape.terrain + "," + std::to_string(x) + "," + std::to_string(y) + "\n";
  databuilder::DataBuilder builder;
  return builder.addCsv("basemap", base) && builder.addCsv("alphatile", alpha) &&
         builder.write(path, key);
}

class TableMap : public RoleMapSource {
 public:
  TableMap() {
    m_world = engine::Node::create();
    m_world->retain();
    m_blood = engine::Node::create();
    m_blood->retain();
  }
  ~TableMap() override {
    m_world->removeFromParent();
    m_blood->removeFromParent();
    m_world->release();
    m_blood->release();
  }
  TableMap(const TableMap&) = delete;
  TableMap& operator=(const TableMap&) = delete;

  // The terrain's rows of the table file `table` (DB/<table>.db); false
  // when the terrain has no base row.
  bool load(const std::string& table, const std::string& terrain) {
    DB_CMD base(table, "SELECT * FROM basemap WHERE mapid = ?1", terrain, true);
    if (!base.retrieve_row()) return false;
    m_width = base.get_integer32("SceneWidth");
    m_height = base.get_integer32("SceneHeight");
    m_tile = engine::Size(static_cast<float>(base.get_integer32("TitleWidth")),
                          static_cast<float>(base.get_integer32("TitleHeight")));
    DB_CMD alpha(table, "SELECT * FROM alphatile WHERE mapid = ?1", terrain, true);
    while (alpha.retrieve_row())
      m_alpha.insert({alpha.get_integer32("x"), alpha.get_integer32("y")});
    return m_width > 0 && m_height > 0 && m_tile.width > 0 && m_tile.height > 0;
  }

  // The two layers join the scene, world below head bars.
  void attach(engine::Node* scene) {
    scene->addChild(m_world, 1);
    scene->addChild(m_blood, 2);
  }

  engine::Size getTileSize() const override { return m_tile; }
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override {
    return {axis(point.x, m_tile.width, m_width), axis(point.y, m_tile.height, m_height)};
  }
  float getZOrderAtPoint(const engine::Vec2& point) const override {
    return static_cast<float>(m_height) * m_tile.height - point.y;
  }
  bool isAlpha(const engine::Vec2& point) const override {
    const CCMapPoint tile = getTitleForMap(point);
    return m_alpha.contains({tile._X, tile._Y});
  }
  void addWorldChild(engine::Node* node, int depth, int tag) override {
    m_world->addChild(node, depth, tag);
  }
  // The shakes asked for, in order: wait, time, x and y.
  void playShake(int wait, int time, int x, int y) override {
    shakes.push_back({wait, time, x, y});
  }
  std::vector<std::vector<int>> shakes;
  void addBloodChild(engine::Node* node, int depth, int tag) override {
    m_blood->addChild(node, depth, tag);
  }

  // Buff rows from the hook a test gives, else from the rows it filed
  // (none without either); remains pictures are kept in order.
  stuDBBuffer* getBufferForDB(int id) override {
    if (buffers) return buffers(id);
    auto found = buffRows.find(id);
    return found == buffRows.end() ? nullptr : &found->second;
  }
  void addSkeletionToMap(const engine::Vec2& point, const std::string& name) override {
    skeletons.emplace_back(point, name);
  }
  // A row with the skill and the show flag the role manager's messages read.
  void buffRow(int id, int skillId, int show) {
    stuDBBuffer& row = buffRows[id];
    row.id = id;
    row.skillid = skillId;
    row.nShow = show;
  }
  std::function<stuDBBuffer*(int)> buffers;
  std::map<int, stuDBBuffer> buffRows;
  std::vector<std::pair<engine::Vec2, std::string>> skeletons;

  engine::Node* worldLayer() const { return m_world; }
  engine::Node* bloodLayer() const { return m_blood; }

 private:
  static int axis(float p, float size, int tiles) {
    const float t = (p + 0.01f) / size;
    if (!(t > 0)) return 0;
    return t >= static_cast<float>(tiles) ? tiles : static_cast<int>(t);
  }

  int m_width = 0;
  int m_height = 0;
  engine::Size m_tile;
  std::set<std::pair<int, int>> m_alpha;
  engine::Node* m_world = nullptr;
  engine::Node* m_blood = nullptr;
};

}  // namespace testrole
