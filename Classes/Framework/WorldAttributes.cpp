// The world's handlers that keep role values in step with the server: HP
// changes with their floating numbers, attributes of the local player and
// of other roles, level, experience, offline experience, daily counters,
// summoned creatures' owners, the local player's speeds, name colours,
// automatic battle and the siege state; and the name cache's delegate.
// Repeated entries are read only as far as the message holds them.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "Effect/EffectFontManager.h"
#include "Framework/ClientUpdate.h"
#include "Framework/World.h"
#include "Framework/WorldRoles.h"
#include "Framework/WorldSend.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/GameToucUI.h"
#include "GameUI/ToolTip.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/Monster.h"
#include "Role/Player.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "Social/ChatMgr.h"
#include "Socket/net_view.h"
#include "Sound/CSoundMgr.h"

using namespace world;

namespace {

// A line on the system chat channel.
void systemChat(const std::string& text, bool leftTip) {
  ChatMgr::getInstance()->ShowInfoByChatChannel(systemChatLine(text), leftTip);
}

std::string text(int id) { return StringMgr::getInstance()->getString(id); }

// Types arrive in messages, so the local player's handlers test them before storing by type; valid
// ones run from 0 to kRemoteRoleAttributes - 1, and anything else is left unstored.
bool isAttribute(int type) { return type >= 0 && type < kRemoteRoleAttributes; }

}  // namespace

// One body serves both HP messages, since the fields it reads have the same names in each. An
// unknown or invisible target ends it at once, while an unknown source is allowed: the change
// still shows, without a direction, a hit sound or a source head bar.
template <class Msg>
void World::onHPChangeImpl(const Msg* msg) {
  Role* target = roles()->findRole(msg->dw_role_id, false, true);
  Role* source = roles()->findRole(msg->dwSrcRoleID, false, true);
  if (!target || !target->isVisible()) return;
  const engine::Vec2 at = target->getPosition();
  const auto z = static_cast<float>(target->getNode()->getLocalZOrder());
  EffectFontManager* fonts = EffectFontManager::getInstance();
  // A miss shows only its own effect: no sound, crit effect, hit reaction or number, yet it still
  // reaches the head bar rules at the end.
  if (msg->bMiss != 0) {
    fonts->missEffect(at, z, msg->dw_role_id);
  } else {
    const engine::Vec2 from = source ? source->getPosition() : at;
    if (source && source->IsPlayer() && source->isVisible() && msg->dwMisc == 101)
      CSoundMgr::getHinstance()->playSoundEffect(source->getHitSound());
    if (msg->bCrit != 0 && msg->dwMisc != 0) {
      if (CEffectSkill* effect =
              CEffectManager::getInsatance()->createEffect(static_cast<int>(msg->dwMisc)))
        effect->playEffectCrit(target, at);
    }
    if (AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(EAutoGame_OtherPlayerAct) != 0 &&
        msg->nHPChange < 0 && msg->eCause != ERHPCC_NotPlayAnim)
      target->onAttackedPlay();
    // Picks the style of the number. A dwMisc2 of 1 or more wins, then a crit gives 1, then a loss
    // gives -1 and a gain or zero gives 0. For example, -120 with bCrit 1 gives 1, but with
    // dwMisc2 3 as well it gives 3.
    int kind = msg->nHPChange < 0 ? -1 : 0;
    if (msg->dwMisc2 >= 1)
      kind = static_cast<int>(msg->dwMisc2);
    else if (msg->bCrit != 0)
      kind = 1;
    // This leaves the whole method, not just the number: the head bar rules below are skipped too,
    // while the sound, crit effect and hit reaction above have already run.
    if (target->isHideAddBlood()) return;
    // Points from source to target: a source at (100, 50) and a target at (160, 50) give (60, 0).
    const engine::Vec2 dir = source ? at - from : engine::Vec2();
    fonts->hpChangeEffect(msg->nHPChange, static_cast<int16_t>(kind), at, z, dir);
  }
  const bool targetLocal = isLocal(msg->dw_role_id);
  const bool sourceLocal = source && isLocal(msg->dwSrcRoleID);
  // Head bars follow the local player's own fights. Hitting another role shows that role's bar;
  // being hit shows the local player's bar and, when the source is known, the source's. A change
  // between two other roles, or one dealt to oneself, shows none.
  if (sourceLocal && !targetLocal) target->showRoleHeadHpUi(true);
  if (targetLocal && !sourceLocal) {
    target->showRoleHeadHpUi(true);
    if (source) source->showRoleHeadHpUi(true);
  }
}

unsigned int World::onHPChange(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_role_hp_change")) {
    if (auto* msg = net_view<NET_SIS_role_hp_change>(cmd, "NET_SIS_role_hp_change"))
      onHPChangeImpl(msg);
  } else if (cmd->id == message_id_crc("NET_SIS_role_hp_change_ex")) {
    if (auto* msg = net_view<NET_SIS_role_hp_change_ex>(cmd, "NET_SIS_role_hp_change_ex"))
      onHPChangeImpl(msg);
  }
  return 0;
}

// The local player keeps 32-bit attributes: an _ex value keeps its low
// 32 bits.
template <class Value>
void World::setMainAttr(int type, Value value) {
  LocalPlayer* player = localPlayer();
  if (!player) return;
  // An _ex value of 4294967301, which is 2^32 + 5, is therefore stored as 5.
  const int v = static_cast<int>(value);
  if (type == ERA_Speed_XZ) {
    player->setRoleAttSpeed(v);
  } else if (type == ERA_Speed_Mount) {
    player->setAttribute(ERA_RideSpeed, static_cast<int>(int64_t{v} * Role::gRoleBaseSpeed / 1000));
  } else if (type == ERA_Knowledge) {
    // The old value must be read before setAttribute replaces it, because the rise is worked out
    // from the two. Going from 120 to 150 puts 30 in place of the "**" in text 2124.
    const int64_t old = player->getAttribute(ERA_Knowledge);
    player->setAttribute(ERA_Knowledge, v);
    const int64_t rise = int64_t{v} - old;
    // A fall or an unchanged value is stored but ends here, with no chat line and no refresh
    // request.
    if (rise < 1) return;
    systemChat(replaceStr(text(2124), "**", std::to_string(rise)), false);
  } else if (isAttribute(type)) {
    player->setAttribute(type, v);
  }
  // Leaves a request to refresh the attributes, naming the one type that changed. A type that
  // stored nothing still gets here. onMultiAttrChangeImpl leaves the same pair with -1, as no
  // single type describes a batch.
  m_bNeedUpDataRoleAtt = true;
  m_iUpDataRoleAttType = static_cast<int16_t>(type);
}

unsigned int World::onMainAttrChange(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_single_role_att_change")) {
    if (auto* m = net_view<NET_SIS_single_role_att_change>(cmd, "NET_SIS_single_role_att_change"))
      setMainAttr(m->eType, m->nValue);
  } else if (cmd->id == message_id_crc("NET_SIS_single_role_att_change_ex")) {
    if (auto* m =
            net_view<NET_SIS_single_role_att_change_ex>(cmd, "NET_SIS_single_role_att_change_ex"))
      setMainAttr(m->eType, m->nValue);
  }
  return 0;
}

// Msg and Value appear in no parameter, so callers must spell both out: the message layout and the
// width of its values.
template <class Msg, class Value>
void World::onMultiAttrChangeImpl(s_net_cmd* cmd, const char* name) {
  // Batches that arrive during a reconnect are dropped whole, with no refresh request.
  if (ClientUpdate::getInstance()->isReConnecting()) return;
  const auto values = net_view_tail(cmd, name, &Msg::n_num, &Msg::value, net_overrun::clamp);
  LocalPlayer* player = localPlayer();
  if (!values || !player) return;
  for (const RoleAttValue<Value> entry : values) {
    const int v = static_cast<int>(entry.nValue);
    if (entry.eType == ERA_Speed_Mount) {
      player->setAttribute(ERA_RideSpeed,
                           static_cast<int>(int64_t{v} * Role::gRoleBaseSpeed / 10000));
    } else if (entry.eType == ERA_Speed_XZ) {
      player->setRoleAttSpeed(v);
      player->setAttribute(ERA_Speed_XZ, v);
    } else if (isAttribute(entry.eType)) {
      player->setAttribute(entry.eType, v);
    }
  }
  if (AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(EAutoGame_ShowChangeAtti) == 1 &&
      !player->ChangeArributeData.empty())
    roles()->setUpdateAttrChange(true);
  m_bNeedUpDataRoleAtt = true;
  m_iUpDataRoleAttType = -1;
}

unsigned int World::onMultiAttrChange(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_mutiple_role_att_change"))
    onMultiAttrChangeImpl<NET_SIS_mutiple_role_att_change, int32_t>(
        cmd, "NET_SIS_mutiple_role_att_change");
  else if (cmd->id == message_id_crc("NET_SIS_mutiple_role_att_change_ex"))
    onMultiAttrChangeImpl<NET_SIS_mutiple_role_att_change_ex, int64_t>(
        cmd, "NET_SIS_mutiple_role_att_change_ex");
  return 0;
}

unsigned int World::onOtherAttrChange(s_net_cmd* cmd) {
  // Serves both messages, as the value is widened to 64 bits. Id 0 and the local player are turned
  // away: the local player's attributes come through the main attribute handlers.
  auto apply = [](uint32_t id, int type, int64_t value) {
    if (id == 0 || isLocal(id)) return;
    if (Role* role = roles()->findRole(id, false, true)) role->setAttribute(type, value);
    // The callback comes after setAttribute, so a script that reads the role's HP finds the new
    // value. It is skipped when no callback name is set, and it depends on the selected id alone,
    // not on the role having been found.
    if (type == ERA_HP && id == roles()->getSelectedRole()) {
      const std::string& callback = roles()->getLuaSelRoleHPChangCB();
      if (!callback.empty()) LuaControl::GetInstance()->CallFunc(callback, "");
    }
  };
  if (cmd->id == message_id_crc("NET_SIS_single_remote_att_change")) {
    if (auto* m =
            net_view<NET_SIS_single_remote_att_change>(cmd, "NET_SIS_single_remote_att_change"))
      apply(m->dw_role_id, m->eType, m->nValue);
  } else if (cmd->id == message_id_crc("NET_SIS_single_remote_att_change_ex")) {
    if (auto* m = net_view<NET_SIS_single_remote_att_change_ex>(
            cmd, "NET_SIS_single_remote_att_change_ex"))
      apply(m->dw_role_id, m->eType, m->nValue);
  }
  return 0;
}

template <class Msg>
void World::onOtherMultipleImpl(s_net_cmd* cmd, const char* name) {
  const auto values = net_view_tail(cmd, name, &Msg::n_num, &Msg::value, net_overrun::clamp);
  if (!values || isLocal(values->dw_role_id)) return;
  Role* role = roles()->findRole(values->dw_role_id, false, true);
  if (!role) return;
  for (const auto entry : values) role->setAttribute(entry.eType, entry.nValue);
}

unsigned int World::onOtherMutipleAttrChange(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_mutiple_remote_att_change"))
    onOtherMultipleImpl<NET_SIS_mutiple_remote_att_change>(cmd,
                                                           "NET_SIS_mutiple_remote_att_change");
  else if (cmd->id == message_id_crc("NET_SIS_mutiple_remote_att_change_ex"))
    onOtherMultipleImpl<NET_SIS_mutiple_remote_att_change_ex>(
        cmd, "NET_SIS_mutiple_remote_att_change_ex");
  return 0;
}

unsigned int World::onRoleLevelChanged(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_change_role_level>(cmd, "NET_SIS_change_role_level");
  if (!msg) return 0;
  Role* role = roles()->findRole(msg->dw_role_id, false, true);
  // All these tests must pass before anything happens, so an invisible player's level is not
  // updated here either. IsPlayer also makes the cast to Player below valid.
  if (!role || role->isRoleProxy() || !role->IsPlayer() || !role->isVisible()) return 0;
  CSoundMgr::getHinstance()->playSoundEffect(9);
  static_cast<Player*>(role)->runLevelUpEffect();
  role->setLevel(msg->nLevel, false);
  if (!isLocal(role->_id)) return 0;
  const int level = msg->nLevel;
  // Listeners are found by this exact spelling, lower-case last letter included, so changing it
  // here alone would cut them off. The level is captured as an int to match the "%i" format.
  LuaEventManage::getInstance()->Dispatch("UPDATE_ROLE_LEVEl", [level](const std::string& fn) {
    LuaControl::GetInstance()->CallFunc(fn, "%i", level);
  });
  CppLua::getInstance()->UpdateUILevel();
  localPlayer()->updateCurMaxExp();
  return 0;
}

unsigned int World::onRoleExpChanged(s_net_cmd* cmd) {
  // exp is the new total and replaces the old one; change only feeds the chat line. With nExp 500
  // and nChange 30 the player holds 500 and the line ends in 30.
  auto apply = [](int64_t exp, int64_t change) {
    if (LocalPlayer* player = localPlayer()) player->_curLevelExp = exp;
    systemChat(text(13017) + std::to_string(change), true);
  };
  if (cmd->id == message_id_crc("NET_SIS_change_role_exp")) {
    if (auto* m = net_view<NET_SIS_change_role_exp>(cmd, "NET_SIS_change_role_exp"))
      apply(m->nExp, m->nChange);
  } else if (cmd->id == message_id_crc("NET_SIS_change_role_exp_ex")) {
    if (auto* m = net_view<NET_SIS_change_role_exp_ex>(cmd, "NET_SIS_change_role_exp_ex"))
      apply(m->nExp, m->nChange);
  }
  return 0;
}

unsigned int World::onHitTarget(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_hit_target>(cmd, "NET_SIS_hit_target");
  if (!msg || msg->dw_role_id == msg->dwSrcRoleID) return 0;
  // The local player skips this block and goes straight to the sound. Another role gets M_ATTACKED
  // even when invisible, as the visibility test comes after it and decides only about the sound.
  if (!isLocal(msg->dw_role_id)) {
    Role* role = roles()->findRole(msg->dw_role_id, false, true);
    if (!role) return 0;
    dispatch(role, M_ATTACKED);
    if (!role->isVisible()) return 0;
  }
  // dwMisc is read as a skill id only under this cause; a skill without data stays silent.
  if (msg->eCause == EHTC_Skill) {
    if (const SkillTypeData* skill =
            SkillManager::getInstance()->GetSkillTypeData(static_cast<int>(msg->dwMisc)))
      CSoundMgr::getHinstance()->playSoundEffect(skill->nSoundHit);
  }
  return 0;
}

unsigned int World::onGetLocalRoleDayClearData(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_role_day_claer>(cmd, "NET_SIS_role_day_claer");
  LocalPlayer* player = localPlayer();
  if (!msg || !player) return 0;
  for (int i = 0; i < kDayClearCounters; ++i) player->setRoleDayClearInfo(i, msg->byDayClear[i]);
  return 0;
}

unsigned int World::onInitActiveInfo(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_get_active_info>(cmd, "NET_SIS_get_active_info");
  LocalPlayer* player = localPlayer();
  if (!msg || !player) return 0;
  tagActiveData data;
  data.m_n32_active_num = msg->n32_active_num;
  // The extents come from the message's arrays, so those in tagActiveData must be at least as
  // long; enlarging only the message's side would write past them.
  std::copy(std::begin(msg->n32_active_data), std::end(msg->n32_active_data),
            data.m_n32_active_data);
  std::copy(std::begin(msg->b_active_receive), std::end(msg->b_active_receive),
            data.m_b_active_receive);
  player->setActiveData(data);
  return 0;
}

unsigned int World::onGetLeaveExpInfo(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_leave_exp_clueon>(cmd, "NET_SIS_leave_exp_clueon");
  LocalPlayer* player = localPlayer();
  if (!msg || !player || msg->nExp == 0) return 0;
  // Both values are kept until onPickupLeaveExp reports success and clears them. The claim goes
  // out at once, without asking the player.
  player->_LeaveExp = msg->nExp;
  player->_LeaveTime = msg->dw_logout_time;
  auto claim = net_cmd_of<NET_SIC_pickup_leave_exp>("NET_SIC_pickup_leave_exp");
  claim.n16Type = 1;
  claim.nLeaveTime = static_cast<int16_t>(player->_LeaveTime);
  sendToServer(claim, NP_NORMAL);
  return 0;
}

unsigned int World::onPickupLeaveExp(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_pickup_leave_exp>(cmd, "NET_SIS_pickup_leave_exp");
  if (!msg) return 0;
  // Only success clears the stored values; after an error they stay. Error 20 shows text 164, and
  // other codes show nothing.
  if (msg->dwError == 0) {
    if (msg->nExp >= 1)
      ToolTip::getInstance()->push(text(13018) + std::to_string(msg->nExp) + text(13019), 2);
    if (LocalPlayer* player = localPlayer()) {
      player->_LeaveExp = 0;
      player->_LeaveTime = 0;
    }
  } else if (msg->dwError == 20) {
    ToolTip::getInstance()->push(text(164), 2);
  }
  return 0;
}

unsigned int World::onCreatureName(s_net_cmd* cmd) {
  const auto* msg =
      net_view<NET_SIS_set_tempt_creature_name>(cmd, "NET_SIS_set_tempt_creature_name");
  if (!msg) return 0;
  Role* creature = roles()->findRoleOny(msg->dw_creature_id);
  if (!creature) return 0;
  creature->setOwnerID(msg->dw_TargetID);
  if (creature->IsMonster()) static_cast<Monster*>(creature)->setOwnName(true);
  LocalPlayer* player = localPlayer();
  if (player && player->isTaoist()) player->setPetBySummon(creature->_id);
  return 0;
}

// Applied to the local player whatever id the message names; each speed
// with 0.001 added, truncated.
void World::applySpeeds(double walk, double run, float rideWalk, float rideRun) {
  LocalPlayer* player = localPlayer();
  if (!player) return;
  // The 0.001 makes up for values that fall just short of a whole number: 199.9995 becomes
  // 200.0005 and truncates to 200, whereas 199.5 still gives 199.
  player->setRoleRiderSpeed(toInt(rideWalk + 0.001));
  player->setRoleRiderRunSpeed(toInt(rideRun + 0.001));
  player->setRoleBaseSpeed(toInt(walk + 0.001));
  player->setRoleRunBaseSpeed(toInt(run + 0.001));
}

unsigned int World::onRoleMoveSpeedChange(s_net_cmd* cmd) {
  if (auto* m = net_view<NET_SIS_move_speed_change>(cmd, "NET_SIS_move_speed_change"))
    applySpeeds(m->m_walk_speed, m->m_run_speed, m->m_ride_walk_speed, m->m_ride_run_speed);
  return 0;
}

unsigned int World::onRoleMoveSpeedChangeEx(s_net_cmd* cmd) {
  if (auto* m = net_view<NET_SIS_move_speed_change_ex>(cmd, "NET_SIS_move_speed_change_ex"))
    applySpeeds(m->m_walk_speed, m->m_run_speed, m->m_ride_walk_speed, m->m_ride_run_speed);
  return 0;
}

unsigned int World::onHangeUp(s_net_cmd* cmd) {
  // Exactly 1 switches it on; every other value, 2 included, switches it off.
  if (auto* m = net_view<NET_SIS_HangUp>(cmd, "NET_SIS_HangUp"))
    SkillManager::getInstance()->setHangUp(m->ulOpen == 1, false);
  return 0;
}

unsigned int World::onNicknameColor(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_Nickname_Color>(cmd, "NET_SIS_Nickname_Color");
  if (!msg) return 0;
  Role* role = roles()->findRoleOny(msg->ulRoleId);
  if (!role || !role->IsPlayer()) return 0;
  // Each channel keeps its low 8 bits, so 255 stays 255 and 256 would become 0. Opacity is set
  // separately because Color3B has no alpha.
  static_cast<Player*>(role)->setDefaultNameColor(
      engine::Color3B(static_cast<uint8_t>(msg->ulRed), static_cast<uint8_t>(msg->ulGreen),
                      static_cast<uint8_t>(msg->ulBlue)));
  role->setNameOpacity(static_cast<int>(msg->ulAlpha));
  return 0;
}

unsigned int World::onNicknameColors(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_Nickname_Colors_New>(cmd, "NET_SIS_Nickname_Colors_New");
  if (!msg) return 0;
  Role* role = roles()->findRoleOny(msg->ulRoleId);
  if (!role || !role->IsPlayer()) return 0;
  auto* player = static_cast<Player*>(role);
  // The count comes from the message, so it is capped at kNameColors to bound the rows read. A
  // zero or negative count leaves the list empty.
  const int count = std::min<int>(msg->nCount, kNameColors);
  player->_nameColors.clear();
  for (int i = 0; i < count; ++i)
    player->_nameColors.emplace_back(msg->nColors[i][0], msg->nColors[i][1], msg->nColors[i][2]);
  // Has to follow the loop, so that it starts from the full list of colours.
  player->initNameColor(msg->iIntervalTime, msg->iShowType);
  return 0;
}

unsigned int World::onAttackCityState(s_net_cmd* cmd) {
  if (auto* m = net_view<NET_SIS_Attack_City_Activity>(cmd, "NET_SIS_Attack_City_Activity"))
    m_uiIsAttackCity = m->uiActivity;
  return 0;
}

void World::UpDataRoleAttType(int16_t type) {
  m_bNeedUpDataRoleAtt = true;
  m_iUpDataRoleAttType = type;
}

void World::onGetName(unsigned int roleId, const std::string& name) {
  if (isLocal(roleId)) {
    LocalPlayer* player = localPlayer();
    player->setName(name.c_str());
    updateRoleData();
    if (m_pTouchUI) m_pTouchUI->SetName(name);
    CppLua::getInstance()->UpdateUIName();
    return;
  }
  if (Role* role = roles()->findRole(roleId, false, true)) {
    role->setName(name.c_str());
    if (roleId == roles()->getSelectedRole()) {
      const engine::Color3B c = role->getNameColor();
      char colour[32];
      // The longest result, "(255,255,255)", takes 14 bytes with its terminator, which fits the
      // 32.
      std::snprintf(colour, sizeof colour, "(%d,%d,%d)", c.r, c.g, c.b);
      LuaControl::GetInstance()->CallFunc("SelectRoleHead.SetNameAndColor", "%i%s%s",
                                          static_cast<int>(roleId), UTF8ToGBK(name).c_str(),
                                          colour);
    }
  }
  // Runs even if the role is no longer found, because the question needs the name, not the role.
  // onRoleDead set this pair; it is reset before the question reopens, so a later answer for the
  // same id does not open it again.
  if (_bDeadName && _killRoleID == roleId) {
    _bDeadName = false;
    _killRoleID = 0xFFFFFFFF;
    ShowReviveTips(name);
  }
}
