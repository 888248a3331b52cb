// The map relation graph: each map knows the maps from which it is entered
// (its parents), its transfers by destination and its NPCs by id. A search
// walks backwards from a destination map to a start map; a lookup finds an
// NPC by map and id. Nothing fills the graph yet (there is no settled
// source of its data), so every search and lookup answers "not found"
// until something adds maps. It also reads a map's information file,
// caching it without its layers under the writable path. Main thread
// only: the visited names of a search are one shared table.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "platform/engine/Value.h"

struct stuMapRelationItem;

// A transfer region or an NPC on a map.
struct stuMapRelationObject {
  bool _bNPC = false;
  int _nID = 0;       // the NPC's id; 0 for a transfer
  std::string _name;  // a transfer's destination map
  CCMapPoint _mpLB;   // lower-left tile; an NPC's tile
  CCMapPoint _mpRT;   // upper-right tile
  stuMapRelationItem* _map = nullptr;
};

// One map of the graph. It owns its transfers and NPC nodes.
struct stuMapRelationItem {
  explicit stuMapRelationItem(std::string name) : _name(std::move(name)) {}

  // Null is ignored.
  void addParentNode(stuMapRelationItem* item);
  // A transfer to an unnamed map, or to one already known, adds nothing.
  void addTransNode(const std::string& name, const CCMapPoint& lowerLeft,
                    const CCMapPoint& upperRight);
  // Null for an id below 1; the existing node for a known id.
  stuMapRelationObject* addNPCNode(int id, const CCMapPoint& tile);
  stuMapRelationObject* searchNpcForID(int id) const;
  stuMapRelationObject* searchTransForName(const std::string& name) const;
  static void setLockMap(const std::string& name);
  static bool isLockMap(const std::string& name);
  // Depth first through the parents, in name order, for the map of that
  // name; each map on the way points its _pChildItem to the map it was
  // reached from. bRoot starts a new search.
  stuMapRelationItem* searchParentForName(const std::string& name, bool grandpa, bool bRoot);

  const std::string _name;
  std::map<std::string, stuMapRelationItem*> _mapParent;
  std::map<std::string, std::unique_ptr<stuMapRelationObject>> _mapTrans;
  std::map<int, std::unique_ptr<stuMapRelationObject>> _mapObject;
  stuMapRelationItem* _pChildItem = nullptr;
  // The names the current search has visited.
  static std::map<std::string, int> gMapRelationLock;
};

class CMapRelation {
 public:
  static CMapRelation* getHinstance();
  virtual ~CMapRelation() = default;

  bool initMap() { return true; }
  bool newMap(stuMapRelationItem*, const std::string&) { return true; }
  stuMapRelationItem* searchMapForName(const std::string& name) const;
  stuMapRelationItem* goinMapName(const std::string& name) const { return searchMapForName(name); }
  stuMapRelationObject* searchNPCForMapAndID(const std::string& map, int id) const;
  stuMapRelationObject* seatchNPCForID(int id) const;
  // Appends the maps from the start map to the end map, in travel order;
  // true when `out` is not empty afterwards.
  bool searchMapPath(std::vector<stuMapRelationItem*>& out, const std::string& start,
                     const std::string& end) const;
  // The dictionary of "Art//Scene//<name>.map" through the search paths,
  // else that of "Art//Scene//<name>.zmp", which is then written without
  // its "Layers" under the writable path as the ".map" cache. None for a
  // name that is not a plain file name, for no file, or for one that does
  // not parse.
  std::optional<engine::ValueMap> readMapInfo(const std::string& name) const;

  std::map<std::string, std::unique_ptr<stuMapRelationItem>> _mapMapRelation;
  std::map<int, stuMapRelationObject*> _mapObjectAll;
};
