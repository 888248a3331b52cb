// The host's mail, through the sample's mail window script (Mail.lua):
// the window asks for the mails, the world's system mail arrives with its
// red point and is fetched, the host reads it and takes its attachments
// (the system mail then goes), and writes to Wolfie. What the mail held,
// and the window's acts, are told as they happen.
#include <string>

#include "Email/EmailMgr.h"
#include "GameLogic/GoodsNameManager.h"
#include "HostJob.h"
#include "Script/LuaControl.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

EmailMgr* box() { return EmailMgr::getInstance(); }

// The first mail fetched whole: its entry, its text and the items
// attached, which come after the text; null until then.
const EmailData* fetched() {
  for (const EmailData& m : box()->m_MyEmailData)
    if (!m.strTitle.empty() && !m.strInfo.empty() && !m.EmailItemInfo.empty()) return &m;
  return nullptr;
}

// "from the system: Welcome, 500 gold, Red Potion*2".
std::string described(const EmailData& m) {
  std::string line =
      m.dwSendRoleID == EmailMgr::kNoMail
          ? std::string("from the system")
          : "from " + (m.strName.empty() ? std::to_string(m.dwSendRoleID) : m.strName);
  line += ": " + m.strTitle;
  if (m.dwGiveMoney) line += ", " + std::to_string(m.dwGiveMoney) + " gold";
  for (const tagStallGoodsInfo& item : m.EmailItemInfo) {
    const GoodsNameInfo* name = GoodsNameManager::getInstance()->GetGoodsNameInfo(item.typeID);
    line += ", " + (name ? name->strName : std::to_string(item.typeID)) + "*" +
            std::to_string(item.goodsNum);
  }
  return line;
}

bool present(uint32_t id) { return box()->getOneEmailData(id) != nullptr; }

}  // namespace

void HostJob::follow_mail_tip() {
  if (m_mailTipTold || !box()->m_bHasNoreadMail) return;
  m_mailTipTold = true;
  trace(std::string("mail: unread mail waits (told ") +
        (m_stage == ET_SelectRole ? "at role selection)" : "before the world)"));
}

bool HostJob::mail() {
  LuaControl* lua = LuaControl::GetInstance();
  switch (m_mailAct) {
    case 0:
      if (lua->ToExeFile("Script/Mail.lua") == 0) {
        trace("mail: the mail window's script did not load");
        return true;
      }
      lua->CallFunc("Mail.Open", "");
      m_mailAct = 1;
      return false;
    case 1: {
      const EmailData* m = fetched();
      if (!m) return false;
      m_mailId = m->dwID;
      m_mailSummary = described(*m);
      m_mailAttachments = m->EmailItemInfo.size();
      m_mailTitle = m->strTitle;
      lua->CallFunc("Mail.List", "");
      lua->CallFunc("Mail.Read", "%i", static_cast<int>(m_mailId));
      m_mailAct = 2;
      return false;
    }
    case 2: {
      // A system mail is deleted once its attachments are taken; another
      // keeps its place with nothing attached.
      const EmailData* m = box()->getOneEmailData(m_mailId);
      if (m && (m->dwGiveMoney != 0 || m->dwType != -1)) return false;
      if (box()->m_bSendMsg) return false;
      trace("mail " + m_mailSummary + "; taken");
      if (!present(m_mailId)) trace("mail '" + m_mailTitle + "' gone from the box");
      lua->CallFunc("Mail.Send", "");
      if (!box()->m_bSendMsg) {
        trace("mail: the window sent nothing to Wolfie");
        return true;
      }
      m_mailAct = 3;
      return false;
    }
    default:
      if (box()->m_bSendMsg) return false;
      trace("mail '" + m_mailTitle + "' opened, " + std::to_string(m_mailAttachments) +
            (m_mailAttachments == 1 ? " attachment" : " attachments") +
            " taken; mail to Wolfie sent");
      return true;
  }
}
