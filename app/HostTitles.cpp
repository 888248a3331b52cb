// The host's titles: the list when it first comes, the title over the
// player's head at each change, and another owned title worn by a tap on
// its row of the sample's title window (Title.lua).
#include <string>

#include "GameLogic/TitleMgr.h"
#include "GameUI/PlayerTitleUi.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLayer.h"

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

// The title window's row of another owned title is tapped, then "Close".
bool HostJob::titles() {
  CppLua* host = CppLua::getInstance();
  switch (m_titleAct) {
    case 0:
      if (!m_titlesTold || m_titleHead == 0) return false;
      host->OpenLuaLayer("Title", "Title.Open");
      m_titleAct = 1;
      return false;
    case 1: {
      const ZrLayer* window = host->GetUsedLayer("Title");
      if (!window || !window->isVisible()) return false;
      for (const auto& [id, title] : titleMgr()->getAllTitle()) {
        if (!title.bHad || title.bEquipUp) continue;
        trace("titles: wearing " + titleText(id));
        if (tap_button("Title", "title" + std::to_string(id)).empty()) {
          m_failure = "the title window has no row of title " + std::to_string(id);
          return false;
        }
        m_titleWorn = id;
        break;
      }
      if (m_titleWorn == 0) trace("titles: no other title to wear");
      tap_button("Title", "Close");
      m_titleAct = 2;
      return false;
    }
    default:
      return m_titleWorn == 0 || m_titleHead == m_titleWorn;
  }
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
