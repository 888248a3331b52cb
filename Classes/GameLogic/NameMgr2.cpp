// Batched name queries. The answers are read through the checked message
// view, so counts and lengths are held to the message's size.
#include "GameLogic/NameMgr2.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "Proto/NameQueryMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

// Each name serves registering, unregistering and the answer's view, so all three must keep using
// the same constant.
constexpr const char* kNameAnswer = "NET_SIS_role_get_some_name";
constexpr const char* kGuildAnswer = "NET_SIS_get_guild_name";

}  // namespace

NameMgr2* NameMgr2::getInstance() {
  static NameMgr2 manager;
  return &manager;
}

NameMgr2::NameMgr2() {
  c_tcp_client& client = c_tcp_client::getSingleton();
  client.register_net_cmd(kNameAnswer, this, &NameMgr2::onGetSomeName);
  client.register_net_cmd(kGuildAnswer, this, &NameMgr2::onGetGuildName);
}

NameMgr2::~NameMgr2() {
  c_tcp_client& client = c_tcp_client::getSingleton();
  client.unregister_net_cmd(kNameAnswer, this, &NameMgr2::onGetSomeName);
  client.unregister_net_cmd(kGuildAnswer, this, &NameMgr2::onGetGuildName);
}

// Leaves name untouched on false; the caller gets the answer through _sigGetName or by asking
// again in a later frame.
bool NameMgr2::queryName(uint32_t roleid, std::string& name) {
  auto found = _namePool.find(roleid);
  if (found != _namePool.end()) {
    name = found->second;
    return true;
  }
  // The set's insert reports whether the id was new, so an id waits in the queue only once. Id 0
  // is never asked for.
  if (roleid != 0 && m_nameQueued.insert(roleid).second) _nameQueue.push_back(roleid);
  return false;
}

bool NameMgr2::queryGuildName(uint32_t guildid, std::string& name) {
  auto found = _guildPool.find(guildid);
  if (found != _guildPool.end()) {
    name = found->second;
    return true;
  }
  if (m_guildQueued.insert(guildid).second) _guildQueue.push_back(guildid);
  return false;
}

// A linear walk in id order, so the first match has the lowest id; roleid is unchanged when
// nothing matches.
bool NameMgr2::QueryID(uint32_t& roleid, const std::string& name) const {
  for (const auto& [id, known] : _namePool) {
    if (known == name) {
      roleid = id;
      return true;
    }
  }
  return false;
}

void NameMgr2::update(float) {
  if (!_nameQueue.empty()) sendNameBatch();
  if (!_guildQueue.empty()) sendGuildQuery();
}

void NameMgr2::clear() { _namePool.clear(); }

void NameMgr2::sendNameBatch() {
  // At least 1, since update calls this only with a filled queue. With a batch of 50, 120 waiting
  // ids go out as 50, 50 and 20 over three frames.
  size_t n = std::min(_nameQueue.size(), static_cast<size_t>(kNameQueryBatch));
  uint32_t size = kSomeNameHead + 4 * static_cast<uint32_t>(n);
  // Whole 32-bit words, rounded up so the last bytes fit: a size of 10 would give 3 words, 12
  // bytes. The message's size field keeps the unrounded value.
  std::vector<uint32_t> buffer((size + 3) / 4, 0);  // zero-filled, aligned
  auto* msg = reinterpret_cast<NET_SIC_role_set_some_name*>(buffer.data());
  msg->id = message_id_crc("NET_SIC_role_set_some_name");
  msg->size = size;
  msg->nUserData = 0;
  msg->n_num = static_cast<int32_t>(n);
  auto* ids = reinterpret_cast<uint8_t*>(buffer.data()) + kSomeNameHead;
  for (size_t i = 0; i < n; ++i) {
    uint32_t id = _nameQueue.front();
    std::memcpy(ids + 4 * i, &id, sizeof id);
    // Leaves the set together with the queue; otherwise the id could never be queued again, for
    // instance after clear() forgot its name.
    m_nameQueued.erase(id);
    _nameQueue.pop_front();
  }
  c_tcp_client::getSingleton().send_net_cmd(msg, NP_NORMAL, false);
}

void NameMgr2::sendGuildQuery() {
  auto msg = net_cmd_of<NET_SIC_get_guild_name>("NET_SIC_get_guild_name");
  msg.dwGuildID = _guildQueue.front();
  // Must come before pop_front, as it still reads the front id.
  m_guildQueued.erase(_guildQueue.front());
  _guildQueue.pop_front();
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// A count above what the message holds is read as far as the message goes.
unsigned int NameMgr2::onGetSomeName(s_net_cmd* cmd) {
  auto answer = net_view_tail(cmd, kNameAnswer, &NET_SIS_role_get_some_name::n_num,
                              &NET_SIS_role_get_some_name::IdName, net_overrun::clamp);
  for (const tagRoleIDName entry : answer) {
    // The name field is copied into an aligned local array of its full fixed length before it is
    // converted.
    WCHAR units[kRoleNameUnits];
    std::memcpy(units, entry.szName, sizeof units);
    std::string name = convertName(std::u16string_view(units, kRoleNameUnits));
    // An empty name is not stored, so the id stays unknown and a later queryName asks again.
    if (name.empty()) continue;
    // Stored before the signal, so a listener that calls queryName already finds the name.
    _namePool[entry.dwID] = name;
    _sigGetName.emit(entry.dwID, name);
  }
  return 0;
}

unsigned int NameMgr2::onGetGuildName(s_net_cmd* cmd) {
  auto answer = net_view_tail(cmd, kGuildAnswer, &NET_SIS_get_guild_name::szGuildName);
  // An answer that fails the view's check changes nothing and is not announced.
  if (!answer) return 0;
  std::string name = convertName(std::u16string(answer.begin(), answer.end()));
  const uint32_t guildId = answer->dwGuildID;
  // Unlike a role's, an empty guild name is stored too: queryGuildName then returns true with an
  // empty text and sends no further query.
  _guildPool[guildId] = name;
  _sigGetGuildName.emit(guildId, name);
  return 0;
}
