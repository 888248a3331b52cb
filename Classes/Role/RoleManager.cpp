// The role registry: lifecycle, pools, lookups, the batched state requests,
// the selection and the per-frame step. The display tables are in
// RoleManagerTables.cpp, the tuning table and the guild records in
// RoleManagerTuning.cpp.
#include "Role/RoleManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Base/NeighbourCalls.h"
#include "Base/message_id.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameUI/MyProgressUi.h"
#include "Proto/RoleManagerMsg.h"
#include "Role/Gather.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerSource.h"
#include "Role/Monster.h"
#include "Role/NPC.h"
#include "Role/Player.h"
#include "Role/RoleEffects.h"
#include "Role/RoleMapViews.h"
#include "Role/RoleProxy.h"
#include "Role/RoleSlotLooks.h"
#include "Role/RoleSources.h"
#include "Script/LuaControl.h"
#include "Script/LuaEvent.h"
#include "Script/LuaEventManage.h"
#include "Socket/c_tcp_client.h"
#include "Task/TaskManager.h"
#include "ZrExtend/ZrButton.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace {

constexpr float kTalkTileWidth = 48;
constexpr float kTalkTileHeight = 32;
constexpr int kTalkWaitMs = 500;

// Hands out the role that has lain in the pool longest, or a new one when the pool is empty. The
// role is marked active before anyone sees it; the per-frame loops rely on that mark.
template <class T>
T* takeFromPool(std::deque<T*>& pool) {
  T* role = nullptr;
  if (pool.empty()) {
    role = new T();
  } else {
    role = pool.front();
    pool.pop_front();
  }
  role->setRoleActive(true);
  return role;
}

// The role stays allocated and is only marked inactive. A pointer still held in a frame's update
// list therefore stays valid, and the loop skips the role by its mark.
template <class T>
void giveToPool(std::deque<T*>& pool, T* role) {
  role->setRoleActive(false);
  pool.push_back(role);
}

template <class T>
void releaseAll(std::deque<T*>& pool) {
  // The pool owns one reference to each role lying in it, and that is the one given up here.
  for (T* role : pool) role->release();
  pool.clear();
}

// Tiles of 48 by 32 pixels between the two points, whole tiles.
int talkDistance(const engine::Vec2& a, const engine::Vec2& b) {
  const float across = std::fabs(a.x - b.x) / kTalkTileWidth;
  const float upDown = std::fabs(a.y - b.y) / kTalkTileHeight;
  // The larger of the two directions counts, cut to whole tiles: 95 across and 40 up gives 1.98
  // and 1.25, so 1. The cap keeps the value within what an int can hold before the cast.
  return static_cast<int>(std::fmin(std::fmax(across, upDown), 1e9f));
}

bool isPlayerId(uint32_t id) { return id >= 1 && id <= RoleManager::kLastPlayerId; }

}  // namespace

RoleManager* RoleManager::s_own = nullptr;
RoleManager* RoleManager::s_registered = nullptr;

RoleManager* RoleManager::getInstance() {
  // A registered manager takes precedence over the own one, which is created at first use.
  // Registering null goes back to the own one.
  if (s_registered) return s_registered;
  if (!s_own) s_own = new RoleManager();
  return s_own;
}

void RoleManager::setInstance(RoleManager* manager) { s_registered = manager; }

void RoleManager::destroyInstance() {
  // Only the manager created by getInstance is deleted; a registered one belongs to whoever
  // registered it.
  delete s_own;
  s_own = nullptr;
}

RoleManager::RoleManager() {
  // The effect source is static because the effects keep a pointer to it; it outlives any one
  // manager, and the destructor withdraws it.
  static RoleEffects effects;
  setEffectRoles(&effects);
  setManagerRoles(&roleManagerManagerRoles());
}

// Every role object still held goes with the manager.
RoleManager::~RoleManager() {
  unregisterMsg();
  setEffectRoles(nullptr);
  setManagerRoles(nullptr);
  setMapViewRoles(nullptr);
  for (auto& [id, role] : _remoteRole) role->release();
  for (auto& [id, proxy] : _roleProxyMap) proxy->release();
  _remoteRole.clear();
  _roleProxyMap.clear();
  if (_localPlayer) _localPlayer->release();
  releasePools();
  if (_npcButton) {
    _npcButton->setUserData(nullptr);
    _npcButton->addClickEventListener(nullptr);
    _npcButton->release();
  }
}

void RoleManager::init() {
  initGlobleVariable();
  // Set directly, not through setSelectedRole, so the script's selection callback does not run.
  _currentSelected = 0;
  if (_localPlayer) _localPlayer->release();
  // Before the local player's head bar, which reads the bubbles' height.
  setOverlayRoles(&roleManagerOverlay());
  _localPlayer = new LocalPlayer();
  _localPlayer->initBloodUi();
  setSlotRoleSource(&roleSlotLooks());
  setRichTextRoles(&roleManagerRichText());
  setMapViewRoles(&roleMapViews());
  registerMsg();
  auto ask = net_cmd_of<NET_SIC_get_raid_att>("NET_SIC_get_raid_att");
  c_tcp_client::getSingleton().send_net_cmd(&ask, NP_NORMAL, true);
}

// The talk button may outlive the manager's use of it on the map: it
// forgets the NPCs, which go with the pools, and its handler.
void RoleManager::destory() {
  StopReadProgress();
  if (_localPlayer) _localPlayer->release();
  // With the pointer cleared, update still ages and sends requests but stops before any role is
  // stepped.
  _localPlayer = nullptr;
  unregisterMsg();
  _guildNameTmp.clear();
  releasePools();
  if (_npcButton) {
    _npcButton->setUserData(nullptr);
    _npcButton->addClickEventListener(nullptr);
    _npcButton->release();
    _npcButton = nullptr;
  }
}

void RoleManager::releasePools() {
  releaseAll(_vecRemoteNPCCache);
  releaseAll(_vecRemoteMonsterCache);
  releaseAll(_vecRemoteGatherCache);
  releaseAll(_vecRemotePlayerCache);
  releaseAll(_vecRoleProxyCache);
}

void RoleManager::freeAll() {
  clearAllRemote(true);
  if (_localPlayer) _localPlayer->release();
  _localPlayer = nullptr;
}

// Roles marked _isNewMap already belong to the map being entered. Passing false keeps them for
// addNewMapRole to place, and passing true drops them too, together with the requests not yet
// sent.
void RoleManager::clearAllRemote(bool deleteNewMapRole) {
  for (auto it = _roleProxyMap.begin(); it != _roleProxyMap.end();) {
    Role* proxy = it->second;
    if (proxy->_isNewMap && !deleteNewMapRole) {
      ++it;
      continue;
    }
    // The entry is erased only after the placeholder has been given up, and the erase supplies the
    // next iterator.
    proxy->removeFromMap();
    proxy->RemoveFromCache();
    it = _roleProxyMap.erase(it);
  }
  if (deleteNewMapRole) _roleRequestPair.clear();
  for (auto it = _remoteRole.begin(); it != _remoteRole.end();) {
    Role* role = it->second;
    if (role->_isNewMap && !deleteNewMapRole) {
      ++it;
      continue;
    }
    role->RemoveFromCache();
    it = _remoteRole.erase(it);
  }
}

void RoleManager::addNewMapRole() {
  for (auto& [id, proxy] : _roleProxyMap) {
    // Once the mark is cleared, the next clearAllRemote treats the role as one of the current map.
    proxy->_isNewMap = false;
    proxy->addToMap();
  }
  for (auto& [id, role] : _remoteRole) {
    role->_isNewMap = false;
    role->addToMap();
  }
  // The talk button is put on the map again if it has no parent, since a button without one would
  // never be drawn.
  if (_npcButton && !_npcButton->getParent()) roleMap().addBloodChild(_npcButton, 0, 0);
}

NPC* RoleManager::newNPC() { return takeFromPool(_vecRemoteNPCCache); }
Monster* RoleManager::newMonster() { return takeFromPool(_vecRemoteMonsterCache); }
Gather* RoleManager::newGather() { return takeFromPool(_vecRemoteGatherCache); }
Player* RoleManager::newPlayer() { return takeFromPool(_vecRemotePlayerCache); }
RoleProxy* RoleManager::newRoleProxy() { return takeFromPool(_vecRoleProxyCache); }
void RoleManager::removeNPC(NPC* npc) { giveToPool(_vecRemoteNPCCache, npc); }
void RoleManager::removeMonster(Monster* monster) { giveToPool(_vecRemoteMonsterCache, monster); }
void RoleManager::removeGather(Gather* gather) { giveToPool(_vecRemoteGatherCache, gather); }
void RoleManager::removePlayer(Player* player) { giveToPool(_vecRemotePlayerCache, player); }
void RoleManager::removeRoleProxy(RoleProxy* proxy) { giveToPool(_vecRoleProxyCache, proxy); }

// An NPC takes its script listener's radius as it enters.
void RoleManager::AddRole(Role* role) {
  // The line below would overwrite an earlier role under the same id and lose its reference, so
  // the old one must be freed first.
  GAME_ASSERT(!_remoteRole.contains(role->_id), "a role id entered twice");
  _remoteRole[role->_id] = role;
  if (role->isNPC()) roleWorld().SetNpcDistListener(role);
}

void RoleManager::addProxy(Role* role) {
  GAME_ASSERT(!_roleProxyMap.contains(role->_id), "a placeholder id entered twice");
  _roleProxyMap[role->_id] = role;
}

// A pure lookup among the local player and the full roles. Id 0 names nobody, placeholders are
// left out and no request is queued, which suits callers that must not cause traffic.
Role* RoleManager::findRoleOny(uint32_t id) const {
  if (id == 0) return nullptr;
  if (_localPlayer && _localPlayer->_id == id) return _localPlayer;
  auto found = _remoteRole.find(id);
  return found == _remoteRole.end() ? nullptr : found->second;
}

// Looks in the order local player, full role, placeholder. If only a placeholder exists,
// findRole(id, true, false) returns it and asks nothing, while findRole(id, true, true) returns it
// and also queues a request for the full role. An unknown id gives null, with a request if
// addReqIfNotFind is set.
Role* RoleManager::findRole(uint32_t roleId, bool addReqIfNotFind, bool reqProxy) {
  if (_localPlayer && _localPlayer->_id == roleId) return _localPlayer;
  auto found = _remoteRole.find(roleId);
  if (found != _remoteRole.end()) {
    // Entering a role is expected to go with lifting its request block, which cancelRoleRequest
    // does.
    GAME_ASSERT(!_roleRequestBlock.contains(roleId), "a role found while its request is blocked");
    return found->second;
  }
  Role* proxy = findProxy(roleId);
  if (proxy && !reqProxy) return proxy;
  if (addReqIfNotFind) addRoleRequest(roleId);
  return proxy;
}

Role* RoleManager::findProxy(uint32_t id) const {
  auto found = _roleProxyMap.find(id);
  return found == _roleProxyMap.end() ? nullptr : found->second;
}

// Walks all remote roles; if several NPCs share the type, the first in the map's order is
// returned.
NPC* RoleManager::findNPC(uint32_t typeId) const {
  for (const auto& [id, role] : _remoteRole)
    if (role->isNPC() && role->_typeID == typeId) return static_cast<NPC*>(role);
  return nullptr;
}

NPC* RoleManager::findNPCForKeyName(const std::string& name) const {
  for (const auto& [id, role] : _remoteRole)
    if (role->isNPC() && role->getKeyName() == name) return static_cast<NPC*>(role);
  return nullptr;
}

NPC* RoleManager::findNPCForKeyNameUTF8(const std::string& nameuft8) const {
  for (const auto& [id, role] : _remoteRole)
    if (role->isNPC() && role->getKeyNameUTF8() == nameuft8) return static_cast<NPC*>(role);
  return nullptr;
}

RoleManager::RoleMap RoleManager::getAllRemotePlayer() const {
  // The map is the caller's own copy, but its role pointers are borrowed: no reference is taken
  // for them.
  RoleMap players;
  for (const auto& [id, role] : _remoteRole)
    if (role->_creatureType == CT_PLAYER) players[id] = role;
  return players;
}

void RoleManager::freeRole(uint32_t roleId) {
  if (_localPlayer && _localPlayer->_id == roleId) return;
  // The selection is dropped first, so the script's callback runs while the role can still be
  // found.
  if (roleId == _currentSelected) setSelectedRole(0);
  // A placeholder is released even when no full role exists under the id, which is why this comes
  // before the early return.
  releaseProxy(roleId);
  if (!_remoteRole.contains(roleId)) return;
  _roleRequestPair.erase(roleId);
  DelRoleForRomote(static_cast<int>(roleId));
}

void RoleManager::DelRoleForRomote(int id) {
  // The cast undoes the one in freeRole, so ids above the signed range survive the trip:
  // 3000000000 arrives as -1294967296 and turns back into 3000000000.
  auto found = _remoteRole.find(static_cast<uint32_t>(id));
  if (found == _remoteRole.end()) return;
  Role* role = found->second;
  // The entry leaves the registry first, so a lookup made during the clean-up no longer finds the
  // role.
  _remoteRole.erase(found);
  role->stopAni();
  role->RemoveFromCache();
}

void RoleManager::releaseProxy(uint32_t id) {
  auto found = _roleProxyMap.find(id);
  if (found == _roleProxyMap.end()) return;
  Role* proxy = found->second;
  GAME_ASSERT(proxy->_creatureType == CT_Proxy, "a placeholder of another kind");
  _roleProxyMap.erase(found);
  proxy->removeFromMap();
  proxy->RemoveFromCache();
}

void RoleManager::showAllRole(bool show) {
  GAME_ASSERT(_localPlayer, "no local player to show");
  if (_localPlayer) _localPlayer->setVisiable(show);
  for (auto& [id, role] : _remoteRole) role->setVisiable(show);
  for (auto& [id, proxy] : _roleProxyMap) proxy->setVisiable(show);
}

// Drops only ids in the player range, so monsters, NPCs and gather objects stay. A selection on a
// dropped player is not touched here; the next update finds no such role and clears it.
void RoleManager::clearAllRemotePlayer() {
  std::erase_if(_roleProxyMap, [](const auto& entry) {
    if (!isPlayerId(entry.first)) return false;
    entry.second->removeFromMap();
    entry.second->RemoveFromCache();
    return true;
  });
  std::erase_if(_roleRequestPair, isPlayerId);
  std::erase_if(_remoteRole, [](const auto& entry) {
    if (!isPlayerId(entry.first)) return false;
    entry.second->RemoveFromCache();
    return true;
  });
}

// An id asked for within the last 5 seconds, or still unanswered, waits.
void RoleManager::addRoleRequest(uint32_t roleId) {
  if (_localPlayer && _localPlayer->_id == roleId) return;
  if (_roleRequestBlock.contains(roleId)) return;
  // The id goes into both containers: the first is the queue for sendRoleRequest, the second
  // outlasts the sending and bars a repeat until its time is up or cancelRoleRequest removes it.
  _roleRequestPair.insert(roleId);
  _roleRequestBlock[roleId] = 0.0f;
}

// At most 200 ids per frame, the smallest first; the rest wait for the next.
void RoleManager::sendRoleRequest() {
  if (_roleRequestPair.empty()) return;
  // The buffer is sized once for the largest message and then reused, so later frames do not
  // allocate.
  if (_byTemp.empty()) _byTemp.resize(kRemoteRoleStateHead + sizeof(uint32_t) * kMaxRequestIds);
  uint32_t count = 0;
  uint8_t* ids = _byTemp.data() + kRemoteRoleStateHead;
  while (!_roleRequestPair.empty() && count < kMaxRequestIds) {
    const uint32_t id = *_roleRequestPair.begin();
    _roleRequestPair.erase(_roleRequestPair.begin());
    // The ids are packed right behind the head, four bytes each, and copied bytewise so that the
    // byte buffer's alignment does not matter.
    std::memcpy(ids + sizeof id * count, &id, sizeof id);
    ++count;
  }
  // The size covers the ids actually written, not the whole buffer: three ids give the head plus
  // 12 bytes. A backlog of 450 goes out as 200, 200 and 50 over three frames.
  s_net_cmd head{message_id_crc("NET_SIC_get_remote_role_state"),
                 kRemoteRoleStateHead + static_cast<uint32_t>(sizeof(uint32_t)) * count};
  const auto n = static_cast<int32_t>(count);
  std::memcpy(_byTemp.data(), &head, sizeof head);
  std::memcpy(_byTemp.data() + sizeof head, &n, sizeof n);
  c_tcp_client::getSingleton().send_net_cmd(reinterpret_cast<const s_net_cmd*>(_byTemp.data()),
                                            NP_NORMAL, false);
}

void RoleManager::cancelRoleRequest(uint32_t roleID) {
  _roleRequestBlock.erase(roleID);
  _roleRequestPair.erase(roleID);
}

void RoleManager::forgetRoleRequests() {
  _roleRequestBlock.clear();
  _roleRequestPair.clear();
}

void RoleManager::setSelectedRole(uint32_t roleId) {
  if (roleId == _currentSelected) return;
  // Choosing the local player is ignored and leaves the earlier selection in place.
  if (_localPlayer && _localPlayer->_id == roleId) return;
  // Stored before the callback, so a script that asks for the selection already gets the new one.
  _currentSelected = roleId;
  if (!_luaSelRoleCB.empty()) LuaControl::GetInstance()->CallFunc(_luaSelRoleCB, "");
}

void RoleManager::update(float dt) {
  for (auto it = _roleRequestBlock.begin(); it != _roleRequestBlock.end();) {
    it->second += dt;
    if (it->second > kRequestBlockSeconds)
      it = _roleRequestBlock.erase(it);
    else
      ++it;
  }
  // Requests go out even while there is no local player.
  sendRoleRequest();
  if (!_localPlayer) return;
  // The local player moves first; the talk button and the NPC radii are measured from where it
  // stands after this step.
  _localPlayer->update(dt);
  const engine::Vec2 local = _localPlayer->getPosition();
  updateRemoteRoles(dt, local);
  _updating.clear();
  for (auto& [id, proxy] : _roleProxyMap) _updating.push_back(proxy);
  // The list is a copy because a step may change the map of placeholders. The active mark is read
  // just before each step, so one given back earlier in the loop is skipped.
  for (Role* proxy : _updating)
    if (proxy->getRoleActive()) proxy->update(dt);
  updateNpcWindows(local);
  if (_currentSelected) {
    // No request is queued for a selection that has gone. One that is missing, hidden, dead or
    // inactive is cleared, which also tells the script.
    Role* selected = findRole(_currentSelected, false, true);
    if (!selected || !selected->isVisible() || selected->isDead() || !selected->getRoleActive())
      setSelectedRole(0);
  }
  if (_updateAttrChange) {
    // Cleared before the dispatch, so a change made by a script handler is reported in the next
    // frame instead of being lost.
    _updateAttrChange = false;
    LuaEventManage::getInstance()->Dispatch(
        LuaEvent::UPDATE_CHANGE_ARRIBUTE,
        [](const std::string& function) { LuaControl::GetInstance()->CallFunc(function, ""); });
  }
}

// The roles of this frame are taken first: an update may free roles.
void RoleManager::updateRemoteRoles(float dt, const engine::Vec2& local) {
  _updating.clear();
  for (auto& [id, role] : _remoteRole) _updating.push_back(role);
  NPC* chosen = nullptr;
  for (Role* role : _updating) {
    if (!role->getRoleActive()) continue;
    role->update(dt);
    // Only the first suitable NPC gets the button. The test skips the rest of the work for the
    // others, which have already been updated by then.
    if (!_npcButton || chosen || !role->isNPC() || !role->isVisible()) continue;
    // Distances are cut to whole tiles, so 1 still covers anything under two tiles: less than 96
    // pixels across and less than 64 up or down.
    if (talkDistance(local, role->getPosition()) > 1) continue;
    chosen = static_cast<NPC*>(role);
    placeNpcButton(chosen, local);
  }
  if (_npcButton) _npcButton->setVisible(chosen != nullptr);
}

void RoleManager::placeNpcButton(NPC* npc, const engine::Vec2& local) {
  const engine::Vec2 at = npc->getPosition();
  const float localDepth = roleMap().getZOrderAtPoint(local);
  const float npcDepth = roleMap().getZOrderAtPoint(at);
  // The button goes one above the nearer of player and NPC: depths of 120.7 and 98.2 give 120, so
  // order 121. The limits of 2e9 keep both the cast and the added 1 within an int.
  const float depth = std::trunc(localDepth > npcDepth ? localDepth : npcDepth);
  _npcButton->setLocalZOrder(static_cast<int>(std::fmin(std::fmax(depth, -2e9f), 2e9f)) + 1);
  _npcButton->setUserData(npc);
  _npcButton->setTitleText(npc->getNameUtf8());
  _npcButton->setPosition(at + _npcButtonOffset);
}

// A visible NPC with a listener tells the world whether the local player
// is within its radius; a window bound to an NPC closes when the NPC is out
// of sight.
void RoleManager::updateNpcWindows(const engine::Vec2& local) {
  // The list is taken afresh, as the updates before this may have changed the registry.
  _updating.clear();
  for (auto& [id, role] : _remoteRole) _updating.push_back(role);
  for (Role* role : _updating) {
    if (!role->getRoleActive() || !role->isNPC()) continue;
    NPC* npc = static_cast<NPC*>(role);
    // The radius is exclusive: a listener of 3 reports true at a distance of 2 and false at 3. The
    // report is made every frame, not just when the answer changes.
    if (npc->DistListener >= 1 && npc->isVisible())
      roleWorld().DoNpcDistListener(static_cast<int>(npc->_id),
                                    npc->DistListener > talkDistance(local, npc->getPosition()));
    if (npc->isVisible() || npc->BindLayer == 0) continue;
    roleWorld().deleteLayer(npc->BindLayer);
    // Setting the layer to 0 marks the NPC as having no window, so the close is sent once and not
    // in each frame it stays hidden.
    npc->BindLayer = 0;
  }
}

// A second button replaces the first, which leaves the map.
void RoleManager::setNpcButton(ZrButton* pBtn, const engine::Vec2& offset) {
  // Retained before the old button is released: if the same button is passed again, the release
  // could otherwise drop its last reference. In that case it also keeps its place on the map.
  if (pBtn) pBtn->retain();
  if (_npcButton) {
    _npcButton->setUserData(nullptr);
    _npcButton->addClickEventListener(nullptr);
    if (_npcButton != pBtn) _npcButton->removeFromParentAndCleanup(true);
    _npcButton->release();
  }
  _npcButton = pBtn;
  _npcButtonOffset = offset;
  if (!pBtn) return;
  // Hidden until updateRemoteRoles finds an NPC in reach.
  pBtn->setVisible(false);
  // The handler captures this manager, so it has to be taken off the button before the manager
  // goes; destory and the destructor both do that.
  pBtn->addClickEventListener([this](engine::Ref*) { onNpcButton(); });
  if (!pBtn->getParent()) roleMap().addBloodChild(pBtn, 0, 0);
}

void RoleManager::onNpcButton() {
  auto* npc = _npcButton ? static_cast<NPC*>(_npcButton->getUserData()) : nullptr;
  if (npc) TaskManager::GetInstance()->DoNPCScript(npc->_typeID, npc->_id, kTalkWaitMs);
}

// Ids come from scripts: one beyond the 32-bit range names no NPC.
void RoleManager::BindNPCLayer(unsigned long npcId, int layer) {
  if (npcId == 0 || npcId > 0xFFFFFFFFul) return;
  Role* role = findRoleOny(static_cast<uint32_t>(npcId));
  if (role && role->isNPC()) static_cast<NPC*>(role)->BindLayer = layer;
}

void RoleManager::hideOtherEffect(bool hide) {
  _hideRemoteEffect = hide;
  // Turning the flag on also removes the remote skills already running. Turning it off only resets
  // the flag and brings none of them back.
  if (hide) SkillAnimManager::getInstance()->removeAllRemoteRoleSkill();
}
