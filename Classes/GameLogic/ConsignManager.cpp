/*
 * Keeps one record per consigned serial and fills it in two stages. Price messages create the
 * records and list the serials; the last price batch triggers the request for the goods, whose
 * batches complete the records that exist by then. Two counters compare the prices received with
 * the goods received, and the script is called when they agree. Searches copy filtered, sorted
 * serials into the show lists, which the window reads by index. Inventory reports and deletions
 * change the same records, while the auction page is kept apart and replaced whole by each page
 * message.
 */
#include "GameLogic/ConsignManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>
#include <variant>

#include "Base/message_id.h"
#include "GameLogic/GoodsNameManager.h"
#include "GameLogic/ItemRecordReader.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

namespace {

using Handler = unsigned (ConsignManager::*)(s_net_cmd*);

struct Binding {
  const char* name;
  Handler handler;
};

// In registration order; an _EX twin goes to its plain message's handler.
const Binding kBindings[] = {
    {"NET_JM_SIC_GET_PRICE", &ConsignManager::OnServerGetConsignPrice},
    {"NET_JM_SIC_GET_PRICE_EX", &ConsignManager::OnServerGetConsignPrice},
    {"NET_JM_SIC_GET_NORMAL_ITEM", &ConsignManager::OnServerGetConsignItem},
    {"NET_JM_SIC_GET_NORMAL_ITEM_EX", &ConsignManager::OnServerGetConsignItem},
    {"NET_JM_SIC_GET_EQUIP", &ConsignManager::OnServerGetConsignEquip},
    {"NET_JM_SIC_GET_EQUIP_EX", &ConsignManager::OnServerGetConsignEquip},
    {"NET_JM_SIC_UPDATA_SINGE_PRICE", &ConsignManager::AddGoodsPriceMsg},
    {"NET_JM_SIC_UPDATA_SINGE_PRICE_EX", &ConsignManager::AddGoodsPriceMsg},
    {"NET_JM_SIC_ERROR", &ConsignManager::ConsignErrorMsg},
    {"NET_PM_SIC_GET_ITEM_EX", &ConsignManager::PM_GetItem},
    {"NET_PM_SIC_ERROR", &ConsignManager::PM_ErrorMsg},
};
// A row added to or dropped from the table must change this number too, or the build stops.
static_assert(std::size(kBindings) == 11);

// PM_GetItem() turns this value into 0 when it stands as an auction entry's role or guild id.
constexpr uint32_t kNone = 0xFFFFFFFF;

// 0 stands for no local player known at the time of the call.
uint32_t localId() { return managerRoles().localPlayerId().value_or(0); }

template <class T>
void sendRequest(const T& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

void callScript(const char* name, std::vector<ScriptArg> args = {}) {
  managerScriptHost().callFunction(name, args);
}

// Every copy of the serial out of the list.
void eraseAll(std::vector<int64_t>& list, int64_t serial) {
  // m_vecMyList can hold a serial more than once, because takeSinglePrice() adds an own item on
  // each update, so removing the first match would not be enough.
  list.erase(std::remove(list.begin(), list.end(), serial), list.end());
}

// What a wire item gives a record kept for its price: the type, count,
// gain time, origin and extensions (and, for equipment, its properties).
// The price, pay type, seller and time left stay.
void fillFrom(const tagStallGoodsInfo& wire, tagStallGoodsInfo& record, bool equip, bool origin) {
  record.typeID = wire.typeID;
  record.goodsNum = wire.goodsNum;
  record.dwGainTime = wire.dwGainTime;
  // Without `origin` these four fields keep what an earlier goods batch put there; addOwnEquip()
  // relies on that.
  if (origin) {
    record.dwFromID = wire.dwFromID;
    record.dwCreateTime2 = wire.dwCreateTime2;
    record.dwMapID = wire.dwMapID;
    record.dwRoleID = wire.dwRoleID;
  }
  record.m_iExterndData = wire.m_iExterndData;
  record.m_strExterndData = wire.m_strExterndData;
  // An ordinary item ends here, so its goods type and equipment fields stay as they were.
  if (!equip) return;
  record.eGoodsType = GoodsType_Equip;
  record.byConsolidateLevel = wire.byConsolidateLevel;
  record.byQuality = wire.byQuality;
  record.byLuck = wire.byLuck;
  record.Power = wire.Power;
  record.dwHoleGemID = wire.dwHoleGemID;
  record.equipAtt = wire.equipAtt;
}

template <class Item>
constexpr bool kIsEquip = std::is_same_v<Item, tagEquip> || std::is_same_v<Item, tagEquip64>;

// The wire record as the client's record.
template <class Item>
tagStallGoodsInfo translated(const Item& wire) {
  tagStallGoodsInfo out;
  // The choice is made at compile time, so each wire type is compiled only against the translator
  // meant for it.
  if constexpr (kIsEquip<Item>)
    PackageManager::getInstance()->TranslationEquipData(&wire, &out);
  else
    PackageManager::getInstance()->TranslationItemData(&wire, &out);
  return out;
}

// The same for the market, which keeps the wire's count for equipment too.
template <class Item>
tagStallGoodsInfo marketRecord(const Item& wire) {
  tagStallGoodsInfo out = translated(wire);
  out.goodsNum = wire.n16Num;
  return out;
}

}  // namespace

ConsignManager* ConsignManager::getInstance() {
  static ConsignManager instance;
  return &instance;
}

ConsignManager::ConsignManager() : m_LocPlayerID(localId()) {}

void ConsignManager::Init() {
  // The constructor took the id on first use of the singleton, when the local player may not have
  // been known, so it is read again here.
  m_LocPlayerID = localId();
  m_NextUpdateTime = 0;
  forgetMarket();
  // A second Init() without a Destroy() still refreshes the id and empties the market, but doesn't
  // register the handlers twice.
  if (m_bMessagesBound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
  m_bMessagesBound = true;
}

void ConsignManager::Destroy() {
  Reset();
  if (!m_bMessagesBound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  // Name, object and handler are the same three values that Init() registered, taken from the same
  // table.
  for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
  m_bMessagesBound = false;
}

// The handlers stay bound, so messages that arrive after a Reset() fill the market again.
void ConsignManager::Reset() {
  m_NextUpdateTime = 0;
  forgetMarket();
}

// The auction page and m_BuyItemID are not part of this and stay.
void ConsignManager::forgetMarket() {
  m_mapConsignItem.clear();
  m_vecItemList.clear();
  m_vecItemShowList.clear();
  m_vecMyList.clear();
  m_vecMyShowList.clear();
  // Both counters go back together: takeGoods() compares them, and a leftover in one would keep
  // them from meeting.
  m_ReceiveTotalCount = 0;
  m_iCurReceiveCount = 0;
}

// ---- Requests.

void ConsignManager::AskServerForAllGoods() {
  // Emptying comes before the request because the price batches add to the counters and list a
  // serial only when it has no record yet.
  forgetMarket();
  sendRequest(net_cmd_of<NET_JM_CIS_ASK_JM_PRICE>("NET_JM_CIS_ASK_JM_PRICE"));
}

bool ConsignManager::SendGoods(long long serial, long long price, int payType) {
  if (serial < 1 || price < 1) return false;
  const tagStallGoodsInfo* item = PackageManager::getInstance()->getItem(int64_t{serial});
  if (!item || item->m_bBind) return false;
  // The price is positive: the division tells without multiplying.
  const int64_t count = item->goodsNum;
  // Dividing avoids an overflow in price * count. With a count of 3 the limit is 2147483647 / 3 =
  // 715827882: that price asks 2147483646 in all and passes, while 715827883 would ask 2147483649
  // and is refused.
  if (count > 0 && price > kMostTotal / count) return false;
  if (managerWorld().get64BitServer()) {
    auto m = net_cmd_of<NET_JM_CIS_ADD_ITEM_EX>("NET_JM_CIS_ADD_ITEM_EX");
    m.n64_serial = serial;
    m.dwRoleId = m_LocPlayerID;
    m.usPayType = static_cast<uint16_t>(payType);
    m.dwMoney = price;
    sendRequest(m);
  } else {
    auto m = net_cmd_of<NET_JM_CIS_ADD_ITEM>("NET_JM_CIS_ADD_ITEM");
    m.n64_serial = serial;
    m.dwRoleId = m_LocPlayerID;
    m.usPayType = static_cast<uint16_t>(payType);
    // With a count of at least 1 the check above holds the price to 2147483647, so this cast loses
    // nothing.
    m.dwMoney = static_cast<uint32_t>(price);
    sendRequest(m);
  }
  return true;
}

void ConsignManager::PutOutGoods(long long serial) {
  // Remembered for withdrawals as well as purchases: if the server answers that the item doesn't
  // exist, ConsignErrorMsg() deletes this serial. Only the latest request is remembered.
  m_BuyItemID = serial;
  auto m = net_cmd_of<NET_JM_CIS_DELETE_ITEM>("NET_JM_CIS_DELETE_ITEM");
  m.n64_serial = serial;
  m.dwRoleId = m_LocPlayerID;
  sendRequest(m);
}

void ConsignManager::BuyGoods(long long serial, int count) {
  m_BuyItemID = serial;
  auto m = net_cmd_of<NET_JM_CIS_BUY_ITEM>("NET_JM_CIS_BUY_ITEM");
  m.n64_serial = serial;
  m.buyCount = static_cast<uint32_t>(count);
  m.dwRoleId = m_LocPlayerID;
  sendRequest(m);
}

// ---- Searches and queries.

std::vector<int64_t> ConsignManager::search(const std::vector<int64_t>& from, int iType, int Job,
                                            int iOrder, const std::string& strWord) const {
  GoodsNameManager* names = GoodsNameManager::getInstance();
  // With no filter set the names aren't consulted, so goods whose type has no name info still show
  // up.
  const bool filtered = iType != kAnyPosition || Job != kAnyJob || !strWord.empty();
  // Each filter keeps a serial only when its type's names exist.
  const auto kept = [&](const tagStallGoodsInfo& record) -> bool {
    if (!filtered) return true;
    const GoodsNameInfo* info = names->GetGoodsNameInfo(record.typeID);
    if (!info) return false;
    if (iType != kAnyPosition && info->nPos != iType) return false;
    // Goods open to all jobs pass whatever job is asked for: Job 3 keeps records with nJob 3 and
    // with nJob 10000.
    if (Job != kAnyJob && info->nJob != Job && info->nJob != kAnyJob) return false;
    return strWord.empty() || info->strName.find(strWord) != std::string::npos;
  };
  // The market's order is by the price as the 32 bits the window shows,
  // arrival order kept among equal prices; serials without a record go.
  std::vector<std::pair<int32_t, int64_t>> priced;
  priced.reserve(from.size());
  for (int64_t serial : from) {
    const auto found = m_mapConsignItem.find(serial);
    // A price above 2147483647 turns negative in the cast below and sorts to the front: 3000000000
    // becomes -1294967296 and comes before a price of 1.
    if (found != m_mapConsignItem.end() && kept(found->second))
      priced.emplace_back(static_cast<int32_t>(found->second.nPrice), serial);
  }
  std::stable_sort(priced.begin(), priced.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int64_t> out;
  out.reserve(priced.size());
  for (const auto& entry : priced) out.push_back(entry.second);
  // The finished list is turned round as a whole, so equal prices also swap their arrival order.
  // Prices A 5, B 3, C 5 give B, A, C ascending and C, A, B descending.
  if (iOrder == kDescending) std::reverse(out.begin(), out.end());
  return out;
}

void ConsignManager::SearchAllGoods(int iType, int Job, int iOrder, const std::string& strWord) {
  // The show list is a snapshot: goods that arrive later appear with the next search, while
  // DelGoods() takes removed ones out at once.
  m_vecItemShowList = search(m_vecItemList, iType, Job, iOrder, strWord);
}

void ConsignManager::SearchMyGoods(int iType, int Job, int iOrder) {
  // Own goods are searched without a word, so only position and job can filter them.
  m_vecMyShowList = search(m_vecMyList, iType, Job, iOrder, {});
}

int ConsignManager::GetAllGoodsCount(int iPageType) const {
  return static_cast<int>((iPageType == 0 ? m_vecItemShowList : m_vecMyShowList).size());
}

long long ConsignManager::GetConsignGoodsID(int iPageType, int iIndex) const {
  const std::vector<int64_t>& list = iPageType == 0 ? m_vecItemShowList : m_vecMyShowList;
  if (iIndex < 0 || static_cast<size_t>(iIndex) >= list.size()) return 0;
  return list[static_cast<size_t>(iIndex)];
}

const tagStallGoodsInfo* ConsignManager::GetGoodsInfo(long long serial) const {
  // The pointer returned leads into the map. New records don't move it, but it dies when
  // DelGoods() erases the serial or forgetMarket() empties the map.
  const auto found = m_mapConsignItem.find(serial);
  return found == m_mapConsignItem.end() ? nullptr : &found->second;
}

const tagPMItem* ConsignManager::getPMItemInfo(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_mapPMItem.size()) return nullptr;
  // Valid until the next auction page arrives, which replaces the whole vector.
  return &m_mapPMItem[static_cast<size_t>(index)];
}

// ---- The market's prices and goods.

tagStallGoodsInfo& ConsignManager::priced(int64_t serial, bool& added) {
  // try_emplace leaves an existing record untouched, so a later price update keeps the type, count
  // and extensions already filled in. The reference stays good while other serials are added.
  const auto [at, fresh] = m_mapConsignItem.try_emplace(serial);
  added = fresh;
  if (fresh) at->second.n64_Serial = serial;
  return at->second;
}

template <class Entry>
void ConsignManager::takePrices(const Entry* entries, bool finish) {
  for (int i = 0; i < kConsignPriceBatch; ++i) {
    const Entry& e = entries[i];
    const int64_t serial = e.n64_serial;
    // A batch has a fixed number of places and a serial of 0 ends it early: three entries followed
    // by a 0 raise m_ReceiveTotalCount by 3.
    if (serial == 0) break;
    bool added = false;
    tagStallGoodsInfo& record = priced(serial, added);
    record.nPrice = static_cast<int64_t>(e.Price);
    record.iMoneyType = static_cast<uint8_t>(e.payType);
    record.unOwnerID = e.dwRole;
    record.tLeftTime = e.JMTime;
    // A serial that already has a record is in the lists from before; only its price fields are
    // renewed.
    if (added) {
      m_vecItemList.push_back(serial);
      if (record.unOwnerID == m_LocPlayerID) m_vecMyList.push_back(serial);
    }
    ++m_ReceiveTotalCount;
  }
  // The goods are asked for only after the last price batch, because takeGoods() skips serials
  // that have no record yet.
  if (finish) sendRequest(net_cmd_of<NET_JM_CIS_ASK_JM_ITEM>("NET_JM_CIS_ASK_JM_ITEM"));
}

unsigned ConsignManager::OnServerGetConsignPrice(s_net_cmd* cmd) {
  // The plain and the _EX message differ in type, so a generic lambda hands either to the
  // takePrices() template; the other handlers that serve a twin work the same way.
  net_view_either<NET_JM_SIC_GET_PRICE, NET_JM_SIC_GET_PRICE_EX>(
      cmd, "NET_JM_SIC_GET_PRICE", "NET_JM_SIC_GET_PRICE_EX",
      [this](const auto& m) { takePrices(&m.Price[0], m.finish != 0); });
  return 0;
}

template <class Item>
void ConsignManager::takeGoods(const Item* records, const char* whenComplete) {
  for (int i = 0; i < kConsignGoodsBatch; ++i) {
    const Item& wire = records[i];
    const int64_t serial = wire.n64_serial;
    if (serial == 0) break;
    const auto found = m_mapConsignItem.find(serial);
    // Goods without a price are skipped and not counted, since the total they are measured against
    // counts price entries.
    if (found == m_mapConsignItem.end()) continue;
    fillFrom(marketRecord(wire), found->second, kIsEquip<Item>, true);
    // search() looks up this type's position, job and name, and drops the record from a filtered
    // search when there is no info for it.
    GoodsNameManager::getInstance()->AddGoodsNameInfo(found->second.typeID);
    ++m_iCurReceiveCount;
  }
  // Items and equipment share the counters, and the message that closes the gap decides which
  // script function runs. With 60 prices, 50 items and then 10 pieces of equipment, the count
  // reaches 60 in the equipment message and "Consign.OpenFrameResult" is called.
  if (m_ReceiveTotalCount == m_iCurReceiveCount) callScript(whenComplete);
}

unsigned ConsignManager::OnServerGetConsignItem(s_net_cmd* cmd) {
  net_view_either<NET_JM_SIC_GET_NORMAL_ITEM, NET_JM_SIC_GET_NORMAL_ITEM_EX>(
      cmd, "NET_JM_SIC_GET_NORMAL_ITEM", "NET_JM_SIC_GET_NORMAL_ITEM_EX",
      [this](const auto& m) { takeGoods(&m.item[0], "Consign.MsgShowAllItems"); });
  return 0;
}

unsigned ConsignManager::OnServerGetConsignEquip(s_net_cmd* cmd) {
  net_view_either<NET_JM_SIC_GET_EQUIP, NET_JM_SIC_GET_EQUIP_EX>(
      cmd, "NET_JM_SIC_GET_EQUIP", "NET_JM_SIC_GET_EQUIP_EX",
      [this](const auto& m) { takeGoods(&m.equip[0], "Consign.OpenFrameResult"); });
  return 0;
}

template <class Msg>
void ConsignManager::takeSinglePrice(const Msg& m) {
  // A single update stays out of m_ReceiveTotalCount: no goods batch answers it, so counting it
  // would upset the comparison in takeGoods(). The type and count of a new own item come through
  // AddItemMsg() or AddEquipMsg().
  const int64_t serial = m.n64_serial;
  bool added = false;
  tagStallGoodsInfo& record = priced(serial, added);
  record.unOwnerID = m.dwRole;
  record.iMoneyType = static_cast<uint8_t>(m.payType);
  record.nPrice = static_cast<int64_t>(m.Price);
  record.tLeftTime = m.JMTime;
  if (added) m_vecItemList.push_back(serial);
  // A repeated update of an own item lists it again, as the server expects.
  if (record.unOwnerID == m_LocPlayerID) m_vecMyList.push_back(serial);
}

unsigned ConsignManager::AddGoodsPriceMsg(s_net_cmd* cmd) {
  net_view_either<NET_JM_SIC_UPDATA_SINGE_PRICE, NET_JM_SIC_UPDATA_SINGE_PRICE_EX>(
      cmd, "NET_JM_SIC_UPDATA_SINGE_PRICE", "NET_JM_SIC_UPDATA_SINGE_PRICE_EX",
      [this](const auto& m) { takeSinglePrice(m); });
  return 0;
}

unsigned ConsignManager::ConsignErrorMsg(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_JM_SIC_ERROR")) return 0;
  const auto* m = net_view<NET_JM_SIC_ERROR>(cmd, "NET_JM_SIC_ERROR");
  // An error code of 0 is no error, and the script hears nothing of it.
  if (!m || m->dwError == 0) return 0;
  const uint32_t opType = m->opType;
  const uint32_t error = m->dwError;
  // The listing is gone on the server, so the item last bought or withdrawn is deleted here too.
  // This comes before the error call, so the script finds the lists already updated.
  if (error == MJ_ERR_ITEM_NOT_EXIST) DelGoods(m_BuyItemID, 0, true);
  callScript("Consign.Fun_SendOutResultError",
             {static_cast<int32_t>(opType), static_cast<int32_t>(error)});
  return 0;
}

// ---- The own goods, as the inventory reports them.

template <class Item>
void ConsignManager::addOwnItem(const Item& item) {
  // The inventory report carries no price, so it only completes a record that a price message has
  // made; without one it is ignored and the window isn't called.
  const auto found = m_mapConsignItem.find(item.n64_serial);
  if (found == m_mapConsignItem.end()) return;
  tagStallGoodsInfo& record = found->second;
  record.typeID = item.dw_data_id;
  record.goodsNum = item.n16Num;
  record.dwGainTime = item.dw1stGainTime;
  GoodsNameManager::getInstance()->AddGoodsNameInfo(record.typeID);
  callScript("Consign.ShowMySellItemFrame");
}

template <class Equip>
void ConsignManager::addOwnEquip(const Equip& equip) {
  const auto found = m_mapConsignItem.find(equip.n64_serial);
  if (found == m_mapConsignItem.end()) return;
  // The origin fields are left alone here, unlike in a goods batch.
  fillFrom(marketRecord(equip), found->second, true, false);
  GoodsNameManager::getInstance()->AddGoodsNameInfo(found->second.typeID);
  callScript("Consign.ShowMySellItemFrame");
}

void ConsignManager::AddItemMsg(const tagItem& item) { addOwnItem(item); }
void ConsignManager::AddItemMsg(const tagItem64& item) { addOwnItem(item); }
void ConsignManager::AddEquipMsg(const tagEquip& equip) { addOwnEquip(equip); }
void ConsignManager::AddEquipMsg(const tagEquip64& equip) { addOwnEquip(equip); }

void ConsignManager::DelGoods(int64_t serial, int leftCount, bool bUpdate) {
  const auto found = m_mapConsignItem.find(serial);
  if (found != m_mapConsignItem.end()) {
    // Of a stack of 20, a leftCount of 5 keeps the record with goodsNum 5; a leftCount of 0 erases
    // it and takes the serial out of all four lists, so no list points to a missing record.
    if (leftCount < 1) {
      m_mapConsignItem.erase(found);
      for (std::vector<int64_t>* list :
           {&m_vecItemList, &m_vecItemShowList, &m_vecMyList, &m_vecMyShowList})
        eraseAll(*list, serial);
    } else {
      found->second.goodsNum = leftCount;
    }
  }
  // The window is refreshed on request even when the serial was unknown and nothing changed.
  if (!bUpdate) return;
  callScript("Consign.UpdatePage");
  callScript("Consign.UpdateItemList");
}

// ---- The auction.

unsigned ConsignManager::PM_GetItem(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_PM_SIC_GET_ITEM_EX")) return 0;
  const auto* head = net_view<NET_PM_SIC_GET_ITEM_EX>(cmd, "NET_PM_SIC_GET_ITEM_EX");
  if (!head) return 0;
  const uint32_t count = head->count;
  const uint32_t totalCount = head->totalCount;
  const auto* bytes = reinterpret_cast<const uint8_t*>(cmd);
  std::vector<tagPMItem> page;
  // Entries vary in length, so each start is known only from the end of the one before. The count
  // in the header is just an upper limit for the loop, and the message size decides how much is
  // read.
  size_t at = sizeof(NET_PM_SIC_GET_ITEM_EX);
  // An entry is taken only when its price part and its whole record lie
  // inside the message.
  while (page.size() < count && at + sizeof(tagPMItemPrice) <= cmd->size) {
    tagPMItem entry;
    // Copied rather than read through a cast pointer, because an entry can start at an offset that
    // isn't aligned for its type.
    std::memcpy(&entry.info, bytes + at, sizeof entry.info);
    const ItemRecordWalk walk = readItemRecords(
        cmd, at + sizeof(tagPMItemPrice), 1, ItemRecordLayout::Wide,
        [&entry](const ItemRecordRef& wire) {
          std::visit([&entry](const auto* r) { entry.goods = translated(*r); }, wire);
        });
    // Without a complete record the start of the next entry is unknown, so reading ends here and
    // this entry is dropped.
    if (walk.read != 1) break;
    if (entry.info.dwRole == kNone) entry.info.dwRole = 0;
    if (entry.info.dwGuildID == kNone) entry.info.dwGuildID = 0;
    page.push_back(std::move(entry));
    at = walk.end;
  }
  if (page.size() < count)
    android::log_print(android::LogPriority::Warn, "ConsignManager",
                       "NET_PM_SIC_GET_ITEM_EX: count %u, %zu entries in %u bytes", count,
                       page.size(), cmd->size);
  // The new page replaces the old one even when it came out short; the event then reports the
  // entries really held, next to the server's own total.
  m_mapPMItem = std::move(page);
  managerScriptHost().dispatchEvent(
      "UPDATA_PM_ITEM_LIST",
      {static_cast<int32_t>(m_mapPMItem.size()), static_cast<int32_t>(totalCount)});
  return 0;
}

// Unlike ConsignErrorMsg(), this passes an error code of 0 on to the script as well.
unsigned ConsignManager::PM_ErrorMsg(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_PM_SIC_ERROR")) return 0;
  const auto* m = net_view<NET_PM_SIC_ERROR>(cmd, "NET_PM_SIC_ERROR");
  if (!m) return 0;
  managerScriptHost().dispatchEvent(
      "UPDATA_PM_ERROR_MSG", {static_cast<int32_t>(m->opType), static_cast<int32_t>(m->dwError)});
  return 0;
}
