/*
 * Handles a trade between the local player and one partner. Invitations wait in a queue; a
 * successful request result names the partner and opens the window. The request methods mostly
 * just send a message, and the offer slots and lock flags follow when the server's answer arrives.
 * Each accepted change to the goods or the money clears both locks, so both sides have to lock
 * again. When the trade ends, the offered bag items are released first, then the state is wiped,
 * and the script is told last.
 */
#include "GameLogic/ExchangeBusinessMgr.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/TradeMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (ExchangeBusinessMgr::*)(s_net_cmd*);

struct Binding {
  const char* name;
  Handler handler;
};

// bindHandlers() walks this table both to register and to unregister, so a new message needs just
// a row here. The _ex row shares its handler with the plain message, which reads either layout.
const Binding kBindings[] = {
    {"NET_SIS_exchange_request", &ExchangeBusinessMgr::OnServerExchangeRequest},
    {"NET_SIS_exchange_request_result", &ExchangeBusinessMgr::OnServerExchangeRequestResult},
    {"NET_SIS_add_exchange_to_src", &ExchangeBusinessMgr::OnServerAddExchangeItem_Src},
    {"NET_SIS_add_exchange_to_dest", &ExchangeBusinessMgr::OnServerAddExchangeItem_Dest},
    {"NET_SIS_add_exchange_to_dest_ex", &ExchangeBusinessMgr::OnServerAddExchangeItem_Dest},
    {"NET_SIS_cancel_exchange_item", &ExchangeBusinessMgr::OnServerCancelExchangeItemAny},
    {"NET_SIS_exchange_item_lock", &ExchangeBusinessMgr::OnServerExchangeLock},
    {"NET_SIS_exchange_cancel", &ExchangeBusinessMgr::OnServerCancelExchange},
    {"NET_SIS_exchange_finish", &ExchangeBusinessMgr::OnServerExchangeFinish},
    {"NET_SIS_exchange_money", &ExchangeBusinessMgr::OnServerAddMoney},
};

constexpr const char* kOpenWindow = "MainMenu.OpenDealUI";
constexpr const char* kRedPointEvent = "UPDATE_RED_POINT_TIP";
constexpr int32_t kRedPointExchangeRequest = 3;  // RedPointTip::ExchangeRequest

// Role states that forbid inviting.
constexpr int kShuangXiuState = 10010;  // ERA_ShuangXiu
constexpr int kStallState = 10011;      // ERA_Stall
constexpr double kFarthestPartner = 144.0;

constexpr int kLevelText = 153;
constexpr int kBusyText = 154;
constexpr int kTooFarText = 155;
constexpr int kFinishedText = 160;
constexpr int kFinishFailedText = 161;
constexpr int kCancelledText = 162;
constexpr int kOwnInvitationText = 13043;
// This code has no row in kErrorTexts; OnServerExchangeFinish() gives it its own text before
// ShowError() is considered.
constexpr uint32_t kFinishFailed = 2;

struct ErrorText {
  uint32_t code;
  int text;
};

// Codes without a row, such as 2, get the generic text in ShowError(). Codes may share a text: 9
// and 10 both show 13176, and 5 shows the same text as kTooFarText.
const ErrorText kErrorTexts[] = {
    {1, 156},   {3, 2036},   {4, 13173}, {5, 155},   {6, 13174},  {7, 159},   {8, 13175},
    {9, 13176}, {10, 13176}, {11, 2148}, {12, 2145}, {13, 13178}, {14, 2038},
};

void notice(int textId) {
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(textId), 2);
}

void send(const s_net_cmd& msg, e_network_priority priority) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, priority, false);
}

// An id, serial or pointer whose bits are all set is no value.
bool lowBitsAllSet(long long serial) {
  // Only the low 32 bits are compared, so -1 and 4294967295 both count as no value, whatever the
  // upper half holds.
  return (static_cast<uint64_t>(serial) & 0xFFFFFFFFu) == 0xFFFFFFFFu;
}

void stopAutoAction() {
  AutoActionMgr* action = AutoActionMgr::getInstance();
  if (action->b_auto_action) action->Set_Auto_Action(false);
}

bool isLocal(uint32_t roleId) {
  const std::optional<uint32_t> local = managerRoles().localPlayerId();
  // Without a local player no id is local, not even 0.
  return local && *local == roleId;
}

bool busy(int state) {
  const std::optional<int64_t> value = managerRoles().localAttribute(state);
  // An attribute that can't be read counts as not busy.
  return value && *value > 0;
}

// A reset slot: every byte zero, as the record's cleared state is not.
tagStallGoodsInfo zeroRecord() {
  tagStallGoodsInfo record;
  record.unOwnerID = 0;
  record.equipAtt = {};
  record.dwHoleGemID = {};
  return record;
}

void callTrade(const std::string& function, const std::vector<ScriptArg>& args) {
  // With no function name set there is nobody to tell, and the call is dropped while the trade
  // state still changes.
  if (function.empty()) return;
  managerScriptHost().callFunction(function, args);
}

}  // namespace

ExchangeBusinessMgr* ExchangeBusinessMgr::getInstance() {
  static ExchangeBusinessMgr instance;
  return &instance;
}

ExchangeBusinessMgr::ExchangeBusinessMgr() { resetAll(); }

void ExchangeBusinessMgr::bindHandlers(bool bind) {
  // Makes repeated calls harmless: a second Init() doesn't register twice, and Destroy() without
  // an Init() unregisters nothing.
  if (bind == m_bBound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) {
    if (bind)
      client.register_net_cmd(b.name, this, b.handler);
    else
      client.unregister_net_cmd(b.name, this, b.handler);
  }
  m_bBound = bind;
}

void ExchangeBusinessMgr::Init() {
  // Only waiting invitations are dropped here; the partner, slots and locks are left to
  // resetAll().
  m_DeqInviteBusinessData.clear();
  bindHandlers(true);
}

void ExchangeBusinessMgr::Reset() { resetAll(); }

void ExchangeBusinessMgr::Destroy() {
  resetAll();
  bindHandlers(false);
}

// This wipes the slots without touching the bag. A caller that has to release the offered items
// must run releaseOffer() first, because the serials are lost afterwards.
void ExchangeBusinessMgr::resetAll() {
  m_ExchangeRoleID = kNoPartner;
  b_DestLock = b_SrcLock = false;
  m_DeqInviteBusinessData.clear();
  for (int i = 0; i < kSlots; ++i) {
    m_LocalExchangeGoodsInfo[i] = zeroRecord();
    m_RemoteExchangeGoodsInfo[i] = zeroRecord();
  }
}

void ExchangeBusinessMgr::releaseOffer() {
  // A typeID of 0 marks an empty slot, which has no bag item to release.
  for (const tagStallGoodsInfo& slot : m_LocalExchangeGoodsInfo)
    if (slot.typeID != 0) PackageManager::getInstance()->SetItemTrade(slot.n64_Serial, false);
}

void ExchangeBusinessMgr::ShowError(uint32_t code) {
  for (const ErrorText& e : kErrorTexts) {
    if (e.code == code) {
      notice(e.text);
      return;
    }
  }
  // The fixed text takes 33 characters and an int at most 11, so 64 bytes hold the longest result.
  char text[64];
  std::snprintf(text, sizeof text, "UnknowError: ExchangeBusinessMgr_%d", static_cast<int>(code));
  managerWidgets().pushNotice(text, 2);
}

// ---- Requests.

void ExchangeBusinessMgr::InvitePlayerExchange(unsigned uDesRoleID) {
  // Automatic action stops even when one of the checks below then refuses the invitation.
  stopAutoAction();
  ManagerRoles& roles = managerRoles();
  const std::optional<LocalPlayerFacts> local = roles.localPlayer();
  // No partner, no local player or an invitation to oneself ends silently, as does a target that
  // can't be found; the other refusals show a notice.
  if (uDesRoleID == kNoPartner || !local || local->id == uDesRoleID) return;
  if (local->level < 1) return notice(kLevelText);
  const std::optional<RoleFacts> target = roles.roleFacts(roles.findRole(uDesRoleID));
  if (!target) return;
  if (target->level < 1) return notice(kLevelText);
  if (busy(kStallState) || busy(kShuangXiuState)) return notice(kBusyText);
  // Converting before subtracting makes the difference a double, so a negative distance can't wrap
  // whatever type the positions have.
  const double dx = static_cast<double>(local->position.x) - target->position.x;
  const double dy = static_cast<double>(local->position.y) - target->position.y;
  // Offsets of 100 and 100 give about 141.4 and pass; 102 and 102 give about 144.2 and are
  // refused. Exactly 144 is still near enough.
  if (std::sqrt(dx * dx + dy * dy) > kFarthestPartner) return notice(kTooFarText);
  auto msg = net_cmd_of<NET_SIC_exchange_request>("NET_SIC_exchange_request");
  msg.dwDstID = uDesRoleID;
  send(msg, NP_NORMAL);
}

// Without bNext this only looks at the front; with it the front is dropped first. With A and B
// waiting, false returns A, true returns B, and another true returns null and switches the red
// point off. The pointer leads into the queue and is good until its entry is dropped or the queue
// is cleared.
InviteBusinessData* ExchangeBusinessMgr::GetInviteBusinessAskData(bool bNext) {
  if (bNext && !m_DeqInviteBusinessData.empty()) m_DeqInviteBusinessData.pop_front();
  if (!m_DeqInviteBusinessData.empty()) return &m_DeqInviteBusinessData.front();
  if (bNext) managerScriptHost().dispatchEvent(kRedPointEvent, {kRedPointExchangeRequest, 0});
  return nullptr;
}

void ExchangeBusinessMgr::DesideToExchange(unsigned uDesRoleID, int iAgree) {
  auto msg = net_cmd_of<NET_SIC_exchange_request_result>("NET_SIC_exchange_request_result");
  // 1 tells the server no and 0 yes; any iAgree other than 1 counts as a refusal and leaves the
  // current partner alone.
  msg.dw_error_code = 1;
  if (iAgree == 1) {
    // The partner is noted before the server confirms; OnServerExchangeRequestResult() sets it
    // again when the trade opens.
    m_ExchangeRoleID = uDesRoleID;
    stopAutoAction();
    msg.dw_error_code = 0;
  }
  msg.dwDstID = uDesRoleID;
  send(msg, NP_NORMAL);
}

void ExchangeBusinessMgr::AddExchangeItem(const long long& serial, int iCount) {
  // Once the own side is locked nothing more is offered. The slot isn't filled here but in
  // OnServerAddExchangeItem_Src(), which also learns the slot number from the server.
  if (b_SrcLock || lowBitsAllSet(serial)) return;
  auto msg = net_cmd_of<NET_SIC_add_exchange>("NET_SIC_add_exchange");
  msg.n64_serial = serial;
  msg.dwNum = static_cast<uint32_t>(iCount);
  send(msg, NP_NORMAL);
}

void ExchangeBusinessMgr::CancelExchangeItemAny(unsigned char byIndex) {
  if (byIndex >= kSlots || b_SrcLock) return;
  // The window names a slot, the server wants a serial, so the slot is looked up here. It stays
  // filled until the server's answer clears it.
  const int64_t serial = m_LocalExchangeGoodsInfo[byIndex].n64_Serial;
  if (lowBitsAllSet(serial)) return;
  auto msg = net_cmd_of<NET_SIC_cancel_exchange_item>("NET_SIC_cancel_exchange_item");
  msg.n64_serial = serial;
  send(msg, NP_NORMAL);
}

void ExchangeBusinessMgr::AddExchangeMoney(long long iMoney) {
  // The amount isn't stored; the window gets it from OnServerAddMoney() once the server has
  // accepted it.
  auto msg = net_cmd_of<NET_SIC_exchange_money>("NET_SIC_exchange_money");
  msg.n64Money = iMoney;
  send(msg, NP_CRITICAL);
}

void ExchangeBusinessMgr::ExchangeItemLock() {
  // b_SrcLock isn't set here but in OnServerExchangeLock(), when the server reports the lock with
  // the local player's id.
  send(net_cmd_of<NET_SIC_exchange_item_lock>("NET_SIC_exchange_item_lock"), NP_CRITICAL);
}

void ExchangeBusinessMgr::ExchangeVertify() {
  auto msg = net_cmd_of<NET_SIC_exchange_verify>("NET_SIC_exchange_verify");
  msg.dw_safe_code = 0;
  send(msg, NP_CRITICAL);
}

// The trade stays as it is, with the bag items still marked, until the server's cancel message
// arrives.
void ExchangeBusinessMgr::CancleExchange() {
  send(net_cmd_of<NET_SIC_exchange_cancel>("NET_SIC_exchange_cancel"), NP_NORMAL);
}

// ---- Handlers.

unsigned ExchangeBusinessMgr::OnServerExchangeRequest(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_exchange_request>(cmd, "NET_SIS_exchange_request");
  if (!m) return 0;
  if (isLocal(m->dwSrcID)) {
    notice(kOwnInvitationText);
    return 0;
  }
  InviteBusinessData invitation;
  invitation.iRoleID = m->dwSrcID;
  // An unknown name doesn't hold the invitation back: it is queued with its role id and an empty
  // name.
  if (!NameMgr2::getInstance()->queryName(m->dwSrcID, invitation.strName))
    invitation.strName.clear();
  m_DeqInviteBusinessData.push_back(std::move(invitation));
  managerScriptHost().dispatchEvent(kRedPointEvent, {kRedPointExchangeRequest, 1});
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerExchangeRequestResult(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_exchange_request_result>(cmd, "NET_SIS_exchange_request_result");
  if (!m) return 0;
  // Done before the error check, so a refused request closes the progress display too.
  if (managerRoles().localPlayer()) managerRoles().closeProgressUIAndInterruptSkill();
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  // The invited side learns its partner from the inviter's id, the
  // inviting side from the invited one's.
  m_ExchangeRoleID = isLocal(m->dwSrcID) ? m->dwDstID : m->dwSrcID;
  managerScriptHost().callFunction(kOpenWindow, {});
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerAddExchangeItem_Src(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_add_exchange_to_src>(cmd, "NET_SIS_add_exchange_to_src");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  // A negative index turns into a huge unsigned number, so the single comparison with kSlots below
  // rejects it as well.
  const auto slot = static_cast<uint32_t>(m->nIndex);
  PackageManager* items = PackageManager::getInstance();
  const tagStallGoodsInfo* bagItem = items->getItem(EICT_Bag, static_cast<int64_t>(m->n64_serial));
  if (slot >= kSlots || !bagItem) return 0;
  tagStallGoodsInfo offered;
  // The copy brings the bag item's properties, and the message then overrides the serial, slot and
  // count. Offering 5 out of a stack of 20 therefore shows 5 in the trade.
  offered.CopyGoodsInfo(bagItem);
  offered.n64_Serial = m->n64_serial;
  offered.byIndex = static_cast<int16_t>(slot);
  offered.goodsNum = static_cast<int32_t>(m->dwCount);
  m_LocalExchangeGoodsInfo[slot] = offered;
  // The offer has changed, so a lock given for the earlier one no longer holds for either side.
  b_DestLock = b_SrcLock = false;
  // The mark stays on the bag item until the server cancels this item or the trade ends through
  // releaseOffer().
  items->SetItemTrade(m->n64_serial, true);
  // The last argument tells the window whose side changed: 1 for the own offer, 0 for the
  // partner's.
  callTrade(luaCallFunc, {std::string("RecvAddItem"), static_cast<int32_t>(slot), 1});
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerAddExchangeItem_Dest(s_net_cmd* cmd) {
  const auto place = [this](const auto& m) {
    const auto slot = static_cast<uint32_t>(m.nIndex);
    // Goods from anyone but the current partner are ignored, as is a slot out of range.
    if (m.dwSrcID != m_ExchangeRoleID || slot >= kSlots) return;
    PackageManager* items = PackageManager::getInstance();
    tagStallGoodsInfo& record = m_RemoteExchangeGoodsInfo[slot];
    // The message holds goods of either kind in the same field, so the item table decides by data
    // id which translator reads them.
    if (items->getItemTypeData(m.byData.dw_data_id).type == PIT_Equip)
      items->TranslationEquipData(&m.byData, &record);
    else
      items->TranslationItemData(&m.byData, &record);
    record.byIndex = static_cast<int16_t>(slot);
    // The count offered replaces whatever count the translation wrote, so this has to come after
    // it.
    record.goodsNum = static_cast<int32_t>(m.dwCount);
    b_DestLock = b_SrcLock = false;
    callTrade(luaCallFunc, {std::string("RecvAddItem"), static_cast<int32_t>(slot), 0});
  };
  net_view_either<NET_SIS_add_exchange_to_dest, NET_SIS_add_exchange_to_dest_ex>(
      cmd, "NET_SIS_add_exchange_to_dest", "NET_SIS_add_exchange_to_dest_ex", place);
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerCancelExchangeItemAny(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_cancel_exchange_item>(cmd, "NET_SIS_cancel_exchange_item");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  b_DestLock = b_SrcLock = false;
  const int64_t serial = m->n64_serial;
  // Only the serial is used to find the item, so both sides are searched. Each loop stops at its
  // first match, and the script hears 1 for the own side and 0 for the partner's.
  for (int i = 0; i < kSlots; ++i) {
    if (m_LocalExchangeGoodsInfo[i].n64_Serial != serial) continue;
    PackageManager::getInstance()->SetItemTrade(serial, false);
    m_LocalExchangeGoodsInfo[i].Clear();
    callTrade(luaCallFunc, {std::string("RecvBackBag"), i, 1});
    break;
  }
  for (int i = 0; i < kSlots; ++i) {
    if (m_RemoteExchangeGoodsInfo[i].n64_Serial != serial) continue;
    m_RemoteExchangeGoodsInfo[i].Clear();
    callTrade(luaCallFunc, {std::string("RecvBackBag"), i, 0});
    break;
  }
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerExchangeLock(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_exchange_item_lock>(cmd, "NET_SIS_exchange_item_lock");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  const bool local = isLocal(m->dwSrcID);
  // The server reports both sides' locks through this message, and the sender's id decides which
  // flag is set.
  if (m->dwSrcID == m_ExchangeRoleID)
    b_DestLock = true;
  else if (local)
    b_SrcLock = true;
  callTrade(luaCallFunc, {std::string("RecvItemLock"), local ? 1 : 0});
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerCancelExchange(s_net_cmd*) {
  notice(kCancelledText);
  // Must come before resetAll(), which wipes the serials needed to take the trade mark off the bag
  // items.
  releaseOffer();
  resetAll();
  callTrade(luaCallFunc, {std::string("RecvCancel")});
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerExchangeFinish(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_exchange_finish>(cmd, "NET_SIS_exchange_finish");
  if (!m) return 0;
  if (m->dw_error_code == 0)
    notice(kFinishedText);
  else if (m->dw_error_code == kFinishFailed)
    notice(kFinishFailedText);
  else
    ShowError(m->dw_error_code);
  // A failed finish ends the trade just like a successful one; the script tells them apart by the
  // error code, still readable because it lies in the message and not in the state being reset.
  releaseOffer();
  resetAll();
  callTrade(luaCallFunc, {std::string("RecvConfirm"), static_cast<int32_t>(m->dw_error_code)});
  return 0;
}

unsigned ExchangeBusinessMgr::OnServerAddMoney(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_exchange_money>(cmd, "NET_SIS_exchange_money");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  // A new amount changes the deal as much as a new item does, so both sides have to lock again.
  b_DestLock = b_SrcLock = false;
  char amount[32];
  // The amount goes to the script as text, so values beyond 32 bits arrive whole. The longest
  // 64-bit number takes 20 characters, which fits the buffer.
  std::snprintf(amount, sizeof amount, "%lld", static_cast<long long>(m->n64Money));
  callTrade(luaCallFunc,
            {std::string("RecvSetCion"), std::string(amount), isLocal(m->dwSrcID) ? 1 : 0});
  return 0;
}
