/*
 * Turns the player's stall actions into server requests and applies the answers to two slot
 * arrays, one for the own stall and one for the visited seller's. The own stall normally goes from
 * Stall_null to Stall_Pri when the start request is accepted, and to Stall_Ing when the finish
 * request is. An accepted title sends the finish request by itself, so setting the title is what
 * opens the stall. A visit takes two rounds: the goods list fills the slots and asks for the
 * sold-out list, whose arrival opens the seller's window. Init has to run before any answer can be
 * handled, as it registers the handlers and stores the id that tells the own stall from a visited
 * one.
 */
#include "GameLogic/StallMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <variant>

#include "Base/message_id.h"
#include "Base/tagDWORDTime.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/FilterMgr.h"
#include "GameLogic/ItemRecordReader.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/StallMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"
#include "platform/engine/Utf.h"

namespace {

// Stands for no role in the seller id, and is refused as a money type and as the low half of an
// item serial.
constexpr uint32_t kNone = 0xFFFFFFFF;
// Counted in UTF-16 units, not characters: a character outside the basic plane takes two. It
// bounds both the title sent and the title field read back.
constexpr int kMostTitleUnits = 20;
// In seconds, the unit of the time steps that update adds up.
constexpr float kTitleQueryPeriod = 0.5f;

// Role attributes read here.
constexpr int kAttrRideState = 10005;
constexpr int kAttrPractising = 10010;
constexpr int kAttrStall = 10011;

// Ids into the string table, shown through notice.
enum Texts {
  kTextNeighbourStalls = 101051,
  kTextPractising = 187,
  kTextPriceTooLow = 13652,
  kTextNoTitle = 2047,
  kTextBannedTitle = 189,
  kTextNothingOnSale = 2037,
};

using Handler = unsigned (StallMgr::*)(s_net_cmd*);
struct Binding {
  const char* name;
  Handler handler;
};
// Init and Destroy both walk this table, so a handler listed here is bound and unbound together.
// The plain and "_ex" list messages share a handler, which tells them apart by name.
const Binding kBindings[] = {
    {"NET_SIS_stall_start", &StallMgr::OnServerStall_Start},
    {"NET_SIS_stall_set_goods", &StallMgr::OnServerStall_SetGoods},
    {"NET_SIS_stall_unset_goods", &StallMgr::OnServerStall_UnSetGoods},
    {"NET_SIS_stall_set_title", &StallMgr::OnServerStall_SetTitle},
    {"NET_SIS_stall_set_finish", &StallMgr::OnServerStall_SetFinish},
    {"NET_SIS_stall_close", &StallMgr::OnServerStall_Close},
    {"NET_SIS_stall_get", &StallMgr::OnServerGetAllGoods},
    {"NET_SIS_stall_get_ex", &StallMgr::OnServerGetAllGoods},
    {"NET_SIS_stall_sell_log_get", &StallMgr::OnServerGetAllSelOutGoods},
    {"NET_SIS_stall_sell_log_get_ex", &StallMgr::OnServerGetAllSelOutGoods},
    {"NET_SIS_stall_buy", &StallMgr::OnSeverBuyProduct},
    {"NET_SIS_stall_buy_message", &StallMgr::OnServerBuyMsg},
    {"NET_SIS_stall_buy_refresh", &StallMgr::OnServerBuyRefresh},
    {"NET_SIS_stall_get_title", &StallMgr::onGetStallName},
};
static_assert(std::size(kBindings) == 14);

// Error codes and their texts; code 5 and unknown codes are apart.
struct ErrorText {
  uint32_t code;
  int text;
};
// Searched from the front by ShowError. Several codes may share a text, as 22 and 23 do.
const ErrorText kErrorTexts[] = {
    {1, 13160}, {2, 167},  {6, 13011}, {7, 166},  {8, 13162},  {9, 187},  {20, 168},
    {21, 169},  {22, 170}, {23, 170},  {24, 171}, {25, 13163}, {26, 167}, {27, 13164},
    {30, 2007}, {31, 161}, {32, 191},  {33, 164}, {34, 190},
};
constexpr uint32_t kErrorOpenAnyway = 5;
// Codes 40 to 47 map onto consecutive text ids from 13165 on: code 42 shows text 13165 + 2 =
// 13167.
constexpr uint32_t kErrorRangeFirst = 40;
constexpr uint32_t kErrorRangeLast = 47;
constexpr int kErrorRangeText = 13165;

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

template <class T>
void send(const T& msg, e_network_priority priority = NP_NORMAL) {
  client().send_net_cmd(&msg, priority, false);
}

// For messages of variable length built by messageOf. No size is passed along, so the header in
// the buffer has to carry the true length.
void sendBytes(const std::vector<uint8_t>& bytes, e_network_priority priority) {
  client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(bytes.data()), priority, false);
}

// Builds a zeroed message of `size` bytes with the name's id at offset 0 and the total length at
// offset 4. `size` must be at least 8, the room these two take; callers write their payload behind
// them.
std::vector<uint8_t> messageOf(const char* name, size_t size) {
  std::vector<uint8_t> bytes(size, 0);
  const uint32_t id = message_id_crc(name);
  const auto length = static_cast<uint32_t>(size);
  std::memcpy(bytes.data(), &id, sizeof id);
  std::memcpy(bytes.data() + 4, &length, sizeof length);
  return bytes;
}

// At most `room` bytes of UTF-8, cut after a whole character.
size_t wholeCharacters(const std::string& text, size_t room) {
  if (text.size() <= room) return text.size();
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// A slot with a count of 0 is empty or sold out; both are treated as holding nothing to sell.
bool holdsGoods(const tagStallGoodsInfo& slot) { return slot.goodsNum >= 1; }

}  // namespace

StallMgr* StallMgr::getInstance() {
  static StallMgr instance;
  return &instance;
}

// Connected for the whole life of the object, not between Init and Destroy, because the sale log
// outlives both and its buyers' names may still arrive.
StallMgr::StallMgr() { NameMgr2::getInstance()->_sigGetName.connect(this, &StallMgr::onGetName); }

StallMgr::~StallMgr() {
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &StallMgr::onGetName);
}

void StallMgr::Init() {
  // Taken again on each call, even when the handlers are already bound; 0 while there is no local
  // player.
  m_LocPlayerID = managerRoles().localPlayerId().value_or(0);
  // Keeps a second Init without a Destroy between from registering the handlers twice.
  if (m_bound) return;
  for (const Binding& b : kBindings) client().register_net_cmd(b.name, this, b.handler);
  m_bound = true;
}

void StallMgr::Reset() {
  resetOwn();
  resetVisited();
}

void StallMgr::Destroy() {
  Reset();
  m_LocPlayerID = 0;
  if (!m_bound) return;
  for (const Binding& b : kBindings) client().unregister_net_cmd(b.name, this, b.handler);
  m_bound = false;
}

// The requests of a lost connection get no answers: they go with the stall.
void StallMgr::resetOwn() {
  for (tagStallGoodsInfo& slot : m_LocalStallGoodsInfo) slot.Clear();
  m_StallState = Stall_null;
  // Both queues must be emptied: a request left over here would be paired with the first answer to
  // a later one, and each answer after it would go to the wrong slot.
  m_TempGoodsInfo.clear();
  m_TempUnSetGoodsIndex.clear();
}

void StallMgr::resetVisited() {
  for (tagStallGoodsInfo& slot : m_RemoteStallGoodsInfo) slot.Clear();
  m_RemoteSellerID = kNone;
  m_PlayerStallTitle.clear();
}

const tagStallGoodsInfo* StallMgr::GetStallGoodsInfo(uint32_t roleId) const {
  // Needed before the comparisons: with nobody visited m_RemoteSellerID is kNone too, and the
  // lookup would hand out the visited slots. The pointer returned is to the first of kSlots
  // entries.
  if (roleId == kNone) return nullptr;
  if (roleId == m_LocPlayerID) return m_LocalStallGoodsInfo.data();
  if (roleId == m_RemoteSellerID) return m_RemoteStallGoodsInfo.data();
  return nullptr;
}

void StallMgr::notice(int textId) {
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(textId), 2);
}

// Without a registered function the report is dropped, not kept for later.
void StallMgr::callLua(const std::string& verb) {
  if (!m_luaCallFunc.empty()) managerScriptHost().callFunction(m_luaCallFunc, {verb});
}

void StallMgr::callLua(const std::string& verb, int32_t value) {
  if (!m_luaCallFunc.empty()) managerScriptHost().callFunction(m_luaCallFunc, {verb, value});
}

// Expects a nonzero code; callers handle success themselves, and 0 would be shown as an unknown
// error.
void StallMgr::ShowError(uint32_t code) {
  if (code == kErrorOpenAnyway) {
    // This code counts as a stall already open: the state jumps to Stall_Ing and the window is
    // shown, with no notice.
    m_StallState = Stall_Ing;
    managerWorld().ShowSellUI();
    return;
  }
  for (const ErrorText& e : kErrorTexts)
    if (e.code == code) return notice(e.text);
  if (code >= kErrorRangeFirst && code <= kErrorRangeLast)
    return notice(kErrorRangeText + static_cast<int>(code - kErrorRangeFirst));
  char text[64];
  std::snprintf(text, sizeof text, "UnknowError: StallMgr_%d", static_cast<int>(code));
  managerWidgets().pushNotice(text, 2);
}

// Checks whether a stall may be set up here and asks the server for it. The state stays Stall_null
// until OnServerStall_Start gets the answer.
void StallMgr::PrepareBaitan() {
  ManagerRoles& roles = managerRoles();
  const std::optional<LocalPlayerFacts> player = roles.localPlayer();
  if (!player) return;
  // No stall beside another one.
  const CCMapPoint at = player->tile;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const unsigned id = roles.PointRoleForMap(CCMapPoint(at._X + dx, at._Y + dy));
      if (id == 0 || id == player->id) continue;
      Role* role = roles.findRole(id);
      const std::optional<RoleFacts> facts = roles.roleFacts(role);
      // NPCs do not block a stall, nor do ids without role facts.
      if (!facts || facts->npc) continue;
      if (roles.roleAttribute(role, kAttrStall).value_or(0) != 0) {
        notice(kTextNeighbourStalls);
        return;
      }
    }
  }
  AutoActionMgr* automatic = AutoActionMgr::getInstance();
  // Comes after the neighbour check but before the practising check, so automatic action is
  // stopped even when practising then refuses the stall.
  if (automatic->b_auto_action) automatic->Set_Auto_Action(false);
  if (roles.localAttribute(kAttrPractising).value_or(0) > 0) {
    notice(kTextPractising);
    return;
  }
  if (roles.localAttribute(kAttrRideState).value_or(0) != 0) roles.sendUnRideMsg();
  if (m_RemoteSellerID != kNone) {
    callLua("RecvClose", static_cast<int32_t>(m_RemoteSellerID));
    // Ends the visit after telling the script. The slots keep their contents, but
    // GetStallGoodsInfo no longer hands them out for that seller, and the next goods list clears
    // them.
    m_RemoteSellerID = kNone;
  }
  // A stall being prepared or on sale is not started again, though the steps above have still run.
  if (m_StallState == Stall_null) send(net_cmd_of<NET_SIC_stall_start>("NET_SIC_stall_start"));
}

void StallMgr::StallSetGoods(long long serial, long long price, unsigned char index,
                             unsigned int moneyType, short num) {
  // Tests only the low 32 bits, so -1 is refused and so is any other serial whose lower half is
  // all ones.
  if ((static_cast<uint64_t>(serial) & 0xFFFFFFFFu) == 0xFFFFFFFFu) return;
  if (moneyType == kNone) {
    char text[32];
    std::snprintf(text, sizeof text, "Error TypeID: %d", -1);
    managerWidgets().pushNotice(text, 2);
    return;
  }
  if (price < 1) return notice(kTextPriceTooLow);
  if (index >= kSlots) return;
  // The item must be in the bag now; its data is copied because the slot is filled only when the
  // answer comes.
  const tagStallGoodsInfo* bagged =
      PackageManager::getInstance()->getItem(EICT_Bag, static_cast<int64_t>(serial));
  if (!bagged) return;
  tagStallGoodsInfo pending;
  pending.CopyGoodsInfo(bagged);
  pending.n64_Serial = serial;
  pending.nPrice = price;
  pending.byIndex = index;
  pending.goodsNum = num;
  pending.iMoneyType = static_cast<uint8_t>(moneyType);
  // Queued only after all the checks and in step with the send below. An entry without a request,
  // or a request without an entry, would shift the pairing of all later answers.
  m_TempGoodsInfo.push_back(pending);
  auto msg = net_cmd_of<NET_SIC_stall_set_goods>("NET_SIC_stall_set_goods");
  msg.n64_serial = serial;
  msg.n64UnitPrice = price;
  msg.byIndex = index;
  msg.nMoneyType = pending.iMoneyType;
  send(msg);
}

unsigned StallMgr::OnServerStall_SetGoods(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_code>(cmd, "NET_SIS_stall_set_goods");
  if (!m) return 0;
  const uint32_t code = m->dw_error_code;
  if (!m_TempGoodsInfo.empty()) {
    const tagStallGoodsInfo pending = m_TempGoodsInfo.front();
    // Removed on refusal as well, since each answer uses up one request; otherwise the next
    // success would store the refused item.
    m_TempGoodsInfo.pop_front();
    if (code == 0) {
      // The index is in range because StallSetGoods checked it before queueing the record. Only
      // now is the item shown in the stall and marked as in trade.
      m_LocalStallGoodsInfo[static_cast<size_t>(pending.byIndex)] = pending;
      PackageManager::getInstance()->SetItemTrade(pending.n64_Serial, true);
    }
  }
  if (code != 0) ShowError(code);
  callLua("RecvSetGoods", static_cast<int32_t>(code));
  return 0;
}

void StallMgr::StallUnSetGoods(unsigned char index) {
  if (index >= kSlots) return;
  // Nothing to take off, so the script gets its answer at once. No request is sent or queued,
  // which keeps the queue in step with the server.
  if (!holdsGoods(m_LocalStallGoodsInfo[index])) {
    callLua("RecvUnSetGoods", index);
    return;
  }
  m_TempUnSetGoodsIndex.push_back(index);
  auto msg = net_cmd_of<NET_SIC_stall_unset_goods>("NET_SIC_stall_unset_goods");
  msg.byIndex = index;
  send(msg);
}

unsigned StallMgr::OnServerStall_UnSetGoods(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_code>(cmd, "NET_SIS_stall_unset_goods");
  if (!m || m_TempUnSetGoodsIndex.empty()) return 0;
  const uint8_t index = m_TempUnSetGoodsIndex.front();
  // Taken off before the error check, so that a refused request does not leave its index for the
  // next answer.
  m_TempUnSetGoodsIndex.pop_front();
  if (m->dw_error_code != 0 || index >= kSlots) return 0;
  tagStallGoodsInfo& slot = m_LocalStallGoodsInfo[index];
  // Must come before Clear, which ends the slot's hold on the serial needed here.
  PackageManager::getInstance()->SetItemTrade(slot.n64_Serial, false);
  slot.Clear();
  callLua("RecvUnSetGoods", index);
  return 0;
}

void StallMgr::StallSetTitle(const std::string& title) {
  std::u16string units;
  // A title that is not valid UTF-8 ends up as no title and gets the same notice as an empty one.
  if (!engine::utf8ToUtf16(title, units)) units.clear();
  // Cuts the title at its first NUL, so that the length checked and sent is the length a reader of
  // a terminated string sees.
  units.resize(std::char_traits<char16_t>::length(units.c_str()));
  if (units.empty()) return notice(kTextNoTitle);
  if (units.size() > kMostTitleUnits) {
    managerWidgets().pushNotice("最多20个字", 2);
    return;
  }
  if (FilterMgr::getInstance()->IsNameInNameFilterFile(title) != 0) return notice(kTextBannedTitle);
  // The one extra unit is the terminator; messageOf's zero fill supplies it. A title of 5 units
  // takes 2 * 6 = 12 bytes behind the header.
  const size_t size = sizeof(s_net_cmd) + 2 * (units.size() + 1);
  std::vector<uint8_t> bytes = messageOf("NET_SIC_stall_set_title", size);
  std::memcpy(bytes.data() + sizeof(s_net_cmd), units.data(), 2 * units.size());
  sendBytes(bytes, NP_NORMAL);
}

unsigned StallMgr::OnServerStall_SetTitle(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_code>(cmd, "NET_SIS_stall_set_title");
  if (!m || m->dw_error_code != 0) return 0;
  // Opening is chained to the accepted title. If no slot holds goods, StallSetFinish shows a
  // notice instead of sending, and the script still hears that the title was set.
  StallSetFinish();
  callLua("RecvSetTitle");
  return 0;
}

void StallMgr::StallSetFinish() {
  if (std::none_of(m_LocalStallGoodsInfo.begin(), m_LocalStallGoodsInfo.end(), holdsGoods))
    return notice(kTextNothingOnSale);
  send(net_cmd_of<NET_SIC_stall_set_finish>("NET_SIC_stall_set_finish"));
}

unsigned StallMgr::OnServerStall_SetFinish(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_set_finish>(cmd, "NET_SIS_stall_set_finish");
  // An answer that names another role must not open the own stall.
  if (!m || m->dw_role_id != m_LocPlayerID) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  m_StallState = Stall_Ing;
  callLua("RecvSetFinish");
  return 0;
}

// Only asks: the state, the slots and the trade marks stay until OnServerStall_Close is told that
// the stall has closed.
void StallMgr::StallSetClose() {
  if (m_StallState == Stall_null) return;
  send(net_cmd_of<NET_SIC_stall_close>("NET_SIC_stall_close"));
}

unsigned StallMgr::OnServerStall_Start(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_start>(cmd, "NET_SIS_stall_start");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  m_StallState = Stall_Pri;
  ManagerWorld& world = managerWorld();
  world.ShowSellUI();
  world.CloseEmail();
  world.CloseNewEquip();
  return 0;
}

// Each close resets its own stall: a visited seller's close leaves the own
// stall on sale.
unsigned StallMgr::OnServerStall_Close(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_close>(cmd, "NET_SIS_stall_close");
  if (!m || m->dw_error_code != 0) return 0;
  const uint32_t owner = m->dwStallRoleID;
  // With nobody visited m_RemoteSellerID has this same value, so such a message would otherwise
  // count as the close of a visited stall.
  if (owner == kNone) return 0;
  if (owner == m_LocPlayerID) {
    PackageManager* items = PackageManager::getInstance();
    // Has to run before resetOwn, which clears the serials used to lift the trade marks.
    for (const tagStallGoodsInfo& slot : m_LocalStallGoodsInfo)
      items->SetItemTrade(slot.n64_Serial, false);
    resetOwn();
  } else if (owner == m_RemoteSellerID) {
    resetVisited();
  } else {
    return 0;
  }
  callLua("RecvClose", static_cast<int32_t>(owner));
  return 0;
}

void StallMgr::GetAllGoodsFromSeller(uint32_t roleId) {
  // The own stall is kept in the local slots and is never fetched as a visit. For others, the
  // visited seller changes only when the list arrives.
  if (roleId == kNone || roleId == m_LocPlayerID) return;
  auto msg = net_cmd_of<NET_SIC_stall_get>("NET_SIC_stall_get");
  msg.dwStallRoleID = roleId;
  send(msg);
}

bool StallMgr::readGoods(s_net_cmd* cmd, const char* plain, const char* wide, bool soldOut) {
  const bool isWide = net_named(cmd, wide);
  if (!isWide && !net_named(cmd, plain)) return false;
  const char* name = isWide ? wide : plain;
  // A view of the message up to byData, where the entries of varying length begin. A failed view
  // or an error code returns before any slot is touched.
  auto v = net_view_tail(cmd, name, &NET_SIS_stall_get::byData);
  if (!v || v->dw_error_code != 0) return false;
  // The goods list starts a visit and replaces all slots. The sold-out list adds to them, so it
  // has to come second.
  if (!soldOut) {
    for (tagStallGoodsInfo& slot : m_RemoteStallGoodsInfo) slot.Clear();
    m_RemoteSellerID = v->dwStallRoleID;
  }
  const ItemRecordLayout layout = isWide ? ItemRecordLayout::Wide : ItemRecordLayout::Plain;
  const auto* bytes = reinterpret_cast<const uint8_t*>(cmd);
  const size_t size = cmd->size;
  // Offset of the next entry from the start of the message; each entry is a tagMsgStallGoodsHead
  // followed by one item record.
  size_t at = static_cast<size_t>(v.bytes() - bytes);
  const int announced = v->byNum;
  int read = 0;
  for (; read < announced; ++read) {
    // The announced number is not relied on: reading stops when the rest cannot hold a head. The
    // unsigned subtraction needs `at` to stay within `size`.
    if (size - at < sizeof(tagMsgStallGoodsHead)) break;
    tagMsgStallGoodsHead head;
    // Copied out because an entry starts wherever the one before ended, which need not suit the
    // struct's alignment.
    std::memcpy(&head, bytes + at, sizeof head);
    const bool plainItem = head.byItem != 0;
    tagStallGoodsInfo record;
    int16_t count = 0;
    // Reads exactly one record behind the head. The visitor gets the wire type and picks the
    // equipment or the item translation for it; the last argument reports whether byItem was 0.
    const ItemRecordWalk walk = readItemRecords(
        bytes, size, at + sizeof head, 1, layout,
        [&](const ItemRecordRef& wire) {
          std::visit(
              [&](const auto* r) {
                using R = std::remove_cv_t<std::remove_pointer_t<decltype(r)>>;
                if constexpr (std::is_same_v<R, tagEquip> || std::is_same_v<R, tagEquip64>)
                  PackageManager::getInstance()->TranslationEquipData(r, &record);
                else
                  PackageManager::getInstance()->TranslationItemData(r, &record);
                count = r->n16Num;
              },
              wire);
        },
        [plainItem](unsigned) { return !plainItem; });
    // Without a record the start of the next entry is unknown, so the rest of the list is given
    // up. Entries stored before this stay.
    if (walk.read == 0) break;
    at = walk.end;
    // `at` has already moved on, so an entry with a bad slot number is passed over and the ones
    // behind it are still read.
    if (head.byIndex >= kSlots) continue;
    record.byIndex = head.byIndex;
    record.nPrice = head.n64UnitPrice;
    record.iMoneyType = head.nMoneyType;
    // A sold-out entry is stored with count 0: it can be shown, but BuyProduct refuses it. If two
    // entries name one slot, the later one stays.
    record.goodsNum = soldOut ? 0 : count;
    m_RemoteStallGoodsInfo[head.byIndex] = record;
  }
  if (read < announced)
    android::log_print(android::LogPriority::Warn, "StallMgr",
                       "%s: %d entries announced, %d fit in %u bytes", name, announced, read,
                       static_cast<unsigned>(size));
  return true;
}

unsigned StallMgr::OnServerGetAllGoods(s_net_cmd* cmd) {
  if (!readGoods(cmd, "NET_SIS_stall_get", "NET_SIS_stall_get_ex", false)) return 0;
  // Second round of a visit. The seller id was just set by readGoods; the window opens when this
  // answer arrives, with both lists in the slots.
  auto msg = net_cmd_of<NET_SIC_stall_sell_log_get>("NET_SIC_stall_sell_log_get");
  msg.dwStallRoleID = m_RemoteSellerID;
  send(msg);
  return 0;
}

unsigned StallMgr::OnServerGetAllSelOutGoods(s_net_cmd* cmd) {
  if (!readGoods(cmd, "NET_SIS_stall_sell_log_get", "NET_SIS_stall_sell_log_get_ex", true))
    return 0;
  managerWorld().ShowSellPlayerUI(m_RemoteSellerID);
  return 0;
}

// Sends the serial and unit price as last received for the slot. The slot itself is not changed
// here; OnServerBuyRefresh brings the new count.
void StallMgr::BuyProduct(unsigned char index, short num) {
  if (index >= kSlots || num < 1 || m_RemoteSellerID == kNone) return;
  const tagStallGoodsInfo& slot = m_RemoteStallGoodsInfo[index];
  if (!holdsGoods(slot)) return;
  auto msg = net_cmd_of<NET_SIC_stall_buy>("NET_SIC_stall_buy");
  msg.n64_serial = slot.n64_Serial;
  msg.n64UnitPrice = slot.nPrice;
  msg.dwStallRoleID = m_RemoteSellerID;
  msg.n16Num = num;
  msg.byIndex = index;
  msg.dw_safe_code = 0;
  send(msg);
}

unsigned StallMgr::OnSeverBuyProduct(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_code>(cmd, "NET_SIS_stall_buy");
  if (m && m->dw_error_code != 0) ShowError(m->dw_error_code);
  return 0;
}

unsigned StallMgr::OnServerBuyMsg(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_buy_message>(cmd, "NET_SIS_stall_buy_message");
  if (!m) return 0;
  tagStallGoodsLog sale;
  sale.uPlayerID = m->dw_role_id;
  std::string name;
  // If the name is not known yet, the field stays empty and onGetName fills it in. At most 19
  // bytes are copied into the zeroed field, so a terminator remains.
  if (NameMgr2::getInstance()->queryName(sale.uPlayerID, name))
    std::memcpy(sale.cPlayerName, name.data(), wholeCharacters(name, sizeof sale.cPlayerName - 1));
  sale.uItemTypeID = m->dw_data_id;
  sale.price = m->n64_price;
  sale.num = m->n16Number;
  sale.nMoneyType = m->nMoneyType;
  // Seconds are in bits 0 to 5, minutes in 6 to 11 and hours in 12 to 16. For example 53577 = 13 *
  // 4096 + 5 * 64 + 9 gives "13:05:09".
  const uint32_t packed = m->dw_time;
  std::snprintf(sale.cSoldTime, sizeof sale.cSoldTime, "%02u:%02u:%02u", (packed >> 12) & 0x1F,
                (packed >> 6) & 0x3F, packed & 0x3F);
  const PackageManager* items = PackageManager::getInstance();
  if (items->isValidItem(sale.uItemTypeID))
    sale.cItemName = items->getItemTypeData(sale.uItemTypeID).name;
  m_SoldGoodsInfo.push_front(sale);
  callLua("RecvBuyMsg", static_cast<int32_t>(sale.uPlayerID));
  return 0;
}

void StallMgr::onGetName(unsigned int roleId, const std::string& name) {
  bool changed = false;
  const size_t length = wholeCharacters(name, sizeof tagStallGoodsLog::cPlayerName - 1);
  // Goes through the whole log, because one buyer may have several sales; the script is called
  // once after the loop, and only if a sale matched.
  for (tagStallGoodsLog& sale : m_SoldGoodsInfo) {
    if (sale.uPlayerID != roleId) continue;
    // Cleared first so that a shorter name leaves no tail of a longer one and stays terminated.
    std::memset(sale.cPlayerName, 0, sizeof sale.cPlayerName);
    std::memcpy(sale.cPlayerName, name.data(), length);
    changed = true;
  }
  if (changed) callLua("onGetName", static_cast<int32_t>(roleId));
}

unsigned StallMgr::OnServerBuyRefresh(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stall_buy_refresh>(cmd, "NET_SIS_stall_buy_refresh");
  if (!m) return 0;
  const uint8_t index = m->byIndex;
  if (index < kSlots) {
    // The count is set, not subtracted, so a repeated message does no harm to it. A count of 0
    // makes the slot sold out.
    if (m->dwStallRoleID == m_LocPlayerID)
      m_LocalStallGoodsInfo[index].goodsNum = m->n16Num;
    else if (m->dwStallRoleID == m_RemoteSellerID)
      m_RemoteStallGoodsInfo[index].goodsNum = m->n16Num;
  }
  callLua("RecvBuyRefresh", index);
  return 0;
}

void StallMgr::getStallName(unsigned roleId) {
  // An id leaves the queue when it is sent, not when it is answered, so asking again after that
  // queries the title anew.
  if (!isTitleQueued(roleId)) _needGetStallName.push_back(roleId);
}

bool StallMgr::isTitleQueued(uint32_t roleId) const {
  return std::find(_needGetStallName.begin(), _needGetStallName.end(), roleId) !=
         _needGetStallName.end();
}

void StallMgr::update(float dt) {
  m_titleTimer += dt;
  // Strictly greater: steps of 0.2 s reach 0.4, then 0.6, and the third one triggers. The excess
  // is dropped, and the clock also runs while the queue is empty.
  if (m_titleTimer <= kTitleQueryPeriod) return;
  m_titleTimer = 0;
  if (_needGetStallName.empty()) return;
  const size_t count =
      std::min<size_t>(_needGetStallName.size(), NET_SIC_stall_get_title::kMostTitleIds);
  // Layout: the 8-byte header, the number of ids at offset 8, then 4 bytes per id from offset 12.
  // Three ids make 24 bytes.
  std::vector<uint8_t> bytes = messageOf("NET_SIC_stall_get_title", 12 + 4 * count);
  const auto number = static_cast<int32_t>(count);
  std::memcpy(bytes.data() + 8, &number, sizeof number);
  for (size_t i = 0; i < count; ++i) {
    // Oldest ids first; those beyond the limit wait for the next period, so 120 ids go out as 50,
    // 50 and 20.
    const uint32_t id = _needGetStallName.front();
    _needGetStallName.pop_front();
    std::memcpy(bytes.data() + 12 + 4 * i, &id, sizeof id);
  }
  sendBytes(bytes, NP_INSIGNIFICANT);
}

unsigned StallMgr::onGetStallName(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_stall_get_title")) return 0;
  const auto* m = net_view<NET_SIS_stall_get_title>(cmd, "NET_SIS_stall_get_title");
  if (!m || m->dw_error_code != 0) return 0;
  char16_t units[kMostTitleUnits];
  std::memcpy(units, m->szTitle, sizeof units);
  const std::u16string_view wire(units, kMostTitleUnits);
  std::string title;
  // A title of the full 20 units has no terminator: find then gives npos and min brings it down to
  // 20. A shorter one ends at its first NUL. Text that cannot be converted leaves the shown title
  // as it was.
  if (!engine::utf16ToUtf8(wire.substr(0, std::min(wire.find(u'\0'), wire.size())), title))
    return 0;
  managerRoles().setStallName(m->dwStallRoleID, title);
  return 0;
}
