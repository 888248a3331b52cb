// The checked message view, through the handlers that read with it and
// through probes of each of its forms, all over a real connection to the
// project's test server. The probes hold the view to its contract: a view
// exactly when the message holds what it must, counts that match the
// bytes, and never a byte read past the message's size (the pool poisons
// what lies beyond it).
//
// Input: records (FuzzSupport.h), by type modulo 4, each one message with
// the bytes as its body, all in one frame:
//   0  NET_SIS_role_get_some_name   1  NET_SIS_get_guild_name
//   2  NET_SIS_server_global        3  a probe message
#include <cstring>
#include <string>

#include "FreshStart.h"
#include "GameLogic/NameMgr2.h"
#include "Socket/net_view.h"

namespace {

constexpr const char* kProbe = "NET_SIS_fuzz_view_probe";

#pragma pack(push, 1)
struct ProbeFixed : s_net_cmd {
  uint32_t a;
  uint16_t b;
  uint8_t c;
};
struct ProbeEntry {
  uint16_t x;
  uint8_t y;
};
// The count is signed and the entries start at an odd offset.
struct ProbeCounted : s_net_cmd {
  uint8_t pad;
  int16_t n;
  ProbeEntry entries[1];
};
struct ProbeText : s_net_cmd {
  uint8_t tag;
  WCHAR text[1];
};
#pragma pack(pop)

constexpr uint32_t kCountedHead = 11;
constexpr uint32_t kTextHead = 9;

template <class Tail>
void checkInside(const s_net_cmd* cmd, const Tail& tail, size_t entrySize) {
  const auto* end = reinterpret_cast<const uint8_t*>(cmd) + cmd->size;
  FUZZ_CHECK(tail.bytes() + size_t{tail.size()} * entrySize <= end);
}

void probeCounted(const s_net_cmd* cmd) {
  const uint32_t size = cmd->size;
  const auto strict = net_view_tail(cmd, kProbe, &ProbeCounted::n, &ProbeCounted::entries);
  const auto clamped =
      net_view_tail(cmd, kProbe, &ProbeCounted::n, &ProbeCounted::entries, net_overrun::clamp);
  FUZZ_CHECK(bool(clamped) == (size >= kCountedHead));
  if (!clamped) {
    FUZZ_CHECK(!strict);
    return;
  }
  int16_t n;
  std::memcpy(&n, reinterpret_cast<const uint8_t*>(cmd) + 9, sizeof n);
  const uint32_t fits = (size - kCountedHead) / sizeof(ProbeEntry);
  const bool honest = n >= 0 && static_cast<uint32_t>(n) <= fits;
  FUZZ_CHECK(bool(strict) == honest);
  if (strict) FUZZ_CHECK(strict.size() == static_cast<uint32_t>(n));
  FUZZ_CHECK(clamped.size() == (n < 0 ? 0 : std::min<uint32_t>(n, fits)));
  checkInside(cmd, clamped, sizeof(ProbeEntry));
  unsigned sum = clamped->pad;
  for (const ProbeEntry e : clamped) sum += e.x + e.y;
  fuzz::touch(&sum, sizeof sum);
}

unsigned int onProbe(s_net_cmd* cmd) {
  const ProbeFixed* fixed = net_view<ProbeFixed>(cmd, kProbe);
  FUZZ_CHECK((fixed != nullptr) == (cmd->size >= sizeof(ProbeFixed)));
  if (fixed) fuzz::touch(fixed, sizeof *fixed);
  probeCounted(cmd);
  const auto text = net_view_tail(cmd, kProbe, &ProbeText::text);
  FUZZ_CHECK(bool(text) == (cmd->size >= kTextHead));
  if (text) {
    FUZZ_CHECK(text.size() == (cmd->size - kTextHead) / sizeof(WCHAR));
    checkInside(cmd, text, sizeof(WCHAR));
    const std::u16string units(text.begin(), text.end());
    fuzz::touch(units.data(), units.size() * sizeof(WCHAR));
  }
  return 0;
}

struct Probe {
  unsigned int handle(s_net_cmd* cmd) { return onProbe(cmd); }
};

testnet::ServerLink& link() {
  static testnet::ServerLink& link = []() -> testnet::ServerLink& {
    static Probe probe;
    c_tcp_client::getSingleton().register_net_cmd(kProbe, &probe, &Probe::handle);
    NameMgr2::getInstance();
    return fuzz::serverLink();
  }();
  return link;
}

const char* nameOf(uint8_t type) {
  switch (type % 4) {
    case 0:
      return "NET_SIS_role_get_some_name";
    case 1:
      return "NET_SIS_get_guild_name";
    case 2:
      return "NET_SIS_server_global";
    default:
      return kProbe;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = link();
  fuzz::freshServerSettings();
  fuzz::Bytes frame;
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const fuzz::Bytes msg = testserver::message(message_id_crc(nameOf(r.type)), r.bytes);
    frame.insert(frame.end(), msg.begin(), msg.end());
  }
  FUZZ_CHECK(server.deliver({frame}));
  NameMgr2::getInstance()->clear();
  FUZZ_CHECK(fuzz::linkIsIdle());
  fuzz::quietLog().endInput();
  return 0;
}
