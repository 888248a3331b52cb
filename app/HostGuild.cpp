// The host's guild window: the sample's Guild.lua opened as a player's
// button would, its list told as it shows once the server's list filled
// it, a tap through the touch input on the row of the first guild that
// takes applications, then the own guild told once its state and members
// arrived; a line said on the guild channel and the talk log told once a
// member answered; the own guild told again once the leader appointed
// the role, and a player of the castle holder's guild with his label;
// the window is closed with its button and the guild left.
#include <string>

#include "Base/ChatInfo.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"

namespace {

constexpr uint32_t kNoRole = 0xFFFFFFFF;
constexpr const char* kGuildLine = "Hello, Wolves";
// What the castle holder's guild name carries over a head.
constexpr int kCastleMarkText = 10085;
// The office the guild's leader gives the new member.
constexpr const char* kAppointed = "Elder";

void trace(const std::string& line) { hostTrace(line); }

GuildMgr* guilds() { return GuildMgr::getInstance(); }

CCScrollFrame* guildList() {
  return dynamic_cast<CCScrollFrame*>(CppLua::getInstance()->GetNode("Guild", "guilds"));
}

// The texts of a row's labels, as the window shows them.
std::string rowText(const engine::Node* item) {
  std::string text;
  for (const engine::Node* child : item->getChildren())
    if (const auto* label = dynamic_cast<const ZrLabel*>(child))
      text += (text.empty() ? "" : " ") + label->getString();
  return text;
}

const GuildMemberInfo* ownRecord() {
  const LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  return me ? guilds()->GetMemberData(me->_id) : nullptr;
}

// "guild Wolves, level 2: 4 members, funds 12000; you: Elder".
std::string ownGuild() {
  const sGuildDesc& d = guilds()->getGuildDesc();
  const GuildMemberInfo* mine = ownRecord();
  std::string office = mine ? guilds()->getPosStrByIndex(mine->position) : std::string();
  if (office.empty()) office = mine ? "office " + std::to_string(mine->position) : "no office";
  return "guild " + d.guild_name + ", level " + std::to_string(d.cur_level) + ": " +
         std::to_string(d.cur_member) + " members, funds " + std::to_string(d.money) +
         "; you: " + office;
}

// A player in view of the castle holder's guild, once his head shows it:
// "Lin's head shows Wolves(城主), the castle holder's"; empty before.
std::string castleLabel() {
  const uint32_t holder = guilds()->getCastleGuildId();
  if (holder == 0 || holder == kNoRole) return {};
  const std::string mark = StringMgr::getInstance()->getString(kCastleMarkText);
  for (const auto& [id, role] : RoleManager::getInstance()->getRoleMap()) {
    if (!dynamic_cast<const Player*>(role) || role->_guildID != holder) continue;
    const RoleHeadBloodUi* bar = role->getHeadBloodUi();
    if (!bar || mark.empty() || !bar->getGuildName().ends_with(mark)) continue;
    return role->getNameUtf8() + "'s head shows " + bar->getGuildName() + ", the castle holder's";
  }
  return {};
}

}  // namespace

bool HostJob::guild() {
  switch (m_guildAct) {
    case 0:
      trace("guild: the guild window opens and asks for the guild list");
      CppLua::getInstance()->OpenLuaLayer("Guild", "Guild.Open");
      m_guildAct = 1;
      return false;
    case 1: {
      CCScrollFrame* list = guildList();
      const std::vector<uint32_t>& listed = guilds()->getAllGuildsList();
      if (!list || listed.empty() || list->GetItemCount() != static_cast<int>(listed.size()))
        return false;
      std::string rows;
      for (uint32_t id : listed)
        if (const engine::Node* item = list->GetItem(static_cast<int>(id)))
          rows += (rows.empty() ? "" : ", ") + rowText(item);
      trace("guild: the window lists " + rows);
      // The row of the first guild that takes applications.
      for (uint32_t id : listed) {
        const GuildInfo* info = guilds()->GetSelGuildInfo(id);
        engine::Node* item = list->GetItem(static_cast<int>(id));
        if (!info || info->bRefuseApply || !item) continue;
        const engine::Size& size = item->getContentSize();
        engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
        touches.tap(1, item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        trace("guild: [" + info->name + "] tapped");
        m_guildTapped = id;
        m_guildAct = 2;
        return false;
      }
      trace("guild: no guild takes applications");
      m_guildAct = 8;
      return false;
    }
    case 2: {
      const GuildInfo* info = guilds()->GetSelGuildInfo(m_guildTapped);
      const sGuildDesc& d = guilds()->getGuildDesc();
      if (!info || (!info->isStateAskFor && d.id != m_guildTapped)) return false;
      trace("guild: applied to " + info->name);
      m_guildAct = 3;
      return false;
    }
    case 3: {
      const sGuildDesc& d = guilds()->getGuildDesc();
      if (d.id != m_guildTapped || d.guild_name.empty() || guilds()->getMember().empty() ||
          d.cur_level < 1)
        return false;
      trace(ownGuild());
      m_guildAct = 4;
      return false;
    }
    case 4:
      // A line typed into the chat on the guild channel.
      m_guildTalk = guilds()->GetTalkDataCount();
      trace(std::string("guild: the role says '") + kGuildLine + "' on the guild channel");
      ChatMgr::getInstance()->Send_Chat(kGuildLine, ESCC_Guild, kNoRole);
      m_guildAct = 5;
      return false;
    case 5: {
      // The own line and a member's answer.
      const int count = guilds()->GetTalkDataCount();
      if (count < m_guildTalk + 2) return false;
      const GuildTalkData* last = guilds()->getTalkDataByIndex(count - 1);
      trace("guild: the talk log holds " + std::to_string(count) + " lines; the last " +
            (last ? last->strName + ": " + last->strTalkInfo : std::string("missing")));
      m_guildAct = 6;
      return false;
    }
    case 6: {
      const GuildMemberInfo* mine = ownRecord();
      if (!mine || guilds()->getPosStrByIndex(mine->position) != kAppointed) return false;
      trace(ownGuild());
      m_guildAct = 7;
      return false;
    }
    case 7: {
      const std::string held = castleLabel();
      if (held.empty()) return false;
      trace("guild: " + held);
      m_guildAct = 8;
      return false;
    }
    case 8:
      if (tap_button("Guild", "Close").empty()) return false;
      m_guildAct = 9;
      return false;
    case 9:
      if (CppLua::getInstance()->GetUsedLayer("Guild")) return false;
      if (guilds()->getGuildDesc().id == 0) {
        m_guildAct = 11;
        return false;
      }
      trace("guild: the role leaves " + guilds()->getGuildDesc().guild_name);
      guilds()->sendLeaveGuild();
      m_guildAct = 10;
      return false;
    case 10:
      if (guilds()->getGuildDesc().id != 0) return false;
      m_guildAct = 11;
      return false;
    default:
      trace("guild: the role is in no guild");
      return true;
  }
}
