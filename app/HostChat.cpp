// The host at the chat window of the sample's Chat.lua, as a player: the
// automatic reply switched on with its text (as the automatic-play window
// would), the window opened, its input tapped, "hi" typed and "Send"
// tapped on near chat. The server's echo, a scenario player's whisper and
// the automatic reply the client sends him come back into the window's
// list; each line is told as the list shows it.
#include <lua.hpp>
#include <string>
#include <vector>

#include "GameLogic/AutoGameSetMgr.h"
#include "HostJob.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr const char* kWindow = "Chat";
constexpr const char* kTyped = "hi";
constexpr const char* kReply = "away now";
// The echo, the whisper and the reply's echo.
constexpr size_t kLines = 3;

// The lines the window's list shows, oldest first (the script keeps them).
std::vector<std::string> shownLines() {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  std::vector<std::string> out;
  const int top = lua_gettop(L);
  lua_getglobal(L, "Chat");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "shown");
    for (int i = 1; lua_istable(L, -1); ++i) {
      lua_rawgeti(L, -1, i);
      if (!lua_isstring(L, -1)) break;
      out.emplace_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
  }
  lua_settop(L, top);
  return out;
}

}  // namespace

bool HostJob::chat() {
  switch (m_chatAct) {
    case 0: {
      AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
      settings->SetTalk_BackStrInfo(kReply);
      settings->SetAutoGameFunEvent(EAutoGame_TalkAutoBack, 1);
      if (LuaControl::GetInstance()->ToExeFile("Script/Chat.lua") != 1) {
        trace("chat: the chat window's script did not load");
        return true;
      }
      trace(std::string("chat: the window opened, the automatic reply '") + kReply + "' on");
      m_chatAct = 1;
      return false;
    }
    case 1: {
      auto* box = dynamic_cast<ZrEditBox*>(CppLua::getInstance()->GetNode(kWindow, "input"));
      if (!box || !box->isVisible()) return false;
      const engine::Size& size = box->getContentSize();
      engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
      touches.tap(1, box->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
      if (!box->isKeyboardOpen()) {
        trace("chat: the tap on the input did not open the keyboard");
        return true;
      }
      engine::ui::EditBox::typeText(kTyped);
      trace("chat: typed '" + box->getText() + "' into the input");
      m_chatAct = 2;
      return false;
    }
    case 2:
      if (tap_button(kWindow, "send").empty()) return false;
      m_chatAct = 3;
      return false;
    default: {
      const std::vector<std::string> lines = shownLines();
      for (; m_chatTold < lines.size(); ++m_chatTold) trace("chat: " + lines[m_chatTold]);
      return m_chatTold >= kLines;
    }
  }
}
