// The host's team: the sample's team window (Script/Team.lua) asks about
// an invitation with its own two-button box, whose OK the host taps as a
// player would; what the window's script would do with an application
// (take the front request with GetTeamAskData, answer it with
// JoinToTeamApply), and what the window shows: the roster with each
// member's level and HP, and the role's buffs with their times. The map's
// teams are asked as the window opens; the notices of each change are told
// as they show.
#include <string>

#include "GameLogic/TeamMgr.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

TeamMgr* team() { return TeamMgr::getInstance(); }

uint32_t me() { return RoleManager::getInstance()->getLocalPlayer()->_id; }

// "team 7: 9001 (leader, level 20, 500/500), you (level 10, 1000/1000)".
std::string roster() {
  std::string line = "team " + std::to_string(team()->m_TeamID) + ":";
  bool first = true;
  for (const tagTeammateData& m : team()->m_TeammatesInfo) {
    line += first ? " " : ", ";
    first = false;
    line += m.uRoleID == me() ? std::string("you") : std::to_string(m.uRoleID);
    line += " (";
    if (m.uRoleID == team()->m_TeamLeaderID) line += "leader, ";
    line += "level " + std::to_string(m.nLevel) + ", " + std::to_string(m.nHP) + "/" +
            std::to_string(m.nMaxHp) + ")";
  }
  return line;
}

// "the role's buffs: 1001 (20000 of 60000 left)", or "none".
std::string buffs() {
  std::string line = "team: the role's buffs:";
  const std::vector<BufferData>* list = team()->GetBuffData(me());
  if (!list || list->empty()) return line + " none";
  bool first = true;
  for (const BufferData& b : *list) {
    line += first ? " " : ", ";
    first = false;
    line += std::to_string(b.iBuffID) + " (" + std::to_string(b.iLeftTime) + " of " +
            std::to_string(b.iMaxTime) + " left)";
  }
  return line;
}

bool everyLevelKnown(size_t members) {
  if (team()->m_TeammatesInfo.size() != members) return false;
  for (const tagTeammateData& m : team()->m_TeammatesInfo)
    if (m.nLevel < 1) return false;
  return true;
}

bool anyHurt() {
  for (const tagTeammateData& m : team()->m_TeammatesInfo)
    if (m.uRoleID != me() && m.nHP < m.nMaxHp) return true;
  return false;
}

// The front application, answered yes as the window's button would.
bool answerApplication() {
  const sCreateTeamData* front = team()->GetTeamAskData(false);
  if (!front || front->iGreateType != 1) return false;
  const uint32_t id = front->uRoleID;
  trace("team: " + front->strName + " (" + std::to_string(id) + ") applies; the role accepts");
  team()->JoinToTeamApply(id, 1);
  team()->GetTeamAskData(true);
  return true;
}

}  // namespace

bool HostJob::team() {
  switch (m_teamAct) {
    case 0:
      if (!LuaControl::GetInstance()->ToExeFile("Script/Team.lua")) {
        trace("team: Script/Team.lua did not run");
        return true;
      }
      trace("team: the team window opens and asks for the map's teams");
      ::team()->OnAskUpdateNearTeamInfo();
      m_teamAct = 1;
      return false;
    case 1: {  // the invitation, asked about by the window's box
      const sCreateTeamData* front = ::team()->GetTeamAskData(false);
      if (!front || front->iGreateType != 0 || front->strName.empty()) return false;
      trace("team: " + front->strName + " (" + std::to_string(front->uRoleID) +
            ") invites the role; the team window asks");
      m_boxAwaited = front->strName + " invites you";
      LuaControl::GetInstance()->CallFunc("Team.Ask", "");
      m_teamAct = 9;
      return false;
    }
    case 9:  // the box answered with its OK, as find_box taps it
      if (!m_boxAwaited.empty()) return false;
      m_teamAct = 2;
      return false;
    case 2:
      if (::team()->m_TeamID == kTeamNone || !everyLevelKnown(2)) return false;
      trace(m_teamTold = roster());
      ::team()->OnAskUpdateNearTeamInfo();
      m_teamAct = 3;
      return false;
    case 3:
      if (::team()->m_TeamLeaderID != me()) return false;
      trace("team: the role leads: " + (m_teamTold = roster()));
      m_teamAct = 4;
      return false;
    case 4:
      if (!answerApplication()) return false;
      m_teamAct = 5;
      return false;
    case 5: {
      const std::vector<BufferData>* list = ::team()->GetBuffData(me());
      if (!everyLevelKnown(3) || !anyHurt() || !list || list->empty()) return false;
      trace(m_teamTold = roster());
      trace(buffs());
      ::team()->OnAskUpdateNearTeamInfo();
      m_teamAct = 6;
      return false;
    }
    case 6: {
      const std::vector<BufferData>* list = ::team()->GetBuffData(me());
      if (list && !list->empty()) return false;
      trace(buffs());
      trace("team: the role leaves the team");
      ::team()->LeaveTeam();
      m_teamAct = 7;
      return false;
    }
    case 7:
      if (::team()->m_TeamID != kTeamNone) return false;
      trace("team: the role is in no team");
      m_teamAct = 8;
      return true;
    default:
      return true;
  }
}
