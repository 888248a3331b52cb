// The frame unpack and split of c_cmd_adapter. The first byte picks how the
// rest is used:
//   even: [U u32][LZO1X data], unpacked as a frame announcing U bytes, so
//         the decompressor meets corrupt and lying data;
//   odd:  the unpacked payload itself, compressed here, so the split meets
//         every kind of message size. The messages that come out must be
//         the payload's leading run of well-sized messages, and each must
//         pack and unpack back to itself.
#include <lzo/lzo1x.h>

#include <cstring>
#include <list>

#include "FuzzSupport.h"
#include "Socket/c_cmd_adapter.h"
#include "testserver/Frames.h"

namespace {

c_mem_pool& pool() {
  static c_mem_pool* pool = [] {
    FUZZ_CHECK(lzo_init() == LZO_E_OK);
    return new c_mem_pool;
  }();
  return *pool;
}

uint32_t u32At(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The length of the leading run of messages whose sizes fit.
size_t wellSizedRun(const fuzz::Bytes& payload) {
  size_t at = 0;
  while (payload.size() - at >= sizeof(s_net_cmd)) {
    const uint32_t size = u32At(payload.data() + at + 4);
    if (size < sizeof(s_net_cmd) || size > payload.size() - at) break;
    at += size;
  }
  return at;
}

void checkRepack(c_cmd_adapter& adapter, const s_net_cmd* msg) {
  uint32_t length = 0;
  c_pool_ptr<uint8_t> packed;
  FUZZ_CHECK(adapter.pack(msg, length, packed));
  std::list<pooled_cmd> again;
  adapter.unpack(packed.get(), length, msg->size, again);
  FUZZ_CHECK(again.size() == 1);
  FUZZ_CHECK(std::memcmp(again.front().get(), msg, msg->size) == 0);
}

void unpackPayload(c_cmd_adapter& adapter, const fuzz::Bytes& payload) {
  const fuzz::Bytes packed = testserver::lzo_compress(payload);
  std::list<pooled_cmd> got;
  adapter.unpack(packed.data(), static_cast<uint32_t>(packed.size()),
                 static_cast<uint32_t>(payload.size()), got);
  size_t at = 0;
  for (const pooled_cmd& cmd : got) {
    FUZZ_CHECK(cmd->size >= sizeof(s_net_cmd) && cmd->size <= payload.size() - at);
    FUZZ_CHECK(std::memcmp(cmd.get(), payload.data() + at, cmd->size) == 0);
    at += cmd->size;
    checkRepack(adapter, cmd.get());
  }
  FUZZ_CHECK(at == wellSizedRun(payload));
}

void unpackFrame(c_cmd_adapter& adapter, const uint8_t* data, size_t size) {
  if (size < 4) return;
  const uint32_t U = u32At(data);
  std::list<pooled_cmd> got;
  adapter.unpack(data + 4, static_cast<uint32_t>(size - 4), U, got);
  uint64_t total = 0;
  for (const pooled_cmd& cmd : got) {
    FUZZ_CHECK(cmd->size >= sizeof(s_net_cmd));
    fuzz::touch(cmd.get(), cmd->size);
    total += cmd->size;
  }
  FUZZ_CHECK(total <= U);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  c_cmd_adapter adapter(&pool());
  if (data[0] % 2)
    unpackPayload(adapter, fuzz::Bytes(data + 1, data + size));
  else
    unpackFrame(adapter, data + 1, size - 1);
  // Every buffer went back through its owner.
  FUZZ_CHECK(pool().held_blocks() == 0);
  fuzz::quietLog().endInput();
  return 0;
}
