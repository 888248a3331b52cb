/*
 * Adapters that turn calls on three abstract role interfaces into calls on the RoleManager
 * singleton and the local player it holds. The classes keep no state here: the player is looked up
 * inside each call that needs it, so a change of player takes effect at the next call. Reads
 * answer with an empty optional, 0, false or null when their role is missing, and writes then do
 * nothing. Calls that take a Role* test the pointer, and those that need a Player also test
 * IsPlayer() before the downcast. Three accessor functions hand out one shared instance of each
 * adapter.
 */
#include "Role/LocalPlayerSource.h"

#include "Base/utf_text.h"
#include "GameLogic/MessageDispatcher.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/QuickKeyMgr.h"
#include "Role/RoleManager.h"
#include "Role/RoleStates.h"

namespace {

// Null while there is no local player, so test the result before use. Do not keep the pointer
// beyond the call that fetched it, because the next lookup may give another player.
LocalPlayer* currentPlayer() { return RoleManager::getInstance()->getLocalPlayer(); }

}  // namespace

// Copies the facts field by field, so the result stays valid after the player has changed or gone,
// but it does not follow later changes.
std::optional<LocalPlayerFacts> RoleManagerManagerRoles::localPlayer() const {
  LocalPlayer* player = currentPlayer();
  if (!player) return std::nullopt;
  LocalPlayerFacts facts;
  facts.roleClass = player->getAttribute(ERA_ROLETYPE);
  // The class comes from the server; one outside 1 to 3 has no role type.
  const int64_t roleClass = facts.roleClass;
  // The range test runs first, so getRoleType() is asked for classes 1, 2 and 3 alone; a class of
  // 0 or 4 yields eRT_End without that call.
  facts.roleType = roleClass >= 1 && roleClass <= 3 ? player->getRoleType() : eRT_End;
  facts.id = player->_id;
  facts.level = player->_level;
  facts.name = player->getNameUtf8();
  facts.position = player->getPosition();
  facts.tile = player->getMapTitlePoint();
  facts.dir = player->getRoleDir();
  facts.guildId = player->_guildID;
  facts.guildPos = player->_guildPos;
  return facts;
}

// The pair is current value first, maximum second: a player with 30 of 100 HP gives {30, 100}.
// Swapping the two would still compile, since both have the same type.
std::optional<std::pair<int64_t, int64_t>> RoleManagerRichText::liveValues(Live which) const {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return std::nullopt;
  switch (which) {
    case Live::HP:
      return std::make_pair(player->getAttribute(ERA_HP), player->getAttribute(ERA_MaxHP));
    case Live::MP:
      return std::make_pair(player->getAttribute(ERA_MP), player->getAttribute(ERA_MaxMP));
    case Live::EXP:
      // Experience comes from two fields of the player, not from the attribute table that serves
      // HP and MP.
      return std::make_pair(player->_curLevelExp, player->_curMaxExp);
  }
  // Reached by a value outside the three cases, so a new Live entry gives no value until it has
  // its own case above.
  return std::nullopt;
}

// The result is filled by position, so the seven values must stay in the order LinkCreature
// expects. An unknown id is not told apart here; creatureFunType() does that for its callers.
LinkCreature RoleManagerRichText::getCreatureInfo(unsigned id) const {
  const RoleManager::CreatureInfo info = RoleManager::getInstance()->getCreatureInfo(id);
  return {info.creatureName, info.mapname, info.xpos,  info.ypos,
          info.funtype,      info.funid,   info.doopen};
}

// The request is dropped without a report when there is no local player to walk.
void RoleManagerRichText::GotoMapForName(const std::string& map, const CCMapPoint& tile,
                                         int taskId) {
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer())
    player->GotoMapForName(map, tile, taskId);
}

void RoleManagerRichText::GotoNPCForID(const std::string& map, int npcId, int taskId) {
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer())
    player->GotoNPCForID(map, npcId, taskId);
}

RichTextRoles& roleManagerRichText() {
  // Built at the first call and kept until the program ends, so a caller may hold on to the
  // reference.
  static RoleManagerRichText roles;
  return roles;
}

uint32_t RoleManagerOverlay::localPlayerId() const {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  // 0 stands for no local player, where the managers' version of this call returns an empty
  // optional instead.
  return player ? player->_id : 0;
}

// Reads a static of Role, so the height is available even before a local player exists.
int RoleManagerOverlay::sayOffY() const { return Role::gRoleSayOffY; }

const OverlayRoles& roleManagerOverlay() {
  static const RoleManagerOverlay overlay;
  return overlay;
}

std::optional<uint32_t> RoleManagerManagerRoles::localPlayerId() const {
  if (LocalPlayer* player = currentPlayer()) return player->_id;
  return std::nullopt;
}

// The optional keeps a missing player apart from an attribute whose value is really 0.
std::optional<int64_t> RoleManagerManagerRoles::localAttribute(int attribute) const {
  if (LocalPlayer* player = currentPlayer()) return player->getAttribute(attribute);
  return std::nullopt;
}

void RoleManagerManagerRoles::setLocalAttribute(int attribute, int value) {
  if (LocalPlayer* player = currentPlayer()) player->setAttribute(attribute, value);
}

// A result of 0 has two meanings, a stored 0 or no local player; call localPlayerId() where the
// difference matters.
int RoleManagerManagerRoles::getRoleDayClearInfo(int index) const {
  LocalPlayer* player = currentPlayer();
  return player ? player->getRoleDayClearInfo(index) : 0;
}

void RoleManagerManagerRoles::setSignLevel(int level) {
  if (LocalPlayer* player = currentPlayer()) player->m_nSignLevel = level;
}

void RoleManagerManagerRoles::setSelfLevel(const std::array<uint32_t, 7>& values) {
  if (LocalPlayer* player = currentPlayer()) player->m_selfLevel = values;
}

void RoleManagerManagerRoles::StopGather() {
  if (LocalPlayer* player = currentPlayer()) player->StopGather();
}

void RoleManagerManagerRoles::CancelClickAim() {
  if (LocalPlayer* player = currentPlayer()) player->CancelClickAim();
}

// A role that cannot be found counts as not visible, so a false result does not prove that the
// role exists.
bool RoleManagerManagerRoles::isRoleVisible(uint32_t roleId) const {
  Role* role = RoleManager::getInstance()->findRole(roleId, false, true);
  return role && role->isVisible();
}

void RoleManagerManagerRoles::syncRideData() { RoleManager::getInstance()->syncRideData(); }

// The answer comes back through id and kind, which are handed on untouched. A caller that relies
// on a fallback value must set both before the call.
void RoleManagerManagerRoles::GetQuickKey(int key, int& id, int& kind) const {
  QuickKeyMgr::getInstance()->GetQuickKey(key, id, kind);
}

// The null test must stay on the left of &&, because it is what keeps hasBuff() from being called
// without a player.
bool RoleManagerManagerRoles::hasBuff(int id) const {
  LocalPlayer* player = currentPlayer();
  return player && player->hasBuff(id);
}

bool RoleManagerManagerRoles::hasHighBuff(int id) const {
  LocalPlayer* player = currentPlayer();
  return player && player->hasHighBuff(id);
}

void RoleManagerManagerRoles::SetSummonResult(int result) {
  if (LocalPlayer* player = currentPlayer()) player->SetSummonResult(result);
}

void RoleManagerManagerRoles::SetShiDuResult(int result) {
  if (LocalPlayer* player = currentPlayer()) player->SetShiDuResult(result);
}

void RoleManagerManagerRoles::releaseRampage() {
  if (LocalPlayer* player = currentPlayer()) player->releaseRampage();
}

void RoleManagerManagerRoles::openSkillProgressUI(int duration, unsigned skillId) {
  if (LocalPlayer* player = currentPlayer()) player->openSkillProgressUI(duration, skillId);
}

// The player only gates the answer: the direction is worked out by a static function from the
// vector alone, and without a player it is 0.
int RoleManagerManagerRoles::dirForPoint(const engine::Vec2& vector) const {
  return currentPlayer() ? Role::getDirForPoint(vector) : 0;
}

unsigned RoleManagerManagerRoles::PointRoleForMap(const CCMapPoint& tile) const {
  return RoleManager::getInstance()->PointRoleForMap(tile, false);
}

// A selected id of 0 means that nothing is selected, so it gives null at once and is not looked
// up. Other ids go through findRoleOny(), not through the findRole() call used elsewhere here.
Role* RoleManagerManagerRoles::selectedRole() const {
  RoleManager* roles = RoleManager::getInstance();
  const uint32_t id = roles->getSelectedRole();
  return id == 0 ? nullptr : roles->findRoleOny(id);
}

Role* RoleManagerManagerRoles::findRole(unsigned id) const {
  return RoleManager::getInstance()->findRole(id, false, true);
}

void RoleManagerManagerRoles::SetPickItemID(int64_t serial) {
  if (LocalPlayer* player = currentPlayer()) player->SetPickItemID(serial);
}

void RoleManagerManagerRoles::ClearSearchAim() {
  if (LocalPlayer* player = currentPlayer()) player->ClearSearchAim();
}

void RoleManagerManagerRoles::setExitAutoAttack() {
  if (LocalPlayer* player = currentPlayer()) player->setExitAutoAttack();
}

bool RoleManagerManagerRoles::isStandStatus() const {
  const LocalPlayer* player = currentPlayer();
  return player && player->isStandStatus();
}

bool RoleManagerManagerRoles::localPlayerDead() const {
  const LocalPlayer* player = currentPlayer();
  return player && player->isDead();
}

// Depends on the two points alone and works without a local player. The same holds for
// isOutSkillView() below.
bool RoleManagerManagerRoles::isOutsideView(const engine::Vec2& look,
                                            const engine::Vec2& local) const {
  return Role::isOutsideView(look, local);
}

bool RoleManagerManagerRoles::isOutSkillView(const CCMapPoint& a, const CCMapPoint& b,
                                             int range) const {
  return Role::isOutSkillView(a, b, range);
}

// Only a living role whose state is the push-back holds a drop.
bool RoleManagerManagerRoles::holdDrop(uint32_t roleId, const NET_SIS_synchronize_item& report) {
  Role* role = RoleManager::getInstance()->findRole(roleId, false, true);
  // The result tells the caller whether the role took the report. On false nothing has been
  // stored, so the item is still the caller's to deal with.
  if (!role || role->isDead()) return false;
  StateMachine<Role>* fsm = role->getStateMachine();
  // A role without a state machine is treated like one in another state: it cannot hold the drop.
  if (!fsm || !fsm->isInState(RoleStateBeCollide::getInstance())) return false;
  role->addGroundItem(report);
  return true;
}

Role* RoleManagerManagerRoles::findRoleOny(unsigned id) const {
  return RoleManager::getInstance()->findRoleOny(id);
}

// An empty animFile is taken to mean that the type is unknown. The test has to look at that field,
// because a funtype of 0 could not be told from a real value.
std::optional<int> RoleManagerManagerRoles::creatureFunType(unsigned typeId) const {
  const RoleManager::CreatureInfo info = RoleManager::getInstance()->getCreatureInfo(typeId);
  if (info.animFile.empty()) return std::nullopt;
  return info.funtype;
}

void RoleManagerManagerRoles::closeSkillProgressUI(unsigned skillId) {
  if (LocalPlayer* local = RoleManager::getInstance()->getLocalPlayer())
    local->closeSkillProgressUI(skillId);
}

// A null role is accepted and ignored, as in the other calls here that act on a Role*, so a failed
// lookup can be passed straight in.
void RoleManagerManagerRoles::playStandAni(Role* role) {
  if (role) role->playStandAni();
}

void RoleManagerManagerRoles::setInstanceData(int data) {
  if (LocalPlayer* local = RoleManager::getInstance()->getLocalPlayer())
    local->m_InstanceData = data;
}

void RoleManagerManagerRoles::gotoMapForName(const std::string& map, const CCMapPoint& tile,
                                             int taskId) {
  if (LocalPlayer* local = RoleManager::getInstance()->getLocalPlayer())
    local->GotoMapForName(map, tile, taskId);
}

// Fills the common fields for every kind of role, but the role type and name for players alone.
// For an NPC those two keep the defaults of RoleFacts.
std::optional<RoleFacts> RoleManagerManagerRoles::roleFacts(const Role* role) const {
  if (!role) return std::nullopt;
  RoleFacts facts;
  facts.id = role->_id;
  facts.visible = role->isVisible();
  facts.player = role->IsPlayer();
  facts.attackSound = role->getAttackSound();
  facts.position = role->getPosition();
  facts.tile = role->getMapTitlePoint();
  facts.level = role->_level;
  facts.npc = role->isNPC();
  if (facts.player) {
    // Reads only; a class outside 1 to 3 (not known yet) would log at
    // every call.
    Role* player = const_cast<Role*>(role);
    const int64_t roleClass = player->getAttribute(ERA_ROLETYPE);
    // With a class outside the range, roleType keeps its default, whereas localPlayer() writes
    // eRT_End itself in that case.
    if (roleClass >= 1 && roleClass <= 3) facts.roleType = player->getRoleType();
    facts.name = role->getNameUtf8();
  }
  return facts;
}

bool RoleManagerManagerRoles::isStiffTime() const {
  const LocalPlayer* player = currentPlayer();
  return player && player->isStiffTime();
}

bool RoleManagerManagerRoles::isLockLocalPlayer() const {
  const LocalPlayer* player = currentPlayer();
  return player && player->isLockLocalPlayer();
}

void RoleManagerManagerRoles::setAutoRun(bool on) {
  if (LocalPlayer* player = currentPlayer()) player->setAutoRun(on);
}

void RoleManagerManagerRoles::closeProgressUIAndInterruptSkill() {
  if (LocalPlayer* player = currentPlayer()) player->closeProgressUIAndInterruptSkill();
}

void RoleManagerManagerRoles::sendUnRideMsg() { RoleManager::getInstance()->sendUnRideMsg(); }

// Takes the role itself, so it serves any role, while localAttribute() reads the local player.
std::optional<int64_t> RoleManagerManagerRoles::roleAttribute(Role* role, int attribute) const {
  if (!role) return std::nullopt;
  return role->getAttribute(attribute);
}

bool RoleManagerManagerRoles::setStallName(uint32_t roleId, const std::string& name) {
  Role* role = RoleManager::getInstance()->findRole(roleId, false, true);
  // static_cast does not check the type at run time, so IsPlayer() has to hold before the cast
  // below. False means that no name was set.
  if (!role || !role->IsPlayer()) return false;
  static_cast<Player*>(role)->setStallName(name);
  return true;
}

void RoleManagerManagerRoles::insterTitle(uint32_t id, uint32_t time, uint32_t state) {
  // The braces build the title entry by position: id, then time, then state.
  if (LocalPlayer* player = currentPlayer()) player->insterTitle({id, time, state});
}

void RoleManagerManagerRoles::SetTitleShow(unsigned id, int state) {
  if (LocalPlayer* player = currentPlayer()) player->SetTitleShow(id, state);
}

void RoleManagerManagerRoles::UpdateShowTitle() {
  if (LocalPlayer* player = currentPlayer()) player->UpdateShowTitle();
}

void RoleManagerManagerRoles::removeTitle(unsigned id) {
  if (LocalPlayer* player = currentPlayer()) player->removeTitle(id);
}

void RoleManagerManagerRoles::clearTitle() {
  if (LocalPlayer* player = currentPlayer()) player->clearTitle();
}

void RoleManagerManagerRoles::sendSetTitle(unsigned id) {
  if (LocalPlayer* player = currentPlayer()) player->sendSetTitle(id);
}

void RoleManagerManagerRoles::sendRemoveTitle(unsigned id) {
  if (LocalPlayer* player = currentPlayer()) player->sendRemoveTitle(id);
}

void RoleManagerManagerRoles::sendShowTitle(unsigned id, bool show) {
  if (LocalPlayer* player = currentPlayer()) player->sendShowTitle(id, show);
}

// Null and non-player roles give kNoTitle, so callers need no test of their own. For a player the
// title in slot 0 is the one reported.
unsigned RoleManagerManagerRoles::getCurTitle(Role* role) const {
  if (!role || !role->IsPlayer()) return Player::kNoTitle;
  return static_cast<Player*>(role)->getCurTitle(0);
}

void RoleManagerManagerRoles::setCurTille(Role* role, int index, unsigned titleId, bool visible) {
  if (role && role->IsPlayer()) static_cast<Player*>(role)->setCurTille(index, titleId, visible);
}

// 0 is the answer for a null role or a non-player, so that value alone does not show that the
// title was found.
int RoleManagerManagerRoles::GetTitleIndex(Role* role, unsigned titleId) const {
  if (!role || !role->IsPlayer()) return 0;
  return static_cast<Player*>(role)->GetTitleIndex(titleId);
}

uint32_t RoleManagerManagerRoles::selectedRoleId() const {
  return RoleManager::getInstance()->getSelectedRole();
}

// PRT_Player limits the pick to players, and the result is an id to look up, not a pointer.
unsigned RoleManagerManagerRoles::pickPlayer(const engine::Vec2& point) const {
  return RoleManager::getInstance()->pickRole(point, RoleManager::PRT_Player, false);
}

void RoleManagerManagerRoles::sendRideMsg() { RoleManager::getInstance()->sendRideMsg(); }

std::optional<RoleSheet> RoleManagerManagerRoles::playerSheet(Role* role) const {
  if (!role || !role->IsPlayer()) return std::nullopt;
  RoleSheet sheet;
  // The zeroed buffer makes a role with a null name end up with an empty string. Its size is
  // passed along as the limit for the converted text.
  char name[128] = {};
  if (role->getName()) Utf16ToUtf8(role->getName(), name, sizeof name, -1);
  sheet.name = name;
  sheet.level = role->_level;
  // One slot for each attribute from 0 to ERA_End - 1, so an ERA_ constant can index the vector
  // directly: attributes[ERA_HP] is the role's HP.
  sheet.attributes.resize(ERA_End);
  for (int i = 0; i < ERA_End; ++i) sheet.attributes[i] = role->getAttribute(i);
  // The 8 is a bound shared with both arrays; change all three together.
  for (int i = 0; i < 8; ++i) sheet.displayIds[i] = role->_displayAttrId[i];
  return sheet;
}

bool RoleManagerManagerRoles::hideRemoteEffect() const {
  return RoleManager::getInstance()->isHideRemoteEffect();
}

// Passes true as the second argument of Role::removeBufferID(), where endBufferID() passes false.
// The two are otherwise the same.
void RoleManagerManagerRoles::removeBufferID(Role* role, int id) {
  if (role) role->removeBufferID(id, true);
}

void RoleManagerManagerRoles::dispatchAttack(Role* caster, const RoleCast& cast) {
  if (!caster) return;
  RoleSkillStateData data;
  data.skillId = cast.skillId;
  data.targetId = cast.targetId;
  data._ptSkill = cast.skillPoint;
  data._ptRole = cast.rolePoint;
  data.bTarget = cast.bTarget;
  data._data = cast.data;
  // The message carries a pointer to the local data object, which dies when this function returns.
  // The receiver therefore has to read it during the call and must not keep the address.
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, caster, M_ATTACK, &data);
}

void RoleManagerManagerRoles::standAfterCharge(Role* caster) {
  if (!caster) return;
  const StateMachine<Role>* fsm = caster->getStateMachine();
  // The role goes to standing only if it is still in the state before the charge. One that has
  // already moved on, for instance to being dead, keeps its state.
  if (fsm && fsm->isInState(RoleStateBeforeCollide::getInstance()))
    caster->changeToState(RoleStateStand::getInstance());
}

// -1 marks a null role; otherwise the number is the value of _creatureType.
int RoleManagerManagerRoles::roleKind(const Role* role) const {
  return role ? static_cast<int>(role->_creatureType) : -1;
}

void RoleManagerManagerRoles::setPlayerTeam(Role* role, uint32_t teamId, bool leader) {
  if (!role || !role->IsPlayer()) return;
  auto* player = static_cast<Player*>(role);
  // Team and leader flag are written together, so the flag cannot be left over from the previous
  // team.
  player->_teamID = teamId;
  player->_bLeader = leader;
}

std::optional<uint32_t> RoleManagerManagerRoles::remotePlayerTeam(uint32_t id) const {
  const auto& remote = RoleManager::getInstance()->getRoleMap();
  const auto at = remote.find(id);
  // The map may hold null pointers, so the entry is tested before IsPlayer() is asked. An empty
  // result differs from a team id of 0, which is returned as it is.
  if (at == remote.end() || !at->second || !at->second->IsPlayer()) return std::nullopt;
  return static_cast<const Player*>(at->second)->_teamID;
}

std::vector<ManagerRoles::NearPlayer> RoleManagerManagerRoles::remotePlayers() const {
  std::vector<NearPlayer> out;
  for (const auto& [id, role] : RoleManager::getInstance()->getRoleMap()) {
    if (!role || !role->IsPlayer()) continue;
    NearPlayer p;
    p.id = id;
    char name[128] = {};
    if (role->getName()) Utf16ToUtf8(role->getName(), name, sizeof name, -1);
    p.name = name;
    p.level = role->_level;
    // The raw class number is copied without the 1 to 3 check made in roleFacts(), so the reader
    // has to expect other values.
    p.roleType = static_cast<int>(role->getAttribute(ERA_ROLETYPE));
    p.sex = static_cast<int>(role->getAttribute(ERA_SEX));
    out.push_back(std::move(p));
  }
  return out;
}

bool RoleManagerManagerRoles::redLip(Role* role) const {
  return role && role->IsPlayer() && static_cast<Player*>(role)->_bRedZui;
}

void RoleManagerManagerRoles::setLocalRedLip(bool on) {
  LocalPlayer* player = currentPlayer();
  if (!player) return;
  player->_bRedZui = on;
  // setRedLip() is called for switching on alone; switching off changes just the flag, which
  // redLip() then reports.
  if (on) player->setRedLip(true);
}

void RoleManagerManagerRoles::continueMagicShield(Role* role, int id) {
  if (role) role->continueMagicShield(id);
}

void RoleManagerManagerRoles::addBufferID(Role* role, int id, bool once) {
  if (role) role->addBufferID(id, once);
}

void RoleManagerManagerRoles::endBufferID(Role* role, int id) {
  if (role) role->removeBufferID(id, false);
}

void RoleManagerManagerRoles::onBufferEnter(Role* role, int id) {
  if (role) role->onBufferEnter(id);
}

void RoleManagerManagerRoles::onBufferExit(Role* role, int id) {
  if (role) role->onBufferExit(id);
}

void RoleManagerManagerRoles::updateRolleColor(Role* role) {
  if (role) role->updateRolleColor();
}

// Takes a 64-bit value, while setLocalAttribute() takes an int.
void RoleManagerManagerRoles::setRoleAttribute(Role* role, int attribute, int64_t value) {
  if (role) role->setAttribute(attribute, value);
}

ManagerRoles& roleManagerManagerRoles() {
  static RoleManagerManagerRoles roles;
  return roles;
}

void RoleManagerManagerRoles::setRoleGuild(Role* role, uint32_t guildId) {
  if (role) role->setGuild(guildId);
}

void RoleManagerManagerRoles::setRoleGuildPosName(Role* role, const std::string& name) {
  if (role) role->setGuildPosName(name);
}

void RoleManagerManagerRoles::setLocalGuildPos(int position) {
  if (LocalPlayer* player = currentPlayer()) player->_guildPos = position;
}

void RoleManagerManagerRoles::updateRoleGuildName() {
  RoleManager::getInstance()->updateRoleGuildName();
}

// Returns the role map's own pointers, not copies, so use them before roles can leave the map. An
// id of 0 matches the players whose _guildID is 0.
std::vector<Role*> RoleManagerManagerRoles::remotePlayersOfGuild(uint32_t guildId) const {
  std::vector<Role*> out;
  for (const auto& [id, role] : RoleManager::getInstance()->getRoleMap())
    if (role && role->IsPlayer() && role->_guildID == guildId) out.push_back(role);
  return out;
}

void RoleManagerManagerRoles::GotoNPCForID(const std::string& map, int npcId, int taskId) {
  if (LocalPlayer* player = currentPlayer()) player->GotoNPCForID(map, npcId, taskId);
}

void RoleManagerManagerRoles::qdvpos(const engine::Vec2& point) {
  if (LocalPlayer* player = currentPlayer()) player->qdvpos(point);
}

void RoleManagerManagerRoles::qdvreset() {
  if (LocalPlayer* player = currentPlayer()) player->qdvreset();
}

void RoleManagerManagerRoles::ShowTalkPaoPao(Role* role, const std::string& text) {
  if (role) role->ShowTalkPaoPao(text);
}
