// The owner of the current map: the map node with its layers in the world
// scene, the map tables and their lookups, the tile queries and coordinate
// conversions, the per-frame update, touches on the map, triggers and
// landmark routes, and the path jobs of both path finders.
//
// Everything runs on the main thread except doThreadWork, the manager's
// background job on the decode loader threads: it searches the landmark
// routes and the single A* request. One run of the job at a time searches
// (so one search per finder at a time), and only the job touches the
// finder's temporary blocks, which it sets from the request before its
// search. `_mutex` guards the single request, the landmark job being
// filled and the landmark marks; the landmark list has its own lock and
// each landmark job its own mutex. The tables are read and used on the
// main thread; GetMapBoxSize and getMapMD5 are also called by loader jobs,
// once the tables no longer change.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Base/c_safe_list.h"
#include "Map/MapInfoDB.h"
#include "Map/MapTileInfo.h"
#include "Map/stuEventLandMark.h"
#include "Role/RoleSources.h"
#include "Texture/CThreadInstance.h"
#include "ZrExtend/RichTextSources.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class AStarPathFinder;
class CCTMXTiledMapFast;
class CEffectDoor;
class CLuaNode;
class CTouchFinger;
class JoyBase;
class MapTouchHandle;
class Role;
class TriggerNode;
class c_thread;
namespace engine {
class Layer;
class LayerColor;
class RefArray;
}  // namespace engine

class MapManager : public engine::Node,
                   public CThreadInstance,
                   public RoleMapSource,
                   public RichTextMaps {
 public:
  // A trigger of the map data, under its 1-based number.
  struct Trigger {
    int mapName = 0;      // the map it leads to, from "MapName"
    std::string nameStr;  // that map's display name
    engine::Rect rect;    // map pixels
  };
  // A server trigger waiting for its node.
  struct stuTriggerWait {
    unsigned id = 0;
    engine::Vec2 pos;
    int64_t texture = 0;  // picture id of its animation
    engine::Size size;
  };
  struct MapArea {
    int areaType = 0;
    engine::Rect rect;  // map pixels
  };
  // A creature placed on the map by its data.
  struct CreatureInfo {
    std::string creatureName;
    engine::Vec2 pos;  // the tile, as floats
    int typeID = 0;
  };
  // A debug marker with its seconds left.
  struct stuSkeletonItem {
    CLuaNode* node = nullptr;  // held
    engine::Vec2 pos;
    float _fOverTime = 0;
  };
  // The one single A* request: 0 free, 1 working, 2 finished; the path
  // runs from the start tile, and is what a finished request found.
  struct stuFinderAStar {
    AStarPathFinder* pStarFinding = nullptr;
    unsigned _nFinderAStarStatus = 0;
    CCMapPoint mapPosStart{-100, -100};
    CCMapPoint mapPosEnd;
    c_safe_list<CCMapPoint> _mapFinder;
    std::vector<CCMapPoint> tmpBlocks;  // the roles' tiles, fixed for the search
    unsigned request = 0;               // counts the requests made
  };
  using TriggerWaitMap = std::unordered_map<unsigned, stuTriggerWait>;
  // Called with a result code and the caller's value when travel ends.
  using FindMapCallback = std::function<void(int code, int data)>;

  static MapManager* getInstance();
  // The manager when it was made; never makes it (for the teardown at exit).
  static MapManager* peekInstance();

  // The text after the last "/", then of that the text before the last ".".
  static std::string getRealMapName(const std::string& name);

  // Lifetime and the frame.
  ~MapManager() override;
  bool init() override;
  void update(float dt) override;
  void onExit() override;
  // The terrain of the map id becomes the map to open; an unknown id
  // changes nothing.
  void changeMap(unsigned mapId);
  void closeMap(bool bDestory);
  // Tears the manager's scene down; the manager stays.
  void destroy(bool bDestroy);
  // Gives up the cached map nodes and buff rows. A node whose load stages
  // still run, or that another holder keeps, lives until they let it go.
  void close();
  void LockMapUpdate() { _bLockSwitchMap = true; }
  void LeaveOldMap();
  void inNewMap();
  // Ends a joystick drag as if the finger were lifted.
  void switchMap();
  bool isChangeMaping() const;
  int getMapStatus() const { return _nMapStatus; }
  void onEnterMapOnce();
  void onOpenNewMapCallback() {}
  void updateWorldNode() {}
  void updateBlock() {}
  void playShake(int, int, int, int) override {}
  void playShake(int, int) {}
  bool getKeyDown(int) { return false; }
  const engine::Size& getGirdSize() const { return _szGirdSize; }
  void setGirdSize(const engine::Size& size) { _szGirdSize = size; }
  void addWorldChild(engine::Node* node, int zOrder, int tag) override;

  // Opening and layers.
  void openMap();
  CCTMXTiledMapFast* getMapForName(const std::string& name);
  void preLoadMap(const std::string&) {}
  // Clamped to 1 ... 2; the base node grows round the design area's centre.
  void scaleMap(float scale);
  float getScaleMap() const { return _scaleMap; }
  float getWorldMapScale() const { return _worldMapScale; }
  engine::Node* getMapNode();
  CCTMXTiledMapFast* getMap() const { return _map; }
  engine::Size getTileSize() const override;
  void addBloodChild(engine::Node* node, int depth, int tag) override;
  void addGroundItem(engine::Node* node);
  unsigned getSoundUnit(const engine::Vec2& point) const;
  void addTransfer(const engine::Vec2& point, const std::string& name,
                   const std::string& animation);
  void ShowLine(bool show);
  bool isShowLine() const { return m_bShowLine; }
  void showRecording(bool show);
  void showStopRecord(bool show);
  void updateMapGird();
  void LoadCallBack(engine::Ref* texture);
  void initCreatureData() { clearCreatureData(); }
  void setShiftStatus(bool) {}
  void addSkeletionToMap(const engine::Vec2& point, const std::string& name) override;

  // Path jobs.
  void setCross(int people, int monster);
  int getCrossPeople() const { return _nCrossPeople; }
  int getCrossMonster() const { return _nCrossMonster; }
  void reloadAstarFinder() { _bReloadAStar = true; }
  AStarPathFinder* getAstarFinding(const std::string& name, bool) const;
  // Null while there is no finished result for exactly these tiles.
  stuFinderAStar* findPathThread(const CCMapPoint& start, const CCMapPoint& end, bool restart);
  bool doThreadWork() override;
  std::vector<CCMapPoint> SearchTilePath(const CCMapPoint& start, const CCMapPoint& end);
  int CompareTilePath(const CCMapPoint& start, const CCMapPoint& end1, const CCMapPoint& end2);
  SearchPathInfo ThreadSearchTilePath(const CCMapPoint& start, const CCMapPoint& end);
  ComparePathInfo ThreadCompareTilePath(const CCMapPoint& start, const CCMapPoint& end1,
                                        const CCMapPoint& end2, unsigned long beginID,
                                        unsigned long endID1, unsigned long endID2);
  // A grid finder of the current map in _mapAstar, blocked where the grid is.
  void newGraph();
  // The entry of a thread whose user data is the manager: newGraph.
  static void* _decode_multithread_func(c_thread* thread);

  // Conversions.
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override;
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const;
  engine::Vec2 getStandardMap(const engine::Vec2& point) const;
  engine::Vec2 getMapGirdForPos(const engine::Vec2& point) const;
  engine::Vec2 getTitleCoordinate(const engine::Vec2& point) const;
  engine::Vec2 getPostionForGird(const engine::Vec2& point) const;
  engine::Vec2 getPostionForGird(float x, float y) const;
  CCMapPoint SwithLogicToLook(const CCMapPoint& tile) const;
  CCMapPoint getMapTitleSize() const;
  engine::Vec2 CovertToMap(const engine::Vec2& point) const;
  engine::Vec2 convertToMapPos(const engine::Vec2& point) const;
  engine::Vec2 convertToWoldPos(const engine::Vec2& point) const override;
  engine::Vec2 switchMapPos(const engine::Vec2* point) const;
  engine::Vec2 getMousePointForMap() const;
  CCMapPoint getMouseTitleForMap() const;
  engine::Vec2 getMouseForWindows() const { return {}; }
  bool isSameTitile(const engine::Vec2& a, const engine::Vec2& b) const;
  static CCMapPoint getTitleDistanceForTitle(const CCMapPoint& a, const CCMapPoint& b);
  CCMapPoint getTitleDistanceForMap(const engine::Vec2& a, const engine::Vec2& b) const;
  int getIDForMapPoint(const engine::Vec2& point) const;
  int getIDForTitlePoint(const CCMapPoint& tile) const;
  static bool isOutsideViewSize(const engine::Vec2& a, const engine::Vec2& b,
                                const engine::Size& size);

  // Directions.
  static CCMapPoint getMapPoinForDir(const CCMapPoint& tile, int dir);
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const;
  engine::Vec2 getPostionForDir(float x, float y, int dir) const;
  engine::Vec2 PostionForDir(int dir) const;
  static void getMapPostionForDirSide(const CCMapPoint& tile, int dir, CCMapPoint out[2]);
  void getPostionForDirSide(const engine::Vec2& point, int dir, CCMapPoint out[2]) const;
  bool getRoundFree(CCMapPoint& tile) const;

  // Blocking and tile attributes.
  bool isBlock(int x, int y, bool) const;
  bool isBlock(const CCMapPoint& tile) const { return isBlock(tile._X, tile._Y, false); }
  bool getBlock(int x, int y) const { return isBlock(x, y, false); }
  bool isBlock(const engine::Vec2& point) const;
  bool isBlockOnly(const CCMapPoint& tile) const override;
  CEffectDoor* isDoor(const CCMapPoint& tile) const;
  bool isFlyBlockOnly(const CCMapPoint& tile) const;
  bool isTestBlock() const { return _bTestBlock; }
  bool isCrossMapping() const { return _crossMapping; }
  void setTestBlock(bool on) { _bTestBlock = on; }
  bool isAlpha(const CCMapPoint& tile) const;
  bool isAlpha(const engine::Vec2& point) const override;
  bool checkRoleArea(int) const { return true; }
  bool checkRoleArea(const Role*) const override { return true; }
  bool isFreeRun(const CCMapPoint& tile) const;
  bool is_in_attack_city_area(float x, float z) const override;

  // Random and nearby free points.
  engine::Vec2 randMapPoint() const;
  CCMapPoint randTitleMapPoint() const;
  engine::Vec2 findNoBlockPoint(const engine::Vec2& point) const;

  // Z-orders: lower positions draw in front.
  float getZOrderAtPoint(const engine::Vec2& point) const override;
  float getMaxZOrderAtPoint(const engine::Vec2& point) const;
  float getMinZOrderAtPoint(const engine::Vec2&) const { return 0; }

  // Tiles crossed by a line, for offsets of at most 29 tiles on each axis.
  bool GetGridCrossPoints(int x1, int y1, int x2, int y2, std::vector<CCMapPoint>& out) const;
  static bool lineCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                        const engine::Vec2& d);
  static void CalAngleGridCross(int x, int y, std::vector<CCMapPoint>& out);
  void init_grid_cross(int xmin, int xmax, int ymin, int ymax);

  // Touches.
  bool isJoystickActive() const;
  bool getJoystickIsTouchMove() const;
  void runClickAnims(const engine::Vec2&) {}
  MapTouchHandle* getTouchHandle() const { return _touchHandle; }

  // Server triggers, map-data triggers and automatic travel.
  void addMapTrigger(unsigned id, float x, float y, int64_t texture, const engine::Size& size);
  void delMapTrigger(unsigned id);
  void setNewMap(unsigned mapId) { _dwNewMap = mapId; }
  void addNewMapTrigger(unsigned mapId, unsigned id, float x, float y, int64_t texture,
                        const engine::Size& size);
  void delNewMapTrigger(unsigned mapId, unsigned id);
  void clearNewMapTrigger() { _mapTriggerWaitNewMap.clear(); }
  unsigned CheckTriggerID(const engine::Vec2& point) const;
  bool getTriggerPosition(int, engine::Vec2&) const { return false; }
  bool getMapEntry(int mapName, engine::Vec2& point) const;
  std::vector<CCMapPoint> getMapPath(int, int) const { return {}; }
  void fillLineData() {}
  void resetCrossMapping();
  void AutoFindMap(const std::string& map, const CCMapPoint& tile, FindMapCallback callback);
  void AutoFindMap(const std::string& map, const CCMapPoint& tile, FindMapCallback callback,
                   int data);
  void SetAutoFindMap(bool on) { _bOpenAutoFindMap = on; }
  bool isAutoFindMap() const { return _bOpenAutoFindMap; }
  void AutoStop(int code);
  void StopMove(int n);
  bool AutoMapPath() const { return false; }

  // Landmark routes.
  void AddMapLandMark(const CCMapPoint& from, const CCMapPoint& to, const std::string& picture,
                      int interval);
  void DoMapLandMark();
  void ClearMapLandMark();
  void doThreadSafeLandMakeEvent();

  // The map tables.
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
  std::string GetMapTmxName(unsigned id) const override;
  std::string getCurBgm() const;
  bool canCurMapRide() const;
  bool forceShowOther() const;
  bool forceShowOther(unsigned id) const;
  int getHideMonster() const;
  bool isMapName(const std::string& name) const { return name == _curMap; }
  const std::string& getCurMap() const { return _curMap; }
  unsigned getCurMapId() const { return _curMapId; }
  const std::string& getDBMapName() const { return _DBmapName; }
  int getMapIndex() const { return _mapIndex; }
  const std::string& getMapName() const { return _mapName; }

  // The buff row of the id, never null. A buff the table lacks is kept as
  // an empty row with its id, so it is queried once.
  stuDBBuffer* getBufferForDB(int id) override;

  c_safe_list<CreatureInfo>& getNpcInfo() { return _npcAreaInfo; }
  c_safe_list<CreatureInfo>& getMonsterInfo() { return _monsterAreaInfo; }
  c_safe_list<CreatureInfo>& getGatherInfo() { return _GatherAreaInfo; }
  void clearCreatureData();
  const std::map<int, Trigger>& getTriggerMap() const { return _triggerMap; }
  const std::vector<MapArea>& GetAreaVector() const { return _mapAreaVector; }
  void setSmallMapMode(bool) {}

  MapManager(const MapManager&) = delete;
  MapManager& operator=(const MapManager&) = delete;

 private:
  friend struct MapManagerTestAccess;

  MapManager();
  void rebuildPerIdTables();

  // Opening.
  void createBaseNode();
  void createTouchFinger();
  void createJoystick();
  void leaveOldMapNode();
  void createLayers();
  void showMask();
  void takeTriggersOfNewMap();
  void updateWorldMapScale();
  engine::Layer* worldLayer();

  // The frame.
  void ageSkeletons(float dt, const engine::Vec2* centre);
  void initMapArea();
  void addSafetyZoneMarks();
  void addMapTriggers();
  void addDoors();
  void addAreas();
  void addFrontEffects();
  void doWorkLoadEnd();
  void makeTriggerNodes();
  void cullView(const engine::Vec2& centre, const engine::Size& window);
  void moveCamera(const engine::Vec2& centre, const engine::Size& window);
  void updateSelectionMarker();

  // Paths.
  std::vector<CCMapPoint> directBlocks(const CCMapPoint* goal) const;
  std::vector<TileInfo> threadBlocks() const;
  void runLandMarkJob();
  void runSingleRequest();
  void placeLandMarks(stuEventLandMark* job);
  void dropAbandonedLandMark();

  bool testsBlock(int x, int y) const;
  const CEffectDoor* doorAt(const CCMapPoint& tile) const;
  bool mayHoldDoor(const CCMapPoint& tile) const {
    return (_doorTileBits[tile._Y & 63] >> (tile._X & 63)) & 1;
  }
  void addDoor(CEffectDoor* door);
  void clearDoors();

  std::vector<stuMapInfoDB> _vecMapInfoDB;
  std::map<unsigned, stuMapInfoDB*> _mapMapInfoDBForID;
  std::map<std::string, stuMapInfoDB*> _mapMapInfoDBForMapID;
  bool _bLockAstar = false;
  std::string _loadMap;
  float _floatFreeTime = -1.0f;
  float _scaleMap = 1.0f;
  int _nMapStatus = -1;
  bool _bOpenAutoFindMap = false;
  std::string _curMap;
  std::string _endMap;
  CCMapPoint _mpEnd;
  FindMapCallback _callbackFindMap;
  int _nAutoFindPostData = 0;
  bool _bNewMap = false;
  int _nEnterMapCount = 0;
  CCMapPoint _oldBlock{-1, -1};
  engine::Size _oldWinSize;
  engine::Layer* _pLayerGird = nullptr;  // held
  std::map<int, std::unique_ptr<stuDBBuffer>> _mapDBBuffer;
  engine::LayerColor* _pLayerMask = nullptr;
  CLuaNode* _roleSelectSprite = nullptr;  // held
  std::string _mapName;
  std::string _DBmapName;
  engine::Node* _pNodeBase = nullptr;  // held
  engine::Node* _pNodeEffect = nullptr;
  engine::Node* _pNodeSkeleton = nullptr;
  engine::Layer* _pNodeGroundItem = nullptr;
  engine::Layer* _pNodeWorld = nullptr;
  engine::Layer* _pNodeBlood = nullptr;
  engine::Layer* _pNodeGrid = nullptr;
  CCTMXTiledMapFast* _map = nullptr;
  CCTMXTiledMapFast* _mapOld = nullptr;
  bool _bLockSwitchMap = false;
  MapTouchHandle* _touchHandle = nullptr;  // held
  std::map<unsigned, std::string> _terrainMapping;
  std::map<unsigned, std::string> _terrainMiniMap;
  std::map<unsigned, std::string> _mapNameMap;
  std::map<unsigned, std::string> _mapBgm;
  std::map<unsigned, bool> _canRideData;
  std::map<unsigned, bool> _forceShowOther;
  std::map<unsigned, int> _mapType;
  std::map<unsigned, std::string> _mapcopy;
  std::map<std::string, stdBaseMapInfoDB> _mapBoxSize;
  engine::RefArray* _ArrayMapItem = nullptr;  // held
  std::map<int, Trigger> _triggerMap;
  float _triggerTimer = 0;
  std::vector<MapArea> _mapAreaVector;
  c_safe_list<CreatureInfo> _monsterAreaInfo;
  c_safe_list<CreatureInfo> _npcAreaInfo;
  c_safe_list<CreatureInfo> _GatherAreaInfo;
  unsigned _curMapId = 0;
  int _mapIndex = 0;
  std::vector<int> mapCross;
  bool _crossMapping = false;
  std::map<std::string, std::unique_ptr<AStarPathFinder>> _mapAstar;
  float _worldMapScale = 0;
  std::map<std::string, CCTMXTiledMapFast*> _mapTXMTiledMap;  // each held once
  bool m_bShowLine = false;
  engine::Size _szGirdSize;
  bool _bTestBlock = true;
  std::vector<std::unique_ptr<stuSkeletonItem>> _vecSkeletion;
  std::vector<CLuaNode*> _vecEffectFrontMap;
  std::vector<CLuaNode*> _vecArmatureMap;
  std::vector<CEffectDoor*> _vecEffectDoor;  // changed only by addDoor and clearDoors
  // Bit x mod 64 of row y mod 64 is set where a door of the list stands, so
  // that a tile test looks at the list only for the few tiles that share a
  // door's position modulo 64. A door keeps the tile it was added at.
  std::array<uint64_t, 64> _doorTileBits{};
  CCMapPoint _mpRole{-1, -1};
  int _nCrossPeople = 0;
  int _nCrossMonster = 0;
  int _camx = -1;
  int _camy = -1;
  stuFinderAStar _AStarFinder;
  bool _bReloadAStar = false;
  JoyBase* _Joystick = nullptr;           // held
  CTouchFinger* _pTouchFinger = nullptr;  // held
  std::mutex _mutex;
  // One run of the background job searches at a time.
  std::mutex _searchMutex;
  engine::Layer* _pLayerRecording = nullptr;
  CLuaNode* _pLuaNodeRecording = nullptr;
  CLuaNode* _pLuaNodeStopRecord = nullptr;
  std::map<CCMapPoint, std::vector<CCMapPoint>> STATIC_GRID_CROSS_MAP;
  stuEventLandMark* _pEventLandMark = nullptr;  // one of _vecLandMark
  std::vector<CLuaNode*> _pNodeLandMark;
  c_safe_list<std::unique_ptr<stuEventLandMark>> _vecLandMark;
  TriggerWaitMap _mapTriggerWait;
  std::unordered_map<unsigned, TriggerNode*> _mapTriggerNode;
  TriggerWaitMap _mapTriggerWaitNewMap;
  unsigned _dwNewMap = 0;
};
