// The mail globals: the mailbox the mail manager keeps, its requests
// (list, open, delete, take the attachments), the attachments in item
// slots, the friends a mail may go to, the unread tip, and the send-mail
// request, built here in the layout the server's version asks for. Mail
// texts reach Lua as UTF-8; money and serials as plain numbers.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "Base/tagDWORDTime.h"
#include "Base/utf_text.h"
#include "Email/EmailMgr.h"
#include "Framework/World.h"
#include "GameLogic/ManagerSources.h"
#include "GameUI/ToolTip.h"
#include "Proto/MailMsg.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/SocialArgs.h"
#include "Script/LuaControl.h"
#include "Social/SocialMgr.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/PlayerText.h"

using namespace bindings;

namespace {

EmailMgr* mail() { return EmailMgr::getInstance(); }

// From this server version on, a mail carries ten item serials.
constexpr int kTenSerialsVersion = 57424;

void pushMail(lua_State* L, const EmailData& m, bool withCount) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "id", m.dwID);
  LUA_PUSH_S_NUMBER(L, "type", m.dwType);
  LUA_PUSH_S_NUMBER(L, "sendId", m.dwSendRoleID);
  LUA_PUSH_S_NUMBER(L, "typeMoney", m.byMoneyType);
  LUA_PUSH_S_NUMBER(L, "money", m.dwGiveMoney);
  LUA_PUSH_S_NUMBER(L, "itemId", m.n64ItemSerial);
  LUA_PUSH_S_NUMBER(L, "read", m.bReed);
  LUA_PUSH_S_NUMBER(L, "leftTime", m.dwLeftTime);
  LUA_PUSH_S_STRING(L, "name", m.strName);
  // Written by other players: their Lua-calling links come as plain text.
  LUA_PUSH_S_STRING(L, "title", plainPlayerLinks(m.strTitle));
  LUA_PUSH_S_STRING(L, "info", plainPlayerLinks(m.strInfo));
  if (withCount) LUA_PUSH_S_NUMBER(L, "count", static_cast<int64_t>(m.EmailItemInfo.size()));
}

int cc_InitEMailItemBox(lua_State* L) {
  ItemNode* slot = lua_get_objcet_as<ItemNode>(L, 1);
  const uint32_t id = LuaGetUInt(L, 2);
  if (!slot || slot->GetNodeType() != NT_ItemNode || id == 0) return 0;
  EmailData* m = mail()->getOneEmailData(id);
  if (!m) return 0;
  const int index = LuaGetInt(L, 3);
  if (index >= 0 && static_cast<size_t>(index) < m->EmailItemInfo.size() && m->dwType != -1 &&
      m->EmailItemInfo[static_cast<size_t>(index)].goodsNum >= 1)
    slot->initWithItem(&m->EmailItemInfo[static_cast<size_t>(index)], false);
  else
    slot->setBlank();
  return 0;
}

int cc_GetServerEmailInfo(lua_State*) {
  mail()->GetServerAllEmail();
  return 0;
}

int cc_GetEmailNumber(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(mail()->m_MyEmailData.size()));
  return 1;
}

int cc_GetEmailInfo(lua_State* L) {
  const std::vector<EmailData>& box = mail()->m_MyEmailData;
  if (box.empty()) return 0;
  lua_newtable(L);
  int i = 0;
  for (const EmailData& m : box) {
    lua_pushinteger(L, ++i);
    pushMail(L, m, false);
    lua_settable(L, -3);
  }
  return 1;
}

int cc_GetOneEmailInfo(lua_State* L) {
  const EmailData* m = mail()->getOneEmailData(LuaGetUInt(L, 1));
  if (!m) return 0;
  pushMail(L, *m, true);
  return 1;
}

int cc_GetFriendInfo(lua_State* L) {
  const std::vector<tagFriendInfo_> friends = SocialMgr::getInstance()->m_friend_vector;
  lua_newtable(L);
  int i = 0;
  for (const tagFriendInfo_& f : friends) {
    const std::string name = nameOf(f.friendName);
    if (name.empty()) continue;
    LUA_PUSH_TABLE_N_BEGIN(L, ++i);
    LUA_PUSH_S_NUMBER(L, "id", f.uFriendID);
    LUA_PUSH_S_STRING(L, "name", name);
    LUA_PUSH_TABLE_END(L);
  }
  return 1;
}

int cc_RemoveEmail(lua_State* L) {
  mail()->OnDelEmail(LuaGetUInt(L, 1));
  return 0;
}

int cc_OpenEmail(lua_State* L) {
  mail()->OpenEmail(LuaGetUInt(L, 1));
  return 0;
}

// The serials of argument 7: a table's keys, read whole, into the slots
// there are (further entries are left out); else one decimal serial.
template <size_t Slots>
void readSerials(lua_State* L, int64_t (&slots)[Slots]) {
  if (!lua_istable(L, 7)) {
    slots[0] = static_cast<int64_t>(LuaGetInt64(L, 7));
    return;
  }
  size_t filled = 0;
  lua_pushnil(L);
  while (lua_next(L, 7) != 0) {
    if (filled == Slots) {
      lua_pop(L, 2);
      break;
    }
    slots[filled++] = int64Arg(L, -2);
    lua_pop(L, 1);
  }
}

template <class Message, class Money>
void sendMail(lua_State* L, const char* messageName, const std::string& name) {
  Message msg = net_cmd_of<Message>(messageName);
  // The packed fields are written by copies.
  WCHAR receiver[kMailTitleUnits] = {};
  Utf8ToUtf16(name.c_str(), receiver, static_cast<int>(sizeof receiver), 0);
  std::memcpy(msg.szName, receiver, sizeof receiver);
  const std::optional<uint32_t> me = managerRoles().localPlayerId();
  msg.stMail.dwSendRoleID = me ? *me : 0xFFFFFFFF;
  msg.stMail.dwRecvRoleID = LuaGetUInt(L, 1);
  msg.stMail.bAtOnce = 1;
  msg.stMail.bSend = 1;
  msg.stMail.dwGiveMoney = static_cast<Money>(LuaGetInt64(L, 6));
  msg.stMail.byType = static_cast<uint8_t>(LuaGetInt(L, 5));
  int64_t serials[sizeof msg.stMail.n64ItemSerial / sizeof(int64_t)] = {};
  readSerials(L, serials);
  std::memcpy(msg.stMail.n64ItemSerial, serials, sizeof serials);
  const uint32_t now = GetCurrentDWORDTime();
  msg.stMail.dwSendTime = now;
  msg.stMail.dwRecvTime = now;
  msg.dw_safe_code = 0;
  const std::string body = LuaGetString(L, 4);
  WCHAR content[kMailContentUnits] = {};
  Utf8ToUtf16(body.c_str(), content, static_cast<int>(sizeof content), 0);
  std::memcpy(msg.szContent, content, sizeof content);
  mail()->SendEmail(&msg);
}

int cc_SendEmail(lua_State* L) {
  std::string name = LuaGetString(L, 3);
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) {
    ToolTip::getInstance()->push("名字不能为空", 2);
    lua_pushboolean(L, false);
    return 1;
  }
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  const World* world = World::getInstance();
  // The ten-serial layout travels under the id of the one-serial wide one.
  if (world->getServerVersion() >= kTenSerialsVersion)
    sendMail<NET_SIC_send_mail_ex2, int64_t>(L, "NET_SIC_send_mail_ex", name);
  else if (world->get64BitServer())
    sendMail<NET_SIC_send_mail_ex, int64_t>(L, "NET_SIC_send_mail_ex", name);
  else
    sendMail<NET_SIC_send_mail, uint32_t>(L, "NET_SIC_send_mail", name);
  lua_pushboolean(L, true);
  return 1;
}

// Mail 0 gives up its attachments only when it carries money.
int cc_ReceiveEmail(lua_State* L) {
  const uint32_t id = LuaGetUInt(L, 1);
  const EmailData* m = mail()->getOneEmailData(id);
  if (m && (id != 0 || m->dwGiveMoney != 0)) mail()->AcceptEmailItem(id);
  return 0;
}

int cc_HasNoreadEmail(lua_State* L) {
  lua_pushboolean(L, mail()->m_bHasNoreadMail);
  return 1;
}

int cc_SetNoreadEmailTip(lua_State* L) {
  mail()->setNoreadMailTip(LuaGetTruth(L, 1));
  return 0;
}

}  // namespace

void RegisterLuaEmail() {
  // No connection is open at start-up, so nothing goes out yet.
  mail()->GetServerAllEmail();
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_InitEMailItemBox", cc_InitEMailItemBox);
  lua->RegFunc("DT_GetServerEmailInfo", cc_GetServerEmailInfo);
  lua->RegFunc("DT_GetEmailNumber", cc_GetEmailNumber);
  lua->RegFunc("DT_GetEmailInfo", cc_GetEmailInfo);
  lua->RegFunc("DT_GetOneEmailInfo", cc_GetOneEmailInfo);
  lua->RegFunc("DT_GetFriendInfo", cc_GetFriendInfo);
  lua->RegFunc("DT_RemoveEmail", cc_RemoveEmail);
  lua->RegFunc("DT_OpenEmail", cc_OpenEmail);
  lua->RegFunc("DT_SendEmail", cc_SendEmail);
  lua->RegFunc("DT_ReceiveEmail", cc_ReceiveEmail);
  lua->RegFunc("DT_HasNoreadEmail", cc_HasNoreadEmail);
  lua->RegFunc("DT_SetNoreadEmailTip", cc_SetNoreadEmailTip);
}
