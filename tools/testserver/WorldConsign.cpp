#include "testserver/WorldConsign.h"

#include "testserver/KeptRole.h"

namespace testserver {

bool isConsignRequest(const std::string&) { return false; }

void answerConsign(const std::string&, const Bytes&, KeptRole&, uint32_t, uint32_t, bool, Sent&,
                   std::vector<std::string>&) {}

bool checkConsignLine(const std::vector<std::string>&, std::string& form) {
  form = "no consign line yet";
  return false;
}

void actOnConsign(const std::vector<std::string>&, KeptRole&, uint32_t, bool, Sent&,
                  std::vector<std::string>&) {}

}  // namespace testserver
