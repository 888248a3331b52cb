// The map node: one engine node per opened map. It loads the map from the
// two map databases on a decode loader thread: the objects of the map (by
// its bare name, from the table set "mapXML") and, once per process, the
// base data of its terrain (by its map copy name, from the writable
// folder's "DB\mapBaseXML.db") into the terrain's zone, which every map of
// the terrain shares. It answers the tile queries and coordinate
// conversions, and shows the map's background in chunks.
//
// Load status: 0 created, 1 queued or loading, 99 loaded, 100 ready (the
// first setLocalPostion after 99 builds the node on the main thread), -1
// failed. Queries read the data only at 100. The loader writes the node's
// object lists and the zone, then stores 99; the main thread reads them
// only after it has seen 99, and loads of one terrain hold the zone's load
// mutex, so two maps of one terrain never load it at once.
//
// The loader's queues hold plain pointers: while its load is queued or
// running the node holds a reference on itself, given back on the main
// thread when the load ends, so the node outlives every stage of it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Map/MapRecords.h"
#include "Texture/CThreadInstance.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class AStarPathFinder;
class CZMPNode;
class DB_Read_Asyn;
class MapTileInfoMgr;
class ZMPAreaZone;
class ZrDictionary;
struct stdBaseMapInfoDB;

class CCTMXTiledMapFast : public engine::Node, public CThreadInstance {
 public:
  // The settings key of the largest map, in tiles (width x height), that a
  // terrain may declare; a larger one counts as a terrain without a base row.
  static constexpr const char* kMaxMapTilesSection = "Game_Data_Set";
  static constexpr const char* kMaxMapTilesKey = "MaxMapTiles";
  static constexpr int kDefaultMaxMapTiles = 2048 * 2048;
  // The longest map copy name; it names a folder.
  static constexpr size_t kMaxMapCopyName = 64;

  // An autoreleased node, or null when the map has no "Mapinfo" row.
  static CCTMXTiledMapFast* create(const char* name);

  CCTMXTiledMapFast();
  ~CCTMXTiledMapFast() override;

  bool initWithZMPFile(const char* name);
  // Queues the load once.
  void doWork();
  // The load, on a decode loader thread; always true.
  bool doThreadWork() override;
  virtual bool isDoThreadEnd() { return true; }
  // False for a null dictionary.
  bool readMapXML(ZrDictionary* dictionary);
  bool readBaseMapXML(ZrDictionary* dictionary);
  // Content size and chunk reset, on the main thread.
  void buildWithZMPMapInfo(float unused);
  bool isLoadOK() const { return _nLoadStatus.load() == 100; }
  // The map's data comes from the map databases; always so for this node,
  // as maps have no other source. The map manager's queries also answer
  // for a map node that says otherwise (y counted down from the top).
  virtual bool isReadZMP() const { return true; }
  // Starts loading the terrain's mini map (Map/MiniMapSource.h).
  void doMap();
  // With the view centre in map pixels, every frame: a loaded map becomes
  // ready, and the chunks under the view are kept in use.
  virtual void setLocalPostion(const engine::Vec2& centre);

  // The chunks along one axis under a view of `view` pixels round `centre`,
  // with a tile of margin on each side.
  struct ChunkSpan {
    int first = 0;
    int count = 0;
    bool operator==(const ChunkSpan&) const = default;
  };
  static ChunkSpan chunkSpan(float centre, float view, int tile, float chunk);
  // A free chunk node taken from the free list, or a new one.
  CZMPNode* getZMPFree();
  // Frees the node and puts it on the free list.
  void addZMPFree(CZMPNode* node);
  // Drops the map's display before the map is left: every chunk in use is
  // freed, and the next position selects anew.
  void LeaveMap();
  const std::unordered_map<int, CZMPNode*>& getChunksInUse() const { return _mapZMPNode; }
  const std::vector<CZMPNode*>& getChunkNodes() const { return _vecZMPNode; }
  const CCMapPoint& getFirstChunk() const { return _mpPos; }
  const CCMapPoint& getChunkCounts() const { return _mpSize; }
  const CCMapPoint& getChunkGridSize() const { return _mpSizeNode; }
  int getLoadStatus() const { return _nLoadStatus.load(); }
  bool loadEnded() const {
    const int status = _nLoadStatus.load();
    return status == 99 || status == 100;
  }

  // A map copy name must be one plain folder name.
  static bool isPlainMapCopy(const std::string& name);

  // Queries. Tiles off the grid answer as blocked, not alpha, not flying.
  bool isBlock(const CCMapPoint& tile) const;
  bool isBlockForWorld(const engine::Vec2& point) const;
  bool isAlpha(const CCMapPoint& tile) const;
  bool isAlphaForWorld(const engine::Vec2& point) const;
  bool isBlockFlying(const CCMapPoint& tile) const;
  bool isBlockFlyingForWorld(const engine::Vec2& point) const;
  bool isFreeRun(const CCMapPoint& tile) const;
  ZMPAreaInfo* getTrigger(const std::string& name) const;
  unsigned getSoundUnit(const CCMapPoint& tile) const;
  float getMiniMapScale() const;
  engine::Node* getMiniNode() const { return _pNodeMini; }

  // Conversions, with the integer tile and map sizes.
  int IDForXY(const CCMapPoint& tile) const { return IDForXY(tile._X, tile._Y); }
  int IDForXY(int x, int y) const { return x + y * m_szMapTMXSize._X; }
  CCMapPoint XYForID(int id) const;
  engine::Vec2 MapToWorldPoint(const CCMapPoint& tile, bool centre) const;
  // Each axis (p + 0.01) / tile size, truncated, clamped to 0 ... map size:
  // a point at or past the far edge gives the tile just off the grid.
  CCMapPoint WorldToMapPoint(const engine::Vec2& point) const;
  engine::Vec2 NormalPointGirlLB(const engine::Vec2& point) const;
  engine::Vec2 WorldToPoint(const engine::Vec2& tile) const;
  // a becomes the lower-left and b the upper-right corner; true.
  bool NormalMapPointTwo(CCMapPoint& a, CCMapPoint& b) const;

  virtual const engine::Size& getMapSize() const { return m_tMapSize; }
  virtual void setMapSize(const engine::Size& size) { m_tMapSize = size; }
  virtual const engine::Size& getTileSize() const { return m_tTileSize; }
  virtual void setTileSize(const engine::Size& size) { m_tTileSize = size; }
  virtual int getMapOrientation() const { return m_nMapOrientation; }
  virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
  virtual const CCMapPoint& getTitleTMXSize() const { return m_szTitleTMXSize; }
  virtual void setTitleTMXSize(const CCMapPoint& size) { m_szTitleTMXSize = size; }
  virtual const CCMapPoint& getMapTMXSize() const { return m_szMapTMXSize; }
  virtual void setMapTMXSize(const CCMapPoint& size) { m_szMapTMXSize = size; }
  void setMapNodeSize(const engine::Size& size) { _mapSizeNode = size; }
  const engine::Size& getMapNodeSize() const { return _mapSizeNode; }

  const std::string& getXMLName() const { return _strXML; }
  const std::string& getMapName() const { return _strMapName; }
  const std::string& getMapCopy() const { return _strMapCopy; }
  int getHideMonster() const { return _nHideMonster; }
  ZMPAreaZone* getZone() const { return _pMapBaseXML; }
  // The loader thread sets the finders; they are read only once its load
  // has ended (the status's store publishes them), none before.
  AStarPathFinder* getAStarFinder() const { return loadEnded() ? _pAStarFinder : nullptr; }
  MapTileInfoMgr* getMapTileInfoMgr() const { return loadEnded() ? _pMapTileInfoMgr : nullptr; }

  const std::vector<std::unique_ptr<ZMPAreaInfo>>& getAreas() const { return _vecArea; }
  const std::vector<std::unique_ptr<ZMPAreaInfo>>& getTriggers() const { return _vecTrigger; }
  const std::vector<std::unique_ptr<ZMPAreaInfo>>& getUnits() const { return _vecUnit; }
  const std::vector<std::unique_ptr<ZMPAreaInfo>>& getWayPoints() const { return _vecWayPoint; }
  const std::vector<ZMPAreaInfo*>& getSafetyZones() const { return _vecSafetyZone; }
  const std::vector<ZMPAreaInfo*>& getAttackCityZones() const { return _vecAttackCityZone; }
  const std::vector<ZMPAreaInfo*>& getFreeRuns() const { return _vecFreeRun; }
  const std::vector<ZMPAreaInfo*>& getDoors() const { return _vecDoor; }
  const std::vector<ZMPAreaInfo*>& getMiniMapIcons() const { return _vecMiniMapIcon; }

  // The chunk key of a column and row, and back.
  static int getMapID(int x, int y) { return x * 10000 + y; }
  static CCMapPoint getMapXYForID(int id) { return {id / 10000, id % 10000}; }

  // Both forms only move the node.
  void setPosition(const engine::Vec2& position) override;
  void setPosition(float x, float y) override;

 private:
  using AreaList = std::vector<std::unique_ptr<ZMPAreaInfo>>;

  // The terrain's base row when the name is a plain name and the row's
  // sizes are usable; otherwise none, as for a missing row.
  const stdBaseMapInfoDB* usableBaseRow() const;
  void readObjects();
  void readTerrain(ZMPAreaZone* zone);
  void resetChunks();
  void selectChunks(const CCMapPoint& first, const CCMapPoint& counts);
  void releaseChunks();
  void readTerrainBlobs(ZMPAreaZone* zone, const DB_Read_Asyn& row);
  void useCachedTerrain(const ZMPAreaZone* zone);
  void readAreaList(ZrDictionary* list, AreaList& into, bool areas);
  void readArea(ZrDictionary* frame, ZMPAreaInfo& area) const;
  void addAreaViews(ZMPAreaInfo* area);
  const stuMapObject* tileAt(const CCMapPoint& tile) const;

  engine::Size m_tMapSize;   // tiles
  engine::Size m_tTileSize;  // pixels
  int m_nMapOrientation = 0;
  CCMapPoint m_szTitleTMXSize;  // tile size in pixels
  CCMapPoint m_szMapTMXSize;    // map size in tiles
  std::atomic<int> _nLoadStatus{0};
  ZMPAreaZone* _pMapBaseXML = nullptr;  // the registry's; never freed here
  AreaList _vecArea;
  AreaList _vecTrigger;
  AreaList _vecUnit;
  AreaList _vecWayPoint;
  // Views into _vecArea.
  std::vector<ZMPAreaInfo*> _vecSafetyZone;
  std::vector<ZMPAreaInfo*> _vecAttackCityZone;
  std::vector<ZMPAreaInfo*> _vecFreeRun;
  std::vector<ZMPAreaInfo*> _vecDoor;
  std::vector<ZMPAreaInfo*> _vecMiniMapIcon;
  int _nHideMonster = 0;
  int _nMaxMapTiles = kDefaultMaxMapTiles;
  std::string _strXML;
  std::string _strMapName;
  std::string _strMapCopy;
  AStarPathFinder* _pAStarFinder = nullptr;  // the zone's
  MapTileInfoMgr* _pMapTileInfoMgr = nullptr;
  engine::Size _mapSizeNode;  // chunk size in pixels
  // The chunks: every node made (one reference each), those in use by
  // key, the scratch map of a selection and the freed ones.
  std::vector<CZMPNode*> _vecZMPNode;
  std::unordered_map<int, CZMPNode*> _mapZMPNode;
  std::unordered_map<int, CZMPNode*> _mapZMPNodeSwitch;
  std::vector<CZMPNode*> _vecZMPNodeFree;
  CCMapPoint _mpPosLocal{-1, -1};  // the view's tile at the last selection
  CCMapPoint _mpPos{-1, -1};       // first chunk column and row in use
  CCMapPoint _mpSize{-1, -1};      // chunk columns and rows in use
  CCMapPoint _mpSizeNode;          // chunk columns and rows of the whole map
  engine::Node* _pNode = nullptr;
  engine::Node* _pNodeMini = nullptr;
};
