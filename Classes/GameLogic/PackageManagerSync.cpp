// Following the server: the bindings, the per-login reset, and the
// inventory messages.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "Base/ChatInfo.h"
#include "Base/message_id.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/ItemRecordReader.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/InventoryMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (PackageManager::*)(s_net_cmd*);

// Ties a message name to the member function that takes it. init and destroy walk the same table,
// so what one registers the other unregisters.
struct Binding {
  const char* name;
  Handler handler;
};

// In registration order; an _ex twin goes to its plain message's handler.
const Binding kBindings[] = {
    {"NET_SIS_get_role_init_state_item", &PackageManager::onInitLocalPlayerItem},
    {"NET_SIS_get_role_init_state_item_ex", &PackageManager::onInitLocalPlayerItem},
    {"NET_SIS_item_position_change", &PackageManager::onItemPositionChanged},
    {"NET_SIS_stack_item", &PackageManager::onItemStack},
    {"NET_SIS_item_reorder", &PackageManager::onReorderItem},
    {"NET_SIS_item_reorder_extend", &PackageManager::onReorderItemEx},
    {"NET_SIS_get_role_init_state_money", &PackageManager::onInitStateMoney},
    {"NET_SIS_get_role_init_state_money_ex", &PackageManager::onInitStateMoney},
    {"NET_SIS_bag_silver", &PackageManager::onMoneyChange},
    {"NET_SIS_baibao_yuanbao", &PackageManager::onBaibaoYuanbaoChange},
    {"NET_SIS_baibao_yuanbao_ex", &PackageManager::onBaibaoYuanbaoChange},
    {"NET_SIS_item_remove", &PackageManager::onItemRemove},
    {"NET_SIS_role_putdown_item", &PackageManager::onItemPutDown},
    {"NET_SIS_use_item", &PackageManager::onItemUsed},
    {"NET_SIS_new_item_add", &PackageManager::onAddNewItem},
    {"NET_SIS_new_item_add_ex", &PackageManager::onAddNewItem},
    {"NET_SIS_new_item_update", &PackageManager::onUpdateNewItem},
    {"NET_SIS_new_item_update_ex", &PackageManager::onUpdateNewItem},
    {"NET_SIS_new_equip_add", &PackageManager::onAddNewEquitItem},
    {"NET_SIS_new_equip_add_ex", &PackageManager::onAddNewEquitItem},
    {"NET_SIS_new_equip_update", &PackageManager::onUpdateNewEquitItem},
    {"NET_SIS_new_equip_update_ex", &PackageManager::onUpdateNewEquitItem},
    {"NET_SIS_item_add", &PackageManager::onAddStackItem},
    {"NET_SIS_item_position_change_extend", &PackageManager::onItemPositionChangedEx},
    {"NET_SIS_equip", &PackageManager::onEquipItem},
    {"NET_SIS_unequip", &PackageManager::onUnEquipItem},
    {"NET_SIS_shengxing", &PackageManager::onEquipStrengthen},
    {"NET_SIS_equip_change", &PackageManager::onEquipAttrChange},
    {"NET_SIS_equip_change_ex", &PackageManager::onEquipAttrChange},
    {"NET_SIS_identify_equip", &PackageManager::onEquipIndentify},
    {"NET_SIS_chisel", &PackageManager::onEquipChisel},
    {"NET_SIS_inlay", &PackageManager::onEquipInlay},
    {"NET_SIS_equip_type_change", &PackageManager::onEquipLevelUp},
    {"NET_SIS_newess_change", &PackageManager::onNewessChanged},
    {"NET_SIS_bag_extend", &PackageManager::onBagExtend},
    {"NET_SIS_exploits", &PackageManager::onRongYuChange},
    {"NET_SIS_key_info", &PackageManager::onKeyInfo},
    {"NET_SIS_unbeset", &PackageManager::onUnBeset},
    {"NET_SIS_bag_yuanbao", &PackageManager::onBagYuanbaoChanged},
    {"NET_SIS_bag_yuanbao_ex", &PackageManager::onBagYuanbaoChanged},
    {"NET_SIS_use_luck_you", &PackageManager::onEquipLuckChange},
    {"NET_SIS_learn_skill", &PackageManager::onLeranSkillInfo},
    {"NET_SIS_Equip_ride", &PackageManager::onEquipRide},
    {"NET_SIS_UnEquip_ride", &PackageManager::onUnEquipRide},
};
// Pins the number of rows, so a binding lost or added by accident stops the build. Change the
// figure together with the table.
static_assert(std::size(kBindings) == 44);

// The containers destroy empties. EICT_JiMai is not among them, because the handlers below pass
// consigned goods on to ConsignManager.
const EItemConType kContainers[] = {EICT_Bag,   EICT_Task,       EICT_RoleWare, EICT_Equip,
                                    EICT_Horse, EICT_HorseEquip, EICT_EquipEx};

// The two containers for which the handlers repaint a single package box after a change to one
// slot.
bool inBags(int con) { return con == EICT_Bag || con == EICT_Task; }

// "<text 13012><name>*<count>" on the system channel.
void gainNotice(const PackageManager& items, unsigned typeId, int count) {
  // With a prefix text of "Got ", an item named "Potion" and a count of 3, the line reads "Got
  // Potion*3".
  const std::string text = StringMgr::getInstance()->getString(13012) +
                           items.getItemTypeData(typeId).name + "*" + std::to_string(count);
  managerChat().ShowInfoByChatChannel(systemChatLine(text), true);
}

// A template because the plain and the _ex message are different types with the same field names.
// It translates the wire record, stores it, then tells the interface.
template <class Msg>
void addNewItem_Impl(PackageManager& items, const Msg& m) {
  const auto& wire = m.Item;
  // Consigned goods leave here: they are not stored in this manager, do not become the newest item
  // and give no notice.
  if (wire.eConType == EICT_JiMai) {
    ConsignManager::getInstance()->AddItemMsg(wire);
    return;
  }
  tagStallGoodsInfo record;
  items.TranslationItemData(&wire, &record);
  // Stored ahead of the signal and the repaint below, so that whoever reacts to them can already
  // find the item in its slot.
  items.addNewItem(record);
  // Kept for whatever container the item went to, not only for the bag.
  items.m_NewItemDataID = wire.dw_data_id;
  items.m_NewItemSerId = wire.n64_serial;
  if (inBags(wire.eConType)) {
    items.signalBagAddNewItem.emit(wire.n16Index);
    items.UpdateLuaPackageOneBox2(wire.n16Index);
    items.UpdateQuickItem(wire.dw_data_id);
  }
  // Items created by the lottery are stored and drawn like others, but they give no gain line and
  // do not set m_bBagChanged.
  if (wire.eCreateMode != EICM_Lottery) {
    gainNotice(items, wire.dw_data_id, wire.n16Num);
    items.m_bBagChanged = true;
  }
}

// The equipment counterpart of addNewItem_Impl. Equipment has no stack, so the gain line counts 1,
// and a consigned piece does set m_bBagChanged before it leaves.
template <class Msg>
void addNewEquip_Impl(PackageManager& items, const Msg& m) {
  const auto& wire = m.Equip;
  if (wire.eConType == EICT_JiMai) {
    ConsignManager::getInstance()->AddEquipMsg(wire);
    items.m_bBagChanged = true;
    return;
  }
  tagStallGoodsInfo record;
  items.TranslationEquipData(&wire, &record);
  items.addNewItem(record);
  items.m_NewItemDataID = wire.dw_data_id;
  items.m_NewItemSerId = wire.n64_serial;
  if (inBags(wire.eConType)) {
    items.signalBagAddNewItem.emit(wire.n16Index);
    items.UpdateLuaPackageOneBox2(wire.n16Index);
    // Only a piece that lands in the bag itself is noted by serial as new equipment, and only
    // while _NoTipNewEquip is off; initData and destroy both turn that switch off.
    if (wire.eConType == EICT_Bag && !items._NoTipNewEquip) items.AddNewEquipInfo(wire.n64_serial);
  }
  if (wire.eCreateMode != EICM_Lottery) {
    gainNotice(items, wire.dw_data_id, 1);
    items.m_bBagChanged = true;
  }
}

// Takes updates for the bag alone; for another container the message is dropped before anything is
// translated. There is no gain line and no change to the newest-item fields.
template <class Msg>
void updateItem_Impl(PackageManager& items, const Msg& m) {
  const auto& wire = m.Item;
  if (wire.eConType != EICT_Bag) return;
  tagStallGoodsInfo record;
  items.TranslationItemData(&wire, &record);
  // The message carries a whole record, so it goes through the same call as a new item instead of
  // being patched field by field.
  items.addNewItem(record);
  items.UpdateLuaPackageOneBox2(wire.n16Index);
  items.m_bBagChanged = true;
}

// Unlike updateItem_Impl this accepts a record for whichever container it names. The container
// only decides the repaint: worn pieces redraw the equipment view, bag pieces one box, others
// nothing.
template <class Msg>
void updateEquip_Impl(PackageManager& items, const Msg& m) {
  const auto& wire = m.Equip;
  tagStallGoodsInfo record;
  items.TranslationEquipData(&wire, &record);
  items.addNewItem(record);
  if (wire.eConType == EICT_Equip || wire.eConType == EICT_EquipEx) items.UpdateLuaEquip();
  if (wire.eConType == EICT_Bag) items.UpdateLuaPackageOneBox2(wire.n16Index);
  items.m_bBagChanged = true;
}

}  // namespace

// Can run again for a later login: m_bMessagesBound keeps the handlers from being registered
// twice, while initData resets its values each time.
bool PackageManager::init() {
  if (!m_bMessagesBound) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
    m_bMessagesBound = true;
  }
  initData();
  return true;
}

// Sets the capacities that no message in this group supplies; those of the bag and the storage
// come from onInitLocalPlayerItem and onBagExtend. Items already held are not touched here,
// emptying them is the work of destroy.
void PackageManager::initData() {
  _NoTipNewEquip = false;
  _conSize[EICT_Equip] = 30;
  _conSize[EICT_Horse] = 10;
  _conSize[EICT_HorseEquip] = 40;
  _conSize[EICT_EquipEx] = 200;
  m_vecEquipPartPos.clear();
  m_mapBestEquipRecommend.clear();
}

// Empties the containers and unbinds the handlers. Clearing m_bMessagesBound is what lets a later
// init register them again; a second destroy skips the unbinding.
bool PackageManager::destroy() {
  for (EItemConType con : kContainers) destoryCon(con);
  if (m_bMessagesBound) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
    m_bMessagesBound = false;
  }
  _NoTipNewEquip = false;
  m_mapBestEquipRecommend.clear();
  return true;
}

// Fills the containers at login. Both messages are viewed through the plain struct, since only the
// records behind the head differ in layout. Capacities come first, then the records, then one
// refresh of the interface and a request for the key info.
unsigned PackageManager::onInitLocalPlayerItem(s_net_cmd* cmd) {
  const bool wide = net_named(cmd, "NET_SIS_get_role_init_state_item_ex");
  if (wide || net_named(cmd, "NET_SIS_get_role_init_state_item")) {
    const char* name =
        wide ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item";
    auto v = net_view_tail(cmd, name, &NET_SIS_get_role_init_state_item::byData);
    // A message too short for its head ends here, before a capacity, _init or the interface is
    // touched.
    if (!v) return 0;
    _conSize[EICT_Bag] = v->n16SzBag;
    _conSize[EICT_RoleWare] = v->n16SzRoleWare;
    // readItemRecords wants the command and an offset into it, so the pointer to the first record
    // is turned into a distance. If the records begin 24 bytes after cmd, start is 24.
    const size_t start = static_cast<size_t>(v.bytes() - reinterpret_cast<const uint8_t*>(cmd));
    const ItemRecordLayout layout = wide ? ItemRecordLayout::Wide : ItemRecordLayout::Plain;
    // Called once for each record read. wire holds a pointer to one of several record types, and
    // std::visit recovers which.
    readItemRecords(cmd, start, v->n_num, layout, [this](const ItemRecordRef& wire) {
      tagStallGoodsInfo record;
      std::visit(
          [&](const auto* r) {
            using R = std::remove_cv_t<std::remove_pointer_t<decltype(r)>>;
            // Decided at compile time for each record type: equipment of either width goes to the
            // equipment translator, whatever remains to the item translator.
            if constexpr (std::is_same_v<R, tagEquip> || std::is_same_v<R, tagEquip64>)
              TranslationEquipData(r, &record);
            else
              TranslationItemData(r, &record);
          },
          wire);
      addNewItem(record);
    });
    // Opens the gate that doAddBlank checks: before the first item list has arrived there is no
    // capacity to reckon a price from.
    _init = true;
  }
  // The views are redrawn once after the last record, not slot by slot, so the scripts see
  // complete containers.
  UpdateLuaPackage();
  ManagerScriptHost& host = managerScriptHost();
  host.UpdateStoneNode(0);
  host.UpdateStorageSpace();
  UpdateLuaEquip();
  UpdateEquipDurable();
  UpdateQuickItem(0);
  host.callFunction("Package.UpDataRoleAtt", {});
  // Goes out last, when the containers are already filled. NET_SIS_key_info is bound to onKeyInfo.
  const NET_SIC_key_info ask = net_cmd_of<NET_SIC_key_info>("NET_SIC_key_info");
  c_tcp_client::getSingleton().send_net_cmd(&ask, NP_CRITICAL, false);
  return 0;
}

// net_view_either picks the struct by the message name and hands it to the generic lambda, so both
// layouts run the same template. The three handlers that follow work the same way.
unsigned PackageManager::onAddNewItem(s_net_cmd* cmd) {
  net_view_either<NET_SIS_new_item_add, NET_SIS_new_item_add_ex>(
      cmd, "NET_SIS_new_item_add", "NET_SIS_new_item_add_ex",
      [this](const auto& m) { addNewItem_Impl(*this, m); });
  return 0;
}

unsigned PackageManager::onUpdateNewItem(s_net_cmd* cmd) {
  net_view_either<NET_SIS_new_item_update, NET_SIS_new_item_update_ex>(
      cmd, "NET_SIS_new_item_update", "NET_SIS_new_item_update_ex",
      [this](const auto& m) { updateItem_Impl(*this, m); });
  return 0;
}

unsigned PackageManager::onAddNewEquitItem(s_net_cmd* cmd) {
  net_view_either<NET_SIS_new_equip_add, NET_SIS_new_equip_add_ex>(
      cmd, "NET_SIS_new_equip_add", "NET_SIS_new_equip_add_ex",
      [this](const auto& m) { addNewEquip_Impl(*this, m); });
  return 0;
}

unsigned PackageManager::onUpdateNewEquitItem(s_net_cmd* cmd) {
  net_view_either<NET_SIS_new_equip_update, NET_SIS_new_equip_update_ex>(
      cmd, "NET_SIS_new_equip_update", "NET_SIS_new_equip_update_ex",
      [this](const auto& m) { updateEquip_Impl(*this, m); });
  return 0;
}

// Sets the size of a stack that already exists; a new one comes through onAddNewItem. The message
// holds the resulting total, not the amount gained.
unsigned PackageManager::onAddStackItem(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_item_add")) return 0;
  const auto* m = net_view<NET_SIS_item_add>(cmd, "NET_SIS_item_add");
  if (!m) return 0;
  const int con = m->eConType;
  const int16_t slot = m->n16Index;
  ItemMap* map = getItemMap(static_cast<EItemConType>(con));
  tagStallGoodsInfo* item = map ? getItem(*map, slot) : nullptr;
  // An unknown container or an empty slot ends the handler without a change.
  if (!item) return 0;
  // Taken before the total is overwritten, because only the notice needs it. A stack of 5 and a
  // message of 8 give 3: the stack becomes 8 and the line says "*3". A total that is lower or
  // equal is stored silently.
  const int difference = m->n16Num - item->goodsNum;
  item->goodsNum = m->n16Num;
  const unsigned typeId = item->typeID;
  if (inBags(con)) {
    UpdateLuaPackageOneBox2(slot);
    UpdateQuickItem(typeId);
  }
  m_bBagChanged = true;
  if (difference >= 1 && m->eCreateMode != EICM_Lottery) gainNotice(*this, typeId, difference);
  return 0;
}

// n16Num is what remains, not what was taken away. With 0 left the slot is emptied; otherwise the
// remainder is written to the stack size or to the use counter, depending on the item type.
unsigned PackageManager::onItemRemove(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_item_remove")) return 0;
  const auto* m = net_view<NET_SIS_item_remove>(cmd, "NET_SIS_item_remove");
  if (!m) return 0;
  const int con = m->eConType;
  const int64_t serial = m->n64_serial;
  const int16_t slot = m->n16Index;
  const int left = m->n16Num;
  if (con == EICT_JiMai) {
    ConsignManager::getInstance()->DelGoods(serial, left, true);
  } else if (ItemMap* map = getItemMap(static_cast<EItemConType>(con))) {
    tagStallGoodsInfo* item = getItem(*map, slot);
    // Slot and serial must both agree, so a slot that meanwhile holds another item keeps it.
    if (item && item->n64_Serial == serial) {
      // Copied out because removeItem may end the record, and UpdateQuickItem still needs the type
      // afterwards.
      const unsigned typeId = item->typeID;
      if (left < 1) {
        removeItem(*map, slot);
        // The world is told only if the removed serial was really among the recommended pieces;
        // the empty check spares the search when there are none.
        if (!m_mapBestEquipRecommend.empty() && DelBestEquipRecommend(serial))
          managerWorld().UpdateNewEquip();
      } else if (getItemTypeData(typeId).useTime < 2) {
        // With 4 left, a type whose useTime is 1 gets a stack of 4, while one whose useTime is 10
        // keeps its stack and gets 4 remaining uses.
        item->goodsNum = left;
      } else {
        item->m_iUseTimes = left;
      }
      if (inBags(con)) {
        UpdateLuaPackageOneBox2(slot);
        UpdateQuickItem(typeId);
      }
    }
  }
  // Set for each readable message, also when no slot matched or the goods were consigned.
  m_bBagChanged = true;
  return 0;
}

// Releases the lock of an item by its serial, looking in the bag and among the horse equipment.
// Only a bag item that was really locked has its box redrawn.
unsigned PackageManager::onItemPutDown(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_role_putdown_item")) return 0;
  const auto* m = net_view<NET_SIS_role_putdown_item>(cmd, "NET_SIS_role_putdown_item");
  if (!m) return 0;
  const int64_t serial = m->n64_serial;
  if (tagStallGoodsInfo* item = getItem(EICT_Bag, serial); item && item->m_bLock) {
    item->m_bLock = false;
    updateUiWithConType(EICT_Bag, item->byIndex);
  }
  if (tagStallGoodsInfo* item = getItem(EICT_HorseEquip, serial)) item->m_bLock = false;
  return 0;
}

unsigned PackageManager::onItemUsed(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_use_item")) return 0;
  const auto* m = net_view<NET_SIS_use_item>(cmd, "NET_SIS_use_item");
  if (!m) return 0;
  // plainUse clears this flag when it sends a request. It is raised before the error check so that
  // a refused use also allows the next one.
  _canUseItem = true;
  if (m->dw_error_code != 0) {
    showErrorInfoByUseItem(m->dw_error_code);
    return 0;
  }
  const uint32_t user = m->dwSrcRoleID;
  const unsigned typeId = m->dw_data_id;
  // Runs ahead of the checks on the user below, as it compares the role with the local player
  // itself.
  showSpecialInfoByUseItem(typeId, user);
  ManagerRoles& roles = managerRoles();
  if (!roles.isRoleVisible(user)) return 0;
  const std::optional<uint32_t> local = roles.localPlayerId();
  // From here on only the local player's own use counts: cooldowns and automatic movement of this
  // client must not follow somebody else's item.
  if (!local || *local != user) return 0;
  // Finds the cooldown group through the serial, so it has an effect only while the item is still
  // in the bag.
  UpdateUseItemData(m->n64ItemID);
  const ItemTypeData& type = getItemTypeData(typeId);
  managerScriptHost().UpdateItemNodeCD(type.cdTime, typeId);
  // This type also stops hanging up, the automatic map search and the clicked target.
  if (type.type == PIT_SuiJiShi) {
    SkillManager::getInstance()->setHangUp(false, 0);
    managerMap().SetAutoFindMap(false);
    roles.CancelClickAim();
  }
  return 0;
}

unsigned PackageManager::onBagExtend(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_bag_extend")) return 0;
  const auto* m = net_view<NET_SIS_bag_extend>(cmd, "NET_SIS_bag_extend");
  if (!m) return 0;
  // The type has the same meaning as in extendPackage: 0 for the bag, 1 for the storage. n16BagNum
  // replaces the capacity and is not added to it, so 35 means 35 slots in total.
  if (m->n32_type == 0) {
    _conSize[EICT_Bag] = m->n16BagNum;
    UpdateLuaPackage();
  } else if (m->n32_type == 1) {
    _conSize[EICT_RoleWare] = m->n16BagNum;
    UpdateLuaStorage();
  }
  return 0;
}

// Turns the result code into a notice. Only success, code 0, appends the name of the skill; 8 and
// 11 share one text, and a code not listed shows nothing.
unsigned PackageManager::onLeranSkillInfo(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_learn_skill")) return 0;
  const auto* m = net_view<NET_SIS_learn_skill>(cmd, "NET_SIS_learn_skill");
  if (!m) return 0;
  StringMgr* texts = StringMgr::getInstance();
  std::string text;
  switch (m->dw_error_code) {
    case 0:
      text = texts->getString(2153) + SkillManager::getInstance()->getSkillNameByID(m->dwSkillID);
      break;
    case 1:
      text = texts->getString(2150);
      break;
    case 8:
    case 11:
      text = texts->getString(2151);
      break;
    case 9:
      text = texts->getString(2149);
      break;
    default:
      return 0;
  }
  managerWidgets().pushNotice(text, 2);
  return 0;
}

// Accepts the message bound to it and changes nothing.
unsigned PackageManager::onKeyInfo(s_net_cmd*) { return 0; }
