/*
 * Loads the shop table, sends buy, sell and repair requests, and turns the result codes into
 * notices. onNpcTalk stores the NPC that the requests then name through npcId(), so it has to run
 * before them. A single sale and the sale of everything share one variable-length message. Gold
 * and bag contents are not changed here; a single sale only locks its record. The results reach
 * their handlers between init() and destroy().
 */
#include "GameLogic/ShopMgr.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "Base/message_id.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ItemRules.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/ShopMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

constexpr int kNoticeSeconds = 2;

enum Texts {
  kTextTooLittleGold = 2007,
  kTextNotForSale = 2050,
  kTextSellAllQuestion = 13044,
  kTextRepaired = 2156,
  kTextNothingToRepair = 2155,
};
constexpr uint32_t kRepairNothingWorn = 168;

const char* const kTitle = "提示";
const char* const kOk = "确定";
const char* const kCancel = "取消";

using Handler = unsigned (ShopMgr::*)(s_net_cmd*);
struct Binding {
  const char* name;
  Handler handler;
};
const Binding kBindings[] = {
    {"NET_SIS_feedback_from_shop", &ShopMgr::onServerFeedbackFromShop},
    {"NET_SIS_equip_repair", &ShopMgr::onServerRepair},
};

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

template <class T>
void send(const T& msg) {
  client().send_net_cmd(&msg, NP_NORMAL, false);
}

void notice(int textId) {
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(textId), kNoticeSeconds);
}

// The text of a shop result code; 0 for one without a text.
int shopText(uint32_t code) {
  // Code 3 gives text 13181, and the run ends with code 8 at 13186.
  if (code >= 1 && code <= 8) return 13178 + static_cast<int>(code);
  // The offset is 3 smaller than above because codes 9, 11 and 13 take texts from outside the run:
  // 10 is 13187, 12 is 13188, and so 14 is 13189.
  if (code >= 14 && code <= 16) return 13175 + static_cast<int>(code);
  switch (code) {
    case 9:
      return 161;
    case 10:
      return 13187;
    case 11:
      return 2007;
    case 12:
      return 13188;
    case 13:
      return 2009;
    default:
      return 0;
  }
}

// "NET_SIC_sell_to_shop" with every serial, 16 + 8 n bytes.
void sendSale(uint32_t npcId, const std::vector<int64_t>& serials) {
  // The number of serials is known only at run time, so the message is laid out by hand: id at 0,
  // length at 4, NPC id at 8, count at 12, then the serials. Three serials make 40 bytes, with 40
  // as the length and 3 as the count.
  const size_t size = kSellToShopHead + sizeof(int64_t) * serials.size();
  std::vector<uint8_t> bytes(size, 0);
  const uint32_t id = message_id_crc("NET_SIC_sell_to_shop");
  const auto length = static_cast<uint32_t>(size);
  const auto count = static_cast<int32_t>(serials.size());
  std::memcpy(bytes.data(), &id, sizeof id);
  std::memcpy(bytes.data() + 4, &length, sizeof length);
  std::memcpy(bytes.data() + 8, &npcId, sizeof npcId);
  std::memcpy(bytes.data() + 12, &count, sizeof count);
  std::memcpy(bytes.data() + kSellToShopHead, serials.data(), sizeof(int64_t) * serials.size());
  client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(bytes.data()), NP_NORMAL, false);
}

// Recognises a pointer made from -1 without reading through it; onBuyItem treats that like null.
bool allBitsSet(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer) == UINTPTR_MAX; }

}  // namespace

ShopMgr* ShopMgr::getInstance() {
  static ShopMgr instance;
  return &instance;
}

bool ShopMgr::initDB() {
  // Without this a second call would append every item again. It also ends the life of pointers
  // handed out by get_shop_data().
  m_map_shop_data.clear();
  DB_CMD row("ShopData2", "SELECT * FROM ShopData2", true);
  while (row.retrieve_row()) {
    const auto shopId = static_cast<uint32_t>(row.get_integer32("shopid"));
    // A shop's rows need not be adjacent: try_emplace finds the existing entry, and only the row
    // that creates it sets the currency.
    auto [at, fresh] = m_map_shop_data.try_emplace(shopId);
    tagShopProto& shop = at->second;
    if (fresh) {
      shop.dwID = shopId;
      shop.eCostType = static_cast<ECurCostType>(row.get_integer32("selltype"));
    }
    shop.vecItem.push_back(
        {static_cast<uint32_t>(row.get_integer32("itemid")), row.get_integer32("sellprice")});
  }
  return true;
}

// The flag makes repeated calls harmless: the handlers are not registered a second time until
// destroy() has run.
bool ShopMgr::init() {
  if (m_bound) return true;
  for (const Binding& b : kBindings) client().register_net_cmd(b.name, this, b.handler);
  m_bound = true;
  return true;
}

void ShopMgr::destroy() {
  if (!m_bound) return;
  for (const Binding& b : kBindings) client().unregister_net_cmd(b.name, this, b.handler);
  m_bound = false;
}

// Null for an unknown shop; otherwise the pointer holds until the next initDB().
const tagShopProto* ShopMgr::get_shop_data(uint32_t shopId) const {
  const auto at = m_map_shop_data.find(shopId);
  return at == m_map_shop_data.end() ? nullptr : &at->second;
}

void ShopMgr::onNpcTalk(uint32_t, int64_t npcId) { _n64CurTalkNpcID = npcId; }

void ShopMgr::onBuyItem(const tagShopItemProto* item, int64_t, int16_t count) {
  if (!item || allBitsSet(item) || count < 1) return;
  // Widened before multiplying, since 200000 times 20000 pieces is 4000000000, more than 32 bits
  // signed can hold.
  const int64_t price = static_cast<int64_t>(item->nSilver) * count;
  if (PackageManager::getInstance()->_jinBi < price) return notice(kTextTooLittleGold);
  // Equipment is bought with a message of its own, which carries the same three values.
  if (isBeEquipItem(item->dw_data_id)) {
    auto msg = net_cmd_of<NET_SIC_buy_shop_equip>("NET_SIC_buy_shop_equip");
    msg.dwNPCID = npcId();
    msg.dw_data_id = item->dw_data_id;
    msg.n16ItemNum = count;
    return send(msg);
  }
  auto msg = net_cmd_of<NET_SIC_buy_shop_item>("NET_SIC_buy_shop_item");
  msg.dwNPCID = npcId();
  msg.n16ItemNum = count;
  msg.dw_data_id = item->dw_data_id;
  send(msg);
}

void ShopMgr::onSellItem(int64_t, int64_t serial) {
  if (serial == -1) return;
  PackageManager* items = PackageManager::getInstance();
  const tagStallGoodsInfo* item = items->getItem(EICT_Bag, serial);
  if (!item) return;
  // Only 0 is refused here, so a record that the sale of everything passes over can still be sold
  // singly.
  if (items->getItemTypeData(item->typeID).canSell == 0) return notice(kTextNotForSale);
  // Locked before the request leaves, so the record is already held while the answer is on its
  // way.
  items->lockItem(EICT_Bag, serial, true);
  sendSale(npcId(), {serial});
}

void ShopMgr::onSellAll() {
  managerWorld().askTwoButton(kTitle, StringMgr::getInstance()->getString(kTextSellAllQuestion),
                              kOk, kCancel, [] { ShopMgr::getInstance()->comfirmSellAll(); });
}

// The bag is read when the player confirms, not when the question opens, so changes made meanwhile
// are taken into account. An empty result sends nothing.
void ShopMgr::comfirmSellAll() {
  std::vector<int64_t> serials;
  PackageManager::getInstance()->getSellAll(serials);
  if (!serials.empty()) sendSale(npcId(), serials);
}

void ShopMgr::onRepair() {
  auto msg = net_cmd_of<NET_SIC_equip_repair>("NET_SIC_equip_repair");
  msg.dwNPCID = npcId();
  send(msg);
}

unsigned ShopMgr::onServerFeedbackFromShop(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_feedback_from_shop>(cmd, "NET_SIS_feedback_from_shop");
  if (!m || m->dw_error_code == 0) return 0;
  // A result of 0 means no text is known, and the raw code is shown instead: 17 becomes
  // "UnknowError: ShopMgr_17".
  if (const int text = shopText(m->dw_error_code)) {
    notice(text);
    return 0;
  }
  char line[64];
  std::snprintf(line, sizeof line, "UnknowError: ShopMgr_%d", static_cast<int>(m->dw_error_code));
  managerWidgets().pushNotice(line, kNoticeSeconds);
  return 0;
}

// Codes other than 0 and 168 pass without a notice.
unsigned ShopMgr::onServerRepair(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_equip_repair>(cmd, "NET_SIS_equip_repair");
  if (!m) return 0;
  if (m->dw_error_code == 0) notice(kTextRepaired);
  if (m->dw_error_code == kRepairNothingWorn) notice(kTextNothingToRepair);
  return 0;
}
