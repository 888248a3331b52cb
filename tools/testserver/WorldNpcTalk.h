// What the game server's world keeps of its NPCs' scripts for a role, and
// how it answers the client's "NET_SIC_lua_npc": the script of the NPC the
// request names (by its id, else by its type) answers with one
// "NET_SI_lua_message" naming a script file, a function, a remark and a
// parameter text, which the client runs. An NPC without a script, or a
// refused request (`refuse NET_SIC_lua_npc CODE`), gets no answer: the
// message has no code to carry.
//
// The step line (`npctalk` and then):
//   npctalk 8101 NpcTalk NpcTalk.Open open Welcome to the field
//                               # the NPC (id or type), the file, the
//                               # function, the remark ("-": empty) and
//                               # the parameter (the rest of the line)
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

// Each name field of the message, its closing zero included, and the
// longest parameter a line may give.
inline constexpr size_t kNpcTalkField = 128;
inline constexpr size_t kNpcTalkParameter = 1024;

struct NpcScript {
  std::string file;
  std::string function;
  std::string remark;
  std::string parameter;
};

struct NpcTalkDesk {
  std::map<uint32_t, NpcScript> scripts;  // by the NPC's id or type
};

// The client's request answered here.
bool isNpcTalkRequest(const std::string& name);

// The answer of `desk` to a "NET_SIC_lua_npc"; false (nothing in `out`)
// when neither the NPC's id nor its type has a script.
bool answerNpcTalkOf(const NpcTalkDesk& desk, const Bytes& msg, uint32_t roleId, Sent& out,
                     std::vector<std::string>& lines);

// As the world's other answering files do; a `refusal` other than 0
// answers nothing.
void answerNpcTalk(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                   uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "npctalk ...", its words after the keyword: checked as
// the scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkNpcTalkLine(const std::vector<std::string>& words, std::string& form);
void actOnNpcTalk(const std::vector<std::string>& words, KeptRole& role,
                  std::vector<std::string>& lines);

// The message, as the world writes it.
Named luaMessage(uint32_t roleId, const NpcScript& script);

}  // namespace testserver
