// The world's order tests see the managers by their effects on state.
// Right before and right after every binding change of the network
// client, and before each neighbour note is kept, every effect whose state
// turned true since the last look is entered under its name, so the
// effects read in the order the managers ran.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Email/EmailMgr.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/InstanceMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StallMgr.h"
#include "GameLogic/TeamMgr.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "Social/HearSayMgr.h"
#include "Social/SecretMgr.h"
#include "Social/SocialMgr.h"
#include "Socket/c_tcp_client.h"

namespace testeffects {

struct Effect {
  std::string name;
  std::function<bool()> holds;
};

class ManagerEffects {
 public:
  explicit ManagerEffects(std::vector<Effect> effects) : m_effects(std::move(effects)) {
    clear();
    setNeighbourCallProbe([this](const std::string& note) { step(&note); });
    c_tcp_client::getSingleton().set_binding_probe([this] { step(nullptr); });
  }
  ~ManagerEffects() {
    c_tcp_client::getSingleton().set_binding_probe({});
    setNeighbourCallProbe({});
  }
  ManagerEffects(const ManagerEffects&) = delete;
  ManagerEffects& operator=(const ManagerEffects&) = delete;

  // Runs the action each time the name (a note or an effect) is entered,
  // then takes the states anew, so that an effect can be looked for once
  // more. What the action itself changes is not entered.
  void whenSeen(std::string name, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actions.emplace_back(std::move(name), std::move(action));
  }
  // Forgets what was seen and takes the states as they are now.
  void clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.clear();
    m_last.clear();
    for (const Effect& e : m_effects) m_last.push_back(e.holds());
  }
  // The notes and effects since the last clear, with any effect that
  // came after the last look.
  std::vector<std::string> sequence() {
    step(nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
  }

 private:
  void step(const std::string* note) {
    if (m_acting) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t from = m_seen.size();
    look();
    if (note) m_seen.push_back(*note);
    for (size_t k = from; k < m_seen.size(); ++k) {
      for (const auto& [name, action] : m_actions) {
        if (name != m_seen[k]) continue;
        m_acting = true;
        action();
        m_acting = false;
        for (size_t i = 0; i < m_effects.size(); ++i) m_last[i] = m_effects[i].holds();
      }
    }
  }
  void look() {
    for (size_t i = 0; i < m_effects.size(); ++i) {
      const bool now = m_effects[i].holds();
      if (now && !m_last[i]) m_seen.push_back(m_effects[i].name);
      m_last[i] = now;
    }
  }

  std::vector<Effect> m_effects;
  std::mutex m_mutex;
  std::atomic<bool> m_acting{false};
  std::vector<std::string> m_seen;
  std::vector<bool> m_last;
  std::vector<std::pair<std::string, std::function<void()>>> m_actions;
};

// The chat's lines, bound by Init and unbound by Destroy.
inline std::vector<Effect> chatBindings() {
  return {{"ChatMgr::Init", [] { return ChatMgr::getInstance()->bound(); }},
          {"ChatMgr::Destroy", [] { return !ChatMgr::getInstance()->bound(); }}};
}
// The broadcasts, bound by Init and unbound by Destroy.
inline std::vector<Effect> hearSayBindings() {
  return {{"HearSayMgr::Init", [] { return HearSayMgr::getInstance()->bound(); }},
          {"HearSayMgr::Destroy", [] { return !HearSayMgr::getInstance()->bound(); }}};
}
// The private-talk history, loaded for the local player by Init and
// written and forgotten by Destroy and by Reset (which the caller names,
// having loaded it or put a partner in it).
inline bool secretLoaded() { return SecretMgr::getInstance()->m_iMyRoleID != SecretMgr::kNone; }
inline Effect secretLoad() {
  return {"SecretMgr::Init", [] { return secretLoaded(); }};
}
inline Effect secretForgotten(const char* name) {
  return {name,
          [] { return !secretLoaded() && SecretMgr::getInstance()->m_mapSecretTalkData.empty(); }};
}
inline std::vector<Effect> secretBindings() {
  return {secretLoad(), secretForgotten("SecretMgr::Destroy")};
}

// The inventory's messages, bound by init and unbound by destroy.
inline bool inventoryBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_get_role_init_state_item") > 0;
}
inline std::vector<Effect> inventoryBindings() {
  return {{"PackageManager::init", [] { return inventoryBound(); }},
          {"PackageManager::destroy", [] { return !inventoryBound(); }}};
}
// The inventory's per-login reset, seen on the extra equipment's capacity
// (which the caller first sets to something else).
inline std::vector<Effect> inventoryReset() {
  return {{"PackageManager::initData",
           [] { return PackageManager::getInstance()->_conSize[EICT_EquipEx] == 200; }}};
}

// The skill book's messages, bound by init and unbound by destroy.
inline bool skillsBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_add_skill") > 0;
}
inline std::vector<Effect> skillBindings() {
  return {{"SkillManager::init", [] { return skillsBound(); }},
          {"SkillManager::destroy", [] { return !skillsBound(); }}};
}
// The book's per-login reset, seen on the hidden skills it lists anew
// (which the caller first empties).
inline std::vector<Effect> skillBookReset() {
  return {{"SkillManager::initData",
           [] { return !SkillManager::getInstance()->m_setForbiddenSkill.empty(); }}};
}
// The ground items' messages, bound by init and unbound by destroy.
inline bool groundItemsBound() { return GroundItemManager::getInstance()->bound(); }
inline std::vector<Effect> groundItemBindings() {
  return {{"GroundItemManager::init", [] { return groundItemsBound(); }},
          {"GroundItemManager::destroy", [] { return !groundItemsBound(); }}};
}
// The ground items' frame, seen on the glow blink's clock leaving the time
// it showed when the effect was made.
inline Effect groundItemUpdate() {
  const float was = GroundItemManager::getInstance()->flushTime();
  return {"GroundItemManager::update",
          [was] { return GroundItemManager::getInstance()->flushTime() != was; }};
}
// The reconnection's release of every ground item, seen on the live items
// (which the caller first lays).
inline Effect groundItemsReleased() {
  return {"GroundItemManager::releaseAllItem",
          [] { return GroundItemManager::getInstance()->usedItems().empty(); }};
}
// The automatic action's messages (the pick-up answers among them), bound
// by Init and unbound by Destroy.
inline bool autoActionBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_role_pickup_item") > 0;
}
inline std::vector<Effect> autoActionBindings() {
  return {{"AutoActionMgr::Init", [] { return autoActionBound(); }},
          {"AutoActionMgr::Destroy", [] { return !autoActionBound(); }}};
}
// The automatic-play settings: loaded for the role in the world by Init;
// put back to the defaults by Reset and Destroy, seen on the cached battle
// mode (which the caller first sets to something else).
inline Effect settingsLoaded(uint32_t roleId) {
  return {"AutoGameSetMgr::Init",
          [roleId] { return AutoGameSetMgr::getInstance()->m_iMyRoleID == roleId; }};
}
inline Effect settingsReset(const char* name) {
  return {name, [] { return AutoGameSetMgr::getInstance()->m_iPlayerMode == -1; }};
}

// The stalls' messages, bound by Init and unbound by Destroy.
inline bool stallsBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_stall_start") > 0;
}
inline std::vector<Effect> stallBindings() {
  return {{"StallMgr::Init", [] { return stallsBound(); }},
          {"StallMgr::Destroy", [] { return !stallsBound(); }}};
}
// The stalls' reset, seen on the visited stall's title (which the caller
// first sets).
inline Effect stallsReset() {
  return {"StallMgr::Reset", [] { return StallMgr::getInstance()->GetPlayerStallTitle().empty(); }};
}
// The stalls' frame, seen on the title queries' clock.
inline Effect stallUpdate() {
  const float was = StallMgr::getInstance()->titleClock();
  return {"StallMgr::update", [was] { return StallMgr::getInstance()->titleClock() != was; }};
}

// The instances' frame, seen on the sweep's check clock, which runs while
// a sweep does (the caller first starts one at a clock of 0).
inline Effect instanceUpdate() {
  return {"InstanceMgr::update", [] { return InstanceMgr::getInstance()->_time != 0; }};
}

// The trade's messages, bound by Init and unbound by Destroy.
inline bool tradeBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_exchange_request") > 0;
}
inline std::vector<Effect> tradeBindings() {
  return {{"ExchangeBusinessMgr::Init", [] { return tradeBound(); }},
          {"ExchangeBusinessMgr::Destroy", [] { return !tradeBound(); }}};
}
// The trade's reset, seen on the partner id (which the caller first sets
// to a partner).
inline Effect tradeReset() {
  return {"ExchangeBusinessMgr::Reset", [] {
            return ExchangeBusinessMgr::getInstance()->m_ExchangeRoleID ==
                   ExchangeBusinessMgr::kNoPartner;
          }};
}

// The market's messages, bound by Init and unbound by Destroy.
inline bool consignBound() {
  return c_tcp_client::getSingleton().handler_count("NET_JM_SIC_GET_PRICE") > 0;
}
inline std::vector<Effect> consignBindings() {
  return {{"ConsignManager::Init", [] { return consignBound(); }},
          {"ConsignManager::Destroy", [] { return !consignBound(); }}};
}
// The market's reset, seen on the next-update time going back to 0 (which
// the caller first sets to something else).
inline Effect consignReset() {
  return {"ConsignManager::Reset",
          [] { return ConsignManager::getInstance()->GetNextUpdateTime() == 0; }};
}

// The mall's messages, bound by Init and unbound by Destroy.
inline bool mallBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_mall_item") > 0;
}
inline std::vector<Effect> mallBindings() {
  return {{"MallMgr::Init", [] { return mallBound(); }},
          {"MallMgr::Destroy", [] { return !mallBound(); }}};
}
// The growth manager's messages, bound by Init and unbound by Destroy.
inline bool growthBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_role_extern_value") > 0;
}
inline std::vector<Effect> growthBindings() {
  return {{"ExternMgr::Init", [] { return growthBound(); }},
          {"ExternMgr::Destroy", [] { return !growthBound(); }}};
}
// The growth manager's reset, seen on the learned heart method going back
// to 0 (which the caller first sets to something else).
inline Effect growthReset() {
  return {"ExternMgr::initData", [] { return ExternMgr::getInstance()->GetCurMethodID() == 0; }};
}
// The titles' messages, bound by Init and unbound by Destroy.
inline bool titlesBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_get_role_titles") > 0;
}
inline std::vector<Effect> titleBindings() {
  return {{"TitleMgr::Init", [] { return titlesBound(); }},
          {"TitleMgr::Destroy", [] { return !titlesBound(); }}};
}
// Inspection's answers, bound by init and unbound by Destroy.
inline bool inspectBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_get_remote_role_equip_info") > 0;
}
inline std::vector<Effect> inspectBindings() {
  return {{"RemoteRoleStateMgr::init", [] { return inspectBound(); }},
          {"RemoteRoleStateMgr::Destroy", [] { return !inspectBound(); }}};
}
// Forging's answer, bound by Init and unbound by Destroy.
inline bool forgingBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_produce") > 0;
}
inline std::vector<Effect> forgingBindings() {
  return {{"ExchangeMgr::Init", [] { return forgingBound(); }},
          {"ExchangeMgr::Destroy", [] { return !forgingBound(); }}};
}

// The shop's results, bound by init and unbound by destroy.
inline bool shopBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_feedback_from_shop") > 0;
}
inline std::vector<Effect> shopBindings() {
  return {{"ShopMgr::init", [] { return shopBound(); }},
          {"ShopMgr::destroy", [] { return !shopBound(); }}};
}

// The mail's messages, bound by Init and unbound by Destroy.
inline bool mailBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_get_own_mail") > 0;
}
inline std::vector<Effect> mailBindings() {
  return {{"EmailMgr::Init", [] { return mailBound(); }},
          {"EmailMgr::Destroy", [] { return !mailBound(); }}};
}
// The quests' and the instances' messages, bound by Init and unbound by
// Destroy.
inline bool questsBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_map_limit") > 0;
}
inline std::vector<Effect> questBindings() {
  return {{"TaskManager::Init", [] { return questsBound(); }},
          {"TaskManager::Destroy", [] { return !questsBound(); }}};
}
inline bool instancesBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_enter_instance") > 0;
}
inline std::vector<Effect> instanceBindings() {
  return {{"InstanceMgr::Init", [] { return instancesBound(); }},
          {"InstanceMgr::Destroy", [] { return !instancesBound(); }}};
}
// The mail's reset, seen on the mailbox emptied (which the caller first
// fills).
inline Effect mailReset() {
  return {"EmailMgr::Reset", [] { return EmailMgr::getInstance()->m_MyEmailData.empty(); }};
}

// The team's world messages, bound by Init and unbound by Destroy.
inline bool teamBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_team_leader_set") > 0;
}
inline std::vector<Effect> teamBindings() {
  return {{"TeamMgr::Init", [] { return teamBound(); }},
          {"TeamMgr::Destroy", [] { return !teamBound(); }}};
}
// The team's reset, seen on the team id going back to none (which the
// caller first sets to a team).
inline Effect teamReset() {
  return {"TeamMgr::InitData", [] { return TeamMgr::getInstance()->m_TeamID == kTeamNone; }};
}
// A role's buffs handed to the team, seen on its list (which the caller
// first removes).
inline Effect buffsHandedOver(uint32_t roleId) {
  return {"TeamMgr::InitBuffData",
          [roleId] { return TeamMgr::getInstance()->GetBuffData(roleId) != nullptr; }};
}

// The guild's messages, bound by init and unbound by destroy.
inline bool guildBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_get_all_guild_info") > 0;
}
inline std::vector<Effect> guildBindings() {
  return {{"GuildMgr::init", [] { return guildBound(); }},
          {"GuildMgr::destroy", [] { return !guildBound(); }}};
}

// The guild's reset, seen on the own guild's level going back to -1
// (which the caller first sets to something else).
inline Effect guildReset() {
  return {"GuildMgr::initData",
          [] { return GuildMgr::getInstance()->getGuildDesc().cur_level == -1; }};
}

// The friends' and the master's messages, bound by Init and unbound by
// Destroy.
inline bool socialBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_send_friend_list") > 0;
}
inline bool masterBound() {
  return c_tcp_client::getSingleton().handler_count("NET_SIS_make_master") > 0;
}
inline std::vector<Effect> socialBindings() {
  return {{"SocialMgr::Init", [] { return socialBound(); }},
          {"MasterPrenticeMgr::Init", [] { return masterBound(); }},
          {"SocialMgr::Destroy", [] { return !socialBound(); }},
          {"MasterPrenticeMgr::Destroy", [] { return !masterBound(); }}};
}
// The friends' reset, seen on the friend list going empty (which the
// caller first fills).
inline Effect socialReset() {
  return {"SocialMgr::InitData", [] { return SocialMgr::getInstance()->m_friend_vector.empty(); }};
}

}  // namespace testeffects
