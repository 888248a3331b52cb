// The log lines of refused messages: one per message, naming it.
#include "Socket/net_view.h"

#include "platform/android/Log.h"

namespace net_view_detail {

namespace {

const char* outcome(net_overrun overrun) {
  return overrun == net_overrun::drop ? "dropped" : "reading what fits";
}

}  // namespace

// For a message with a tail, needed is the size of the head alone, so one without entries is not
// reported here.
void log_short(const char* name, uint32_t size, size_t needed) {
  android::log_print(android::LogPriority::Warn, "net",
                     "%s: %u bytes, below the %zu it needs; dropped", name, size, needed);
}

void log_overrun(const char* name, long long announced, uint32_t fits, net_overrun overrun) {
  android::log_print(android::LogPriority::Warn, "net", "%s: count %lld, room for %u; %s", name,
                     announced, fits, outcome(overrun));
}

// The signed and unsigned overloads let net_view_tail widen a count without changing its value: a
// signed -1 is logged as -1, not as a huge number.
void log_overrun(const char* name, unsigned long long announced, uint32_t fits,
                 net_overrun overrun) {
  android::log_print(android::LogPriority::Warn, "net", "%s: count %llu, room for %u; %s", name,
                     announced, fits, outcome(overrun));
}

}  // namespace net_view_detail
