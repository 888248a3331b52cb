/*
 * Turns a received chat record into a call of a Lua function chosen by name. The append and delete
 * calls differ just in which of the three shared names they pass on, and to_LuaDoChatMsg does the
 * conversion for them all. An empty name ends there, so lines may arrive before the scripts have
 * bound anything.
 */
#include "Script/CppToLuaChat.h"

#include "Script/LuaControl.h"
#include "ZrExtend/PlayerText.h"

std::string strLiteAddFunc;
std::string strAddFunc;
std::string strDelFunc;

int chatKindOf(int channel) {
  switch (channel) {
    case ESCC_System:
      return 0;
    case ESCC_Guild:
      return 2;
    case ESCC_Team:
      return 3;
    case ESCC_Map:
      return 4;
    case ESCC_Qianli:
      return 5;
    default:
      return 1;
  }
}

int to_LuaDoChatMsg(const s_receive_chat_info& record, const std::string& functionName) {
  if (functionName.empty()) return 0;
  // An id of 0xFFFFFFFF is told to scripts as 0, so they have one value to test.
  const auto id = [](uint32_t v) -> unsigned long long { return v == 0xFFFFFFFF ? 0 : v; };
  // Scripts show lines in rich text of their own, where nothing marks a
  // player's text: what a player wrote calls no Lua function there.
  const bool fromPlayer = record.send_role_id != 0xFFFFFFFF && record.send_role_id != 0;
  const std::string text = fromPlayer ? plainPlayerLinks(record.chat_text) : record.chat_text;
  // The casts match the format letters in order and width; change both together.
  return LuaControl::GetInstance()->CallFunc(
      functionName, "%ul%ul%ul %s%s%s %ui%ui%ui%i",
      static_cast<unsigned long long>(chatKindOf(record.send_channel)), id(record.send_role_id),
      id(record.receive_role_id), record.send_role_name.c_str(), record.receive_role_name.c_str(),
      text.c_str(), static_cast<unsigned>(record.is_auto_reply),
      static_cast<unsigned>(record.is_gm), static_cast<unsigned>(record.receive_Time),
      static_cast<int>(record.iJob));
}

void to_LuaAppendMsgLite(const s_receive_chat_info& record) {
  to_LuaDoChatMsg(record, strLiteAddFunc);
}

void to_LuaAppendMsg(const s_receive_chat_info& record) {
  to_LuaDoChatMsg(record, strLiteAddFunc);
  to_LuaDoChatMsg(record, strAddFunc);
}

void to_LuaDeleteMsg(const s_receive_chat_info& record) { to_LuaDoChatMsg(record, strDelFunc); }
