// Item use, bag and storage extension and the equipment enhancements: one
// request each, fire and forget; the server's answers change the
// containers. Also the notices of the use answer and the shared cooldown
// of an item group.
//
// A use locks nothing: no answer would release it.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Base/ClientClock.h"
#include "Base/StringHelpers.h"
#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/ItemUseMsg.h"
#include "Socket/c_tcp_client.h"

namespace {

// Type id of the item that doAddBlank counts and the two useItemToExpend methods spend.
constexpr unsigned kExtensionItem = 1400069;
constexpr unsigned kNoticedItem = 1400061;
// Sent as dwNPCID when a skill book is used straight from the bag.
constexpr uint32_t kNoNpc = 0xFFFFFFFF;
constexpr int kHighestLuck = 7;
constexpr int kFreeSlots = 29;  // the capacity no extension paid for
constexpr int64_t kChiselPrice = 5;
// Takes the place of an item serial in extendPackage when no item is spent.
constexpr int64_t kPayWithYuanbao = -1;

// Text ids.
constexpr int kNoWeapon = 2122;
constexpr int kLuckFull = 2123;
constexpr int kNoticedItemText = 2110;
constexpr int kExtendQuestion = 74;
constexpr int kYuanbaoName = 75;
constexpr int kRechargeQuestion = 164;
// Base of the error texts: the code is added to it, so code 5 shows text 13256.
constexpr int kFirstCodeText = 13251;

const char* const kTitle = "提示";
const char* const kOk = "确定";
const char* const kRecharge = "充值";
const char* const kCancel = "取消";

// The one way out for the requests of this group, which gives them all the same priority.
void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

std::string text(int id) { return StringMgr::getInstance()->getString(id); }

void notice(int id) { managerWidgets().pushNotice(text(id), 2); }

// Luck oil works on the worn weapon up to luck 7.
void useLuckOil(PackageManager& items, const tagStallGoodsInfo& oil) {
  // The cast selects the getItem overload that takes a slot; an unsigned would be read as a type
  // id and an int64_t as a serial.
  const tagStallGoodsInfo* weapon = items.getItem(EICT_Equip, static_cast<int16_t>(EEP_RightHand));
  if (!weapon) {
    notice(kNoWeapon);
    return;
  }
  // A weapon with luck 6 still passes, one with 7 is refused here without a request.
  if (weapon->byLuck >= kHighestLuck) {
    notice(kLuckFull);
    return;
  }
  auto cmd = net_cmd_of<NET_SIC_use_luck_you>("NET_SIC_use_luck_you");
  // Only the oil is named in the request; the weapon was looked up just for the checks above.
  cmd.n64Item = oil.n64_Serial;
  send(cmd);
}

// Uses an item on the player himself. Without a local player, or with a dead one, it returns
// before sound, request or flag.
void plainUse(PackageManager& items, const tagStallGoodsInfo& item, const ItemTypeData& type) {
  ManagerRoles& roles = managerRoles();
  const std::optional<LocalPlayerFacts> player = roles.localPlayer();
  if (!player || roles.localPlayerDead()) return;
  items.playSoundEffect(&type, PackageManager::Use);
  auto cmd = net_cmd_of<NET_SIC_use_item>("NET_SIC_use_item");
  // The position on the map is flat while the message wants three numbers: x goes first, y goes
  // last and the middle stays 0. A player at (12, 34) sends 12, 0, 34.
  cmd.vSrcPos[0] = player->position.x;
  cmd.vSrcPos[1] = 0;
  cmd.vSrcPos[2] = player->position.y;
  cmd.dwTargetRoleID = player->id;
  cmd.n64ItemID = item.n64_Serial;
  cmd.dwSerial = 0;
  send(cmd);
  // Stays false until onItemUsed receives the answer, whether that reports success or an error.
  items._canUseItem = false;
  if (type.bIsInterruptFinding) roles.setAutoRun(false);
  if (type.bIsInterruptAttack) SkillManager::getInstance()->setHangUp(false, 0);
}

}  // namespace

// The other overloads end here with the result of their lookup, so null is an expected argument
// and means there was nothing to use. While the player is stiff or locked the call is dropped
// silently.
void PackageManager::useBagItem(tagStallGoodsInfo* item) {
  if (!item) return;
  const ManagerRoles& roles = managerRoles();
  if (roles.isStiffTime() || roles.isLockLocalPlayer()) return;
  const ItemTypeData& type = getItemTypeData(item->typeID);
  switch (type.type) {
    case PIT_BagExtand:
      extendPackage(item->n64_Serial, 0);
      break;
    case PIT_SKILLBOOK: {
      auto cmd = net_cmd_of<NET_SIC_learn_skill>("NET_SIC_learn_skill");
      // For a skill book special_value_1 of the type data is sent as the skill id.
      cmd.dwSkillID = type.special_value_1;
      cmd.dwNPCID = kNoNpc;
      cmd.n64ItemID = item->n64_Serial;
      send(cmd);
      break;
    }
    case PIT_Repair: {
      auto cmd = net_cmd_of<NET_SIC_abrase_stone>("NET_SIC_abrase_stone");
      cmd.n64AbraserSerial = item->n64_Serial;
      send(cmd);
      break;
    }
    case PIT_LuckYou:
      useLuckOil(*this, *item);
      break;
    default:
      plainUse(*this, *item, type);
      break;
  }
}

void PackageManager::useBagItem(int16_t slot) { useBagItem(getItem(EICT_Bag, slot)); }

// True says that such an item was found, not that it was used: the call it makes can still return
// without sending.
bool PackageManager::useBagItem(unsigned typeId) {
  tagStallGoodsInfo* item = getItem(EICT_Bag, typeId);
  if (!item) return false;
  useBagItem(item);
  return true;
}

void PackageManager::useBagItem(int64_t serial) { useBagItem(getItem(EICT_Bag, serial)); }

// Type 0 enlarges the bag and 1 the storage. The serial names the item to spend, or is
// kPayWithYuanbao. Capacity changes only when onBagExtend hears from the server.
void PackageManager::extendPackage(int64_t serial, int type) {
  auto cmd = net_cmd_of<NET_SIC_bag_extend>("NET_SIC_bag_extend");
  cmd.n64ItemSerial = serial;
  cmd.n32_type = type;
  send(cmd);
}

void PackageManager::useItemToExpendPackage() {
  if (const tagStallGoodsInfo* item = getItem(EICT_Bag, kExtensionItem))
    extendPackage(item->n64_Serial, 0);
}

void PackageManager::useItemToExpendStorage() {
  if (const tagStallGoodsInfo* item = getItem(EICT_Bag, kExtensionItem))
    extendPackage(item->n64_Serial, 1);
}

void PackageManager::useYuanbaoToExpendPackage() { extendPackage(kPayWithYuanbao, 0); }

void PackageManager::useYuanbaoToExpendStorage() { extendPackage(kPayWithYuanbao, 1); }

// Asks before paying for more slots, 0 being the bag and 1 the storage. It offers the extension
// item if enough are found, then yuanbao, and a recharge if the balance is short.
void PackageManager::doAddBlank(int kind) {
  if (!_init || (kind != 0 && kind != 1)) return;
  const EItemConType con = kind == 0 ? EICT_Bag : EICT_RoleWare;
  // The price rises with each slot gained: a capacity of 30 needs 1, a capacity of 35 needs 6.
  const int need = _conSize[con] - kFreeSlots;
  // The three stars must be replaced first. A search for "**" would also match the first two of
  // "***" and spoil the place of the number.
  const std::string question = replaceStr(text(kExtendQuestion), "***", std::to_string(need));
  ManagerWorld& world = managerWorld();
  const tagStallGoodsInfo* item = getItem(con, kExtensionItem);
  if (item && item->goodsNum >= need) {
    const std::string name = getItemTypeData(kExtensionItem).name;
    // The answer comes after this method has returned, so only kind is captured and not the item
    // pointer, which may no longer be valid by then.
    world.askTwoButton(kTitle, replaceStr(question, "**", name), kOk, kCancel, [this, kind] {
      kind == 0 ? useItemToExpendPackage() : useItemToExpendStorage();
    });
    return;
  }
  const std::string paid = replaceStr(question, "**", text(kYuanbaoName));
  if (_yuanBao < need) {
    world.askTwoButton(kTitle, paid + text(kRechargeQuestion), kRecharge, kCancel,
                       [this] { ToCharge(); });
    return;
  }
  world.askTwoButton(kTitle, paid, kOk, kCancel, [this, kind] {
    kind == 0 ? useYuanbaoToExpendPackage() : useYuanbaoToExpendStorage();
  });
}

// Appends to out without clearing it, and takes only items whose type has canSell equal to 2.
void PackageManager::getSellAll(std::vector<int64_t>& out) {
  for (const auto& [slot, item] : _pocket)
    if (getItemTypeData(item.typeID).canSell == 2) out.push_back(item.n64_Serial);
}

void PackageManager::indentifyEquip(int64_t equip, int64_t scroll) {
  auto cmd = net_cmd_of<NET_SIC_identify_equip>("NET_SIC_identify_equip");
  cmd.n64SerialReel = scroll;
  cmd.n64SerialEquip = equip;
  send(cmd);
}

void PackageManager::chiselEquip(int64_t equip) {
  // Either balance is enough on its own, but they are not added up: 5 and 0 pass, 3 and 4 lead to
  // the recharge question.
  if (_yuanBao < kChiselPrice && _bangDingYuanBao < kChiselPrice) {
    managerWorld().askTwoButton(kTitle, text(kRechargeQuestion), kRecharge, kCancel,
                                [this] { ToCharge(); });
    return;
  }
  auto cmd = net_cmd_of<NET_SIC_chisel>("NET_SIC_chisel");
  cmd.n64SrcItemID = equip;
  cmd.dwNPCID = 0;
  cmd.n64StuffID = -1;
  cmd.bUseYuanBao = false;
  send(cmd);
}

// gems is a plain pointer despite the [5], so the caller must supply five readable entries.
void PackageManager::inlayEquip(int64_t equip, const int64_t gems[5]) {
  auto cmd = net_cmd_of<NET_SIC_inlay>("NET_SIC_inlay");
  cmd.n64DstItemID = equip;
  for (int i = 0; i < 5; ++i) cmd.n64SrcItemID[i] = gems[i];
  send(cmd);
}

// Three entries are read from stuff and widened to the 64-bit fields of the message.
void PackageManager::equipLevelUp(int64_t equip, const unsigned stuff[3]) {
  auto cmd = net_cmd_of<NET_SIC_equip_type_change>("NET_SIC_equip_type_change");
  cmd.n64EquipID = equip;
  cmd.n64Item1 = stuff[0];
  cmd.n64Item2 = stuff[1];
  cmd.n64Item3 = stuff[2];
  send(cmd);
}

void PackageManager::unbesetEquip(int64_t equip, uint8_t pos) {
  auto cmd = net_cmd_of<NET_SIC_unbeset>("NET_SIC_unbeset");
  cmd.n64SerialEquip = equip;
  cmd.dwNPCID = 0;
  cmd.byUnBesetPos = pos;
  send(cmd);
}

// Codes past the text table's id range have no text.
void PackageManager::showErrorInfoByUseItem(unsigned code) {
  // 64 bits wide so that adding a large code cannot wrap: 4294967295 gives 4294980546, which the
  // INT_MAX check then rejects.
  int64_t id = 0;
  switch (code) {
    case 33:
      // This code is passed over without a notice.
      return;
    case 64:
    case 65:
    case 66:
      // Three codes have a text range of their own: 64 gives 102001, 65 gives 102002 and 66 gives
      // 102003.
      id = 102001 + (code - 64);
      break;
    default:
      id = kFirstCodeText + static_cast<int64_t>(code);
      break;
  }
  if (id > INT_MAX) return;
  const std::string shown = text(static_cast<int>(id));
  if (!shown.empty()) managerWidgets().pushNotice(shown, 2);
}

// Uses by other players reach this too, hence the comparison with the local player's id.
void PackageManager::showSpecialInfoByUseItem(unsigned typeId, unsigned roleId) {
  const std::optional<uint32_t> local = managerRoles().localPlayerId();
  if (local && *local == roleId && typeId == kNoticedItem) notice(kNoticedItemText);
}

// The cooldown table keeps 32-bit ends on the client clock.
void PackageManager::UpdateUseItemData(int64_t serial) {
  const tagStallGoodsInfo* used = getItem(EICT_Bag, serial);
  if (!used) return;
  const int group = getItemTypeData(used->typeID).iCDGroup;
  // Group 0 means that the item shares its cooldown with no other.
  if (group == 0) return;
  const auto now = static_cast<uint32_t>(clientClockMillis());
  ManagerScriptHost& host = managerScriptHost();
  for (const auto& [slot, item] : _pocket) {
    // Slots beyond the current capacity are skipped.
    if (slot < 0 || slot >= _conSize[EICT_Bag]) continue;
    const ItemTypeData& type = getItemTypeData(item.typeID);
    if (type.iCDGroup != group) continue;
    // Each type waits for its own time, not for that of the item used: at 10000 on the clock a
    // cdTime of 3000 ends at 13000. The sum is unsigned, so it wraps instead of overflowing a
    // signed int.
    host.AddItemCD(item.typeID, static_cast<int>(now + static_cast<uint32_t>(type.cdTime)));
  }
}
