// The map tables and their lookups. An unknown key gives an empty result:
// null, "", 0 or false.
#include "Map/MapManager.h"

#include "Base/CFGReader.h"
#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "DB/DB_CMD.h"
#include "Map/CCTMXTiledMapFast.h"
#include "platform/engine/FileUtils.h"

namespace {

// The fallback's type is taken from the map and not deduced from the argument, which lets callers
// pass nullptr or {}. The value is returned as a copy.
template <class Map>
typename Map::mapped_type valueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback) {
  auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}

}  // namespace

std::string MapManager::getRealMapName(const std::string& name) {
  const size_t slash = name.rfind('/');
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  // Searched after the folders are cut off, so a dot in a folder name does no harm. Only the last
  // extension goes: "maps.old/a1.v2.zmp" gives "a1.v2", and a name without a dot stays whole.
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

void MapManager::loadBaseMap() {
  const std::string path =
      engine::FileUtils::getInstance()->getWritablePath() + "DB\\mapBaseXML.db";
  DB_CMD cmd(path, "SELECT * FROM basemap ", false);
  while (cmd.retrieve_row()) {
    stdBaseMapInfoDB row;
    row.name = cmd.get_text("mapid");
    row.w = cmd.get_integer32("SceneWidth");
    row.h = cmd.get_integer32("SceneHeight");
    row.tw = cmd.get_integer32("TitleWidth");
    row.th = cmd.get_integer32("TitleHeight");
    row.fScale = static_cast<float>(cmd.get_double("scale"));
    row.md5 = cmd.get_text("md5");
    // A repeated terrain name overwrites the earlier row. The table is not emptied first, so a
    // second load updates it and keeps terrains that are no longer listed.
    _mapBoxSize[row.name] = row;
  }
}

void MapManager::loadMapInfoDB() { loadBaseMap(); }

void MapManager::loadCustomMap() {
  // The two row maps point into this vector, so all three are emptied together. Row pointers
  // handed out by the searchMapInfo methods die here too; callers must look their rows up again
  // after a reload.
  _vecMapInfoDB.clear();
  _mapMapInfoDBForID.clear();
  _mapMapInfoDBForMapID.clear();
  DB_CMD cmd("Mapinfo", "SELECT * FROM Mapinfo", true);
  while (cmd.retrieve_row()) {
    stuMapInfoDB row;
    // Read as 64 bits and then narrowed, because an unsigned id such as 3000000000 lies above the
    // signed 32-bit limit of 2147483647.
    row.id = static_cast<unsigned>(cmd.get_integer64("id"));
    row.mapid = cmd.get_text("mapid");
    row.scenemoveinfoid = cmd.get_integer32("scenemoveinfoid");
    row.maptype = cmd.get_integer32("SceneType");
    row.mapquestcontact = cmd.get_text("mapquestcontact");
    row.plateid = cmd.get_integer32("plateid");
    row.mapcopy = cmd.get_text("mapcopy");
    row.BGM = cmd.get_text("BGM");
    row.raid = cmd.get_integer32("raid");
    row.showother = cmd.get_integer32("showother");
    row.NormalSceneType = cmd.get_integer32("NormalSceneType");
    row.mapname = cmd.get_text("mapname");
    row.hideMiniMap = cmd.get_integer32("IsHideMinMap") != 0;
    _vecMapInfoDB.push_back(std::move(row));
  }
  // The vector is complete, so the row maps may point into it.
  for (stuMapInfoDB& row : _vecMapInfoDB) {
    // With a duplicate id or mapid the later row wins. The earlier one stays in the vector but
    // can't be reached through that key.
    _mapMapInfoDBForID[row.id] = &row;
    _mapMapInfoDBForMapID[row.mapid] = &row;
  }
  rebuildPerIdTables();
}

// Copies single columns out of the rows, so it must run after the by-id map is filled, and a later
// change to a row stays unseen here until the next rebuild.
void MapManager::rebuildPerIdTables() {
  _terrainMapping.clear();
  _terrainMiniMap.clear();
  _mapNameMap.clear();
  _mapBgm.clear();
  _mapType.clear();
  _mapcopy.clear();
  _canRideData.clear();
  _forceShowOther.clear();
  // Joined to the file name without a separator, so the configured value must bring its own final
  // slash: "X/" and "a1" give "X/a1.zmp". With no setting the bare file name is left.
  const std::string sceneFolder = CFGReader::instance()->get_profile_string("Art", "Scene", "");
  // Goes over the by-id map and not the vector, so for duplicate ids these tables agree with
  // searchMapInfoForID.
  for (const auto& [id, row] : _mapMapInfoDBForID) {
    _terrainMapping[id] = sceneFolder + row->mapid + ".zmp";
    _terrainMiniMap[id] = row->mapid;
    _mapNameMap[id] = row->mapname;
    _mapBgm[id] = row->BGM;
    _mapType[id] = row->NormalSceneType;
    _mapcopy[id] = row->mapcopy;
    _canRideData[id] = row->raid != 0;
    _forceShowOther[id] = row->showother != 0;
  }
}

const stuMapInfoDB* MapManager::searchMapInfoForID(unsigned id) const {
  return valueOr(_mapMapInfoDBForID, id, nullptr);
}

const stuMapInfoDB* MapManager::searchInstanceMapInfoForID(unsigned id) const {
  const stuMapInfoDB* row = searchMapInfoForID(id);
  return row && row->maptype != 0 ? row : nullptr;
}

const stuMapInfoDB* MapManager::searchMapInfoForMapID(const std::string& mapid) const {
  return valueOr(_mapMapInfoDBForMapID, mapid, nullptr);
}

std::string MapManager::getMapNameForMapID(const std::string& mapid) const {
  const stuMapInfoDB* row = searchMapInfoForMapID(mapid);
  return row ? row->mapname : std::string();
}

std::string MapManager::getMapName(unsigned id) const { return valueOr(_mapNameMap, id, {}); }

std::string MapManager::getMapName(const std::string& fileName) const {
  // 300 units of text and one zero unit that the conversion never writes,
  // so a name that fills the field still ends.
  WCHAR text[301] = {};
  Utf8ToUtf16(fileName.c_str(), text, 300 * sizeof(WCHAR), 0);
  // The checksum of the UTF-16 text is used as the map id, so a name is found only if its row's id
  // equals that checksum. getMapNameForMapID compares the mapid column instead.
  return getMapName(message_id_crc_32(text));
}

std::string MapManager::getMapCopyName(unsigned id) const { return valueOr(_mapcopy, id, {}); }

const stdBaseMapInfoDB* MapManager::GetMapBoxSize(const std::string& terrain) const {
  auto found = _mapBoxSize.find(terrain);
  return found == _mapBoxSize.end() ? nullptr : &found->second;
}

// Chunk decoding calls this from loader threads, and no lock is taken, so the base table must not
// be loaded again while chunks are being decoded.
std::string MapManager::getMapMD5(const std::string& terrain) const {
  const stdBaseMapInfoDB* row = GetMapBoxSize(terrain);
  return row ? row->md5 : std::string();
}

int MapManager::getMapType(unsigned id) const { return valueOr(_mapType, id, 0); }

int MapManager::getMapType() const { return getMapType(_curMapId); }

std::string MapManager::GetMimiMapFileName(unsigned id) const {
  const stuMapInfoDB* row = searchMapInfoForID(id);
  // The mini map table only confirms that the id is known. The name returned is the terrain's, so
  // maps sharing a terrain share one mini map file.
  return _terrainMiniMap.contains(id) && row ? row->mapcopy : std::string();
}

std::string MapManager::GetMapTmxName(unsigned id) const {
  return valueOr(_terrainMapping, id, {});
}

std::string MapManager::getCurBgm() const { return valueOr(_mapBgm, _curMapId, {}); }

bool MapManager::canCurMapRide() const { return valueOr(_canRideData, _curMapId, false); }

bool MapManager::forceShowOther() const { return forceShowOther(_curMapId); }

bool MapManager::forceShowOther(unsigned id) const { return valueOr(_forceShowOther, id, false); }

// The cache owns the row and holds it by pointer, so the result stays valid as more buffs are
// added. It is never null: an unknown id gives a row with only its id set.
stuDBBuffer* MapManager::getBufferForDB(int id) {
  auto found = _mapDBBuffer.find(id);
  if (found != _mapDBBuffer.end()) return found->second.get();
  // Stored before the query, so a buff the table lacks stays cached empty.
  stuDBBuffer* row = (_mapDBBuffer[id] = std::make_unique<stuDBBuffer>()).get();
  row->id = id;
  DB_CMD cmd("Buffer", "SELECT * FROM Buffer WHERE BufferId = ?1", id, true);
  if (cmd.retrieve_row()) {
    row->name = cmd.get_text("name");
    row->detail = cmd.get_text("detail");
    row->icon = cmd.get_text("icon");
    row->iconmin = cmd.get_text("iconmin");
    row->skillid = cmd.get_integer32("SkillId");
    row->nShow = cmd.get_integer32("Show");
    row->effectid = cmd.get_integer32("BuffEffectId");
    row->groupType = cmd.get_integer32("OutGroupColorIndex");
    row->priority = cmd.get_integer32("InGroupColorIndex");
    row->roleColor = cmd.get_text("RoleColor");
    // Read as 64 bits like the map ids, so values above the signed 32-bit range survive the cast
    // to unsigned.
    row->uEffect1 = static_cast<unsigned>(cmd.get_integer64("Effect1"));
  }
  return row;
}

std::optional<RoleBuffRow> MapManager::getBuffRow(int id) {
  const stuDBBuffer* row = getBufferForDB(id);
  // Needs no null check because getBufferForDB always returns a row. The result therefore always
  // holds a value, with the row's defaults for an unknown buff.
  return RoleBuffRow{row->skillid, row->nShow};
}

int MapManager::getHideMonster() const { return _map ? _map->getHideMonster() : 0; }

void MapManager::clearCreatureData() {
  // Each lock covers one list and is released before the next is taken, so two are never held at
  // once. Another thread may briefly find one list empty and the next still filled.
  for (c_safe_list<CreatureInfo>* list : {&_npcAreaInfo, &_monsterAreaInfo, &_GatherAreaInfo}) {
    std::lock_guard<c_safe_list<CreatureInfo>> lock(*list);
    list->clear();
  }
}
