// The role display tables: each key is queried the first time it is asked
// for and answered from the cache after, always as a copy. Display, mount,
// mount-model and special-effect misses are cached as defaults; creature
// misses (and creature rows without an animation file) are asked again.
// A table that cannot be opened gives the default record, silently.
#include "DB/DB_CMD.h"
#include "Role/CreatureText.h"
#include "Role/RoleManager.h"

namespace {

// Loads display, mount, mount-model, special-effect and creature records from the database and
// keeps them in memory. The getters follow one path: look in the map, query on a miss, fill the
// record from the row, store it and return it. Creatures can be asked for by id or by key name;
// _creatureKeyName leads from name to id, so a record loaded one way also serves the other.
// GetCreatureInfo fills the record for both and needs a cursor already standing on a row.
constexpr unsigned kNoId = 4294967295u;

// Keys travel as the 32-bit signed parameter of the query.
int keyOf(unsigned id) { return static_cast<int>(id); }

}  // namespace

RoleManager::DisplayData RoleManager::getDisplayData(unsigned id) {
  // Neither id is queried or stored; both get the default record.
  if (id == 0 || id == kNoId) return {};
  auto cached = _displayMap.find(id);
  if (cached != _displayMap.end()) return cached->second;
  DisplayData data;
  // An id above 2147483647 reaches the query as a negative number: 4294967294 is sent as -2.
  DB_CMD cmd("DisplayData", "SELECT * FROM DisplayData WHERE Id = ?1", keyOf(id), true);
  while (cmd.retrieve_row()) {
    data._animFile = cmd.get_text("AnimFile");
    data._animFileW = cmd.get_text("FamelAnimFile");
    data._animRiderFile = cmd.get_text("RideAnimFile");
    data._animRiderFileW = cmd.get_text("RideFamleAnimFile");
    // Colours keep only their low 8 bits, so the columns are expected to hold 0 to 255.
    data._r = static_cast<uint8_t>(cmd.get_integer32("red"));
    data._g = static_cast<uint8_t>(cmd.get_integer32("green"));
    data._b = static_cast<uint8_t>(cmd.get_integer32("blue"));
    // A -1 in the column becomes 4294967295, the id getSpecialEffectData answers without a query.
    data.effectId = static_cast<uint32_t>(cmd.get_integer32("specialEffectId"));
  }
  // Stored whether or not a row came, so an absent id costs one query; a row added to the table
  // afterwards is not seen while the entry stays.
  _displayMap[id] = data;
  return data;
}

RoleManager::RideData RoleManager::getRideData(unsigned lv) {
  // No level is turned away first, so 0 is queried and cached like the rest.
  auto cached = _rideData.find(lv);
  if (cached != _rideData.end()) return cached->second;
  RideData data;
  DB_CMD cmd("RideData", "SELECT * FROM ActivityInfo WHERE pagesign = ?1", keyOf(lv), true);
  // Should several rows match, each overwrites the one before and the last stays.
  while (cmd.retrieve_row()) {
    data.rideName = cmd.get_text("name");
    data.shadowFile = cmd.get_text("shadowFile");
    data.life = cmd.get_integer32("life");
    data.mana = cmd.get_integer32("mana");
    data.hit = cmd.get_integer32("hit");
    data.miss = cmd.get_integer32("miss");
    // Some columns and fields differ in name: "double" fills baoji here, and "lvl" fills lvExp
    // below, while getRideModeData puts its "lvl" into lvl.
    data.baoji = cmd.get_integer32("double");
    data.mianbao = cmd.get_integer32("mianbao");
    data.battlePt = cmd.get_integer32("zhandouli");
    data.speed = cmd.get_integer32("speed");
    data.lvExp = cmd.get_integer32("lvl");
    data.effect = cmd.get_integer32("effect");
  }
  _rideData[lv] = data;
  return data;
}

// Cached under mode id x 10 + gender, in unsigned 32-bit arithmetic.
RoleManager::RideModeData RoleManager::getRideModeData(unsigned id, int gender) {
  if (id == 0 || id == kNoId) return {};
  // Mode 12 with gender 1 is stored under 121. This needs a gender of one digit: 11 would give
  // 131, the key of mode 13 with gender 1.
  const uint32_t key = id * 10u + static_cast<uint32_t>(gender);
  auto cached = _rideModeData.find(key);
  if (cached != _rideModeData.end()) return cached->second;
  RideModeData data;
  DB_CMD cmd("RideModeData", "SELECT * FROM RideModeData WHERE modeId = ?1", keyOf(id), true);
  while (cmd.retrieve_row()) {
    // The query selects by mode alone, so rows for the other gender are passed over here. If none
    // fits, the default record is cached for this pair.
    if (cmd.get_integer32("gender") != gender) continue;
    data.roleAnimFile = cmd.get_text("RoleAnimFile");
    data.rideAnimFile = cmd.get_text("RideAnimFile");
    data.rideName = cmd.get_text("name");
    data.photo = cmd.get_text("photo");
    data.life = cmd.get_integer32("life");
    data.mana = cmd.get_integer32("mana");
    data.hit = cmd.get_integer32("hit");
    data.miss = cmd.get_integer32("miss");
    data.baoji = cmd.get_integer32("double");
    data.mianbao = cmd.get_integer32("mianbao");
    data.battlePt = cmd.get_integer32("zhandouli");
    data.speed = cmd.get_integer32("speed");
    data.lvl = cmd.get_integer32("lvl");
    data.showEffect = cmd.get_integer32("showEffect");
    data.changeName = cmd.get_integer32("changeName");
    // Any value other than 0 counts as yes.
    data.canRideInSafe = cmd.get_integer32("canraid") != 0;
  }
  _rideModeData[key] = data;
  return data;
}

// Only the id 4294967295 is answered without a query; 0 is asked for.
RoleManager::SpecialEffectData RoleManager::getSpecialEffectData(unsigned id) {
  if (id == kNoId) return {};
  auto cached = _specialEffectData.find(id);
  if (cached != _specialEffectData.end()) return cached->second;
  SpecialEffectData data;
  DB_CMD cmd("SpecialEffect", "SELECT * FROM SpecialEffect WHERE id = ?1", keyOf(id), true);
  while (cmd.retrieve_row()) {
    data.animFile = cmd.get_text("animFile");
    data.count = cmd.get_integer32("count");
    data.index = cmd.get_integer32("effectIndex");
    data.offsetX = cmd.get_integer32("offsetX");
    data.offsetY = cmd.get_integer32("offsetY");
    data.red = cmd.get_integer32("red");
    data.green = cmd.get_integer32("green");
    data.blue = cmd.get_integer32("blue");
  }
  _specialEffectData[id] = data;
  return data;
}

RoleManager::CreatureInfo RoleManager::getCreatureInfo(unsigned id) {
  if (id == 0 || id == kNoId) return {};
  auto cached = _creatureInfo.find(id);
  if (cached != _creatureInfo.end()) return cached->second;
  CreatureInfo info;
  DB_CMD cmd("CreatureInfo", "SELECT * FROM CreatureInfo WHERE AnimaterId = ?1", keyOf(id), true);
  // Only the first matching row is used, unlike the loops of the getters above.
  if (cmd.retrieve_row()) GetCreatureInfo(info, cmd);
  // A row without an animation file is still returned to the caller, but enters neither map.
  if (!info.animFile.empty()) {
    _creatureInfo[id] = info;
    // Filled together with _creatureInfo, so an id found through a name has its record cached as
    // well.
    _creatureKeyName[info.keyname] = id;
  }
  return info;
}

RoleManager::CreatureInfo RoleManager::getCreatureInfo(const std::string& key) {
  // An empty name is answered before the lookup, so a creature stored with an empty key name
  // cannot be reached through it.
  if (key.empty()) return {};
  auto known = _creatureKeyName.find(key);
  // The id form finds the record in its cache and runs no query.
  if (known != _creatureKeyName.end()) return getCreatureInfo(known->second);
  CreatureInfo info;
  DB_CMD cmd("CreatureInfo", "SELECT * FROM CreatureInfo WHERE KeyName = ?1", key, true);
  if (!cmd.retrieve_row()) return info;
  GetCreatureInfo(info, cmd);
  // The id must be read from the row, because info.id holds funid and not AnimaterId.
  const auto id = static_cast<uint32_t>(cmd.get_integer32("AnimaterId"));
  if (!info.animFile.empty()) {
    _creatureInfo[id] = info;
    _creatureKeyName[info.keyname] = id;
  }
  return info;
}

void GetCreatureInfo(RoleManager::CreatureInfo& info, DB_CMD& cmd) {
  info.Context = cmd.get_text("Context");
  info.keyname = cmd.get_text("KeyName");
  info.animFile = cmd.get_text("AnimaterFileName");
  info.creatureName = cmd.get_text("CreatureName");
  info.level = cmd.get_integer32("Level");
  info.boss = cmd.get_integer32("boss");
  info.nSoundBorn = cmd.get_integer32("BornBodySound");
  info.creaturetype = cmd.get_integer32("creaturetype");
  info.mapname = cmd.get_text("mapname");
  info.nMap = cmd.get_integer32("map");
  info.funtype = cmd.get_integer32("funtype");
  info.funid = cmd.get_integer32("funid");
  // A copy of funid; the AnimaterId used as the cache key is not kept in the record.
  info.id = info.funid;
  info.doopen = cmd.get_integer32("doopen");
  info.xpos = cmd.get_integer32("xpos");
  info.ypos = cmd.get_integer32("ypos");
  info.nSoundTransBody = cmd.get_integer32("TransBodySound");
  info.nSoundWarn = cmd.get_integer32("FindSound");
  info.nSoundStand = cmd.get_integer32("StandbySound");
  // The attack sounds are easy to swap: "AttackedSound" fills nSoundAttack, and "BeAttackedSound"
  // fills nSoundAttacked.
  info.nSoundAttack = cmd.get_integer32("AttackedSound");
  info.nSoundAttacked = cmd.get_integer32("BeAttackedSound");
  info.nSoundDeath = cmd.get_integer32("DeathSound");
  info.strFace = cmd.get_text("FaceIcon");
  info.bound = cmd.get_text("bound");
  info.skeleton = cmd.get_text("skeleton");
  info.iconminimap = cmd.get_text("iconminimap");
  // Works on the text read into info.bound above, so it must come after that line.
  readBoundRects(info.bound, info.rcBound);
  info.FootApertureFileName = cmd.get_text("FootApertureFileName");
  info.nScaleSize = cmd.get_integer32("monstersize");
  info.wingAniName = cmd.get_text("WingAniName");
  info.weaponAniName = cmd.get_text("WeaponAniName");
  info.headAniName = cmd.get_text("HeadAniName");
  const std::string offset = cmd.get_text("offset");
  // Without offset text the four fields keep the values the record came with.
  if (!offset.empty()) {
    // The zeros stand for numbers the text does not supply. The order is body, name, blood, blood
    // number.
    int32_t offsets[4] = {0, 0, 0, 0};
    scanBracedInts(offset, offsets, 4);
    info.nOffsetBody = offsets[0];
    info.nOffsetName = offsets[1];
    info.nOffsetBlood = offsets[2];
    info.nOffsetBloodNum = offsets[3];
  }
  info.isShowName = cmd.get_integer32("IsShowName");
  info.nameColor = readNameColor(cmd.get_text("color"));
}
