/*
 * Keeps the key bar as an ordered map that two paths write: a server message that rebuilds it
 * whole, and SetQuickKey, which changes one slot, sends it and then notifies the scripts. Both
 * paths pack a binding into one 32-bit value, the kind in the low four bits and the id above them.
 * init must run before the server's bar can be received, and destroy undoes it. Lookups read the
 * map alone, so a local change shows at once, without an answer from the server.
 */
#include "Role/QuickKeyMgr.h"

#include <algorithm>

#include "Base/message_id.h"
#include "Proto/QuickKeyMsg.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

constexpr const char* kBarMessage = "NET_SIS_hot_keys";
constexpr const char* kSlotMessage = "NET_SIC_hot_keys";
constexpr const char* kEvent = "UPDATE_SKILL_UI";

}  // namespace

QuickKeyMgr* QuickKeyMgr::getInstance() {
  static QuickKeyMgr instance;
  return &instance;
}

void QuickKeyMgr::init() {
  c_tcp_client::getSingleton().register_net_cmd(kBarMessage, this, &QuickKeyMgr::onQuickKey);
}

void QuickKeyMgr::destroy() {
  c_tcp_client::getSingleton().unregister_net_cmd(kBarMessage, this, &QuickKeyMgr::onQuickKey);
}

unsigned int QuickKeyMgr::onQuickKey(s_net_cmd* cmd) {
  auto bar = net_view_tail(cmd, kBarMessage, &NET_SIS_hot_keys::shortcut_key);
  if (!bar) return 0;
  // The message has room for 30 entries: a larger count reads those 30, a
  // negative one none; fewer than that may follow a short message.
  const int32_t announced = bar->icount;
  const auto wanted = static_cast<uint32_t>(std::clamp(announced, 0, kQuickKeyEntries));
  if (wanted > bar.size()) {
    net_view_detail::log_overrun(kBarMessage, static_cast<long long>(announced), bar.size(),
                                 net_overrun::drop);
    return 0;
  }
  _mapKeys.clear();
  for (uint32_t i = 0; i < wanted; ++i) {
    const stShortcutKey entry = bar[i];
    // A value of 1201 unpacks to id 75 and kind 1, since 75 * 16 + 1 = 1201.
    const QuickKeyData data{static_cast<int>(entry.dwVaule >> 4),
                            static_cast<int>(entry.dwVaule & 15)};
    // emplace keeps the entry already there, so the first of two entries with one key wins.
    _mapKeys.emplace(static_cast<int>(entry.dwKey), data);
  }
  return 0;
}

void QuickKeyMgr::SetQuickKey(int key, unsigned long id, int kind) {
  _mapKeys[key] = QuickKeyData{static_cast<int>(id), kind};
  auto msg = net_cmd_of<NET_SIC_hot_keys>(kSlotMessage);
  msg.shortcut_key.dwKey = static_cast<uint32_t>(key);
  // The kind must stay within 0 to 15; a larger one would spill into the bits of the id.
  msg.shortcut_key.dwVaule = static_cast<uint32_t>(kind) + static_cast<uint32_t>(id) * 16;
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
  LuaEventManage::getInstance()->Dispatch(kEvent, [&](const std::string& function) {
    LuaControl::GetInstance()->CallFunc(function, "%i%i%i", key, static_cast<int>(id), kind);
  });
}

const QuickKeyMgr::QuickKeyData* QuickKeyMgr::GetQuickKey(int key) const {
  auto found = _mapKeys.find(key);
  return found == _mapKeys.end() ? nullptr : &found->second;
}

void QuickKeyMgr::GetQuickKey(int key, int& id, int& kind) const {
  const QuickKeyData* data = GetQuickKey(key);
  id = data ? data->Id : 0;
  kind = data ? data->iType : 0;
}

void QuickKeyMgr::SwitchQuickKey(int keyA, int keyB) {
  // Both bindings are copied out before either slot is written, because the first SetQuickKey
  // overwrites key B.
  int idA = 0, kindA = 0, idB = 0, kindB = 0;
  GetQuickKey(keyA, idA, kindA);
  GetQuickKey(keyB, idB, kindB);
  SetQuickKey(keyB, static_cast<unsigned long>(static_cast<unsigned>(idA)), kindA);
  SetQuickKey(keyA, static_cast<unsigned long>(static_cast<unsigned>(idB)), kindB);
}

int QuickKeyMgr::GetSkillKey(int skillType) const {
  // Starting past key 10 keeps an item whose id happens to equal the skill type from being found.
  for (auto it = _mapKeys.upper_bound(10); it != _mapKeys.end(); ++it)
    if (it->second.Id == skillType) return it->first;
  return 0;
}

int QuickKeyMgr::GetKeySkill(int key) const {
  const QuickKeyData* data = GetQuickKey(key);
  return data ? data->Id : 0;
}
