// The temporary notices the chat manager was given, read back as
// "ChatMgr::DoLuaAddTempMsg <text> r,g,b kind", oldest first.
#pragma once

#include <string>
#include <vector>

#include "Social/ChatMgr.h"

namespace testchat {

inline std::vector<std::string> notices() {
  std::vector<std::string> out;
  for (const ChatMgr::TempLine& l : ChatMgr::getInstance()->m_tempLines)
    out.push_back("ChatMgr::DoLuaAddTempMsg " + l.text + " " + std::to_string(l.r) + "," +
                  std::to_string(l.g) + "," + std::to_string(l.b) + " " + std::to_string(l.kind));
  return out;
}

inline void clearNotices() { ChatMgr::getInstance()->m_tempLines.clear(); }

}  // namespace testchat
