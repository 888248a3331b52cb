// What the game server's world keeps of item use, bag and storage extension and enhancement for a
// role, and how it answers the client's requests. Stand-in: answers no use, extension or
// enhancement request yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

struct ItemUseDesk {};

// The client's requests answered here.
bool isUseRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerUse(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
               uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
