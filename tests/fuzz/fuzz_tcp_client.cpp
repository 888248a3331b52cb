// The network client's receive side as the server drives it: compressed
// frames from the project's test server, taken apart into messages, pieced
// messages (NET_SIS_bin_content) joined, and the results dispatched.
//
// Input: records (FuzzSupport.h), by type modulo 4:
//   0  a message exactly as given, header included (its size may lie);
//   1  a NET_SIS_bin_content piece: the bytes are its body (flag, totalLen,
//      data), the header is added;
//   2  ends the current frame;
//   3  a probe message with the bytes as its body.
// Every message with the probe's id that reaches a handler, joined or not,
// must hold its whole size. After each input a last piece that cannot join
// abandons anything left half-pieced, so inputs do not carry state, and the
// client's pool holds no buffer.
#include "FreshStart.h"
#include "Proto/NetCore.h"

namespace {

constexpr const char* kProbe = "NET_SIS_fuzz_probe";

struct Probe {
  unsigned int onProbe(s_net_cmd* cmd) {
    FUZZ_CHECK(cmd->size >= sizeof(s_net_cmd));
    fuzz::touch(cmd, cmd->size);
    return 0;
  }
};

testnet::ServerLink& link() {
  static testnet::ServerLink& link = []() -> testnet::ServerLink& {
    static Probe probe;
    c_tcp_client::getSingleton().register_net_cmd(kProbe, &probe, &Probe::onProbe);
    return fuzz::serverLink();
  }();
  return link;
}

fuzz::Bytes messageOf(const char* name, const fuzz::Bytes& body) {
  return testserver::message(message_id_crc(name), body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = link();
  std::vector<fuzz::Bytes> payloads(1);
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    fuzz::Bytes& frame = payloads.back();
    switch (r.type % 4) {
      case 0:
        frame.insert(frame.end(), r.bytes.begin(), r.bytes.end());
        break;
      case 1: {
        const fuzz::Bytes piece = messageOf("NET_SIS_bin_content", r.bytes);
        frame.insert(frame.end(), piece.begin(), piece.end());
        break;
      }
      case 2:
        payloads.emplace_back();
        break;
      default: {
        const fuzz::Bytes probe = messageOf(kProbe, r.bytes);
        frame.insert(frame.end(), probe.begin(), probe.end());
      }
    }
  }
  payloads.push_back(testserver::piece(NET_SIS_bin_content::kLast, 0, {}));
  FUZZ_CHECK(server.deliver(payloads));
  // Every frame, message and piece went back to the pool through its owner.
  FUZZ_CHECK(fuzz::linkIsIdle());
  fuzz::quietLog().endInput();
  return 0;
}
