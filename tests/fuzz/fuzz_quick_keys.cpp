// The quick-key bar, NET_SIS_hot_keys, with an arbitrary body handed
// straight to its handler in a buffer of exactly its size. Every input
// starts from the same bar of two keys; a refused message keeps it, an
// accepted one holds at most 30 keys with 28-bit ids and 4-bit kinds.
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "Base/message_id.h"
#include "FuzzSupport.h"
#include "Role/QuickKeyMgr.h"

namespace {

void deliver(QuickKeyMgr* bar, const uint8_t* body, size_t size) {
  const size_t total = sizeof(s_net_cmd) + size;
  auto buffer = std::make_unique<uint8_t[]>(total);
  const s_net_cmd head{message_id_crc("NET_SIS_hot_keys"), static_cast<uint32_t>(total)};
  std::memcpy(buffer.get(), &head, sizeof head);
  if (size > 0) std::memcpy(buffer.get() + sizeof head, body, size);
  bar->onQuickKey(reinterpret_cast<s_net_cmd*>(buffer.get()));
}

// Skill type 300 on key 11, item 7 on key 12.
void startBar(QuickKeyMgr* bar) {
  const uint32_t body[] = {2, 11, 300u << 4, 12, 7u << 4 | QuickKeyMgr::kItem};
  deliver(bar, reinterpret_cast<const uint8_t*>(body), sizeof body);
  FUZZ_CHECK(bar->keys().size() == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu - sizeof(s_net_cmd)) return 0;
  QuickKeyMgr* bar = QuickKeyMgr::getInstance();
  startBar(bar);
  using Bar = std::map<int, std::pair<int, int>>;
  auto snapshot = [bar] {
    Bar out;
    for (const auto& [key, slot] : bar->keys()) out[key] = {slot.Id, slot.iType};
    return out;
  };
  const Bar before = snapshot();
  deliver(bar, data, size);
  FUZZ_CHECK(bar->keys().size() <= 30);
  int count = 0;
  if (size >= 4) std::memcpy(&count, data, 4);
  const bool fits =
      size >= 4 && (count <= 0 || static_cast<size_t>(count > 30 ? 30 : count) * 8 <= size - 4);
  if (!fits) FUZZ_CHECK(snapshot() == before);
  for (const auto& [key, slot] : bar->keys()) {
    FUZZ_CHECK(slot.Id >= 0 && slot.Id < (1 << 28));
    FUZZ_CHECK(slot.iType >= 0 && slot.iType < 16);
    int id = -1, kind = -1;
    bar->GetQuickKey(key, id, kind);
    FUZZ_CHECK(id == slot.Id && kind == slot.iType);
  }
  fuzz::quietLog().endInput();
  return 0;
}
