// The chat binding: hands a new chat record to the chat windows' scripts.
// No script can register its function for that yet, so each call is only
// noted and reaches no script.
#pragma once

#include "Base/ChatInfo.h"

void to_LuaAppendMsg(const s_receive_chat_info& record);
