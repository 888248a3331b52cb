#include "testserver/WorldTrade.h"

#include "testserver/KeptRole.h"

namespace testserver {

bool isTradeRequest(const std::string&) { return false; }

void answerTrade(const std::string&, const Bytes&, KeptRole&, uint32_t, uint32_t, bool, Sent&,
                 std::vector<std::string>&) {}

bool checkTradeLine(const std::vector<std::string>&, std::string& form) {
  form = "no trade line yet";
  return false;
}

void actOnTrade(const std::vector<std::string>&, KeptRole&, uint32_t, bool, Sent&,
                std::vector<std::string>&) {}

}  // namespace testserver
