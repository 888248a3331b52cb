// The tuning table "GlobalVariable" read into the class-wide values of the
// roles, the head bars and the item manager; the alliance and war records
// between guilds; and the role type of a sex and a class.
#include <map>
#include <string_view>

#include "DB/DB_CMD.h"
#include "GameLogic/PackageManager.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"

namespace {

// One row: its number (`value`) and its text or second number (`des`).
using Apply = void (*)(DB_CMD& row, int32_t value);

// A point setting spreads over two columns: x is the row's value and y is des read as a number, so
// a value of 12 with a des of -30 gives (12, -30).
engine::Vec2 pointOf(DB_CMD& row, int32_t value) {
  return {static_cast<float>(value), static_cast<float>(row.get_integer32("des"))};
}

// The cast comes before the division so that fractions survive: 1500 ms give 1.5 s, where an
// integer division would give 1.
float secondsOf(int32_t milliseconds) { return static_cast<float>(milliseconds) / 1000; }

// Built once, on the first call, and shared afterwards. Each handler writes one class-wide setting
// and picks its own column: numbers come from value, texts from des, points from both. The
// string_view keys point at literals, which live as long as the program; a key made from a
// temporary string would dangle.
const std::map<std::string_view, Apply>& tuningKeys() {
  static const std::map<std::string_view, Apply> keys = {
      {"name_pos", [](DB_CMD& r, int32_t v) { Role::gCommomOffSet.RoleName = pointOf(r, v); }},
      {"guildname_pos",
       [](DB_CMD& r, int32_t v) { Role::gCommomOffSet.GuildName = pointOf(r, v); }},
      {"blood_pos", [](DB_CMD& r, int32_t v) { Role::gCommomOffSet.Blood = pointOf(r, v); }},
      {"bloodtext_pos", [](DB_CMD& r, int32_t v) { Role::gCommomOffSet.BloodTxt = pointOf(r, v); }},
      {"title_pos", [](DB_CMD& r, int32_t v) { Role::gCommomOffSet.Title = pointOf(r, v); }},
      {"name_ridepos", [](DB_CMD& r, int32_t v) { Role::gRideOffSet.RoleName = pointOf(r, v); }},
      {"guildname_ridepos",
       [](DB_CMD& r, int32_t v) { Role::gRideOffSet.GuildName = pointOf(r, v); }},
      {"blood_ridepos", [](DB_CMD& r, int32_t v) { Role::gRideOffSet.Blood = pointOf(r, v); }},
      {"bloodtext_ridepos",
       [](DB_CMD& r, int32_t v) { Role::gRideOffSet.BloodTxt = pointOf(r, v); }},
      {"title_ridepos", [](DB_CMD& r, int32_t v) { Role::gRideOffSet.Title = pointOf(r, v); }},
      {"base_speed", [](DB_CMD&, int32_t v) { Role::gRoleBaseSpeed = v; }},
      {"run_speed", [](DB_CMD&, int32_t v) { Role::gRoleRunBaseSpeed = v; }},
      {"role_say_off_y", [](DB_CMD&, int32_t v) { Role::gRoleSayOffY = v; }},
      {"new_map_sound", [](DB_CMD&, int32_t v) { Role::gSoundNewMapSound = v; }},
      {"player_dead_sound_woman", [](DB_CMD&, int32_t v) { Role::gSoundPlayerDead[0] = v; }},
      {"player_dead_sound_man", [](DB_CMD&, int32_t v) { Role::gSoundPlayerDead[1] = v; }},
      {"player_attacked_sound_woman",
       [](DB_CMD&, int32_t v) { Role::gSoundPlayerAttacked[0] = v; }},
      {"player_attacked_sound_man", [](DB_CMD&, int32_t v) { Role::gSoundPlayerAttacked[1] = v; }},
      {"gather_skilltype", [](DB_CMD&, int32_t v) { Role::gGatherSkillId = v; }},
      {"magic_time", [](DB_CMD&, int32_t v) { Role::gRoleMagicTime = secondsOf(v); }},
      {"attack_time", [](DB_CMD&, int32_t v) { Role::gRoleAttackTime = secondsOf(v); }},
      {"attackend_time", [](DB_CMD&, int32_t v) { Role::gRoleAttackEndTime = secondsOf(v); }},
      {"prepare_time", [](DB_CMD&, int32_t v) { Role::gRolePreAttackTime = secondsOf(v); }},
      {"doubleclicktime", [](DB_CMD&, int32_t v) { Role::gDoubleClickTime = secondsOf(v); }},
      {"mosterdeadboby", [](DB_CMD&, int32_t v) { Role::gMonsterDeathBody = v != 0; }},
      {"show_skeletion", [](DB_CMD&, int32_t v) { Role::gShowSkeletion = v != 0; }},
      {"role_weight", [](DB_CMD&, int32_t v) { Role::gRoleBaseWeight = v != 0; }},
      {"selectrole", [](DB_CMD& r, int32_t) { Role::gStrRoleSelect = r.get_text("des"); }},
      {"basemalerole", [](DB_CMD& r, int32_t) { Role::gStrRoleSimpleM = r.get_text("des"); }},
      {"basefemalerole", [](DB_CMD& r, int32_t) { Role::gStrRoleSimpleW = r.get_text("des"); }},
      {"basemaleroleluoti", [](DB_CMD& r, int32_t) { Role::gStrRoleLuotiM = r.get_text("des"); }},
      {"basefemaleroleluoti", [](DB_CMD& r, int32_t) { Role::gStrRoleLuotiW = r.get_text("des"); }},
      {"showmaleluoti", [](DB_CMD& r, int32_t) { Role::gStrRoleNudeModelM = r.get_text("des"); }},
      {"showfemaleluoti", [](DB_CMD& r, int32_t) { Role::gStrRoleNudeModelW = r.get_text("des"); }},
      {"basemonster", [](DB_CMD& r, int32_t) { Role::gStrMonsterSimple = r.get_text("des"); }},
      {"baseridemalerole",
       [](DB_CMD& r, int32_t) { Role::gStrRoleRiderSimpleM = r.get_text("des"); }},
      {"baseridefemalerole",
       [](DB_CMD& r, int32_t) { Role::gStrRoleRiderSimpleW = r.get_text("des"); }},
      {"baseridemaleroleluoti",
       [](DB_CMD& r, int32_t) { Role::gStrRoleRiderM = r.get_text("des"); }},
      {"baseridefemaleroleluoti",
       [](DB_CMD& r, int32_t) { Role::gStrRoleRiderW = r.get_text("des"); }},
      {"bloodui_bk",
       [](DB_CMD& r, int32_t) { RoleHeadBloodUi::g_strBloodUIBK = r.get_text("des"); }},
      {"bloodui_self",
       [](DB_CMD& r, int32_t) { RoleHeadBloodUi::g_strBloodUISelf = r.get_text("des"); }},
      {"bloodui_other",
       [](DB_CMD& r, int32_t) { RoleHeadBloodUi::g_strBloodUIPOther = r.get_text("des"); }},
      {"bloodui_player",
       [](DB_CMD& r, int32_t) { RoleHeadBloodUi::g_strBloodUIPlayer = r.get_text("des"); }},
      {"bloodui_npc",
       [](DB_CMD& r, int32_t) { RoleHeadBloodUi::g_strBloodUIPNPC = r.get_text("des"); }},
      {"msgcostid", [](DB_CMD&, int32_t v) { PackageManager::MsgCostId = v; }},
  };
  return keys;
}

// No key in the table begins with this prefix, so looking in the table first cannot hide a gather
// item row. A new table key that did begin with it would no longer reach the item list.
constexpr std::string_view kGatherItemPrefix = "gather_itemid";

}  // namespace

// Rows apply in query order, so a later row of a key wins; keys are matched
// exactly, and every key that begins with "gather_itemid" adds its value.
void RoleManager::initGlobleVariable() {
  // Emptied first because the rows only append: a second call would otherwise list each gather
  // item twice. The other settings are overwritten in place, and one without a row keeps the value
  // it had.
  PackageManager::gGatherItemId.clear();
  DB_CMD cmd("GlobalVariable", "SELECT * FROM GlobalVariable", true);
  while (cmd.retrieve_row()) {
    const std::string key = cmd.get_text("key");
    const int32_t value = cmd.get_integer32("value");
    // A row that matches neither the table nor the prefix is skipped without a message.
    auto found = tuningKeys().find(key);
    if (found != tuningKeys().end())
      found->second(cmd, value);
    else if (key.starts_with(kGatherItemPrefix))
      PackageManager::gGatherItemId.push_back(value);
  }
}

// The pair's key is exact: no two pairs of 32-bit ids share one.
int64_t RoleManager::getAlliaWarValue(uint32_t a, uint32_t b) {
  // The smaller id goes into the upper half, so both orders of a pair give the same key: (7, 3)
  // and (3, 7) both give 3 * 4294967296 + 7 = 12884901895. When both ids are 2147483648 or more
  // the result is negative, which is still a key of its own.
  const uint64_t lo = a < b ? a : b;
  const uint64_t hi = a < b ? b : a;
  return static_cast<int64_t>((lo << 32) | hi);
}

// Alliances and wars share one map and one key per pair, so a pair is either allied or at war and
// cannot be both.
void RoleManager::addAlliaWar(uint32_t ID1, uint32_t ID2, int iTime, int duration, bool allia) {
  // try_emplace leaves an existing record untouched: the first entry of a pair holds, with its
  // kind and times, for as long as it stays in the map.
  _alliaGuildData.try_emplace(getAlliaWarValue(ID1, ID2),
                              AlliaData{ID1, ID2, iTime, duration, allia});
}

void RoleManager::AddAlliaGuild(uint32_t ID1, uint32_t ID2, int iTime, int duration) {
  addAlliaWar(ID1, ID2, iTime, duration, true);
}

void RoleManager::AddWarGuild(uint32_t ID1, uint32_t ID2, int iTime, int duration) {
  addAlliaWar(ID1, ID2, iTime, duration, false);
}

// Null means that the two guilds have no record. Otherwise the pointer leads to the map's own
// entry, so it must not be kept beyond the removal of that entry.
const RoleManager::AlliaData* RoleManager::getAlliaData(int64_t key) const {
  auto found = _alliaGuildData.find(key);
  return found == _alliaGuildData.end() ? nullptr : &found->second;
}

// The key comes from getAlliaWarValue. A pair without a record is neither allied nor at war, so
// false here does not mean that isWarGuild is true.
bool RoleManager::isAlliaGuild(int64_t key) const {
  const AlliaData* data = getAlliaData(key);
  return data && data->isAllia;
}

bool RoleManager::isWarGuild(int64_t key) const {
  const AlliaData* data = getAlliaData(key);
  return data && !data->isAllia;
}

// True picks the M types and false the W types. A class other than warrior or mage ends as a
// taoist, so a new class needs its own line above the last return.
eRoleType RoleManager::GetRoleType(bool bSex, EClassType eType) {
  if (eType == EV_Warrior) return bSex ? RT_MWARRIOR : RT_WWARRIOR;
  if (eType == EV_Mage) return bSex ? RT_MMAGE : RT_WMAGE;
  return bSex ? RT_MTAOIST : RT_WTAOIST;
}
