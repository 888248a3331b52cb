// The host's team: what the team window's script would do as the world's
// players invite the role and apply to it (ask the map's teams as the
// window opens, take the front request with GetTeamAskData, answer it
// with JoinToTeamInvite or JoinToTeamApply), and what the window shows:
// the roster with each member's level and HP, and the role's buffs with
// their times. The notices of each change are told as they show.
#include <string>

#include "GameLogic/TeamMgr.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"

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

// The front request, answered yes as the window's button would.
bool answerFront(int kind) {
  const sCreateTeamData* front = team()->GetTeamAskData(false);
  if (!front || front->iGreateType != kind) return false;
  const uint32_t id = front->uRoleID;
  trace("team: " + front->strName + " (" + std::to_string(id) + ")" +
        (kind == 0 ? " invites the role; it accepts" : " applies; the role accepts"));
  if (kind == 0)
    team()->JoinToTeamInvite(id, 1);
  else
    team()->JoinToTeamApply(id, 1);
  team()->GetTeamAskData(true);
  return true;
}

}  // namespace

bool HostJob::team() {
  switch (m_teamAct) {
    case 0:
      trace("team: the team window opens and asks for the map's teams");
      ::team()->OnAskUpdateNearTeamInfo();
      m_teamAct = 1;
      return false;
    case 1:
      if (!answerFront(0)) return false;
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
      if (!answerFront(1)) return false;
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
