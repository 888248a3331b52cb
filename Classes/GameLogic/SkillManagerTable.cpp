// The skill table and the group-attack cells, read once per process.
#include <string>

#include "DB/DB_CMD.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/SkillTableTexts.h"

// Fills the two tables that the lookups below and the casting code read. The cells must be loaded
// before the skills, because each skill's group area is worked out from them. If an id occurs
// twice, the later row replaces the earlier one.
void SkillManager::initDB() {
  {
    // The inner block ends this query's object before the second query is opened.
    DB_CMD cells("SkillRangeIndex", "SELECT * FROM SkillRangeIndex", true);
    while (cells.retrieve_row())
      _mapGroupItem[cells.get_integer32("id")] = {cells.get_integer32("x"),
                                                  cells.get_integer32("y")};
  }
  DB_CMD rows("SkillData", "SELECT * FROM SkillData", true);
  while (rows.retrieve_row()) {
    SkillTypeData row;
    row.iID = rows.get_integer32("ID");
    row.iType = rows.get_integer32("SkillType");
    row.iPassive = rows.get_integer32("passive");
    row.strEffectName = rows.get_text("EffectFile");
    row.strRideEffectFile = rows.get_text("RideEffectFile");
    row.strIcon = rows.get_text("ICON");
    row.iCD = rows.get_integer32("CD");
    row.iMP = rows.get_integer32("MP");
    row.AttackRange = rows.get_integer32("AttackRange");
    row.iPriority = rows.get_integer32("Priority");
    row.iEffectType = rows.get_integer32("EffectType");
    row.iDirType = rows.get_integer32("DirType");
    row.strDesc = rows.get_text("Desc");
    row.strSkillName = rows.get_text("skillName");
    row.iSkillTarget = rows.get_integer32("SkillTarget");
    row.iReplace = rows.get_integer32("replace");
    row.iProficiency = rows.get_integer32("proficiency");
    row.strMusicEffect = rows.get_text("MusicEffect");
    row.iLevel = rows.get_integer32("lv");
    row.iModelType = rows.get_integer32("modeltype");
    row.iReadyTime = rows.get_integer32("ReadyTime");
    row.strShake = rows.get_text("shake");
    row.nEffectTime = rows.get_integer32("EffectTime");
    row.nSoundStart = rows.get_integer32("StartSound");
    row.nSoundBullet = rows.get_integer32("ProcessSound");
    row.nSoundHit = rows.get_integer32("HitSound");
    row.iIndex = rows.get_integer32("ShowIndex");
    row.stiffTime = rows.get_integer32("StiffTime");
    row._shakeX = rows.get_integer32("shakex");
    row._shakeY = rows.get_integer32("shakey");
    row._skillkind = rows.get_integer32("skillkind");
    row._warriorType = rows.get_integer32("WarriorType");
    row.nIdx = rows.get_integer32("Index");
    row._nGroupAttack = rows.get_integer32("groupAttack");
    row._mapCostItemId = skillCostItems(rows.get_text("CostItemId"));
    // Needs _mapGroupItem complete, which is why this loop comes second.
    row._vecGroupArea = skillGroupArea(rows.get_text("groupArea"), _mapGroupItem);
    // The key is copied out before the row is moved into the map.
    const int id = row.iID;
    m_mapSkillTypeData[id] = std::move(row);
  }
}

// Null means an unknown id, and callers have to test for it. The pointer leads into the table
// itself, so the caller must not free it.
const SkillTypeData* SkillManager::GetSkillTypeData(int id) const {
  const auto row = m_mapSkillTypeData.find(id);
  return row == m_mapSkillTypeData.end() ? nullptr : &row->second;
}

// The levels of a skill have consecutive ids: for 1020101 it reads the row of 1020102 and returns
// that row's level. 0 means there is no such row, as after the last level.
int SkillManager::getNextLevel(int id, bool) const {
  const SkillTypeData* next = GetSkillTypeData(id + 1);
  return next ? next->iLevel : 0;
}

// An unknown id gives an empty name, not an error.
std::string SkillManager::getSkillNameByID(unsigned id) const {
  const SkillTypeData* row = GetSkillTypeData(static_cast<int>(id));
  return row ? row->strSkillName : std::string();
}

// An unknown id gives ESWT_Null, so a caller cannot tell it from a row that holds that value.
int SkillManager::getWarriorType(int id) const {
  const SkillTypeData* row = GetSkillTypeData(id);
  return row ? row->_warriorType : ESWT_Null;
}
