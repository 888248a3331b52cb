// The data table query globals: one row of a script's own query on a data
// database, and the prototype records of equipment, items, skills, buffs,
// titles and suits as tables with fixed keys, read from the caches of the
// managers that own the tables.
//
// A script's query runs as it stands, since that is what it is for, but
// only as a reader of the shared in-memory tables: one statement, nothing
// that writes or attaches, parameters bound and never put into the text.
#include "Script/Bindings/CppToLuaDB.h"

#include <cstdio>
#include <string>

#include "Base/TextEncoding.h"
#include "DB/DB_CMD.h"
#include "DB/stuDBBuffer.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TitleMgr.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"

namespace {

// The column type that DB_CMD_GET reads as text; columns of every other type are read as 32-bit
// integers.
constexpr int kTextColumn = 3;
// The number of the player attribute from which titleFitsClass reads the class.
constexpr int kClassAttribute = 10006;

// Passes the length along, so a zero byte does not cut the text short. Lua copies the bytes, which
// is why the local string may go out of scope afterwards.
void pushGBK(lua_State* L, const std::string& utf8) {
  const std::string gbk = UTF8ToGBK(utf8);
  lua_pushlstring(L, gbk.data(), gbk.size());
}

// Gives the colour as the text of a Lua table, red 255, green 128 and blue 0 becoming
// "{255,128,0}". The longest result for byte channels is 13 characters, well inside the buffer.
std::string colourText(const engine::Color3B& c) {
  char text[32];
  std::snprintf(text, sizeof text, "{%d,%d,%d}", c.r, c.g, c.b);
  return text;
}

// Titles of class-bound kinds pass only for their class; before the world
// (no player, class 0) only the titles every class may hold.
bool titleFitsClass(const tagTitleProto& title) {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  const int64_t roleClass = player ? player->getAttribute(kClassAttribute) : 0;
  // The three bound kinds are single bits, 1 shifted left by the class: 2 for class 1, 4 for class
  // 2, 8 for class 3. Every other value, 0 included, passes for everyone.
  switch (title.iJob) {
    case 2:
      return roleClass == 1;
    case 4:
      return roleClass == 2;
    case 8:
      return roleClass == 3;
    default:
      return true;
  }
}

// Leaves one new table on top of the stack for the caller to return or store. The size hint is
// nine fixed fields plus two per attribute, so a title with two attributes reserves 13.
void pushTitle(lua_State* L, const tagTitleProto& title) {
  lua_createtable(L, 0, 9 + 2 * static_cast<int>(title.vecAttr.size()));
  LUA_PUSH_S_NUMBER(L, "id", title.dwID);
  LUA_PUSH_S_STRGBK(L, "name", title.stName);
  LUA_PUSH_S_STRGBK(L, "att", title.stAtt);
  LUA_PUSH_S_STRGBK(L, "desc", title.stDesc);
  LUA_PUSH_S_STRGBK(L, "AnimaterId", title.ActionPic);
  LUA_PUSH_S_NUMBER(L, "Job", title.iJob);
  for (size_t k = 0; k < title.vecAttr.size(); ++k) {
    // The attribute keys count from 0, "AttriType_0" with "AttriValue_0" and so on. The table
    // holds no count, so a script finds the end by the first missing key.
    const std::string n = std::to_string(k);
    LUA_PUSH_S_NUMBER(L, ("AttriType_" + n).c_str(), title.vecAttr[k].type);
    LUA_PUSH_S_NUMBER(L, ("AttriValue_" + n).c_str(), title.vecAttr[k].value);
  }
  LUA_PUSH_S_BOOLEAN(L, "bHad", title.bHad);
  LUA_PUSH_S_BOOLEAN(L, "bEquipUp", title.bEquipUp);
  LUA_PUSH_S_BOOLEAN(L, "bShow", title.bShow);
}

// Arguments are the database, the SQL text and up to three parameters. Returns the first row as a
// table keyed by column name, or nothing when the query is refused or finds no row.
int toLua_DB_CMD_GET(lua_State* L) {
  DB_CMD query(LuaGetString(L, 1), true);
  // The query must be accepted before parameters can be bound to it; a refusal ends the call here
  // with no value.
  if (!query.begin_read_only(LuaGetString(L, 2))) return 0;
  // lua_isnumber also accepts a string that reads as a number, so "12" binds the integer 12. Only
  // other text is bound as text.
  if (lua_isnumber(L, 3))
    query.set_integer32(1, LuaGetInt(L, 3));
  else
    query.set_text(1, LuaGetString(L, 3));
  // An absent argument is not nil here: it binds 0.
  if (!lua_isnil(L, 4)) {
    query.set_integer32(2, LuaGetInt(L, 4));
    // The fifth argument counts only when the fourth is not nil: with 7, nil, 9 as the parameters,
    // 7 is bound and 9 is ignored.
    if (!lua_isnil(L, 5)) query.set_integer32(3, LuaGetInt(L, 5));
  }
  // All binding is done before this point. Parameters are numbered from 1, while the columns read
  // below are numbered from 0.
  query.doBegin();
  if (!query.retrieve_row()) return 0;
  const int columns = query.get_count();
  lua_createtable(L, 0, columns > 0 ? columns : 0);
  for (int i = 0; i < columns; ++i) {
    // The column name becomes the key byte for byte, without the GBK conversion that text values
    // get. If two columns share a name the later one wins, so such queries need an alias.
    const std::string name = query.get_name(i);
    lua_pushlstring(L, name.data(), name.size());
    if (query.get_type(i) == kTextColumn)
      pushGBK(L, query.get_text(i));
    else
      lua_pushinteger(L, query.get_integer32(i));
    // With key and value above it the table sits at -3; the call pops both and leaves the table on
    // top for the next column.
    lua_settable(L, -3);
  }
  return 1;
}

// The record comes back by reference, so there is no null case and the script gets a table for
// every id.
int toLua_DB_GetEquipDataWithID(lua_State* L) {
  const EquipTypeData& e = PackageManager::getInstance()->getEquipTypeData(LuaGetUInt(L, 1));
  lua_createtable(L, 0, 44);
  LUA_PUSH_S_STRGBK(L, "Name", e.name);
  LUA_PUSH_S_STRGBK(L, "Profession", e.profession);
  LUA_PUSH_S_NUMBER(L, "Level", e.level);
  LUA_PUSH_S_NUMBER(L, "Durability", e.durability);
  LUA_PUSH_S_STRGBK(L, "Pos", e.pos);
  LUA_PUSH_S_NUMBER(L, "PosIndex", e.posIndex);
  LUA_PUSH_S_NUMBER(L, "Sex", e.bySex);
  LUA_PUSH_S_NUMBER(L, "levelUpId", e.levelUpId);
  LUA_PUSH_S_NUMBER(L, "stuff1Id", e.stuffId[0]);
  LUA_PUSH_S_NUMBER(L, "stuff2Id", e.stuffId[1]);
  LUA_PUSH_S_NUMBER(L, "stuff3Id", e.stuffId[2]);
  LUA_PUSH_S_NUMBER(L, "stuff1Num", e.stuffNum[0]);
  LUA_PUSH_S_NUMBER(L, "stuff2Num", e.stuffNum[1]);
  LUA_PUSH_S_NUMBER(L, "stuff3Num", e.stuffNum[2]);
  LUA_PUSH_S_NUMBER(L, "Luck", e.luck);
  LUA_PUSH_S_NUMBER(L, "AttackSpeedType", e.AttackSpeedType);
  LUA_PUSH_S_NUMBER(L, "AttackSpeed", e.AttackSpeed);
  LUA_PUSH_S_STRING(L, "MaleEquipView", e.MaleView);
  LUA_PUSH_S_STRING(L, "FemaleEquipView", e.FemaleView);
  LUA_PUSH_S_NUMBER(L, "SuitID", e.iSuitID);
  // The scripts' names; base attribute 18 writes "AttackSpeed" again.
  static const char* const kBase[EquipBaseAttr::kValues] = {
      "ZAtcMin",  "ZActMax",  "FAtcMin",  "FAtcMax", "DAtcMin",    "DAtcMiax", "WFangMax",
      "WFangMin", "MFangMax", "MFangMin", "Life",    "Mafa",       "Hit",      "Miss",
      "Baoji",    "renxing",  "baoshang", "hphuifu", "AttackSpeed"};
  // This loop has to stay after the fixed fields: its last pass stores base attribute 18 under
  // "AttackSpeed", replacing the value set above, and that is what scripts read. The names must
  // follow the order of the attribute array, and their spelling is what scripts look up.
  for (int i = 0; i < EquipBaseAttr::kValues; ++i)
    LUA_PUSH_S_NUMBER(L, kBase[i], e.equipAttr.data[static_cast<size_t>(i)]);
  LUA_PUSH_S_NUMBER(L, "RankIndex", e.rankIndex);
  LUA_PUSH_S_NUMBER(L, "NewnessUseTimes", e.iNewnessUseTimes);
  LUA_PUSH_S_NUMBER(L, "iWeight", e.iWeight);
  return 1;
}

// Gives one field without building the whole table, for scripts that need nothing else; the rank
// call below does the same.
int toLua_DB_GetEquipDataPosIndex(lua_State* L) {
  lua_pushinteger(L, PackageManager::getInstance()->getEquipTypeData(LuaGetUInt(L, 1)).posIndex);
  return 1;
}

int toLua_DB_GetEquipDataRankIndex(lua_State* L) {
  lua_pushinteger(L, PackageManager::getInstance()->getEquipTypeData(LuaGetUInt(L, 1)).rankIndex);
  return 1;
}

int toLua_DB_GeBufferDataWithID(lua_State* L) {
  MapManager* map = MapManager::peekInstance();
  const stuDBBuffer* buff = map ? map->getBufferForDB(static_cast<int>(LuaGetUInt(L, 1))) : nullptr;
  // Stands in when there is no map manager or no such buff, so the script gets a table of default
  // values instead of nil. It is declared in this scope because the reference below may point to
  // it until the function returns.
  const stuDBBuffer none;
  const stuDBBuffer& b = buff ? *buff : none;
  lua_createtable(L, 0, 7);
  LUA_PUSH_S_STRGBK(L, "name", b.name);
  LUA_PUSH_S_STRGBK(L, "detail", b.detail);
  LUA_PUSH_S_STRING(L, "icon", b.icon);
  LUA_PUSH_S_STRING(L, "iconmin", b.iconmin);
  LUA_PUSH_S_NUMBER(L, "id", b.id);
  LUA_PUSH_S_NUMBER(L, "SkillId", b.skillid);
  LUA_PUSH_S_NUMBER(L, "Show", b.nShow);
  return 1;
}

}  // namespace

// Shared by the lookups by id and by key. It returns the number of values pushed, so a caller can
// return its result directly as its own.
int toLua_PushPackageData(lua_State* L, const ItemTypeData& p) {
  lua_createtable(L, 0, 30);
  LUA_PUSH_S_STRGBK(L, "KeyName", p.KeyName);
  LUA_PUSH_S_NUMBER(L, "TypeId", p._typeid);
  LUA_PUSH_S_STRGBK(L, "Name", p.name);
  LUA_PUSH_S_NUMBER(L, "vocation", p.iClass);
  LUA_PUSH_S_NUMBER(L, "Type", p.type);
  LUA_PUSH_S_NUMBER(L, "CD", p.cdTime);
  LUA_PUSH_S_STRING(L, "TipIcon", p.TipIcon);
  LUA_PUSH_S_STRING(L, "Icon", p.icon);
  LUA_PUSH_S_STRING(L, "DropIcon", p.DropIcon);
  LUA_PUSH_S_STRGBK(L, "Desc", p.desc);
  LUA_PUSH_S_NUMBER(L, "spcialType", p.spcialType);
  LUA_PUSH_S_NUMBER(L, "autoSell", p.bAutoSell);
  LUA_PUSH_S_NUMBER(L, "UseTime", p.useTime);
  LUA_PUSH_S_NUMBER(L, "StackNumber", p.stackNumber);
  LUA_PUSH_S_NUMBER(L, "cansell", p.canSell);
  // The level needed for use is under "uselv"; the key "level" further down carries the item's
  // quality instead.
  LUA_PUSH_S_NUMBER(L, "uselv", p.level);
  LUA_PUSH_S_NUMBER(L, "period", p.period);
  LUA_PUSH_S_NUMBER(L, "special_value_1", p.special_value_1);
  LUA_PUSH_S_NUMBER(L, "CDGroup", p.iCDGroup);
  LUA_PUSH_S_STRING(L, "sdesc", p.desc2);
  LUA_PUSH_S_NUMBER(L, "price", p.iPrice);
  LUA_PUSH_S_NUMBER(L, "special_value_2", p.special_value_2);
  LUA_PUSH_S_NUMBER(L, "level", p.iItemQuality);
  LUA_PUSH_S_NUMBER(L, "iQuickUse", p.iQuickUse);
  LUA_PUSH_S_NUMBER(L, "RightclickUse", p.bIsInterruptFinding);
  LUA_PUSH_S_NUMBER(L, "IsInterruptAttack", p.bIsInterruptAttack);
  LUA_PUSH_S_NUMBER(L, "QuikPut", p.iQuickPut);
  LUA_PUSH_S_NUMBER(L, "iWeight", p.iWeight);
  LUA_PUSH_S_STRING(L, "color", colourText(p.crClr));
  LUA_PUSH_S_STRING(L, "strokecolor", colourText(p.crClrStroke));
  return 1;
}

namespace {

// Always returns a table, since the lookup by id yields a reference. The lookup by key below can
// fail and then returns nothing.
int toLua_DB_GePackageDataWithID(lua_State* L) {
  return toLua_PushPackageData(L, PackageManager::getInstance()->getItemTypeData(LuaGetUInt(L, 1)));
}

int toLua_DB_GePackageDataWithKey(lua_State* L) {
  // The key comes from the script in GBK and is turned into UTF-8 for the lookup.
  const ItemTypeData* p =
      PackageManager::getInstance()->getPackateForKey(GBKToUTF8(LuaGetString(L, 1)));
  return p ? toLua_PushPackageData(L, *p) : 0;
}

int toLua_DB_GeSkillDataWithID(lua_State* L) {
  const SkillTypeData* s =
      SkillManager::getInstance()->GetSkillTypeData(static_cast<int>(LuaGetUInt(L, 1)));
  // A missing skill answers the number 0, not nil. In Lua 0 counts as true, so a script has to
  // compare the result with 0 before indexing it.
  if (!s) {
    lua_pushinteger(L, 0);
    return 1;
  }
  lua_createtable(L, 0, 32);
  LUA_PUSH_S_NUMBER(L, "ID", s->iID);
  LUA_PUSH_S_NUMBER(L, "SkillType", s->iType);
  LUA_PUSH_S_NUMBER(L, "passive", s->iPassive);
  LUA_PUSH_S_STRING(L, "EffectFile", s->strEffectName);
  LUA_PUSH_S_STRING(L, "RideEffectFile", s->strRideEffectFile);
  LUA_PUSH_S_STRING(L, "ICON", s->strIcon);
  LUA_PUSH_S_NUMBER(L, "CD", s->iCD);
  LUA_PUSH_S_NUMBER(L, "MP", s->iMP);
  LUA_PUSH_S_NUMBER(L, "AttackRange", s->AttackRange);
  LUA_PUSH_S_NUMBER(L, "Priority", s->iPriority);
  LUA_PUSH_S_NUMBER(L, "EffectType", s->iEffectType);
  LUA_PUSH_S_NUMBER(L, "DirType", s->iDirType);
  LUA_PUSH_S_STRGBK(L, "Desc", s->strDesc);
  LUA_PUSH_S_STRGBK(L, "skillName", s->strSkillName);
  LUA_PUSH_S_NUMBER(L, "SkillTarget", s->iSkillTarget);
  LUA_PUSH_S_NUMBER(L, "replace", s->iReplace);
  LUA_PUSH_S_NUMBER(L, "proficiency", s->iProficiency);
  LUA_PUSH_S_STRING(L, "MusicEffect", s->strMusicEffect);
  LUA_PUSH_S_NUMBER(L, "lv", s->iLevel);
  LUA_PUSH_S_NUMBER(L, "modeltype", s->iModelType);
  LUA_PUSH_S_NUMBER(L, "ReadyTime", s->iReadyTime);
  LUA_PUSH_S_STRING(L, "shake", s->strShake);
  LUA_PUSH_S_NUMBER(L, "EffectTime", s->nEffectTime);
  LUA_PUSH_S_NUMBER(L, "StartSound", s->nSoundStart);
  LUA_PUSH_S_NUMBER(L, "ProcessSound", s->nSoundBullet);
  LUA_PUSH_S_NUMBER(L, "HitSound", s->nSoundHit);
  // "ShowIndex" and the "Index" set last come from two different fields, iIndex and nIdx, and are
  // not interchangeable.
  LUA_PUSH_S_NUMBER(L, "ShowIndex", s->iIndex);
  LUA_PUSH_S_NUMBER(L, "shakex", s->_shakeX);
  LUA_PUSH_S_NUMBER(L, "shakey", s->_shakeY);
  LUA_PUSH_S_NUMBER(L, "StiffTime", s->stiffTime);
  LUA_PUSH_S_NUMBER(L, "groupAttack", s->_nGroupAttack);
  LUA_PUSH_S_NUMBER(L, "Index", s->nIdx);
  return 1;
}

// Every title fits one slot of the stack while it is filled; the array is
// built one entry at a time.
int toLua_DB_GetAllTitle(lua_State* L) {
  const auto& titles = TitleMgr::getInstance()->getAllTitle();
  lua_newtable(L);
  int index = 0;
  for (const auto& [id, title] : titles) {
    // Skipped titles do not advance the index, so the array has no holes: if the second of three
    // titles does not fit, the other two land at 1 and 2.
    if (!titleFitsClass(title)) continue;
    pushTitle(L, title);
    // Stores the title and pops it, leaving the outer array on top for the next round.
    lua_rawseti(L, -2, ++index);
  }
  return 1;
}

// A title bound to another class answers the same as an unknown id: no value at all.
int toLua_DB_GetTitleByID(lua_State* L) {
  const tagTitleProto* title = TitleMgr::getInstance()->getTitleProto(LuaGetUInt(L, 1));
  if (!title || !titleFitsClass(*title)) return 0;
  pushTitle(L, *title);
  return 1;
}

// Builds nested tables: the suit has "Name" and "Info", each entry of "Info" has "Count" and
// "Data", and each entry of "Data" has "ArrType" and "Value". Both arrays count from 1.
int toLua_DB_GetSuitAttriByID(lua_State* L) {
  const sEquipSuitAttriData* suit =
      PackageManager::getInstance()->GetSuitAttri(static_cast<int>(LuaGetUInt(L, 1)));
  if (!suit) return 0;
  lua_createtable(L, 0, 2);
  LUA_PUSH_S_STRGBK(L, "Name", suit->strSuitName);
  // The key is pushed first and waits under its array until the lua_settable after the loop joins
  // them to the suit. "Data" works the same way one level down, so every push in between must be
  // matched by a pop.
  lua_pushstring(L, "Info");
  lua_createtable(L, static_cast<int>(suit->suitArrData.size()), 0);
  int index = 0;
  for (const auto& [count, bonuses] : suit->suitArrData) {
    lua_createtable(L, 0, 2);
    LUA_PUSH_S_NUMBER(L, "Count", count);
    lua_pushstring(L, "Data");
    lua_createtable(L, static_cast<int>(bonuses.size()), 0);
    int n = 0;
    for (const SuitArr& bonus : bonuses) {
      // The deepest point: seven values of this function are on the stack here, within the 20 free
      // slots Lua guarantees a C function, so no lua_checkstack is needed.
      lua_createtable(L, 0, 2);
      LUA_PUSH_S_NUMBER(L, "ArrType", bonus.iArrType);
      LUA_PUSH_S_NUMBER(L, "Value", bonus.iValue);
      lua_rawseti(L, -2, ++n);
    }
    // Attaches the filled array to its entry as "Data"; only then can the next line store the
    // finished entry in "Info".
    lua_settable(L, -3);
    lua_rawseti(L, -2, ++index);
  }
  lua_settable(L, -3);
  return 1;
}

int toLua_GetRoleAttrTypeName(lua_State* L) {
  pushGBK(L, TitleMgr::getInstance()->getAttrName(LuaGetInt(L, 1)));
  return 1;
}

int toLua_DB_GET_STR(lua_State* L) {
  pushGBK(L, StringMgr::getInstance()->getString(LuaGetInt(L, 1)));
  return 1;
}

}  // namespace

// The strings are what scripts call, so spellings such as "DB_GeBufferDataWithID" have to stay as
// they are. None of these calls is available to a script until this has run.
void RegistLuaDBData() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("DB_CMD_GET", toLua_DB_CMD_GET);
  lua->RegFunc("DB_GetEquipDataWithID", toLua_DB_GetEquipDataWithID);
  lua->RegFunc("DB_GetEquipDataPosIndex", toLua_DB_GetEquipDataPosIndex);
  lua->RegFunc("DB_GetEquipDataRankIndex", toLua_DB_GetEquipDataRankIndex);
  lua->RegFunc("DB_GeBufferDataWithID", toLua_DB_GeBufferDataWithID);
  lua->RegFunc("DB_GePackageDataWithID", toLua_DB_GePackageDataWithID);
  lua->RegFunc("DB_GePackageDataWithKey", toLua_DB_GePackageDataWithKey);
  lua->RegFunc("DB_GeSkillDataWithID", toLua_DB_GeSkillDataWithID);
  lua->RegFunc("DB_GetAllTitle", toLua_DB_GetAllTitle);
  lua->RegFunc("DB_GetTitleByID", toLua_DB_GetTitleByID);
  lua->RegFunc("DB_GetSuitAttriByID", toLua_DB_GetSuitAttriByID);
  lua->RegFunc("GetRoleAttrTypeName", toLua_GetRoleAttrTypeName);
  lua->RegFunc("DB_GET_STR", toLua_DB_GET_STR);
}
