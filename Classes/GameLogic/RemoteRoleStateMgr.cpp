// Inspecting another player: the two requests, the equipment view in
// either layout, the offline answer, the role card and the names that
// arrive later through the name cache.
#include "GameLogic/RemoteRoleStateMgr.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

#include "Base/ClientClock.h"
#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/InspectMsg.h"
#include "Proto/RemoteRoleMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

namespace {

using Handler = unsigned (RemoteRoleStateMgr::*)(s_net_cmd*);

// A message name with its handler; bindHandlers uses the same rows for registering and
// unregistering.
struct Binding {
  const char* name;
  Handler handler;
};

const Binding kBindings[] = {
    {"NET_SIS_get_remote_role_equip_info", &RemoteRoleStateMgr::onServerGetEquipInfo},
    {"NET_SIS_get_remote_role_equip_info_ex", &RemoteRoleStateMgr::onServerGetEquipInfo},
    {"NET_SIS_get_remote_role_equip_info_offline", &RemoteRoleStateMgr::onServerOffline},
    {"NET_SIS_get_role_card", &RemoteRoleStateMgr::onServerGetRoleCard},
};

constexpr const char* kWindow = "OtherRoleEquip";
constexpr const char* kWindowMain = "OtherRoleEquipMain";
// How long, in milliseconds, a repeated look at the same player is served from the data already
// held.
constexpr int64_t kAskAgainMs = 15000;
constexpr int kOfflineText = 178;
// Taken from the member itself, so the limit follows the struct if the array changes.
constexpr size_t kSignatureBytes = sizeof(tagRoleSocialInfo::bySignature);

// Compares only the low 32 bits, so that an id of 0xFFFFFFFF and the UINT64_MAX set by
// forgetPlayer both count as none.
bool noneId(uint64_t id) { return (id & 0xFFFFFFFFu) == 0xFFFFFFFFu; }

template <class M>
void send(uint32_t roleId, const char* name) {
  auto msg = net_cmd_of<M>(name);
  msg.dw_role_id = roleId;
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_INSIGNIFICANT, false);
}

// The eight display entries by their position; 8 or more is skipped.
void storeDisplays(const tagAvatarEquip& avatar, uint64_t (&ids)[8]) {
  // The position selects the place, not the order in the message. If two entries name the same
  // position, the later one stays.
  for (const tagEquipDisplay& d : avatar.EquipDisplay)
    if (d.byDisplayPos < 8) ids[d.byDisplayPos] = d.dw_data_id;
}

}  // namespace

RemoteRoleStateMgr* RemoteRoleStateMgr::getInstance() {
  static RemoteRoleStateMgr instance;
  return &instance;
}

// The name signal stays connected for the life of the object, while the guild name signal comes
// and goes with bindHandlers.
RemoteRoleStateMgr::RemoteRoleStateMgr() : m_require_time(clientClockMillis()) {
  NameMgr2::getInstance()->_sigGetName.connect(this, &RemoteRoleStateMgr::onGetName);
}

RemoteRoleStateMgr::~RemoteRoleStateMgr() {
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &RemoteRoleStateMgr::onGetName);
}

void RemoteRoleStateMgr::bindHandlers(bool bind) {
  // Makes repeated calls harmless: a second init registers nothing twice, and a second Destroy has
  // nothing left to unregister.
  if (bind == m_bBound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  NameMgr2* names = NameMgr2::getInstance();
  for (const Binding& b : kBindings) {
    if (bind)
      client.register_net_cmd(b.name, this, b.handler);
    else
      client.unregister_net_cmd(b.name, this, b.handler);
  }
  if (bind)
    names->_sigGetGuildName.connect(this, &RemoteRoleStateMgr::OnServerGetGuildName);
  else
    names->_sigGetGuildName.disconnect(this, &RemoteRoleStateMgr::OnServerGetGuildName);
  m_bBound = bind;
}

void RemoteRoleStateMgr::init() {
  m_strLookRoleName.clear();
  bindHandlers(true);
}

void RemoteRoleStateMgr::Destroy() {
  m_strLookRoleName.clear();
  // No 32-bit role id equals this value, so the next look at a player counts as a new one and
  // sends a request.
  m_RemoteRoleID = UINT64_MAX;
  ResetAllEquip();
  bindHandlers(false);
}

// Drops what the two requests will fill again. Guild, spouse and the figures beside them are left
// alone; those belong to forgetPlayer.
void RemoteRoleStateMgr::ResetAllEquip() {
  m_map_remote_role_equip.clear();
  m_vecEquipID.clear();
  m_RemoteRole_Tag.reset();
  std::fill(std::begin(m_displayAttrId), std::end(m_displayAttrId), 0);
  m_RemoteSocialData = tagRoleSocialInfo();
}

// Another player's answer sets each of these only when he has a guild or
// a spouse; without this one without a guild would show the last one's.
void RemoteRoleStateMgr::forgetPlayer() {
  m_GuildName.clear();
  m_SpouseName.clear();
  m_GuildID = m_SpouseID = UINT64_MAX;
  m_ClassType = m_Sex = pkvalue = 0;
  fightLi = rongYu = 0;
  dwMeiLi = 0;
}

// Entry point for looking at a player. It either sends new requests, whose answer opens the window
// later, or opens it at once from the stored data.
void RemoteRoleStateMgr::RefreshRemoteRoleAllInfo(uint64_t roleID, const std::string& name) {
  android::log_print(android::LogPriority::Info, "RemoteRoleStateMgr",
                     "RefreshRemoteRoleAllInfo 1");
  m_strLookRoleName = name;
  const int64_t now = clientClockMillis();
  // If the last request went out at 100000, the same player at 110000 is shown from memory and at
  // 115000 is asked for again. A different player is asked for without waiting.
  if (roleID != m_RemoteRoleID || now - m_require_time >= kAskAgainMs) {
    if (roleID != m_RemoteRoleID) forgetPlayer();
    // Set before the requests go out, because the answers are accepted only if they carry this id.
    m_RemoteRoleID = roleID;
    // Assumed until onServerOffline says otherwise. After that, looking again at the same player
    // within the waiting time opens nothing.
    m_RemoteIsOnline = true;
    m_require_time = now;
    RequestRemoteRoleEquipInfo(roleID);
  } else if (m_RemoteIsOnline) {
    updateRoleEquipUi(roleID);
  }
}

void RemoteRoleStateMgr::RequestRemoteRoleEquipInfo(uint64_t roleID) {
  // Returns before the reset, so an absent id does not wipe the data on hand.
  if (noneId(roleID)) return;
  ResetAllEquip();
  const auto id = static_cast<uint32_t>(roleID);
  send<NET_SIC_get_remote_role_equip_info>(id, "NET_SIC_get_remote_role_equip_info");
  send<NET_SIC_get_role_card>(id, "NET_SIC_get_role_card");
}

// The two layouts differ in both head and record type, so the name decides which pair
// applyEquipInfo is built with.
unsigned RemoteRoleStateMgr::onServerGetEquipInfo(s_net_cmd* cmd) {
  if (net_named(cmd, "NET_SIS_get_remote_role_equip_info_ex"))
    applyEquipInfo<NET_SIS_get_remote_role_equip_info_ex, tagEquipViewInfoEx>(
        cmd, "NET_SIS_get_remote_role_equip_info_ex");
  else if (net_named(cmd, "NET_SIS_get_remote_role_equip_info"))
    applyEquipInfo<NET_SIS_get_remote_role_equip_info, tagEquipViewInfo>(
        cmd, "NET_SIS_get_remote_role_equip_info");
  return 0;
}

// A count running past the end reads the records that fit (one line).
template <class Msg, class View>
void RemoteRoleStateMgr::applyEquipInfo(const s_net_cmd* cmd, const char* name) {
  const auto v = net_view_tail(cmd, name, &Msg::nEquipNum, &Msg::byEquip, net_overrun::clamp);
  // An answer for a player who is no longer the one being looked at is dropped before anything is
  // overwritten.
  if (!v || v->dw_role_id != m_RemoteRoleID) return;
  const uint32_t roleId = v->dw_role_id;
  m_RemoteRole_Tag.uRoleID = roleId;
  m_RemoteRole_Tag.level = v->nLevel;
  for (int i = 0; i < kInspectAttributes; ++i) {
    // The attribute type is taken from the message, as it can differ between the layouts. Copying
    // the bytes avoids binding a reference to a field that may be unaligned; the value is then
    // widened to 64 bits.
    std::remove_cvref_t<decltype(v->nAtt[0])> value;
    std::memcpy(&value, &v->nAtt[i], sizeof value);
    m_RemoteRole_Tag._roleData[i] = static_cast<int64_t>(value);
  }
  m_GuildID = v->dwGuildID;
  m_SpouseID = v->dwSpouseID;
  m_ClassType = v->byClass;
  m_Sex = v->bySex;
  fightLi = v->Power;
  dwMeiLi = v->dwMeili;
  rongYu = v->nRongyu;
  pkvalue = v->nPKvalue;
  storeDisplays(v->AvatarEquip, m_displayAttrId);

  const PackageManager* items = PackageManager::getInstance();
  for (const View& view : v) {
    tagStallGoodsInfo record;
    items->TranslationThereEquipData(&view, &record, roleId);
    // Keeps the first record for a position. A second one for the same position is not stored
    // here, though its type id still joins m_vecEquipID.
    m_map_remote_role_equip.try_emplace(view.nEquipPos, record);
    m_vecEquipID.push_back(view.dw_data_id);
  }

  NameMgr2* names = NameMgr2::getInstance();
  // A name already known is filled in at once; one that has to be fetched arrives later through
  // onGetName.
  names->queryName(roleId, m_RemoteRole_Tag.strName);
  if (!noneId(m_SpouseID)) names->queryName(static_cast<uint32_t>(m_SpouseID), m_SpouseName);
  // The guild name goes through a local string, so m_GuildName changes only when the query
  // succeeds.
  if (std::string guild;
      !noneId(m_GuildID) && names->queryGuildName(static_cast<uint32_t>(m_GuildID), guild))
    m_GuildName = guild;
  updateRoleEquipUi(roleId);
}

// Ends a request without opening the window and leaves a notice in its place.
unsigned RemoteRoleStateMgr::onServerOffline(s_net_cmd*) {
  m_RemoteIsOnline = false;
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(kOfflineText), 2);
  return 0;
}

// The signature takes at most what the message holds and 62 bytes.
unsigned RemoteRoleStateMgr::onServerGetRoleCard(s_net_cmd* cmd) {
  const auto v = net_view_tail(cmd, "NET_SIS_get_role_card", &NET_SIS_get_role_card::bySignature);
  if (!v || v->dw_role_id != m_RemoteRoleID) return 0;
  m_RemoteSocialData.byStar = v->byStar;
  std::memcpy(m_RemoteSocialData.chCity, v->chCity, sizeof m_RemoteSocialData.chCity);
  // The smallest of three sizes wins: with a stated length of 80 and 40 bytes received, 40 are
  // copied.
  const size_t bytes = std::min<size_t>({v->bySignatureLen, v.size(), kSignatureBytes});
  // Cleared first so that a shorter signature does not keep the tail of the previous one.
  std::memset(m_RemoteSocialData.bySignature, 0, sizeof m_RemoteSocialData.bySignature);
  std::memcpy(m_RemoteSocialData.bySignature, v.bytes(), bytes);
  return 0;
}

void RemoteRoleStateMgr::onGetName(unsigned roleID, const std::string& name) {
  // A level of -1 is treated as no player loaded, and the name is then not taken for his. Only an
  // id that fails this test is compared with the spouse.
  if (roleID == m_RemoteRole_Tag.uRoleID && m_RemoteRole_Tag.level != -1)
    m_RemoteRole_Tag.strName = name;
  else if (roleID == m_SpouseID)
    m_SpouseName = name;
}

void RemoteRoleStateMgr::OnServerGetGuildName(unsigned guildID, const std::string& name) {
  if (guildID == m_GuildID) m_GuildName = name;
}

// For the local player's own id the normal equipment view is refreshed and no second window
// appears.
void RemoteRoleStateMgr::updateRoleEquipUi(uint64_t roleID) {
  const std::optional<uint32_t> local = managerRoles().localPlayerId();
  if (local && *local == roleID) {
    PackageManager::getInstance()->UpdateLuaEquip();
    return;
  }
  // A window already open is removed first, so the script builds a fresh one from the new data.
  if (engine::Node* open = managerScriptHost().GetUsedLayer(kWindow))
    managerWorld().DoDeleteLayer(open, true);
  managerScriptHost().OpenLuaLayer(kWindow, kWindowMain);
}

// Fills the card from a role this client already knows, without a request. If the role has no
// sheet, the former data stays as it was.
void RemoteRoleStateMgr::RequestRemoteRoleData(uint64_t roleID) {
  ManagerRoles& roles = managerRoles();
  const std::optional<RoleSheet> sheet =
      roles.playerSheet(roles.findRole(static_cast<unsigned>(roleID)));
  if (!sheet) return;
  m_RemoteRole_Tag.reset();
  m_RemoteRole_Tag.strName = sheet->name;
  m_RemoteRole_Tag.uRoleID = roleID;
  m_RemoteRole_Tag.level = sheet->level;
  for (size_t i = 0; i < sheet->attributes.size(); ++i)
    m_RemoteRole_Tag._roleData[static_cast<int>(i)] = sheet->attributes[i];
  // m_displayAttrId must have room for as many entries as displayIds holds.
  std::copy(std::begin(sheet->displayIds), std::end(sheet->displayIds), m_displayAttrId);
}

unsigned RemoteRoleStateMgr::onServerGetRemoteRoleData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_remote_role_state>(cmd, "NET_SIS_get_remote_role_state");
  if (!m) return 0;
  const tagRemoteRoleData& data = m->RoleData;
  m_RemoteRole_Tag.uRoleID = data.dwID;
  m_RemoteRole_Tag.level = data.nLevel;
  for (int i = 0; i < kRemoteRoleAttributes; ++i) {
    // The attribute is copied by bytes into an aligned local before it is stored.
    int32_t value;
    std::memcpy(&value, &data.nAtt[i], sizeof value);
    m_RemoteRole_Tag._roleData[i] = value;
  }
  storeDisplays(data.AvatarEquip, m_displayAttrId);
  return 0;
}

// The pointer leads into the map, so it must not be kept across ResetAllEquip, which every new
// request calls.
tagStallGoodsInfo* RemoteRoleStateMgr::GetEquipDataWithPos(int slot) {
  const auto found = m_map_remote_role_equip.find(static_cast<int16_t>(slot));
  return found == m_map_remote_role_equip.end() ? nullptr : &found->second;
}

tagStallGoodsInfo* RemoteRoleStateMgr::GetEquipInfoByIndex(EEquipPos slot) {
  return GetEquipDataWithPos(static_cast<int>(slot));
}

// An index out of range gives UINT32_MAX and a valid one without an entry gives 0. The stored
// 64-bit value is cut to its low 32 bits.
uint32_t RemoteRoleStateMgr::GetRoleSignalDataInfo(int index) const {
  if (index < 0 || index >= kInspectAttributes) return UINT32_MAX;
  const auto found = m_RemoteRole_Tag._roleData.find(index);
  return found == m_RemoteRole_Tag._roleData.end() ? 0 : static_cast<uint32_t>(found->second);
}

// A missing record counts as bound. Otherwise byBind of 0 or 1 gives false and 2 or more gives
// true.
bool RemoteRoleStateMgr::bEquipBind(const tagEquipViewInfo* info) {
  return !info || info->byBind > 1;
}

// UINT64_MAX stands for no type and gives -1 without a table lookup.
int RemoteRoleStateMgr::GetEquipPos(uint64_t typeID) {
  if (typeID == UINT64_MAX) return -1;
  return PackageManager::getInstance()->getEquipTypeData(static_cast<unsigned>(typeID)).posIndex;
}
