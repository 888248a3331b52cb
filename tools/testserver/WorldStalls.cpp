#include "testserver/WorldStalls.h"

#include "testserver/KeptRole.h"

namespace testserver {

bool isStallRequest(const std::string&) { return false; }

void answerStall(const std::string&, const Bytes&, KeptRole&, uint32_t, uint32_t, bool, Sent&,
                 std::vector<std::string>&) {}

bool checkStallLine(const std::vector<std::string>&, std::string& form) {
  form = "no stall line yet";
  return false;
}

void actOnStall(const std::vector<std::string>&, KeptRole&, uint32_t, bool, Sent&,
                std::vector<std::string>&) {}

}  // namespace testserver
