// The host's fight by the HUD the main window's script builds: the target
// button, a skill of the bar and the hang-up button tapped through the
// touch input as a player would, each act once the client shows the one
// before it done. What the panel, the target and the hang-up button show is
// read off their nodes, as the player sees it.
#include <string>

#include "GameLogic/SkillManager.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrLabel.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr const char* kHud = "MainUI";
constexpr const char* kOn = "Stop";
constexpr const char* kOff = "Hang up";
constexpr int kMostSkills = 12;

const ZrButton* shownButton(const std::string& name) {
  const auto* button = dynamic_cast<const ZrButton*>(CppLua::getInstance()->GetNode(kHud, name));
  return button && button->isVisible() ? button : nullptr;
}

std::string caption(const std::string& name) {
  const ZrButton* button = shownButton(name);
  return button ? button->getTitleText() : std::string();
}

std::string label(const std::string& name) {
  const auto* text = dynamic_cast<const ZrLabel*>(CppLua::getInstance()->GetNode(kHud, name));
  return text ? text->getString() : std::string();
}

std::string skillName(uint32_t id) {
  const std::string name = SkillManager::getInstance()->getSkillNameByID(id);
  return name.empty() ? "skill " + std::to_string(id) : name;
}

std::string targetName(uint32_t id) {
  const Role* role = RoleManager::getInstance()->findRole(id, false, true);
  return role ? hostRoleName(*role) : std::to_string(id);
}

// "hud: panel 'Lin', 'Lv11 HP 1200/1200 ...'".
std::string panel() {
  return "hud: panel '" + label("fightName") + "', '" + label("fightPanel") + "'";
}

}  // namespace

bool HostJob::hud(const HostWalk& plan) {
  RoleManager* roles = RoleManager::getInstance();
  switch (m_hudAct) {
    case 0: {
      // The bar is made once the skill list came; the fight starts once the
      // last one's cooldowns ran out, so that the tapped skill can land.
      if (!shownButton("hangUp") || !shownButton("skill0")) return false;
      if (!SkillManager::getInstance()->_cdStateSkill.empty()) return false;
      trace(panel());
      if (tap_button(kHud, "target").empty()) return false;
      m_hudAct = 1;
      return false;
    }
    case 1: {
      const uint32_t selected = roles->getSelectedRole();
      const Role* target = selected ? roles->findRole(selected, false, true) : nullptr;
      const std::string shown = label("fightTarget");
      if (!target || target->_creatureType != CT_MONSTER || shown.empty()) return false;
      trace("hud: target '" + shown + "'");
      // The bar's skill with a key, else its first.
      std::string bar, skill = "skill0";
      bool keyed = false;
      for (int i = 0; i < kMostSkills; ++i) {
        const std::string name = "skill" + std::to_string(i);
        const std::string shown = caption(name);
        if (shown.empty()) continue;
        bar += (bar.empty() ? "'" : ", '") + shown + "'";
        if (!keyed && shown.find(" [") != std::string::npos) {
          skill = name;
          keyed = true;
        }
      }
      trace("hud: skill bar " + bar + "; hang-up button '" + caption("hangUp") + "'");
      const std::string tapped = caption(skill);
      m_hudSkill = tapped.substr(0, tapped.find(" ["));
      m_hudCasts.clear();
      m_hudTarget = selected;
      if (tap_button(kHud, skill).empty()) return false;
      m_hudAct = 2;
      return false;
    }
    case 2: {
      // A skill that waits for the next blow is cast with the attack that
      // follows the tap, unless the target died of the blows before it.
      for (const auto& [skill, target] : m_hudCasts) {
        if (skillName(skill) != m_hudSkill) continue;
        trace("hud: cast " + m_hudSkill + " at " + targetName(target));
        m_hudAct = 3;
        return false;
      }
      const Role* target = roles->findRole(m_hudTarget, false, true);
      if (!target || target->isDead()) {
        trace("hud: the target died before " + m_hudSkill + " was cast");
        m_hudAct = 3;
      }
      return false;
    }
    case 3:
      // A death switches hang-up off; the button is tapped again.
      if (m_dead || caption("hangUp") != kOff) return false;
      if (tap_button(kHud, "hangUp").empty()) return false;
      m_hudAct = 4;
      return false;
    case 4:
      if (caption("hangUp") != kOn || !SkillManager::getInstance()->getHangUp()) return false;
      trace("hud: hang-up button '" + caption("hangUp") + "'");
      step(HostStep::Battle, "automatic battle on");
      m_hudAct = 5;
      return false;
    case 5: {
      const int kills = m_kills - m_killsAtStart;
      if (kills < plan.kills || loot_left()) {
        if (caption("hangUp") == kOff) m_hudAct = 3;
        return false;
      }
      if (tap_button(kHud, "hangUp").empty()) return false;
      m_hudAct = 6;
      return false;
    }
    default: {
      if (caption("hangUp") != kOff || SkillManager::getInstance()->getHangUp()) return false;
      const int kills = m_kills - m_killsAtStart;
      trace("hud: hang-up button '" + caption("hangUp") + "'");
      step(HostStep::Battle, "automatic battle off after " + std::to_string(kills) +
                                 (kills == 1 ? " kill" : " kills"));
      trace(panel());
      return true;
    }
  }
}
