// The chat globals: sending in every channel, the classes of roles, a
// local system line, the hold-to-record voice button and the names of the
// three functions told of the chat history's lines. Chat texts are the
// edit box's UTF-8 and cross unconverted; only UI_ChatMsgAddMsg's text is
// GBK.
#include "Script/CppToLuaChat.h"

#include <string>
#include <vector>

#include "Base/ChatInfo.h"
#include "Base/StringHelpers.h"
#include "GameLogic/NameMgr2.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/TranslateWord.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Social/ChatMgr.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrEditBox.h"

using namespace bindings;

namespace {

// Stands for "no particular recipient" in the channel sends, and is the id a whisper by name
// starts from before the name is looked up.
constexpr uint32_t kNoRole = 0xFFFFFFFF;

// Lets through only values from RT_MWARRIOR to RT_WTAOIST and turns everything else into 0, so a
// script never sees a type outside that range.
int GetRoleType(int type) { return type >= RT_MWARRIOR && type <= RT_WTAOIST ? type : 0; }

ZrEditBox* boxArg(lua_State* L, int index) { return widgetArg<ZrEditBox>(L, index, NT_Edit); }

// The raw bytes of a text argument ("" when there is none).
std::string rawText(lua_State* L, int index) { return LuaGetString(L, index); }

// Kinds 2 to 5 name a channel; anything else, such as 0, 1 or 9, falls to ESCC_Near rather than
// being refused.
int sendingChannel(int kind) {
  switch (kind) {
    case 2:
      return ESCC_Guild;
    case 3:
      return ESCC_Team;
    case 4:
      return ESCC_Map;
    case 5:
      return ESCC_Qianli;
    default:
      return ESCC_Near;
  }
}

int toLua_Role_GetLocalRoleType(lua_State* L) {
  LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  lua_pushinteger(L, me ? GetRoleType(me->getRoleType()) : 0);
  return 1;
}

// Answers -1 when no role has the id and 0 when the role exists but its type is out of range. The
// local variant answers 0 in both cases.
int toLua_Role_GetRoleType(lua_State* L) {
  Role* role = RoleManager::getInstance()->findRoleOny(LuaGetUInt(L, 1));
  lua_pushinteger(L, role ? GetRoleType(role->getRoleType()) : -1);
  return 1;
}

int toLua_Chat_SetAddChatEventLite(lua_State* L) {
  strLiteAddFunc = LuaGetString(L, 1);
  return 0;
}

int toLua_Chat_SetAddChatEvent(lua_State* L) {
  strAddFunc = LuaGetString(L, 1);
  return 0;
}

int toLua_Chat_SetDelChatEvent(lua_State* L) {
  strDelFunc = LuaGetString(L, 1);
  return 0;
}

// Returns 1 when DoNewLua took the text and 0 otherwise, so 0 also covers the cases where nothing
// was sent.
int toLua_Chat_SendChatInfo(lua_State* L) {
  const int kind = LuaGetInt(L, 1);
  std::string text = rawText(L, 2);
  if (DoNewLua(text) == 1) {
    lua_pushinteger(L, 1);
    return 1;
  }
  // Empty text leaves the box null, and so does a missing edit box; either way the send below is
  // skipped.
  ZrEditBox* box = text.empty() ? nullptr : boxArg(L, 3);
  if (box) {
    // Rewrites text in place, so it has to run before the send.
    TranslateWord(text, box);
    ChatMgr::getInstance()->Send_Chat(text, sendingChannel(kind), kNoRole);
  }
  lua_pushinteger(L, 0);
  return 1;
}

int toLua_Chat_SendChatSiLiao(lua_State* L) {
  const uint32_t target = LuaGetUInt(L, 1);
  std::string text = rawText(L, 2);
  ZrEditBox* box = boxArg(L, 3);
  if (!box) return 0;
  TranslateWord(text, box);
  ChatMgr::getInstance()->Send_Private_Chat(text, ESCC_SiLiao, "", target);
  return 0;
}

// Whispers by name. No edit box is passed, so the text goes out without TranslateWord, and both
// the name and the id found for it are handed on.
int toLua_Chat_SendChatSiLiao2(lua_State* L) {
  const std::string name = rawText(L, 1);
  const std::string text = rawText(L, 2);
  uint32_t id = kNoRole;
  NameMgr2::getInstance()->QueryID(id, name);
  ChatMgr::getInstance()->Send_Private_Chat(text, ESCC_SiLiao, name, id);
  return 0;
}

int toLua_UI_SendChatGuild(lua_State* L) {
  std::string text = rawText(L, 1);
  // The box is optional here: without one the text is still sent as it stands, whereas
  // Chat_SendChatInfo sends nothing.
  if (ZrEditBox* box = boxArg(L, 2)) TranslateWord(text, box);
  ChatMgr::getInstance()->Send_Chat(text, ESCC_Guild, kNoRole);
  return 0;
}

int toLua_Chat_RecodeType(lua_State* L) {
  auto* button = dynamic_cast<ZrButton*>(nodeArg(L, 1));
  if (button) button->RecodeForType(LuaGetInt(L, 2), LuaGetInt(L, 3));
  return 0;
}

int toLua_UI_ChatMsgAddMsg(lua_State* L) {
  ChatMgr::getInstance()->ShowInfoByChatChannel(systemChatLine(nameArg(L, 1)), false);
  return 0;
}

}  // namespace

// Cuts the text into plain runs and bracketed pieces, then rebuilds it from the box's entries.
// With an entry "[Sword]" mapped to X, "hi [Sword]!" splits into "hi ", "[Sword]" and "!" and
// becomes "hi X!"; a bracketed word without an entry, "[Axe]", becomes "*Axe*".
void TranslateWord(std::string& text, ZrEditBox* box) {
  if (text.empty()) return;
  const std::map<std::string, std::string>* entries =
      CppLua::getInstance()->GetEditBoxTranslateEntry(box);
  if (!entries || entries->empty()) return;
  std::vector<std::string> pieces;
  pieces.reserve(32);
  std::string rest = text;
  while (!rest.empty()) {
    const size_t open = rest.find('[');
    if (open == std::string::npos) {
      pieces.push_back(rest);
      break;
    }
    if (open > 0) {
      pieces.push_back(rest.substr(0, open));
      rest.erase(0, open);
    }
    // The rest now starts with "[", so the "]" found here follows it; one standing earlier has
    // already gone out with the plain run. Without a "]" the remainder is one last piece.
    const size_t close = rest.find(']');
    if (close == std::string::npos) {
      pieces.push_back(rest);
      break;
    }
    pieces.push_back(rest.substr(0, close + 1));
    rest.erase(0, close + 1);
  }
  text.clear();
  for (std::string& piece : pieces) {
    // The key includes its brackets. A mapped value is added untouched, so it may carry brackets
    // of its own.
    const auto mapped = entries->find(piece);
    if (mapped != entries->end()) {
      text += mapped->second;
      continue;
    }
    for (const char* bracket : {"[", "]", "<", ">"}) replace_str(piece, bracket, "*");
    text += piece;
  }
}

void RegisterLuaChat() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("Role_GetLocalRoleType", toLua_Role_GetLocalRoleType);
  lua->RegFunc("Role_GetRoleType", toLua_Role_GetRoleType);
  lua->RegFunc("Chat_SetAddChatEventLite", toLua_Chat_SetAddChatEventLite);
  lua->RegFunc("Chat_SetAddChatEvent", toLua_Chat_SetAddChatEvent);
  lua->RegFunc("Chat_SetDelChatEvent", toLua_Chat_SetDelChatEvent);
  lua->RegFunc("Chat_SendChatInfo", toLua_Chat_SendChatInfo);
  lua->RegFunc("Chat_SendChatSiLiao", toLua_Chat_SendChatSiLiao);
  lua->RegFunc("Chat_SendChatSiLiao2", toLua_Chat_SendChatSiLiao2);
  lua->RegFunc("UI_SendChatGuild", toLua_UI_SendChatGuild);
  lua->RegFunc("Chat_RecodeType", toLua_Chat_RecodeType);
  lua->RegFunc("UI_ChatMsgAddMsg", toLua_UI_ChatMsgAddMsg);
}
