// The two layouts are one routine over the message type; the ride speed's
// product wraps in 32 bits for the 32-bit layout, as the server computes
// it, and is 64-bit for the _ex layout.
#include "Framework/RoleStateReader.h"

#include <type_traits>

#include "Base/message_id.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TeamMgr.h"
#include "Proto/RoleInitStateMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Social/SocialMgr.h"

namespace {

constexpr const char* kState = "NET_SIS_get_role_init_state_att";
constexpr const char* kStateEx = "NET_SIS_get_role_init_state_att_ex";

// The product is formed unsigned because signed overflow is undefined. It is turned back to signed
// before the division, so a product of 3000000000 becomes -1294967296 and the result is -129496.
int32_t rideSpeed(int32_t mountSpeed) {
  const auto product =
      static_cast<uint32_t>(mountSpeed) * static_cast<uint32_t>(Role::gRoleBaseSpeed);
  return static_cast<int32_t>(product) / 10000;
}

// Chosen by the type of the message's attribute array. The base speed is widened to signed 64 bits
// before it goes unsigned, so a negative value would keep its sign; the division is signed again.
int64_t rideSpeed(int64_t mountSpeed) {
  return static_cast<int64_t>(static_cast<uint64_t>(mountSpeed) *
                              static_cast<uint64_t>(static_cast<int64_t>(Role::gRoleBaseSpeed))) /
         10000;
}

template <class T>
void apply(const T* msg, const unsigned char* buffs, LocalPlayer& player, RoleInitApply how) {
  const bool restore = how == RoleInitApply::Restore;
  player.initBloodUi();
  // The raw array goes in first: the derived values below are written through the same
  // setAttribute, and one whose index lies inside the copied range must win over the raw entry.
  for (int i = 0; i < kRoleInitAttributes; ++i)
    player.setAttribute(i, static_cast<int>(msg->nAtt[i]));
  player.setRoleAttSpeed(static_cast<int>(msg->nAtt[ERA_Speed_XZ]));
  // Each value is held in 64 bits, whatever the layout, and narrowed once in the loop below. The
  // ride state is bit 34 shifted down to 0 or 1, while the battle mode is masked in place and so
  // is 0 or 2.
  struct {
    int index;
    int64_t value;
  } const values[] = {
      {ERA_RideState, (msg->n64RoleState >> 34) & 1},
      {ERA_ROLETYPE, msg->eClassType},
      {ERA_SEX, msg->Avatar.bySex},
      {ERA_DEAD, msg->dwState & 1},
      {ERA_BattleMode, msg->n64RoleState & 2},
      {ERA_PK_MODE, msg->ePKState},
      {ERA_RideSpeed, rideSpeed(msg->nAtt[ERA_Speed_Mount])},
      {ERA_BATTLE_POINT, msg->nEquipRating},
      {ERA_MEILI_POINT, msg->nMeiLi},
      {ERA_RONGYU_POINT, msg->n32CurExploits},
      {ERA_Hair, msg->Avatar.wHairMdlID},
  };
  for (const auto& [index, value] : values) player.setAttribute(index, static_cast<int>(value));
  if (restore) {
    player.setAttribute(ERA_Stall, 0);
    player.exitStallState();
  }
  player.setGuild(msg->dwGuildID);
  player.setLevel(msg->nLevel, false);
  player._curLevelExp = msg->nCurLevelExp;
  if (!restore) SocialMgr::getInstance()->m_SpouseID = msg->dwSpouseID;
  PackageManager::getInstance()->_totalChargeYuanBao = msg->n_total_recharge;
  player.updateCurMaxExp();
  player.setVIPLevel(msg->nVIPLevel);
  player.m_VIPDeadLine = msg->dwVIPDeadline;
  player.m_InstanceData = msg->nInstanceData;
  player._bRedZui = msg->dwRedZuiFlag == 1;
  player.setRedLip(player._bRedZui);
  player.loadLocalPlayerTitleData();
  player.m_nSignLevel = msg->n_sign_level;
  player._isFashion = msg->DisplaySet.bFashionDisplay;
  player._isFashionWeapon = msg->DisplaySet.bFashionWeapon;
  for (const tagEquipDisplay& display : msg->AvatarEquip.EquipDisplay)
    player.setDisplayAttr(display);
  player.setMagicItem(0);
  using Buff = std::remove_cv_t<std::remove_extent_t<decltype(msg->Buff)>>;
  // The element type comes from the message's own Buff array, so the cast follows the layout. The
  // count can be passed on as it is because the view was built only after the buffs were checked
  // against it.
  TeamMgr::getInstance()->InitBuffData(player._id, msg->nBuffNum,
                                       reinterpret_cast<const Buff*>(buffs));
  player.setAttribute(ERA_PKVALUE, msg->iPKValue);
  // Stands last so that changes recorded by the calls above are dropped along with the older ones;
  // a restore leaves the pending changes alone.
  if (!restore) player.ChangeArributeData.clear();
}

}  // namespace

net_tail<NET_SIS_enum_role, tagSimRole> viewRoleList(const s_net_cmd* cmd) {
  return net_view_tail(cmd, "NET_SIS_enum_role", &NET_SIS_enum_role::n_num,
                       &NET_SIS_enum_role::bySimpleInfo);
}

// Reads the id at once, so the command must not be null. The view copies nothing: it points into
// the message and may be used only while that message lives.
RoleInitStateView::RoleInitStateView(const s_net_cmd* cmd) {
  if (cmd->id == message_id_crc(kStateEx)) {
    using Msg = NET_SIS_get_role_init_state_att_ex;
    const auto state = net_view_tail(cmd, kStateEx, &Msg::nBuffNum, &Msg::Buff);
    if (!state) return;
    m_buffs = state.bytes();
    m_ex = true;
  } else if (cmd->id == message_id_crc(kState)) {
    using Msg = NET_SIS_get_role_init_state_att;
    const auto state = net_view_tail(cmd, kState, &Msg::nBuffNum, &Msg::Buff);
    if (!state) return;
    m_buffs = state.bytes();
  } else {
    return;
  }
  // Set only after a layout has passed its check, so every early return above leaves the view
  // false and applyTo without effect.
  m_cmd = cmd;
}

// The casts rest on the constructor: m_ex records which layout the id named and the size check
// accepted.
void RoleInitStateView::applyTo(LocalPlayer& player, RoleInitApply how) const {
  if (!m_cmd) return;
  if (m_ex)
    apply(reinterpret_cast<const NET_SIS_get_role_init_state_att_ex*>(m_cmd), m_buffs, player, how);
  else
    apply(reinterpret_cast<const NET_SIS_get_role_init_state_att*>(m_cmd), m_buffs, player, how);
}
