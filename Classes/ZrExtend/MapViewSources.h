// What the mini map and the world map view read of the maps and of the
// roles every frame, as two narrow interfaces that the map manager and the
// role manager implement and register (both stand above the widget
// library). Until one is registered there is no map and no local player:
// the views stay hidden and still, and a tap walks nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Vec2.h"

// A terrain's base-map row: its size in tiles, its tile size in pixels and
// its mini-map scale.
struct MapViewBox {
  int w = 0;
  int h = 0;
  int tw = 0;
  int th = 0;
  float fScale = 0;
};

// A map unit listed for the map views, with its custom properties.
struct MapViewUnit {
  int x = 0;
  int y = 0;
  std::unordered_map<std::string, std::string> custom;
};

struct MapViewArea {
  int type = 0;
  engine::Rect rect;  // map pixels
};

class MapViewMaps {
 public:
  virtual ~MapViewMaps() = default;
  virtual bool isChangeMaping() const = 0;
  virtual unsigned currentMapId() const = 0;
  virtual std::string getMapName(unsigned id) const = 0;
  virtual std::string GetMimiMapFileName(unsigned id) const = 0;
  virtual std::string getMapCopyName(unsigned id) const = 0;
  virtual std::optional<MapViewBox> GetMapBoxSize(const std::string& terrain) const = 0;
  virtual engine::Vec2 getMapForTitle(const CCMapPoint& tile) const = 0;
  virtual CCMapPoint getTitleForMap(const engine::Vec2& point) const = 0;
  virtual int getHideMonster() const = 0;
  virtual bool isBlock(const CCMapPoint& tile) const = 0;
  // The current map's mini-map units, NPC placements (tiles as floats),
  // trigger rectangles and areas; empty without a map.
  virtual std::vector<MapViewUnit> miniMapIcons() const = 0;
  virtual std::vector<engine::Vec2> npcPlaces() const = 0;
  virtual std::vector<engine::Rect> triggerRects() const = 0;
  virtual std::vector<MapViewArea> areas() const = 0;
};

// A role in view as a marker shows it.
struct MapViewRole {
  enum Kind { Player, Monster, Gather, Npc, Other };
  uint32_t id = 0;
  Kind kind = Other;
  bool canSelect = false;
  int boss = 0;
  std::string icon;  // its own mini-map icon; empty for none
  uint32_t guildId = 0xFFFFFFFF;
  uint32_t teamId = 0xFFFFFFFF;
  engine::Vec2 position;  // map pixels
};

struct MapViewPlayer {
  CCMapPoint tile;
  engine::Vec2 position;  // map pixels
  float angle = 0;        // facing, radians
  uint32_t guildId = 0xFFFFFFFF;
  uint32_t teamId = 0xFFFFFFFF;
};

class MapViewRoles {
 public:
  virtual ~MapViewRoles() = default;
  virtual std::optional<MapViewPlayer> localPlayer() const = 0;
  // Every remote role in the role manager's order.
  virtual void forEachRemote(const std::function<void(const MapViewRole&)>& visit) const = 0;
  // A copy of the local player's automatic-run tiles; empty without one.
  virtual std::vector<CCMapPoint> autoRunPath() const = 0;
  // The local player's automatic run to the map pixel; nothing without one.
  virtual void runToPoint(const engine::Vec2& point) = 0;
};

// The offset of a caption, "{x,y}" in a unit's property, read as a scan
// would: (0, 0) when x does not read as an integer within int, (x, 0) when
// y does not.
engine::Vec2 mapViewOffset(const std::string& text);
// A tile as the map views show it: the column, then the row counted from
// the top of a map `height` tiles high.
std::string mapViewTileText(const CCMapPoint& tile, float height, const char* separator);

// Main thread only; a source must outlive its registration. Null takes it
// off.
void setMapViewMaps(const MapViewMaps* maps);
void setMapViewRoles(MapViewRoles* roles);
// Null while nothing is registered (one log line the first time).
const MapViewMaps* mapViewMaps();
MapViewRoles* mapViewRoles();
