#include "testserver/WorldItemUse.h"

#include "testserver/KeptRole.h"

namespace testserver {

bool isUseRequest(const std::string&) { return false; }

void answerUse(const std::string&, const Bytes&, KeptRole&, uint32_t, uint32_t, bool, Sent&,
               std::vector<std::string>&) {}

}  // namespace testserver
