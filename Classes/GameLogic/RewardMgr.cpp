/*
 * Turns the server's reward messages into kept state and on-screen notices, and sends the player's
 * claims. One table ties message names to handlers for as long as the singleton lives. The
 * handlers copy lists and gift into members, pass values on to the local player or the world, or
 * look a result code up in a small text table. Sending a claim changes no member: the state moves
 * when a server message arrives or when update() counts the gift's time down.
 */
#include "GameLogic/RewardMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "Base/ItemDefine.h"
#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (RewardMgr::*)(s_net_cmd*);

// One table serves both binding and unbinding, so a row added here is also taken off again in the
// destructor.
struct Binding {
  const char* name;
  Handler handler;
};

// In this order; the server-activity message has two handlers.
const Binding kBindings[] = {
    {"NET_SIS_update_reward_data", &RewardMgr::onFretchReward},
    {"NET_SIS_receive_reward", &RewardMgr::onGetSubReward},
    {"NET_SIS_get_reward_data", &RewardMgr::onGetRewardItems},
    {"NET_SIS_get_sign_reward", &RewardMgr::onSignReward},
    {"NET_SIS_new_role_gift", &RewardMgr::onNewRoleGift},
    {"NET_SIS_get_new_role_gift", &RewardMgr::onOnlineReward},
    {"NET_SIS_receive_serial_reward", &RewardMgr::onGetSerialReward},
    {"NET_SIS_role_active_receive", &RewardMgr::onGetActivityReward},
    {"NET_SIS_update_sign_level", &RewardMgr::onUpdateSigneLevel},
    {"NET_SIS_get_server_acitvity", &RewardMgr::onUpdateServerActivityDay},
    {"NET_SIS_get_server_acitvity", &RewardMgr::onLevelServerActivity},
    {"NET_SIS_get_server_acitvity_receive", &RewardMgr::onGetServerActivityReward},
};

constexpr int kSignedTodayText = 2052;
constexpr int kBagFullText = 2043;
constexpr int kSignCounter = 0;  // the daily counter of the sign-in

struct CodeText {
  uint32_t code;
  int text;
};

// Code 131 shows text 2158; 132 has no row and shows nothing.
constexpr CodeText kSerialTexts[] = {{131, 2158}, {133, 2157}};
constexpr CodeText kActivityTexts[] = {{1, 2160}, {2, 2161}};
// Unlike the two tables above, this one has a row for code 0, so an answer of 0 also brings up a
// notice (6011).
constexpr CodeText kServerActivityTexts[] = {{0, 6011}, {1, 6007}, {2, 6008}, {3, 6009}, {4, 6010}};

// The table's length comes from the array type, so tables of different sizes share this without
// passing a count.
template <size_t N>
void showResult(const CodeText (&table)[N], uint32_t code) {
  for (const CodeText& e : table) {
    if (e.code != code) continue;
    managerWidgets().pushNotice(StringMgr::getInstance()->getString(e.text), 2);
    return;
  }
}

// Returns void so that a void method can write "return notice(...)" to tell the player and leave
// in one step.
void notice(int textId) {
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(textId), 2);
}

void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// The type and the name are given separately and are not compared here, so a caller has to keep
// them matched.
template <class T>
void sendEmpty(const char* name) {
  const T msg = net_cmd_of<T>(name);
  send(msg);
}

// Guards the first index of _rewardData. The source is signed, so negative values are refused too,
// and RF_NUM itself is already outside.
bool inLists(int32_t source) { return source >= 0 && source < RF_NUM; }

// The countdown's step in single precision, truncated toward zero; a value
// past the 32 bits (a frame time no clock gives) stops at their end.
int32_t countedDown(int32_t left, float dt) {
  // With 5000 ms left and a dt of 0.5 the result is 4500. Near kNoGiftTime floats lie 64 apart, so
  // a 16 ms step rounds away and the value stays put.
  const float now = static_cast<float>(left) - dt * 1000.0f;
  // NaN compares false with both limits below, so it has to be caught before the cast.
  if (std::isnan(now)) return left;
  // Casting a float that does not fit in int32_t is undefined, hence the two limits. 2147483647 is
  // not a float and becomes 2147483648, so >= stops exactly the first value that would not fit.
  if (now <= -2147483648.0f) return INT32_MIN;
  if (now >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(now);
}

}  // namespace

// The first call constructs the object and thereby binds the handlers.
RewardMgr* RewardMgr::getInstance() {
  static RewardMgr instance;
  return &instance;
}

RewardMgr::RewardMgr() { bindHandlers(true); }

RewardMgr::~RewardMgr() { bindHandlers(false); }

void RewardMgr::bindHandlers(bool bind) {
  c_tcp_client& client = c_tcp_client::getSingleton();
  // Name, object and handler together identify a binding; the name alone would not tell the two
  // server-activity rows apart.
  for (const Binding& b : kBindings) {
    if (bind)
      client.register_net_cmd(b.name, this, b.handler);
    else
      client.unregister_net_cmd(b.name, this, b.handler);
  }
}

// ---- Requests and queries.

void RewardMgr::init() { sendRewardItems(); }

void RewardMgr::sendRewardItems() { sendEmpty<NET_SIC_get_reward_data>("NET_SIC_get_reward_data"); }

// No entry is cleared here, so getRewardCount() stays the same until a list message overwrites the
// entries.
void RewardMgr::getSubReward(E_REWARDFROM type) {
  auto msg = net_cmd_of<NET_SIC_receive_reward>("NET_SIC_receive_reward");
  msg.byType = type;
  msg.byIndex = 0;
  send(msg);
}

// Counts the entries with a nonzero item id wherever they stand: ids 7, 0, 9 and zeros after them
// give 2.
int RewardMgr::getRewardCount(E_REWARDFROM type) const {
  if (!inLists(type)) return 0;
  const auto& entries = _rewardData[type];
  return static_cast<int>(std::count_if(std::begin(entries), std::end(entries),
                                        [](const tagRewardData& e) { return e.dwItemDataID; }));
}

void RewardMgr::sendSignReward() {
  ManagerRoles& roles = managerRoles();
  if (!roles.localPlayerId()) return;
  if (roles.getRoleDayClearInfo(kSignCounter) != 0) return notice(kSignedTodayText);
  sendEmpty<NET_SIC_get_sign_reward>("NET_SIC_get_sign_reward");
}

void RewardMgr::getNewbeeReward() {
  sendEmpty<NET_SIC_get_new_role_gift>("NET_SIC_get_new_role_gift");
}

// Below 1 includes negative values, because the last step can overshoot: 10 ms left and a 16 ms
// frame leave -6.
bool RewardMgr::hasOnlineReward() const {
  return PackageManager::getInstance()->isValidItem(_giftID) && _lastTime < 1;
}

// The gift is tested before the bag, so a full bag is mentioned only when there is something to
// claim.
void RewardMgr::sendOnlineReward() {
  if (!hasOnlineReward()) return;
  if (PackageManager::getInstance()->getBlankCount(EICT_Bag) < 1) return notice(kBagFullText);
  sendEmpty<NET_SIC_get_new_role_gift>("NET_SIC_get_new_role_gift");
}

void RewardMgr::sendSerialReward(const std::string& code) {
  if (code.empty()) return;
  auto msg = net_cmd_of<NET_SIC_receive_serial_reward>("NET_SIC_receive_serial_reward");
  // The cap of kSerialBytes - 1 keeps the copy off the field's last byte, leaving room for a
  // terminator after the longest code.
  std::memcpy(msg.sz_serial, code.data(), std::min(code.size(), kSerialBytes - 1));
  send(msg);
}

void RewardMgr::getServerActivityReward(int day) {
  auto msg = net_cmd_of<NET_SIC_get_server_acitvity_receive>("NET_SIC_get_server_acitvity_receive");
  msg.nDay = day;
  send(msg);
}

void RewardMgr::sendServerActivityNotice() {}

// The flag falls one call after the time runs out: from 10 ms, a 16 ms frame leaves -6 with the
// flag still true, and the next call clears it.
void RewardMgr::update(float dt) {
  if (_lastTime >= 1) {
    _onlineAnim = true;
    _lastTime = countedDown(_lastTime, dt);
  } else if (_onlineAnim) {
    _onlineAnim = false;
  }
}

// ---- Handlers.

unsigned RewardMgr::onFretchReward(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_update_reward_data>(cmd, "NET_SIS_update_reward_data");
  if (!m) return 0;
  const int32_t source = m->byType;
  const uint8_t index = m->byIndex;
  // Both values come from the message and index a fixed array, so they are checked before the
  // copy.
  if (!inLists(source) || index >= kRewardEntries) return 0;
  std::memcpy(&_rewardData[source][index], &m->st_data, sizeof(tagRewardData));
  return 0;
}

unsigned RewardMgr::onGetSubReward(s_net_cmd*) { return 0; }

unsigned RewardMgr::onGetRewardItems(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_reward_data>(cmd, "NET_SIS_get_reward_data");
  if (!m) return 0;
  // Replaces the whole table, empty entries included, so nothing of the old lists lingers. The
  // size is taken from _rewardData, so st_data must have the same layout.
  std::memcpy(_rewardData, m->st_data, sizeof _rewardData);
  return 0;
}

unsigned RewardMgr::onSignReward(s_net_cmd*) { return 0; }

unsigned RewardMgr::onNewRoleGift(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_new_role_gift>(cmd, "NET_SIS_new_role_gift");
  if (!m) return 0;
  _giftID = m->dwGiftID;
  _num = static_cast<int32_t>(m->dwNumber);
  _lastTime = static_cast<int32_t>(m->dwLeavingTime);
  sendEmpty<NET_SIC_begin_role_gift_time>("NET_SIC_begin_role_gift_time");
  return 0;
}

unsigned RewardMgr::onOnlineReward(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_new_role_gift>(cmd, "NET_SIS_get_new_role_gift");
  // The countdown test protects a newer gift: if one arrived before this answer, its _lastTime is
  // above zero and its id is kept.
  if (m && m->dwError == 0 && _lastTime <= 0) _giftID = 0;
  return 0;
}

unsigned RewardMgr::onGetSerialReward(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_receive_serial_reward>(cmd, "NET_SIS_receive_serial_reward");
  if (m) showResult(kSerialTexts, m->dw_error);
  return 0;
}

unsigned RewardMgr::onGetActivityReward(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_active_receive>(cmd, "NET_SIS_role_active_receive");
  if (m) showResult(kActivityTexts, m->dw_error);
  return 0;
}

unsigned RewardMgr::onUpdateSigneLevel(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_update_sign_level>(cmd, "NET_SIS_update_sign_level");
  if (m) managerRoles().setSignLevel(m->nSignLevel);
  return 0;
}

// Takes only the day from this message; onLevelServerActivity, bound to the same one, takes the
// dwSelf values.
unsigned RewardMgr::onUpdateServerActivityDay(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_server_acitvity>(cmd, "NET_SIS_get_server_acitvity");
  if (m) managerWorld().setServerActivityDay(m->nDay);
  return 0;
}

unsigned RewardMgr::onLevelServerActivity(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_server_acitvity>(cmd, "NET_SIS_get_server_acitvity");
  if (!m) return 0;
  std::array<uint32_t, kServerActivityValues> values{};
  // The size is that of the message's field, so kServerActivityValues must be large enough to hold
  // it.
  std::memcpy(values.data(), m->dwSelf, sizeof m->dwSelf);
  managerRoles().setSelfLevel(values);
  return 0;
}

unsigned RewardMgr::onGetServerActivityReward(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_get_server_acitvity_receive>(cmd, "NET_SIS_get_server_acitvity_receive");
  if (m) showResult(kServerActivityTexts, m->dw_error_code);
  return 0;
}
