#include "Script/CppToLuaChat.h"

#include "Base/NeighbourCalls.h"

void to_LuaAppendMsg(const s_receive_chat_info& record) {
  noteNeighbourCall("to_LuaAppendMsg " + record.chat_text);
}
