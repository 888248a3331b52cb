// What the game server's world keeps of stalls for a role, and how it
// answers the client's requests. Stand-in: keeps no stall and answers no stall request yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

struct StallDesk {};

// The client's requests answered here.
bool isStallRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerStall(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "stall ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkStallLine(const std::vector<std::string>& words, std::string& form);
void actOnStall(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
