// The growth tables' lookups and sums, and the class's life cycle. The
// server messages, the notices and the numerals are in ExternMgrNotices.cpp.
#include "GameLogic/ExternMgr.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

#include "DB/DB_CMD.h"
#include "GameLogic/ManagerSources.h"
#include "platform/android/Log.h"

namespace {

// Role attributes read here.
constexpr int kAttrRoleClass = 10006;
constexpr int kAttrWeiWang = 71;

// A decimal signed 64-bit number, after any leading blanks and with an
// optional sign; 0 for text that starts otherwise or does not fit.
int64_t decimal64(const std::string& text, int typeId) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  // std::from_chars takes a minus sign but neither leading blanks nor a plus, so both are stepped
  // over first. " +42" gives 42, and "12ab" gives 12 because the text after the digits is ignored.
  if (at < text.size() && text[at] == '+') ++at;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  (void)end;
  // Only a number too large or too small for 64 bits is logged; text without a number falls to the
  // last line and gives 0 silently.
  if (error == std::errc::result_out_of_range) {
    android::log_failure("ExternMgr", "cannot read the treasure's Name",
                         "FaBao " + std::to_string(typeId), "'" + text + "' is past 64 bits");
    return 0;
  }
  return error == std::errc() ? value : 0;
}

// The numbered attribute columns "AttriType_0".."AttriType_<n-1>" and
// their values.
template <size_t N>
void readPairs(const DB_CMD& cmd, int32_t (&types)[N], int32_t (&values)[N]) {
  char column[32];
  // N is taken from the proto's own arrays, so both must have the same length, and lengthening
  // them reads more columns without a change here. Index 2 reads "AttriType_2" and "AttriValue_2".
  for (size_t i = 0; i < N; ++i) {
    std::snprintf(column, sizeof column, "AttriType_%zu", i);
    types[i] = cmd.get_integer32(column);
    std::snprintf(column, sizeof column, "AttriValue_%zu", i);
    values[i] = cmd.get_integer32(column);
  }
}

void readWing(const DB_CMD& cmd, tagWingProto& proto) {
  proto.iWingID = static_cast<uint32_t>(cmd.get_integer32("id"));
  proto.iNextWindID = static_cast<uint32_t>(cmd.get_integer32("nextid"));
  proto.iLevel = cmd.get_integer32("level");
  proto.strWingName = cmd.get_text("wingname");
  proto.strRank = cmd.get_text("rankicon");
  proto.iGoldCost = cmd.get_integer32("costgold");
  char column[32];
  // The item columns count from 1, unlike the attribute columns: i = 0 reads "item1_id" and
  // "item1_value".
  for (int i = 0; i < 5; ++i) {
    std::snprintf(column, sizeof column, "item%d_id", i + 1);
    proto.iItemID[i] = cmd.get_integer32(column);
    std::snprintf(column, sizeof column, "item%d_value", i + 1);
    proto.iItemCount[i] = cmd.get_integer32(column);
  }
  proto.iMaxNeedLuckValue = cmd.get_integer32("maxBleValue");
}

// Every pair of a found row whose type is at least 1 adds to its total.
template <size_t N>
void addPairs(std::map<int, int>& totals, const int32_t (&types)[N], const int32_t (&values)[N]) {
  // A type seen for the first time starts from 0, and repeated types add up: the pairs (5, 10) and
  // (5, 20) make totals[5] 30. Types of 0 or below, the preset -1 among them, are passed over.
  for (size_t i = 0; i < N; ++i)
    if (types[i] >= 1) totals[types[i]] += values[i];
}

template <size_t N>
void presetPairs(int32_t (&types)[N], int32_t (&values)[N]) {
  // Type -1 is below the limit of addPairs, so a proto that no row has filled adds nothing to a
  // total.
  for (size_t i = 0; i < N; ++i) types[i] = values[i] = -1;
}

}  // namespace

ExternMgr* ExternMgr::getInstance() {
  static ExternMgr instance;
  return &instance;
}

ExternMgr::ExternMgr() = default;

void ExternMgr::initDB() { initFaBaoData(); }

void ExternMgr::initFaBaoData() {
  DB_CMD cmd("FaBao", "SELECT * FROM FaBao", true);
  while (cmd.retrieve_row()) {
    const int typeId = cmd.get_integer32("TypeId");
    // A repeated TypeId overwrites the same entry, so the last row wins. Reading the table again
    // refreshes entries in place and removes none.
    FaBaoData& row = _mapFaBaoData[typeId];
    row.typeID = typeId;
    row.name = decimal64(cmd.get_text("Name"), typeId);
    // The column holds hundredths: 150 becomes 1.5.
    row.scale = static_cast<float>(cmd.get_integer32("Scale")) / 100.0f;
    // This and the two limits are narrowed to 16 bits, so the table's values must stay within
    // -32768 to 32767.
    row.offsetY = static_cast<int16_t>(cmd.get_integer32("OffsetY"));
    row.limitMin = static_cast<int16_t>(cmd.get_integer32("LimitMin"));
    row.limitMax = static_cast<int16_t>(cmd.get_integer32("LimitMax"));
    row.shadow = cmd.get_integer32("Shadow") != 0;
  }
}

const FaBaoData* ExternMgr::GetFaBaoDataWithID(int typeID) const {
  const auto found = _mapFaBaoData.find(typeID);
  return found == _mapFaBaoData.end() ? nullptr : &found->second;
}

// Empties what belongs to the role. The tables already read, the wing and LingBao caches and the
// two attribute totals are left alone, so the totals keep their old sums until the Update methods
// run again.
void ExternMgr::initData() {
  m_RoleExtendData.clear();
  m_MapQiHunInfo.clear();
  m_mapJingHua.clear();
  m_iBuyUseItemTypeID = 0;
  m_iCurWeiWangLevel = 0;
  m_iCurLearnMethodID = 0;
  m_iCurMethodValue = 0;
  m_iCurShenWeiLevel = 0;
  m_iCurHadGongXunValue = 0;
}

// Gives each slot from 0 to kSlots - 1 an entry, which GetQiHunData and the two total methods rely
// on. To start the slots afresh, initData has to run first, because existing entries are not
// overwritten.
void ExternMgr::InitEquipData() {
  for (int slot = 0; slot < kSlots; ++slot) {
    tagRoleEquipPosInfo info;
    info.equip_pos = static_cast<uint32_t>(slot);
    m_MapQiHunInfo.emplace(slot, info);  // a slot present stays
  }
}

// The proto is written only when a row is found, so a caller must preset it to recognise a miss.
// If several rows match, the last one wins. The other table lookups in this class that fill a
// proto follow the same rule.
void ExternMgr::GetHeartMethodData(int id, int cls, tagHeartMethodProto& proto) const {
  DB_CMD cmd("HeartMethod", "SELECT * FROM HeartMethod WHERE id = ?1 and vocation = ?2", id, cls,
             true);
  while (cmd.retrieve_row()) {
    proto.iMethodLevel = cmd.get_integer32("id");
    proto.stName = cmd.get_text("HeartmethodName");
    proto.strIcon = cmd.get_text("Heartmethodicon");
    proto.iLevel = cmd.get_integer32("LevelLimit");
    proto.iCostMethod = cmd.get_integer32("CostHeartmethod");
    readPairs(cmd, proto.iAttriType, proto.iAttriValue);
  }
}

// A found wing is kept by id and copied out on later calls. A miss is not kept: an unknown id
// leaves the proto untouched and queries the table each time.
void ExternMgr::GetWingWithID(uint32_t wingID, tagWingProto& proto) {
  const auto cached = _mapWingAdvanced.find(wingID);
  if (cached != _mapWingAdvanced.end()) {
    proto = cached->second;
    return;
  }
  DB_CMD cmd("WingAdvanced", "SELECT * FROM WingAdvanced WHERE id = ?1", static_cast<int>(wingID),
             true);
  while (cmd.retrieve_row()) {
    readWing(cmd, proto);
    _mapWingAdvanced[proto.iWingID] = proto;
  }
}

// Finds the wing that advances into the given one: with a row of id 4 and nextid 5, asking for 5
// gives wing 4. This needs its own map, since the same number means a different row in the map
// kept by id.
void ExternMgr::GetWingWithNextID(uint32_t nextID, tagWingProto& proto) {
  const auto cached = _mapWingAdvancedNext.find(nextID);
  if (cached != _mapWingAdvancedNext.end()) {
    proto = cached->second;
    return;
  }
  DB_CMD cmd("WingAdvanced", "SELECT * FROM WingAdvanced WHERE nextid = ?1",
             static_cast<int>(nextID), true);
  while (cmd.retrieve_row()) {
    readWing(cmd, proto);
    _mapWingAdvancedNext[proto.iNextWindID] = proto;
  }
}

void ExternMgr::GetShenWeiData(int level, int cls, tagShenWeiProto& proto) const {
  DB_CMD cmd("ShenWei", "SELECT * FROM ShenWei WHERE level = ?1 and vocation = ?2", level, cls,
             true);
  while (cmd.retrieve_row()) {
    proto.iLevel = cmd.get_integer32("level");
    proto.strRank = cmd.get_text("rank_icon");
    proto.strBody = cmd.get_text("shenwei_icon");
    proto.iNeedValue = cmd.get_integer32("exploit_cost");
    proto.iNeedXinFaLevel = cmd.get_integer32("xinfa_level");
    proto.iNeedRoleLevel = cmd.get_integer32("chr_level");
    readPairs(cmd, proto.iAttriType, proto.iAttriValue);
  }
}

// Nothing is cached here, so UpdateTotalValue runs one query for each slot with a level above 0.
void ExternMgr::GetQiHunLevelData(int level, int cls, tagQiHunProto& proto) const {
  DB_CMD cmd("QiHun", "SELECT * FROM QiHun WHERE level = ?1 and vocation = ?2", level, cls, true);
  while (cmd.retrieve_row()) {
    proto.iLevel = cmd.get_integer32("level");
    proto.iItemCost = cmd.get_integer32("stone_cost");
    proto.iNeedXinFaLevel = cmd.get_integer32("xinfa_level");
    proto.iNeedRoleLevel = cmd.get_integer32("chr_level");
    readPairs(cmd, proto.iAttriType, proto.iAttriValue);
  }
}

void ExternMgr::GetBuWeiLevelData(int slot, int level, int cls, tagBuWeiQHProto& proto) const {
  // The values are bound in the order of the placeholders, slot, class, level, which differs from
  // the order of the parameters. All three are int, so a swap would compile and quietly select
  // another row.
  DB_CMD cmd("EquipWeiStrengthen",
             "SELECT * FROM EquipWeiStrengthen WHERE position = ?1 and vocation = ?2 and "
             "level = ?3",
             slot, cls, level, true);
  while (cmd.retrieve_row()) {
    proto.iLevel = cmd.get_integer32("level");
    proto.iPos = cmd.get_integer32("position");
    proto.iItemTypeID = cmd.get_integer32("material_id");
    proto.iItemCost = cmd.get_integer32("material_cost");
    proto.iGoldCost = cmd.get_integer32("gold_cost");
    proto.iYuanBaoCost = cmd.get_integer32("yuanbaocost");
    proto.iSuccess = cmd.get_integer32("rate");
    proto.iNeedXinFaLevel = cmd.get_integer32("xinfa_level");
    proto.iNeedRoleLevel = cmd.get_integer32("chr_level");
    readPairs(cmd, proto.iAttriType, proto.iAttriValue);
  }
}

void ExternMgr::GetLingBaoDataWithID(int id, tagLingBaoProto& proto) {
  const auto cached = _mapLingBao.find(static_cast<uint32_t>(id));
  if (cached != _mapLingBao.end()) {
    proto = cached->second;
    return;
  }
  DB_CMD cmd("LingBao", "SELECT * FROM LingBao WHERE id = ?1", id, true);
  while (cmd.retrieve_row()) {
    proto.iEquipTypeID = cmd.get_integer32("id");
    proto.iNextEquipID = cmd.get_integer32("nextid");
    proto.iLingBaoType = cmd.get_integer32("lingbaotype");
    proto.iLevel = cmd.get_integer32("level");
    proto.iNeedValue = cmd.get_integer32("jinghuacost");
    proto.strRank = cmd.get_text("jiecengicon");
    proto.strBody = cmd.get_text("lingbaoicon");
    proto.iNeedXinFaLevel = cmd.get_integer32("needheartmethodlevel");
    proto.iNeedRoleLevel = cmd.get_integer32("needlevel");
    // The query matches on id, so the row's own id is the key the next call looks up.
    _mapLingBao[static_cast<uint32_t>(proto.iEquipTypeID)] = proto;
  }
}

void ExternMgr::GetWeiWangDataWithLevel(int level, int cls, tagWeiWangProto& proto) const {
  DB_CMD cmd("WeiMing", "SELECT * FROM WeiMing WHERE level = ?1 and vocation = ?2", level, cls,
             true);
  while (cmd.retrieve_row()) {
    proto.iWeiWangLevel = cmd.get_integer32("level");
    proto.strWeiWangName = cmd.get_text("weiwangname");
    proto.iLevelUpValue = cmd.get_integer32("upcostweiwang");
    proto.iDownLevelValue = cmd.get_integer32("deductweiwang");
    readPairs(cmd, proto.iAttriType, proto.iAttriValue);
  }
}

void ExternMgr::LoadWeiWangMaxValue() {
  m_vecWeiWangMax.clear();
  // The ordered map sorts the rows by level whatever their order in the table. The vector's index
  // equals the level only if the levels run from 0 without gaps: levels 0, 1 and 3 would put level
  // 3 at index 2.
  std::map<int, int32_t> byLevel;
  DB_CMD cmd("WeiMing", "SELECT * FROM WeiMing", true);
  while (cmd.retrieve_row()) {
    const int level = cmd.get_integer32("level");
    // Negative levels are dropped, since they would sort to the front and shift the index of every
    // level after them.
    if (level >= 0) byLevel.emplace(level, cmd.get_integer32("upcostweiwang"));  // the first stays
  }
  for (const auto& [level, value] : byLevel) m_vecWeiWangMax.push_back(value);
}

int ExternMgr::GetJinHua(int type) const {
  const auto found = m_mapJingHua.find(type);
  return found == m_mapJingHua.end() ? 0 : found->second;
}

// Null for a slot without an entry, as for all slots between initData and InitEquipData.
const tagRoleEquipPosInfo* ExternMgr::GetQiHunData(int slot) const {
  const auto found = m_MapQiHunInfo.find(slot);
  return found == m_MapQiHunInfo.end() ? nullptr : &found->second;
}

// The sums are built anew from the slots, not adjusted, so this has to run after a slot's soul
// level or the class changes; until then GetTotalValueWithType answers from the old sums.
void ExternMgr::UpdateTotalValue(int cls) {
  m_TotalAttriValue.clear();
  for (const auto& [slot, info] : m_MapQiHunInfo) {
    if (info.equip_soul == 0) continue;
    // A fresh proto for each slot keeps one slot's pairs from being counted again when the next
    // slot's row is missing.
    tagQiHunProto proto;
    presetPairs(proto.iAttriType, proto.iAttriValue);
    GetQiHunLevelData(static_cast<int>(info.equip_soul), cls, proto);
    // On a miss the pairs are still -1, so nothing is added whatever the level field holds.
    if (proto.iLevel >= 1) addPairs(m_TotalAttriValue, proto.iAttriType, proto.iAttriValue);
  }
}

// Works like UpdateTotalValue but on the strengthening levels and into its own map, so the two
// totals can be refreshed separately.
void ExternMgr::UpdateBuWeiTotalValue(int cls) {
  m_TotalQHAttriValue.clear();
  for (const auto& [slot, info] : m_MapQiHunInfo) {
    if (info.equip_Strengthen == 0) continue;
    tagBuWeiQHProto proto;
    presetPairs(proto.iAttriType, proto.iAttriValue);
    // The slot is part of the lookup here, so equal levels in two slots may bring different
    // attributes. The map's key goes in as the table's position without an offset.
    GetBuWeiLevelData(slot, static_cast<int>(info.equip_Strengthen), cls, proto);
    if (proto.iLevel >= 1) addPairs(m_TotalQHAttriValue, proto.iAttriType, proto.iAttriValue);
  }
}

// An attribute that no slot raises has no entry and counts as 0.
int ExternMgr::GetTotalValueWithType(int attrType) const {
  const auto found = m_TotalAttriValue.find(attrType);
  return found == m_TotalAttriValue.end() ? 0 : found->second;
}

int ExternMgr::GetBWQHTotalValueWithType(int attrType) const {
  const auto found = m_TotalQHAttriValue.find(attrType);
  return found == m_TotalQHAttriValue.end() ? 0 : found->second;
}

int64_t ExternMgr::GetCurWeiWangValue() const {
  return managerRoles().localAttribute(kAttrWeiWang).value_or(0);
}

int ExternMgr::GetCurWeiWangLevel() {
  const int64_t value = GetCurWeiWangValue();
  // Needs LoadWeiWangMaxValue first. The walk stops at the first threshold above the value, so
  // thresholds must rise with the level: with 0, 100 and 300, a value of 150 passes the first two
  // and gives level 1. A value equal to a threshold reaches its level.
  for (size_t i = 0; i < m_vecWeiWangMax.size() && value >= m_vecWeiWangMax[i]; ++i)
    m_iCurWeiWangLevel = static_cast<int32_t>(i);
  return m_iCurWeiWangLevel;
}

// The highest index, so four thresholds give 3; before they are loaded the result is -1. The size
// is cast before the subtraction, which keeps the arithmetic signed.
int ExternMgr::GetMaxWeiWangLevel() const { return static_cast<int>(m_vecWeiWangMax.size()) - 1; }

const WeiWangRoleProto* ExternMgr::GetWeiWangRole(int index) const {
  if (index < 0 || index >= 3) return nullptr;
  return &WeiWangRoleData[index];
}

int ExternMgr::localClass() const {
  // Without the attribute the class reads as 0, which a caller cannot tell from a real class 0.
  return static_cast<int>(managerRoles().localAttribute(kAttrRoleClass).value_or(0));
}
