// The script messages: the server names a script file, a Lua function, a
// remark and a parameter text, and the client sends the same message back;
// scripts also ask NPC scripts to run on the server. Byte-packed,
// little-endian, after the message header. Texts are the scripts' GBK,
// carried unchanged.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

constexpr int kScriptNameField = 128;  // each text field, zero-ended within it when shorter

// Both directions. The parameter runs from offset 400 to its zero byte
// within the message; a message the client sends is 402 + the parameter's
// length bytes (the parameter, its zero and one more).
struct NET_SI_lua_message : s_net_cmd {
  uint64_t role_id;
  char sz_file_name[kScriptNameField];
  char sz_fun_name[kScriptNameField];
  char sz_remark[kScriptNameField];
  char sz_parameter[1];
};
static_assert(sizeof(NET_SI_lua_message) == 401);

// Client to server.
struct NET_SIC_lua_npc : s_net_cmd {
  uint32_t role_id;
  uint32_t npc_type_id;
  uint32_t npc_id;
};
static_assert(sizeof(NET_SIC_lua_npc) == 20);

#pragma pack(pop)

constexpr uint32_t kLuaMessageFixed = 400;  // bytes before sz_parameter
