// The answers to equipping, taking off, mounts and the equipment crafts.
#include <initializer_list>
#include <string>

#include "Base/StringHelpers.h"
#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/EquipMsg.h"
#include "Socket/net_view.h"

namespace {

// A tool that may stay worn while gathering: compared with the equipped
// item's type id, the form the number has.
constexpr unsigned kGatherTool = 20100002;

// One row of the tables passed to noticeFor: a server code and the StringMgr id of the text that
// explains it.
struct CodeText {
  uint32_t code;
  int text;
};

// The text of a known code as a notice; any other code shows nothing.
void noticeFor(uint32_t code, std::initializer_list<CodeText> table) {
  for (const CodeText& entry : table)
    if (entry.code == code) {
      managerWidgets().pushNotice(StringMgr::getInstance()->getString(entry.text), 2);
      return;
    }
}

// A message that net_view does not yield reads as 0. The tables used with this helper list no 0,
// so such a message shows nothing.
uint32_t codeOf(s_net_cmd* cmd, const char* name) {
  const auto* m = net_view<NET_SIS_equip_code>(cmd, name);
  return m ? m->dw_error_code : 0;
}

}  // namespace

// Settles the request sendEquip made. The window slot that was aimed at comes from _tmpEquipData,
// where sendEquip stored it under the serial. A failure undoes the locks on the piece and on what
// it would have replaced; a success stops gathering and tells the listeners of signalEquip.
unsigned PackageManager::onEquipItem(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_equip>(cmd, "NET_SIS_equip");
  if (!m) return 0;
  const uint32_t code = m->dw_error_code;
  const int64_t serial = m->n64_serial;
  noticeFor(code, {{9, 2017}, {10, 2019}, {11, 2018}, {102, 2051}});
  const auto pending = _tmpEquipData.find(serial);
  if (code != 0) {
    // The piece may have come from the bag or the mount bag, so both are tried. The lookup that
    // finds nothing gives null, which setLock ignores.
    unLockItemEx(getItem(_pocket, serial), EICT_Bag, true);
    unLockItemEx(getItem(_HorseBag, serial), EICT_HorseEquip, false);
    if (pending != _tmpEquipData.end()) {
      const int target = pending->second;
      // The split must match the one in sendEquip, or another record than the locked one is
      // unlocked: 101 is extra slot 1, while 100 is still looked up among the worn pieces.
      if (target >= 101)
        unLockItemEx(getItem(_EX_equipment, static_cast<int16_t>(target - 100)), EICT_EquipEx,
                     true);
      else
        unLockItemEx(getItem(_equipment, static_cast<int16_t>(target)), EICT_Equip, true);
    }
  } else {
    const tagStallGoodsInfo* piece = getItem(serial);
    // A piece that is not found counts as no tool, so gathering stops for it as well.
    const bool tool = piece && piece->typeID == kGatherTool;
    if (!tool && managerRoles().localPlayerId()) managerRoles().StopGather();
    signalEquip.emit(serial);
  }
  // Dropped after success and failure alike, so that a later answer for this serial can't read an
  // old slot. The iterator above is dead from here on.
  _tmpEquipData.erase(serial);
  // Only raises the flag; DoBagChangeEvent turns it into the events later.
  m_bBagChanged = true;
  return 0;
}

// Acts on a refusal only. sendUnequip locked the piece in one of the two worn containers, so the
// serial is looked up in both and the miss is ignored.
unsigned PackageManager::onUnEquipItem(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_unequip>(cmd, "NET_SIS_unequip");
  if (!m || m->dw_error_code == 0) return 0;
  const int64_t serial = m->n64_serial;
  unLockItemEx(getItem(_equipment, serial), EICT_Equip, true);
  unLockItemEx(getItem(_EX_equipment, serial), EICT_EquipEx, true);
  m_bBagChanged = true;
  return 0;
}

unsigned PackageManager::onEquipStrengthen(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_shengxing>(cmd, "NET_SIS_shengxing");
  if (m) noticeFor(m->dw_error_code, {{201, 247}, {204, 248}, {208, 249}});
  return 0;
}

namespace {

// Serves both layouts of the change message, which name these fields alike. The record is
// overwritten in place, and the message arrays must hold at least kAttributes and kHoles entries.
template <class Msg>
void copyEquipSpec(const Msg& m, tagStallGoodsInfo& item) {
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i) {
    item.equipAtt[i].eRoleAtt = m.equipSpec.EquipAttitionalAtt[i].eRoleAtt;
    item.equipAtt[i].nValue = m.equipSpec.EquipAttitionalAtt[i].nValue;
  }
  item.byLuck = m.equipSpec.byLuck;
  item.byQuality = m.equipSpec.byQuality;
  item.byConsolidateLevel = m.equipSpec.byConsolidateLevel;
  item.Power = m.equipSpec.nRating;
  for (int i = 0; i < tagStallGoodsInfo::kHoles; ++i)
    item.dwHoleGemID[i] = m.equipSpec.dwHoleGemID[i];
}

}  // namespace

// Two message layouts arrive here, and the id decides which one the bytes are read as. A serial
// that no container holds is dropped.
unsigned PackageManager::onEquipAttrChange(s_net_cmd* cmd) {
  // Hashed on the first call only, then kept for the later comparisons.
  static const uint32_t wide = message_id_crc("NET_SIS_equip_change_ex");
  if (cmd->id == wide) {
    const auto* m = net_view<NET_SIS_equip_change_ex>(cmd, "NET_SIS_equip_change_ex");
    if (!m) return 0;
    if (tagStallGoodsInfo* item = getItem(static_cast<int64_t>(m->n64_serial)))
      copyEquipSpec(*m, *item);
    return 0;
  }
  const auto* m = net_view<NET_SIS_equip_change>(cmd, "NET_SIS_equip_change");
  if (!m) return 0;
  if (tagStallGoodsInfo* item = getItem(static_cast<int64_t>(m->n64_serial)))
    copyEquipSpec(*m, *item);
  return 0;
}

unsigned PackageManager::onEquipIndentify(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_identify_equip>(cmd, "NET_SIS_identify_equip");
  if (m) noticeFor(m->dw_error_code, {{135, 2115}});
  return 0;
}

unsigned PackageManager::onEquipChisel(s_net_cmd* cmd) {
  // Codes 44 and 155 share text 250 on purpose of the table: two refusals, one explanation.
  noticeFor(codeOf(cmd, "NET_SIS_chisel"),
            {{44, 250}, {87, 164}, {151, 252}, {153, 251}, {155, 250}, {157, 2116}});
  return 0;
}

unsigned PackageManager::onEquipInlay(s_net_cmd* cmd) {
  noticeFor(codeOf(cmd, "NET_SIS_inlay"), {{83, 2008}, {84, 2010}, {88, 2118}, {157, 2117}});
  return 0;
}

unsigned PackageManager::onEquipLevelUp(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_equip_type_change>(cmd, "NET_SIS_equip_type_change");
  if (m) noticeFor(m->dw_error_code, {{28, 13013}});
  return 0;
}

// Turns a count of uses into durability points left. With durability 100 and 450 uses a point,
// 36500 uses cost 81 points and leave 19: the list is refreshed, as 19 is below 20, but no notice
// appears, as 19 is not below 10.
unsigned PackageManager::onNewessChanged(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_newess_change>(cmd, "NET_SIS_newess_change");
  if (!m) return 0;
  tagStallGoodsInfo* item = getItem(static_cast<int64_t>(m->n64EquipSerial));
  if (!item) return 0;
  const int32_t attacks = m->nAttackTimes;
  // Stored before UpdateEquipDurable runs, since that reads the count back from the record. A
  // negative count is stored as it came, and both calculations treat it as 0.
  item->m_iUseTimes = attacks;
  const EquipTypeData& equip = getEquipTypeData(item->typeID);
  const int durability = equip.durability;
  // Falls back to 450 for a missing or negative rate, which also keeps the division below from
  // dividing by zero.
  const int perPoint = equip.iNewnessUseTimes < 1 ? 450 : equip.iNewnessUseTimes;
  // Integer division: a point is lost only once all its uses are spent, so 449 uses at 450 a point
  // cost nothing.
  int remaining = durability - (attacks > 0 ? attacks : 0) / perPoint;
  if (remaining < 0) remaining = 0;
  if (remaining < durability * 0.1)
    managerWidgets().pushNotice(
        replaceStr(StringMgr::getInstance()->getString(2053), "***", equip.name), 2);
  if (remaining < durability * 0.2) UpdateEquipDurable();
  return 0;
}

unsigned PackageManager::onUnBeset(s_net_cmd* cmd) {
  noticeFor(codeOf(cmd, "NET_SIS_unbeset"), {{186, 161}});
  return 0;
}

// Changes of -1, 0 and 1 pick texts 2134, 2133 and 2132. The range check comes first because any
// other change would reach an unrelated text id.
unsigned PackageManager::onEquipLuckChange(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_use_luck_you>(cmd, "NET_SIS_use_luck_you");
  if (!m || m->dw_error_code != 0) return 0;
  const int change = m->ch_ChangeLuck;
  if (change < -1 || change > 1) return 0;
  const std::string text = StringMgr::getInstance()->getString(2134 - (change + 1));
  managerWidgets().pushNotice(replaceStr(text, "***", std::to_string(int{m->ch_CurLuck})), 2);
  return 0;
}

namespace {

// Shown as a signed number, so a code of 0xFFFFFFFF reads as -1.
void rideErrorNotice(uint32_t code) {
  managerWidgets().pushNotice(
      "NET_SIS_Equip_ride Error: " + std::to_string(static_cast<int32_t>(code)), 2);
}

}  // namespace

// A refusal unlocks the mount that equipRide locked. That unlock asks for no refresh of its own,
// and the worn slots are redrawn below whatever the result.
unsigned PackageManager::onEquipRide(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Equip_ride>(cmd, "NET_SIS_Equip_ride");
  if (!m) return 0;
  if (m->dwError != 0) {
    rideErrorNotice(m->dwError);
    unLockItemEx(getItem(_MyHorse, static_cast<int64_t>(m->n64RideSerial)), EICT_Horse, false);
  }
  updateUiWithConType(EICT_Equip, 0);
  return 0;
}

// The counterpart of onEquipRide: a worn mount is a record of _equipment, where unEquipRide locked
// it, so a refusal unlocks it there.
unsigned PackageManager::onUnEquipRide(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_UnEquip_ride>(cmd, "NET_SIS_UnEquip_ride");
  if (!m) return 0;
  if (m->dwError != 0) {
    rideErrorNotice(m->dwError);
    unLockItemEx(getItem(_equipment, static_cast<int64_t>(m->n64RideSerial)), EICT_Equip, true);
  }
  updateUiWithConType(EICT_Equip, 0);
  return 0;
}
