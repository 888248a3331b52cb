// The owner of the current map. So far: the static facts of every map,
// read from the map tables (the base rows of each terrain and the rows of
// each map id), the lookups over them, and the buff rows, cached on first
// use. The tables are read and used on the main thread; GetMapBoxSize and
// getMapMD5 are also called by loader jobs, once the tables no longer change.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Map/MapInfoDB.h"

class MapManager {
 public:
  static MapManager* getInstance();

  // The text after the last "/", then of that the text before the last ".".
  static std::string getRealMapName(const std::string& name);

  // Every row of "basemap" in the base data file under the writable path.
  void loadBaseMap();
  void loadMapInfoDB();
  // Every row of the table "Mapinfo"; the tables of an earlier read go.
  void loadCustomMap();

  const stuMapInfoDB* searchMapInfoForID(unsigned id) const;
  // The row only when it is an instance map.
  const stuMapInfoDB* searchInstanceMapInfoForID(unsigned id) const;
  const stuMapInfoDB* searchMapInfoForMapID(const std::string& mapid) const;
  std::string getMapNameForMapID(const std::string& mapid) const;
  std::string getMapName(unsigned id) const;
  // The display name of the map whose id is the checksum of the file name.
  std::string getMapName(const std::string& fileName) const;
  std::string getMapCopyName(unsigned id) const;
  const stdBaseMapInfoDB* GetMapBoxSize(const std::string& terrain) const;
  std::string getMapMD5(const std::string& terrain) const;
  int getMapType(unsigned id) const;
  int getMapType() const;
  // The terrain name of a map id that has a mini map.
  std::string GetMimiMapFileName(unsigned id) const;
  std::string GetMapTmxName(unsigned id) const;
  std::string getCurBgm() const;
  bool canCurMapRide() const;
  bool forceShowOther() const;
  bool forceShowOther(unsigned id) const;
  bool isMapName(const std::string& name) const { return name == _curMap; }

  // The buff row of the id, never null. A buff the table lacks is kept as
  // an empty row with its id, so it is queried once.
  stuDBBuffer* getBufferForDB(int id);

  void openMap();
  void update(float dt);
  void destroy(bool);
  // Makes the map id current.
  void changeMap(unsigned mapId);
  unsigned getCurMapId() const { return _curMapId; }
  // Whether other players and monsters may be walked through.
  void setCross(int people, int monsters) {
    _nCrossPeople = people;
    _nCrossMonster = monsters;
  }
  int getCrossPeople() const { return _nCrossPeople; }
  int getCrossMonster() const { return _nCrossMonster; }

  MapManager(const MapManager&) = delete;
  MapManager& operator=(const MapManager&) = delete;

 private:
  friend struct MapManagerTestAccess;

  MapManager() = default;
  ~MapManager() = default;
  void rebuildPerIdTables();

  std::vector<stuMapInfoDB> _vecMapInfoDB;
  std::map<unsigned, stuMapInfoDB*> _mapMapInfoDBForID;
  std::map<std::string, stuMapInfoDB*> _mapMapInfoDBForMapID;
  std::string _curMap;
  std::map<int, std::unique_ptr<stuDBBuffer>> _mapDBBuffer;
  std::map<unsigned, std::string> _terrainMapping;
  std::map<unsigned, std::string> _terrainMiniMap;
  std::map<unsigned, std::string> _mapNameMap;
  std::map<unsigned, std::string> _mapBgm;
  std::map<unsigned, bool> _canRideData;
  std::map<unsigned, bool> _forceShowOther;
  std::map<unsigned, int> _mapType;
  std::map<unsigned, std::string> _mapcopy;
  std::map<std::string, stdBaseMapInfoDB> _mapBoxSize;
  unsigned _curMapId = 0;
  int _nCrossPeople = 0;
  int _nCrossMonster = 0;
};
