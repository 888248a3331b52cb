// The host's titles: the list when it first comes, the title over the
// player's head at each change, and another owned title worn as the title
// window's script would wear it.
#include <string>

#include "GameLogic/TitleMgr.h"
#include "GameUI/PlayerTitleUi.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

TitleMgr* titleMgr() { return TitleMgr::getInstance(); }

std::string titleText(unsigned id) {
  const tagTitleProto* title = titleMgr()->getTitleProto(id);
  return (title ? title->stName : std::string("?")) + " (" + std::to_string(id) + ")";
}

unsigned titleOverHead() {
  const LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  return me && me->_titleUi ? me->_titleUi->getTitle() : 0;
}

}  // namespace

bool HostJob::titles() {
  if (m_titleAct == 0) {
    if (!m_titlesTold || m_titleHead == 0) return false;
    for (const auto& [id, title] : titleMgr()->getAllTitle()) {
      if (!title.bHad || title.bEquipUp) continue;
      trace("titles: wearing " + titleText(id));
      titleMgr()->UseThisTitle(id);
      m_titleWorn = id;
      m_titleAct = 1;
      return false;
    }
    trace("titles: no other title to wear");
    return true;
  }
  return m_titleHead == m_titleWorn;
}

void HostJob::follow_titles() {
  if (!m_titlesTold) {
    std::string owned;
    for (const auto& [id, title] : titleMgr()->getAllTitle()) {
      if (!title.bHad) continue;
      owned += (owned.empty() ? "" : ", ") + titleText(id);
      if (title.bEquipUp) owned += title.bShow ? " worn" : " worn, hidden";
    }
    if (owned.empty()) return;
    trace("titles: " + owned);
    m_titlesTold = true;
  }
  const unsigned head = titleOverHead();
  if (head == m_titleHead) return;
  m_titleHead = head;
  trace("title over the head: " + (head == 0 ? std::string("none") : titleText(head)));
}
