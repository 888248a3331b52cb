// What the game server's world keeps of face-to-face trade for a role, and how it
// answers the client's requests. Stand-in: keeps no trade and answers no trade request yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

struct TradeDesk {};

// The client's requests answered here.
bool isTradeRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerTrade(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                 uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "trade ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due.
bool checkTradeLine(const std::vector<std::string>& words, std::string& form);
void actOnTrade(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
