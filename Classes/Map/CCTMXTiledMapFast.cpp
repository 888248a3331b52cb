// The map node's creation and load. The load runs on a decode loader
// thread; everything it reads from the databases is outside input: names
// become folders only when they are plain, sizes are checked before a grid
// is made for them, counts drive no loop over keys that are not there, and
// tile records off the grid are dropped.
#include "Map/CCTMXTiledMapFast.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#include "AI/AStarPathFinder.h"
#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "DB/DB_CMD.h"
#include "DB/DB_Read_Asyn.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/CMapDBManager.h"
#include "Map/MapManager.h"
#include "Map/MapTileInfoMgr.h"
#include "Map/MapXMLArea.h"
#include "Map/MiniMapSource.h"
#include "Map/StageHold.h"
#include "Map/TerrainPathFinders.h"
#include "Utils/CUtils.h"
#include "ZrExtend/ZrDictionary.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kTag = "CCTMXTiledMapFast";
// The same text serves both databases: readObjects binds the map's own name to ?1, readTerrain
// binds its mapcopy.
constexpr const char* kRowQuery = "SELECT * FROM basemap WHERE mapid=?1";
// Used for both directions until a map's "nodesize" replaces it.
constexpr float kDefaultChunkSize = 1024.0f;

// Dictionaries are reference-counted, so the owning pointer gives its reference back with
// release() instead of deleting the object.
struct RefRelease {
  void operator()(engine::Ref* object) const { object->release(); }
};
using Dictionary = std::unique_ptr<ZrDictionary, RefRelease>;

// The dictionary of a zipped plist blob; none when the column is empty or
// the blob does not unpack or parse.
Dictionary plistOfBlob(const DB_Query& row, const char* column) {
  std::unique_ptr<stuDBBlobData> blob = row.get_blobData(column);
  if (!blob) return nullptr;
  std::unique_ptr<ccDataZip> text =
      CUtils::hInstance()->uncompressZip(blob->_pszData.get(), blob->_nSize);
  if (!text) return nullptr;
  bool parsed = false;
  Dictionary dictionary(ZrDictionary::createWithData(text->_pszData, parsed));
  // Success is told by the flag, not by the pointer; after a failed parse the owner releases
  // whatever was made.
  return parsed ? std::move(dictionary) : nullptr;
}

// The whole records of a zipped array blob; none when it is empty or does
// not unpack.
template <class Record>
std::vector<Record> recordsOfBlob(const DB_Query& row, const char* column) {
  std::unique_ptr<stuDBBlobData> blob = row.get_blobData(column);
  if (!blob) return {};
  std::unique_ptr<ccDataZip> data =
      CUtils::hInstance()->uncompressZip(blob->_pszData.get(), blob->_nSize);
  if (!data) return {};
  return readBlobRecords<Record>(data->_pszData, data->_nSize);
}

ZrDictionary* dictionaryAt(const ZrDictionary* dictionary, const std::string& key) {
  // The cast turns a value of another type into null, so callers need one test before they walk
  // into it.
  return dynamic_cast<ZrDictionary*>(dictionary->objectForKey(key));
}

int intAt(const ZrDictionary* dictionary, const std::string& key) {
  // An entry without text reads as 0, so an absent "datesize" or "CustomSize" walks no entries.
  engine::RefString* text = dictionary->valueForKeyEx(key);
  return text ? text->intValue() : 0;
}

std::string textAt(const ZrDictionary* dictionary, const std::string& key) {
  engine::RefString* text = dictionary->valueForKeyEx(key);
  return text ? text->getString() : std::string();
}

// As sscanf with "{%d,%d,...}" reads: the numbers read before the first
// mismatch; each is clamped to an int.
int readBraced(const std::string& text, int* out, int count) {
  const char* at = text.c_str();
  if (*at != '{') return 0;
  ++at;
  // "{3,7,x" with a count of 4 stores 3 and 7, passes the second comma, finds no digits and
  // returns 2. Places not reached keep the caller's values, and the closing brace is not checked.
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (*at != ',') return i;
      ++at;
    }
    char* end = nullptr;
    const long value = std::strtol(at, &end, 10);
    if (end == at) return i;
    out[i] = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
    at = end;
  }
  return count;
}

// The number j of a key "<prefix>j" written as "%d" writes it; -1 for any
// other key.
int numberOfKey(const std::string& key, const std::string& prefix) {
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string digits = key.substr(prefix.size());
  // At most ten digits reach stoll, so it cannot overflow a long long and throw. With the prefix
  // "frame-", "frame-7" gives 7 while "frame-07" and "frame-7a" give -1; refusing leading zeros
  // keeps two keys from claiming one number.
  if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos ||
      (digits.size() > 1 && digits[0] == '0')) {
    return -1;
  }
  const long long value = std::stoll(digits);
  return value > INT_MAX ? -1 : static_cast<int>(value);
}

// The entries "<prefix>0" ... "<prefix>(count - 1)" that the dictionary
// holds, in number order. Only the keys present are walked, so a huge
// count costs nothing.
std::vector<engine::Ref*> numberedEntries(const ZrDictionary* dictionary, const std::string& prefix,
                                          int count) {
  std::vector<std::pair<int, engine::Ref*>> found;
  for (const std::string& key : dictionary->allTextKeys()) {
    const int number = numberOfKey(key, prefix);
    if (number >= 0 && number < count) found.emplace_back(number, dictionary->objectForKey(key));
  }
  // Sorted by number because text order would put "frame-10" before "frame-2". With a count of 3
  // and the numbers 0, 2 and 5 present, the result holds entries 0 and 2; gaps are closed up.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // The pointers are borrowed from the dictionary, which must outlive the list.
  std::vector<engine::Ref*> entries;
  entries.reserve(found.size());
  for (const auto& entry : found) entries.push_back(entry.second);
  return entries;
}

std::string baseDataPath() {
  return engine::FileUtils::getInstance()->getWritablePath() + "DB\\mapBaseXML.db";
}

}  // namespace

CCTMXTiledMapFast* CCTMXTiledMapFast::create(const char* name) {
  auto* node = new (std::nothrow) CCTMXTiledMapFast();
  if (!node) return nullptr;
  // A node whose init fails is deleted here, before autorelease, so the caller gets null and owns
  // nothing.
  if (!node->initWithZMPFile(name)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

CCTMXTiledMapFast::CCTMXTiledMapFast() : _mapSizeNode(kDefaultChunkSize, kDefaultChunkSize) {
  // Made with new, so this object holds a reference of its own, which the destructor releases.
  _pNodeMini = new (std::nothrow) engine::Node();
}

CCTMXTiledMapFast::~CCTMXTiledMapFast() {
  releaseChunks();
  engine::safeRelease(_pNodeMini);
}

// The name becomes the last part of a path that doThreadWork removes. An empty name or "." would
// mean the whole map folder, and a null character would cut the path short where it is used as a C
// string.
bool CCTMXTiledMapFast::isPlainMapCopy(const std::string& name) {
  return !name.empty() && name.size() <= kMaxMapCopyName && name != "." && isPlainName(name) &&
         name.find('\0') == std::string::npos;
}

// Two kinds of missing data end differently. Without a map record init fails and create returns
// null; without a usable base row the node is still made, but it has no zone, and a later load
// ends with status -1.
bool CCTMXTiledMapFast::initWithZMPFile(const char* name) {
  if (!Node::init()) return false;
  _pNode = engine::create<engine::Node>();
  if (_pNode) {
    _pNode->setVisible(false);
    addChild(_pNode, 1);
  }
  _strXML = name ? name : "";
  _strMapName = MapManager::getRealMapName(_strXML);
  const stuMapInfoDB* info = MapManager::getInstance()->searchMapInfoForMapID(_strMapName);
  if (!info) {
    android::log_print(android::LogPriority::Error, kTag, "mapBaseXML.db error mapname[%s]",
                       _strMapName.c_str());
    return false;
  }
  _strMapCopy = info->mapcopy;
  // Set before usableBaseRow is called, which measures the grid against it.
  _nMaxMapTiles =
      ClientCfg::getInstance()->getInt(kMaxMapTilesSection, kMaxMapTilesKey, kDefaultMaxMapTiles);
  const stdBaseMapInfoDB* row = usableBaseRow();
  if (!row) {
    // The precision limits how much of an overlong name goes into the log.
    android::log_print(android::LogPriority::Error, kTag, "mapBaseXML.db error unordered_map[%.*s]",
                       static_cast<int>(kMaxMapCopyName), _strMapCopy.c_str());
    return true;
  }
  m_szTitleTMXSize = CCMapPoint(row->tw, row->th);
  m_szMapTMXSize = CCMapPoint(row->w, row->h);
  setTileSize(engine::Size(static_cast<float>(row->tw), static_cast<float>(row->th)));
  setMapSize(engine::Size(static_cast<float>(row->w), static_cast<float>(row->h)));
  _pMapBaseXML = MapXMLArea::getInstance()->getZMPZone(_strMapCopy);
  return true;
}

const stdBaseMapInfoDB* CCTMXTiledMapFast::usableBaseRow() const {
  if (!isPlainMapCopy(_strMapCopy)) return nullptr;
  const stdBaseMapInfoDB* row = MapManager::getInstance()->GetMapBoxSize(_strMapCopy);
  if (!row || row->w < 1 || row->h < 1 || row->tw < 1 || row->th < 1) return nullptr;
  // Multiplied as long long, because two valid ints can overflow: 50000 by 50000 is 2500000000,
  // above the int limit of 2147483647.
  if (static_cast<long long>(row->w) * row->h > _nMaxMapTiles) return nullptr;
  return row;
}

void CCTMXTiledMapFast::doWork() {
  int idle = 0;
  // Status 0 means not started, 1 loading, 99 loaded and -1 no usable data. The exchange lets a
  // single caller go from 0 to 1, so repeated calls queue no second load.
  if (!_nLoadStatus.compare_exchange_strong(idle, 1)) return;
  // Taken before the job is queued: the job calls endStages on another thread and might otherwise
  // get there first.
  holdForStages(this);
  ZrAnimationCache::getInstance()->addThreadInstance("_CCTMXTiledMapFast_" + _strMapName, this);
}

bool CCTMXTiledMapFast::doThreadWork() {
  // The row is looked up and checked again here, so the load rests on the values it finds now.
  // Both ways out of the function set a final status and then call endStages, which pairs with the
  // hold taken in doWork.
  const stdBaseMapInfoDB* row = usableBaseRow();
  ZMPAreaZone* zone = _pMapBaseXML;
  if (!row || !zone) {
    _nLoadStatus = -1;
    endStages(this);
    return true;
  }
  {
    // Maps with the same mapcopy share one zone. The lock makes the first load fill it while the
    // others wait, after which they take the cached terrain.
    std::lock_guard<std::mutex> terrain(zone->loadMutex());
    CMapDBManager* md5 = CMapDBManager::hInstance();
    // A changed checksum means the files stored for this mapcopy are out of date. Their folder is
    // removed first and the new checksum posted after that, so it is not recorded while the old
    // files are still there.
    if (!md5->isMapMD5(_strMapCopy, row->md5)) {
      engine::FileUtils* files = engine::FileUtils::getInstance();
      const std::string maps = files->getWritablePath() + "map";
      files->removeDirectory(maps + "/" + _strMapCopy);
      files->createDirectory(maps);
      md5->postMapMD5(_strMapCopy, row->md5);
    }
    // Read for each node, even when the terrain is cached: the objects belong to the map's name,
    // the terrain to its mapcopy.
    readObjects();
    if (zone->_bIsReadover) {
      useCachedTerrain(zone);
    } else {
      readTerrain(zone);
    }
  }
  // Set after the node's fields are filled, so whoever sees 99 finds a complete load.
  _nLoadStatus = 99;
  endStages(this);
  return true;
}

void CCTMXTiledMapFast::readObjects() {
  const std::string path = DB_CMD::resolvePath("mapXML", true);
  if (path.empty()) return;
  DB_Read_Asyn query(path, kRowQuery, _strMapName);
  // A map without a row or with an unreadable blob simply has no objects; its terrain is still
  // loaded.
  if (!query.retrieve_row()) return;
  if (Dictionary objects = plistOfBlob(query, "data")) readMapXML(objects.get());
}

void CCTMXTiledMapFast::useCachedTerrain(const ZMPAreaZone* zone) {
  _nHideMonster = zone->nHideMonster;
  _pAStarFinder = zone->_pAStarFinder;
  _pMapTileInfoMgr = zone->_pMapTileInfoMgr;
  // A zone that was given no chunk size leaves the node's default in place.
  if (zone->mapSizeNode.width > 0) _mapSizeNode = zone->mapSizeNode;
}

// The first read of the terrain marks it read, whatever it finds.
void CCTMXTiledMapFast::readTerrain(ZMPAreaZone* zone) {
  zone->_bIsReadover = true;
  DB_Read_Asyn query(baseDataPath(), kRowQuery, _strMapCopy);
  // The query stays open beyond this line, because readTerrainBlobs takes further columns from the
  // same row.
  Dictionary base = query.retrieve_row() ? plistOfBlob(query, "data") : nullptr;
  if (!base) {
    // Finders without a grid, as for any terrain without data.
    zone->_pAStarFinder = new AStarPathFinder();
    zone->_pMapTileInfoMgr = new MapTileInfoMgr();
    zone->_pMapTileInfoMgr->setMapID(_strMapCopy);
    useCachedTerrain(zone);
    return;
  }
  // The order matters from here on. This call puts the map's width and height into the zone,
  // newMapItem prepares the tiles, the blobs then mark them, and doWalkable and the path finders
  // come last because they depend on the finished marks.
  readBaseMapXML(base.get());
  zone->_vecUnitSound.clear();
  zone->newMapItem();
  readTerrainBlobs(zone, query);
  zone->doWalkable();
  // The callback answers whether a tile is blocked, from the bBlock marks set above; a position
  // without a tile counts as not blocked.
  TerrainPathFinders finders =
      buildTerrainPathFinders(_strMapCopy, zone->nMapWidth, zone->nMapHeight, [zone](int x, int y) {
        const stuMapObject* tile = zone->mapIndex(x, y);
        return tile && tile->bBlock;
      });
  zone->_pAStarFinder = finders.aStar;
  zone->_pMapTileInfoMgr = finders.tileGraph;
  useCachedTerrain(zone);
}

void CCTMXTiledMapFast::readTerrainBlobs(ZMPAreaZone* zone, const DB_Read_Asyn& row) {
  // A column that is empty or does not unpack gives an empty list, so its step below changes
  // nothing and the other columns still count.
  const auto alpha = recordsOfBlob<stuDBSavePos>(row, "sme_Alpha");
  const auto block = recordsOfBlob<stuDBSavePos>(row, "sme_Block");
  const auto flying = recordsOfBlob<stuDBSavePos>(row, "sme_Flying");
  const auto sound = recordsOfBlob<stuDBSaveRect>(row, "sme_tag_area_sound");
  const auto front = recordsOfBlob<stuDBSaveEffect>(row, "effectFront");
  const auto back = recordsOfBlob<stuDBSaveEffect>(row, "effectBack");
  zone->_vecUnitSound.insert(zone->_vecUnitSound.end(), sound.begin(), sound.end());
  for (const stuDBSavePos& pos : alpha) {
    // mapIndex gives null for a position without a tile, and that record is passed over. The marks
    // are only ever set here, so a position listed twice does no harm.
    if (stuMapObject* tile = zone->mapIndex(pos.x, pos.y)) tile->bAlpha = true;
  }
  for (const stuDBSavePos& pos : block) {
    if (stuMapObject* tile = zone->mapIndex(pos.x, pos.y)) tile->bBlock = true;
  }
  for (const stuDBSavePos& pos : flying) {
    if (stuMapObject* tile = zone->mapIndex(pos.x, pos.y)) tile->bAFly = true;
  }
  zone->_vecEffectF.reserve(zone->_vecEffectF.size() + front.size());
  zone->_vecEffectF.insert(zone->_vecEffectF.end(), front.begin(), front.end());
  zone->_vecEffectB.reserve(zone->_vecEffectB.size() + back.size());
  zone->_vecEffectB.insert(zone->_vecEffectB.end(), back.begin(), back.end());
}

bool CCTMXTiledMapFast::readMapXML(ZrDictionary* dictionary) {
  if (!dictionary) return false;
  const std::pair<const char*, AreaList*> lists[] = {{"sme_tag_area", &_vecArea},
                                                     {"sme_tag_trigger", &_vecTrigger},
                                                     {"sme_tag_unit", &_vecUnit},
                                                     {"sme_tag_waypoing", &_vecWayPoint}};
  // The four lists share one layout. Only the entries of "sme_tag_area" are also sorted into the
  // views by kind, which is what the last argument selects.
  for (const auto& [key, list] : lists) {
    if (ZrDictionary* entry = dictionaryAt(dictionary, key)) {
      readAreaList(entry, *list, list == &_vecArea);
    }
  }
  return true;
}

void CCTMXTiledMapFast::readAreaList(ZrDictionary* list, AreaList& into, bool areas) {
  ZrDictionary* frames = dictionaryAt(list, "frames");
  if (!frames) return;
  for (engine::Ref* entry : numberedEntries(frames, "frame-", intAt(list, "datesize"))) {
    auto* frame = dynamic_cast<ZrDictionary*>(entry);
    if (!frame) continue;
    // Each area has its own allocation, so its address stays the same when the list grows. The
    // views keep plain pointers to it and depend on this list keeping the area.
    into.push_back(std::make_unique<ZMPAreaInfo>());
    ZMPAreaInfo& area = *into.back();
    area.nKind = intAt(frame, "type");
    area.bHideTP = intAt(frame, "HideTP") > 0;
    // The kind and the hide flag must be set before this call, which sorts by them; the names and
    // the rectangle may follow, since the views point to the same object.
    if (areas) addAreaViews(&area);
    readArea(frame, area);
  }
}

void CCTMXTiledMapFast::addAreaViews(ZMPAreaInfo* area) {
  // The views can overlap: kind 19 goes into both the doors and the minimap icons. Kinds 2 and 17
  // are left out when bHideTP is set, and a kind not named here stays in the main list alone.
  switch (area->nKind) {
    case 2:
      if (!area->bHideTP) _vecSafetyZone.push_back(area);
      break;
    case 17:
      if (!area->bHideTP) _vecAttackCityZone.push_back(area);
      break;
    case 18:
      _vecFreeRun.push_back(area);
      break;
    case 19:
      _vecDoor.push_back(area);
      _vecMiniMapIcon.push_back(area);
      break;
    case 20:
      _vecMiniMapIcon.push_back(area);
      break;
    default:
      break;
  }
}

void CCTMXTiledMapFast::readArea(ZrDictionary* frame, ZMPAreaInfo& area) const {
  area.TPname = textAt(frame, "TPname");
  area.name = textAt(frame, "name");
  int corners[4] = {0, 0, 0, 0};
  readBraced(textAt(frame, "rect"), corners, 4);
  // The two corners may come in any order. "{12,8,4,20}" gives x 4, y 8, w 12 and h 20, so w and h
  // hold the far corner and not a width and height. A text that breaks off early leaves zeros for
  // the rest.
  area.x = std::min(corners[0], corners[2]);
  area.y = std::min(corners[1], corners[3]);
  area.w = std::max(corners[0], corners[2]);
  area.h = std::max(corners[1], corners[3]);
  // Only the origin is turned into pixels and the size stays 0: with tiles of 64 by 32, the corner
  // 4, 8 becomes 256, 256.
  area.rcRect =
      engine::Rect(static_cast<float>(area.x) * static_cast<float>(m_szTitleTMXSize._X),
                   static_cast<float>(area.y) * static_cast<float>(m_szTitleTMXSize._Y), 0, 0);
  for (engine::Ref* entry : numberedEntries(frame, "Custom-", intAt(frame, "CustomSize"))) {
    auto* custom = dynamic_cast<ZrDictionary*>(entry);
    engine::RefString* name = custom ? custom->valueForKeyEx("name") : nullptr;
    engine::RefString* value = custom ? custom->valueForKeyEx("value") : nullptr;
    // An entry lacking its name or value is skipped; when a name comes twice, the higher number
    // wins.
    if (name && value) area._vecCustom[name->getString()] = value->getString();
  }
}

bool CCTMXTiledMapFast::readBaseMapXML(ZrDictionary* dictionary) {
  if (!dictionary) return false;
  _nHideMonster = intAt(dictionary, "HideMonster");
  // The values go into the zone as well as the node, so later nodes with this mapcopy get them
  // through useCachedTerrain without reading the blob.
  if (ZMPAreaZone* zone = _pMapBaseXML) {
    zone->nHideMonster = _nHideMonster;
    zone->nTitleWidth = m_szTitleTMXSize._X;
    zone->nTitleHeight = m_szTitleTMXSize._Y;
    zone->nMapWidth = m_szMapTMXSize._X;
    zone->nMapHeight = m_szMapTMXSize._Y;
    if (ZrDictionary* mini = dictionaryAt(dictionary, "MiniMapData")) {
      int size[2] = {0, 0};
      // Each number is taken over as far as it was read: "{200" sets the width and leaves the
      // zone's height alone.
      const int sizes = readBraced(textAt(mini, "size"), size, 2);
      if (sizes > 0) zone->nMiniMapWidth = size[0];
      if (sizes > 1) zone->nMiniMapHeight = size[1];
      engine::RefString* scale = mini->valueForKeyEx("Scale");
      zone->fMiniMapScale = scale ? static_cast<float>(scale->doubleValue()) : 0.0f;
      // A chunk size below 1 would divide the chunk selection by nothing.
      int node[2] = {0, 0};
      // Unlike "size", this needs both numbers; a half-read or non-positive pair keeps the chunk
      // size already set.
      if (readBraced(textAt(mini, "nodesize"), node, 2) == 2 && node[0] > 0 && node[1] > 0) {
        _mapSizeNode = engine::Size(static_cast<float>(node[0]), static_cast<float>(node[1]));
        zone->mapSizeNode = _mapSizeNode;
      }
    }
  }
  return true;
}

void CCTMXTiledMapFast::doMap() {
  MiniMapSource* miniMaps = miniMapSource();
  // Without a mapcopy or a registered source there is no minimap to load, and the call does
  // nothing.
  if (!_strMapCopy.empty() && miniMaps) miniMaps->loadMiniMap(_strMapCopy);
}

void CCTMXTiledMapFast::setPosition(const engine::Vec2& position) { Node::setPosition(position); }

void CCTMXTiledMapFast::setPosition(float x, float y) { Node::setPosition(x, y); }
