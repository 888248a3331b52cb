/*
 * Keeps two parallel views of each mall sheet: a map of goods by mall id, and a vector of the ids
 * to show. OpenMall empties both and requests the goods, the reply handler fills both and calls
 * the script, and ArrangeMallItemData rebuilds a sheet's vector from its map. An id taken from a
 * vector is looked up again in the map for its type or price. BuyProduct checks slots and money
 * against local state before sending, and the server's result code comes back to a handler that
 * only shows a notice. Init has to run first, or the replies reach no handler here.
 */
#include "GameLogic/MallMgr.h"

#include "Base/ItemDefine.h"
#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/MallMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (MallMgr::*)(s_net_cmd*);

struct Binding {
  const char* name;
  Handler handler;
};

// Init and Destroy both walk this table, so a message added here is bound and unbound together.
const Binding kBindings[] = {
    {"NET_SIS_mall_item", &MallMgr::onServerGetMallAllItem},
    {"NET_SIS_mall_buy_item", &MallMgr::onServerBuyMallItem},
};

constexpr uint64_t kNoId = ~uint64_t{0};
constexpr int kHonourAttribute = 10018;  // ERA_RONGYU_POINT
constexpr int kBagFullText = 161;
constexpr int kHonourShortText = 232;

// The purchase results that have a text; every other code shows nothing.
struct ResultText {
  int32_t code;
  int text;
};
// Codes -100 and -201 use the same texts as the local bag and honour checks, so a refusal reads
// the same whether it was found here or by the server.
constexpr ResultText kResultTexts[] = {{1, 165},    {13, 2226},  {59, 2224}, {60, 2225},
                                       {-100, 161}, {-200, 164}, {-201, 232}};

// The cast turns a negative sheet into a very large unsigned number, so one comparison refuses
// both -1 and 6.
bool validSheet(int sheet) { return static_cast<unsigned>(sheet) < MallMgr::kSheets; }

bool set(uint32_t time) { return time != kMallTimeUnset; }

uint32_t serverNow() { return static_cast<uint32_t>(managerWorld().currentServerTime()); }

void notice(int textId) {
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(textId), 2);
}

// Whether a good with both on-shelf times set is listed in a mode.
bool shelvedIn(const Tag_MallItemInfo& info, int mode, uint32_t now) {
  switch (mode) {
    // Mode 0 excludes both bounds while mode 1 includes the start: a good on the shelf from 100 is
    // listed at 100 by mode 1, but by mode 0 only from 101.
    case 0:
      return MallMgr::CanShowInShell(info, now);
    case 1:
      return now >= info.dwSaleBegin;
    case 2:
      return now < info.dwSaleEnd;
    case 3:
      return true;
    default:
      return false;
  }
}

Tag_MallItemInfo infoOf(const tagMallItemProto& record) {
  Tag_MallItemInfo info;
  info.dwID = record.dwID;
  // The record's dw_data_id is the item type, whereas the purchase messages use a field of that
  // name for the mall id.
  info.uItemTypeID = record.dw_data_id;
  info.typeIndex = record.n8Kind;
  info.nPriceType = record.nPriceType;
  info.nPrice = record.nPrice;
  info.nSalePrice = record.nSalePrice;
  info.dwTimeSaleStart = record.dwTimeSaleStart;
  info.dwTimeSaleEnd = record.dwTimeSaleEnd;
  info.dwSaleBegin = record.dwSaleBegin;
  info.dwSaleEnd = record.dwSaleEnd;
  info.byIndexInServer = record.byIndexInServer;
  return info;
}

}  // namespace

MallMgr* MallMgr::getInstance() {
  static MallMgr instance;
  return &instance;
}

// The world calls Init again after a reconnection without a Destroy; a
// second binding would handle every mall message twice.
void MallMgr::Init() {
  if (m_bMessagesBound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
  m_bMessagesBound = true;
}

void MallMgr::Destroy() {
  if (!m_bMessagesBound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
  // Clearing the flag lets a later Init bind the messages again.
  m_bMessagesBound = false;
}

void MallMgr::OpenMall() {
  clearMallInfo();
  // clearMallInfo leaves these lists alone. Without this loop the old ids would stay in front of
  // the new ones that the reply appends.
  for (auto& list : m_vecItemsID_Array) list.clear();
  const auto msg = net_cmd_of<NET_SIC_mall_get>("NET_SIC_mall_get");
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

bool MallMgr::CanShowInShell(const Tag_MallItemInfo& info, uint64_t now) {
  const bool begin = set(info.dwSaleBegin);
  const bool end = set(info.dwSaleEnd);
  if (!begin && !end) return true;
  return begin && end && info.dwSaleBegin < now && now < info.dwSaleEnd;
}

void MallMgr::ArrangeMallItemData(int sheet, int mode) {
  if (!validSheet(sheet)) return;
  std::vector<uint64_t>& list = m_vecItemsID_Array[static_cast<size_t>(sheet)];
  list.clear();
  const uint32_t now = serverNow();
  // Walking the map lists the ids in ascending order and once each, replacing the arrival order
  // that the server's reply left.
  for (const auto& [id, info] : m_MallItemsInfo_Array[static_cast<size_t>(sheet)]) {
    const bool begin = set(info.dwSaleBegin);
    const bool end = set(info.dwSaleEnd);
    // Exactly one bound is set, so the good is skipped in each mode, even mode 3. Past this line,
    // testing begin alone tells whether there is a window.
    if (begin != end) continue;
    if (!begin || shelvedIn(info, mode, now)) list.push_back(id);
  }
}

int MallMgr::GetMallItemCount(int sheet) const {
  if (!validSheet(sheet)) return 0;
  return static_cast<int>(m_vecItemsID_Array[static_cast<size_t>(sheet)].size());
}

uint64_t MallMgr::GetMallItemID(int sheet, int index) const {
  if (!validSheet(sheet) || index < 0) return 0;
  const std::vector<uint64_t>& list = m_vecItemsID_Array[static_cast<size_t>(sheet)];
  return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

const Tag_MallItemInfo* MallMgr::find(int sheet, uint64_t id) const {
  if (!validSheet(sheet)) return nullptr;
  const Sheet& goods = m_MallItemsInfo_Array[static_cast<size_t>(sheet)];
  const auto at = goods.find(id);
  return at == goods.end() ? nullptr : &at->second;
}

uint32_t MallMgr::GetMallItemTypeID(int sheet, uint64_t id) const {
  const Tag_MallItemInfo* info = find(sheet, id);
  return info ? info->uItemTypeID : 0;
}

int MallMgr::GetMallItemCostType(int sheet, uint64_t id) const {
  const Tag_MallItemInfo* info = find(sheet, id);
  return info ? info->nPriceType : 0;
}

int MallMgr::GetMallItemPrice(int sheet, uint64_t id, int promotion) const {
  const Tag_MallItemInfo* info = find(sheet, id);
  if (!info) return 0;
  return promotion != 0 ? info->nSalePrice : info->nPrice;
}

void MallMgr::BuyProduct(int8_t sheet, uint64_t id, int16_t count) {
  if (!validSheet(sheet) || id == kNoId || count < 1) return;
  PackageManager* inventory = PackageManager::getInstance();
  // The bag is checked before the good is looked up, so a full bag gives its notice even for an id
  // that is not in the sheet; with room in the bag, such an id ends the purchase silently.
  if (inventory->getBlankCount(EICT_Bag) < 1) {
    notice(kBagFullText);
    return;
  }
  const Tag_MallItemInfo* info = find(sheet, id);
  if (!info) return;
  const uint32_t now = serverNow();
  // Strictly inside the window: its last second is already the normal price.
  const bool onSale = set(info->dwTimeSaleStart) && set(info->dwTimeSaleEnd) &&
                      info->dwTimeSaleStart < now && now < info->dwTimeSaleEnd;
  const int64_t unit = onSale ? info->nSalePrice : info->nPrice;
  // Multiplied in 64 bits: a price of 2,000,000 times 2,000 pieces is 4,000,000,000, which a
  // signed 32-bit product could not hold.
  const int64_t total = unit * count;
  switch (info->nPriceType) {
    case 0:
      // Returning the void call both opens the prompt and ends the purchase, so nothing is sent.
      if (total > inventory->_jinBi) return askToCharge("您的金币不足");
      break;
    case 1:
      if (total > inventory->_yuanBao) return askToCharge("您的元宝不足");
      break;
    case 2: {
      // Without a local player the purchase is dropped with no notice. With one, a missing honour
      // attribute counts as 0, so any positive total is refused.
      if (!managerRoles().localPlayerId()) return;
      if (total > managerRoles().localAttribute(kHonourAttribute).value_or(0))
        return notice(kHonourShortText);
      break;
    }
    default:
      break;
  }
  sendPurchase(*info, unit, count);
}

// Sends without checking anything; BuyProduct makes its checks beforehand and BuyOneProduct makes
// none. The server's 64-bit setting picks the message.
void MallMgr::sendPurchase(const Tag_MallItemInfo& info, int64_t unitPrice, int16_t count) {
  c_tcp_client& client = c_tcp_client::getSingleton();
  if (managerWorld().get64BitServer()) {
    auto m = net_cmd_of<NET_SIC_mall_buy_item_ex>("NET_SIC_mall_buy_item_ex");
    m.dw_data_id = info.dwID;
    m.nPrice = unitPrice;
    m.n16BuyNum = count;
    m.byIndexInServer = info.byIndexInServer;
    client.send_net_cmd(&m, NP_NORMAL, false);
  } else {
    auto m = net_cmd_of<NET_SIC_mall_buy_item>("NET_SIC_mall_buy_item");
    m.dw_data_id = info.dwID;
    // Both callers pass a price taken from a 32-bit field, so narrowing it back loses nothing.
    m.nPrice = static_cast<int32_t>(unitPrice);
    m.n16BuyNum = count;
    m.byIndexInServer = info.byIndexInServer;
    client.send_net_cmd(&m, NP_NORMAL, false);
  }
}

void MallMgr::askToCharge(const char* text) {
  // The callback captures nothing and goes through the singleton, so it does not depend on the
  // purchase call that opened the prompt.
  managerWorld().askTwoButton("提示", text, "充值", "取消",
                              [] { MallMgr::getInstance()->ToCharge(); });
}

void MallMgr::ToCharge() { managerScriptHost().callFunction("OpenToChargeNet", {}); }

void MallMgr::BuyOneProduct(uint64_t itemTypeId) {
  // The map is ordered by mall id, so among several goods of the type the lowest id is bought.
  // With no match nothing is sent.
  for (const auto& [id, info] : m_MallItemsInfo_Array[0]) {
    if (info.uItemTypeID != itemTypeId) continue;
    sendPurchase(info, info.nPrice, 1);
    return;
  }
}

const MallMgr::Sheet* MallMgr::GetSheetItemsByIndex(char sheet) const {
  return validSheet(sheet) ? &m_MallItemsInfo_Array[static_cast<size_t>(sheet)] : nullptr;
}

void MallMgr::clearMallInfo() {
  for (Sheet& sheet : m_MallItemsInfo_Array) sheet.clear();
}

// The records the message's size holds, whatever its count says.
unsigned MallMgr::onServerGetMallAllItem(s_net_cmd* cmd) {
  const auto goods = net_view_tail(cmd, "NET_SIS_mall_item", &NET_SIS_mall_item::nItemNum,
                                   &NET_SIS_mall_item::byData, net_overrun::clamp);
  if (!goods) return 0;
  for (const tagMallItemProto record : goods) {
    // The kind is used as an array index below, so a record outside sheets 0-5 is skipped while
    // the rest are still read.
    if (!validSheet(record.n8Kind)) continue;
    const auto sheet = static_cast<size_t>(record.n8Kind);
    // A second record of an id keeps the first; the list shows it twice.
    m_MallItemsInfo_Array[sheet].emplace(record.dwID, infoOf(record));
    m_vecItemsID_Array[sheet].push_back(record.dwID);
  }
  // Called once, after the last record, so the script finds the sheets filled. A valid message
  // without records also gets here; one that yields no view returns earlier.
  managerScriptHost().callFunction("Mall.Fun_OpenResult", {});
  return 0;
}

unsigned MallMgr::onServerBuyMallItem(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_mall_buy_item>(cmd, "NET_SIS_mall_buy_item");
  if (!m) return 0;
  // The table holds negative codes, so the code is compared as signed: 0xFFFFFF9C becomes -100 and
  // shows text 161.
  const auto code = static_cast<int32_t>(m->dw_error_code);
  for (const ResultText& r : kResultTexts)
    if (r.code == code) notice(r.text);
  return 0;
}
