// The key table: each key id runs one action without arguments, built once
// with the singleton. The actions act on the world as it stands; a refused
// condition (no selection, a busy player, no mount) does nothing.
#include <iterator>
#include <optional>
#include <string>

#include "Base/ItemDefine.h"
#include "Base/message_id.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StallMgr.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TeamMgr.h"
#include "Proto/KeyActionMsg.h"
#include "Socket/c_tcp_client.h"

namespace {

// Maps numeric key ids to member functions and runs them through DoOldFun. Most actions first
// collect facts about the local player and the selected role through the small helpers here, then
// hand the work to another manager or send a message to the server. Ids whose feature is absent
// only push a notice built from their own number. The attack mode is the one piece of state kept
// between presses, in m_iPlayerMode.
constexpr int kFeatureText = 13328;

// Role attributes the actions read.
constexpr int kShuangXiuState = 10010;  // ERA_ShuangXiu
constexpr int kStallState = 10011;      // ERA_Stall
constexpr int kExchangeState = 10012;   // ERA_Exchange
constexpr int kRideState = 10005;       // ERA_RideState
constexpr int kPkMode = 10014;          // ERA_PK_MODE

constexpr int kTilePixels = 32;

// A missing attribute counts as not positive, so busy() answers false when none of its three
// states is known.
bool positive(int attribute) {
  const std::optional<int64_t> value = managerRoles().localAttribute(attribute);
  return value && *value > 0;
}

// Practising in a pair, running a stall or trading.
bool busy() {
  return positive(kShuangXiuState) || positive(kStallState) || positive(kExchangeState);
}

// The selected role when it is in view, and whether it is a player.
std::optional<RoleFacts> selected() {
  ManagerRoles& roles = managerRoles();
  const uint32_t id = roles.selectedRoleId();
  // Id 0 means that nothing is selected, so the role lookup is skipped.
  if (id == 0) return std::nullopt;
  return roles.roleFacts(roles.findRole(id));
}

// Narrows the selection to players, so a selected monster or other role gives no target for team,
// friend or trade requests.
std::optional<uint32_t> selectedPlayer() {
  const std::optional<RoleFacts> role = selected();
  if (!role || !role->player) return std::nullopt;
  return role->id;
}

// Taking the message by reference keeps the address of the whole derived message; a parameter by
// value would cut it down to the base part.
void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

}  // namespace

void AutoGameSetMgr::InitBindFunc() {
  using Action = void (AutoGameSetMgr::*)();
  struct Binding {
    uint32_t key;
    Action action;
  };
  static const Binding kBindings[] = {
      {2, &AutoGameSetMgr::Key_OpenTeam},         {4, &AutoGameSetMgr::Key_OpenFriend},
      {6, &AutoGameSetMgr::Key_OpenGuild},        {7, &AutoGameSetMgr::Key_OpenAutoSet},
      {8, &AutoGameSetMgr::Key_OpenAchievement},  {9, &AutoGameSetMgr::Key_OpenWordMap},
      {10, &AutoGameSetMgr::Key_OpenTask},        {11, &AutoGameSetMgr::Key_OpenStore},
      {12, &AutoGameSetMgr::Key_AddFok},          {13, &AutoGameSetMgr::Key_TeamQuest},
      {14, &AutoGameSetMgr::Key_GetOutTeam},      {15, &AutoGameSetMgr::Key_AddFriend},
      {16, &AutoGameSetMgr::Key_WantTread},       {17, &AutoGameSetMgr::Key_BackLogin},
      {18, &AutoGameSetMgr::Key_ExitGame},        {19, &AutoGameSetMgr::Key_Skill_DualPoison},
      {20, &AutoGameSetMgr::Key_Action},          {21, &AutoGameSetMgr::Key_Ride},
      {22, &AutoGameSetMgr::Key_ShowHideMonster}, {23, &AutoGameSetMgr::Key_PetAttackMode},
      {24, &AutoGameSetMgr::Key_HeroEquip},       {25, &AutoGameSetMgr::Key_HeroCall},
      {26, &AutoGameSetMgr::Key_HeroLock},        {27, &AutoGameSetMgr::Key_HeroAttack},
      {28, &AutoGameSetMgr::Key_HeroState},       {29, &AutoGameSetMgr::Key_HeroProtect},
      {30, &AutoGameSetMgr::Key_HeroBag},         {31, &AutoGameSetMgr::Key_RoleAttackMode},
      {32, &AutoGameSetMgr::Key_RoleTalkMode},    {33, &AutoGameSetMgr::Key_RoleChange},
      {34, &AutoGameSetMgr::Key_LockTalkFrame},   {35, &AutoGameSetMgr::Key_BackCityRelife},
      {36, &AutoGameSetMgr::Key_BossKey},         {37, &AutoGameSetMgr::Key_ReloadScript},
      {38, &AutoGameSetMgr::Key_LookRoleAction},  {39, &AutoGameSetMgr::Key_OpenAutoPlay},
      {40, &AutoGameSetMgr::Key_TakeItem},        {41, &AutoGameSetMgr::Key_PetRest},
      {42, &AutoGameSetMgr::Key_Email},           {43, &AutoGameSetMgr::Key_SecretTalk},
      {44, &AutoGameSetMgr::Key_Consign},         {45, &AutoGameSetMgr::Key_ShowGridLine},
  };
  // Ids 2 and 4 plus the run from 6 to 45 make 2 + 40 = 42 entries. Adding or removing a binding
  // means changing this number too.
  static_assert(std::size(kBindings) == 42);
  m_mapBindFunc.clear();
  // The member pointer is copied into the lambda, and this stays valid because the singleton
  // cannot be copied. A repeated id would silently replace the earlier action.
  for (const Binding& b : kBindings) m_mapBindFunc[b.key] = [this, a = b.action] { (this->*a)(); };
}

void AutoGameSetMgr::DoOldFun(int iKeyID) {
  // A negative id wraps to a large unsigned number, for example -1 to 4294967295, and finds no
  // entry. Using find rather than indexing matters: indexing would insert an empty function, and
  // calling that throws.
  const auto found = m_mapBindFunc.find(static_cast<uint32_t>(iKeyID));
  if (found != m_mapBindFunc.end()) found->second();
}

void AutoGameSetMgr::featureNotice(int key) {
  StringMgr* texts = StringMgr::getInstance();
  managerWidgets().pushNotice(
      texts->getString(kFeatureText + key) + " " + texts->getString(kFeatureText), 2);
}

// The argument repeats the id from the binding table and picks the text: 8 gives text 13328 + 8 =
// 13336. If a binding moves to another id, its notice number has to follow.
void AutoGameSetMgr::Key_OpenAchievement() { featureNotice(8); }
void AutoGameSetMgr::Key_AddFok() { featureNotice(12); }
void AutoGameSetMgr::Key_ShowHideMonster() { featureNotice(22); }
void AutoGameSetMgr::Key_PetAttackMode() { featureNotice(23); }
void AutoGameSetMgr::Key_HeroEquip() { featureNotice(24); }
void AutoGameSetMgr::Key_HeroCall() { featureNotice(25); }
void AutoGameSetMgr::Key_HeroLock() { featureNotice(26); }
void AutoGameSetMgr::Key_HeroAttack() { featureNotice(27); }
void AutoGameSetMgr::Key_HeroState() { featureNotice(28); }
void AutoGameSetMgr::Key_HeroProtect() { featureNotice(29); }
void AutoGameSetMgr::Key_HeroBag() { featureNotice(30); }
void AutoGameSetMgr::Key_RoleChange() { featureNotice(33); }
void AutoGameSetMgr::Key_LockTalkFrame() { featureNotice(34); }
void AutoGameSetMgr::Key_BossKey() { featureNotice(36); }
void AutoGameSetMgr::Key_ReloadScript() { featureNotice(37); }

void AutoGameSetMgr::Key_LookRoleAction() {
  // Shows the shared text alone, without a text of its own in front as featureNotice would put
  // there.
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(kFeatureText), 2);
}

void AutoGameSetMgr::Key_TeamQuest() {
  const std::optional<uint32_t> target = selectedPlayer();
  // All conditions are checked before the request goes out; the target is already known to be a
  // player at this point.
  if (!target || !managerRoles().localPlayer() || busy()) return;
  TeamMgr::getInstance()->MakeTeammate(*target, "");
}

void AutoGameSetMgr::Key_AddFriend() {
  const std::optional<uint32_t> target = selectedPlayer();
  if (!target || !managerRoles().localPlayer() || busy()) return;
  managerSocial().onAddFriend(*target, "");
}

void AutoGameSetMgr::Key_GetOutTeam() {
  const std::optional<RoleFacts> target = selected();
  TeamMgr* team = TeamMgr::getInstance();
  // Only the team leader may remove a member, so the request goes out only when the local id
  // equals the leader's id.
  if (target && team->m_LocalPlayerID == team->m_TeamLeaderID) team->KickMember(target->id);
}

// The selected player, else the player one tile in front of the local one.
void AutoGameSetMgr::Key_WantTread() {
  const std::optional<LocalPlayerFacts> local = managerRoles().localPlayer();
  if (!local || busy()) return;
  // 0 stands for no selected player and leads to the search on the map.
  unsigned partner = selectedPlayer().value_or(0);
  if (partner == 0) {
    // The tile in front follows from the local player's position and facing, so turning changes
    // who is found.
    const engine::Vec2 front = managerMap().getPostionForDir(local->position, local->dir);
    partner = managerRoles().pickPlayer(front);
    if (partner < 1) return;
  }
  ExchangeBusinessMgr::getInstance()->InvitePlayerExchange(partner);
}

void AutoGameSetMgr::Key_BackLogin() { managerChat().BackLoginAsk(); }

void AutoGameSetMgr::Key_ExitGame() { managerChat().ExitGameAsk(); }

void AutoGameSetMgr::Key_Skill_DualPoison() {
  const int on = GetAutoGameFunEvent(EAutoGame_AutoSkill_DualPoison);
  // Exactly 1 switches to 0, and every other value switches to 1, so an odd stored number becomes
  // a normal on state with the first press.
  SetAutoGameFunEvent(EAutoGame_AutoSkill_DualPoison, on == 1 ? 0 : 1);
}

void AutoGameSetMgr::Key_Ride() {
  // The stall manager is asked as well as busy(), since busy() sees only the stall attribute of
  // the role.
  if (!managerRoles().localPlayer() || busy() || StallMgr::getInstance()->IsBeginStalling()) return;
  // The mount slot is checked before the riding state is read, so an empty slot ends the action
  // for getting off as well as for getting on.
  if (!PackageManager::getInstance()->getItem(EICT_Equip, static_cast<int16_t>(EEP_Ride_New)))
    return;
  // A missing attribute counts as not riding. Nothing is changed locally here; the action only
  // sends the request that fits the present state.
  const std::optional<int64_t> riding = managerRoles().localAttribute(kRideState);
  if (riding && *riding != 0)
    managerRoles().sendUnRideMsg();
  else
    managerRoles().sendRideMsg();
}

// Counts on from the mode the server last gave, after a reset.
void AutoGameSetMgr::Key_RoleAttackMode() {
  // -1 means that no mode is known yet. Only then is the attribute read, with 0 for a missing one;
  // later presses count from the member without asking again.
  if (m_iPlayerMode == -1) {
    if (!managerRoles().localPlayer()) return;
    m_iPlayerMode = static_cast<int>(managerRoles().localAttribute(kPkMode).value_or(0));
  }
  // The modes run in a ring: after ERolePK_Alliance comes ERolePK_Peace, otherwise the next
  // number. The member moves on before any answer from the server, so two quick presses advance
  // two modes.
  m_iPlayerMode = m_iPlayerMode == ERolePK_Alliance ? ERolePK_Peace : m_iPlayerMode + 1;
  auto msg = net_cmd_of<NET_SIC_change_pk_value>("NET_SIC_change_pk_value");
  msg.eState = m_iPlayerMode;
  send(msg);
}

void AutoGameSetMgr::Key_RoleTalkMode() { managerChat().ChangeToNextChannel(); }

void AutoGameSetMgr::Key_BackCityRelife() { managerWorld().ReviveBackCity(); }

void AutoGameSetMgr::Key_OpenAutoPlay() {
  const std::optional<LocalPlayerFacts> local = managerRoles().localPlayer();
  // Without a local player there is no position to hand over, so the hang-up state stays as it is.
  if (!local) return;
  SkillManager* skills = SkillManager::getInstance();
  // The new state is the opposite of the one SkillManager reports, so no copy is kept here. The
  // range switch is in tiles and is passed in pixels: a range of 8 becomes 8 * 32 = 256. Position
  // and range are passed on switching off too.
  skills->setHangUp(!skills->getHangUp(), 0, local->position,
                    GetAutoGameFunEvent(EAutoGame_AutoFightRange) * kTilePixels);
}

void AutoGameSetMgr::Key_TakeItem() { GroundItemManager::getInstance()->updatePos(); }

void AutoGameSetMgr::Key_PetRest() {
  // Goes out without a check for a local player or a pet, and no field is filled in here.
  send(net_cmd_of<NET_SIC_stop_pet_move>("NET_SIC_stop_pet_move"));
}

// The current state is read back from the map each time, so the toggle stays right even if
// something else changed the grid lines.
void AutoGameSetMgr::Key_ShowGridLine() { managerMap().ShowLine(!managerMap().isShowLine()); }
