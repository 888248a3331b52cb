// The CRC table is computed once from the polynomial; ids are cached per
// name in CMapCRC.
#include "Base/message_id.h"

#include <mutex>
#include <string>

#include "Base/CMapCRC.h"

namespace {

constexpr std::array<uint32_t, 256> make_crc32_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    table[i] = r;
  }
  return table;
}

// Packs the first four bytes big-endian, complements, shifts in the rest.
uint32_t crc_of_bytes(const std::string& bytes) {
  uint32_t r = 0;
  for (size_t i = 0; i < 4; ++i) r = (r << 8) | (i < bytes.size() ? uint8_t(bytes[i]) : 0u);
  r = ~r;
  for (size_t i = 4; i < bytes.size(); ++i)
    r = crc32_table[r >> 24] ^ ((r << 8) | uint8_t(bytes[i]));
  return ~r;
}

uint32_t cached_crc(c_safe_map<std::string, uint32_t>& cache, const std::string& key) {
  {
    std::lock_guard<c_safe_map<std::string, uint32_t>> lock(cache);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  const uint32_t id = crc_of_bytes(key);
  std::lock_guard<c_safe_map<std::string, uint32_t>> lock(cache);
  cache.emplace(key, id);
  return id;
}

}  // namespace

const std::array<uint32_t, 256> crc32_table = make_crc32_table();

uint32_t message_id_crc(const char* name) {
  if (!name || !*name) return 0xFFFFFFFFu;
  return cached_crc(CMapCRC::intance()._mapCRC, name);
}

uint32_t message_id_crc_32(const WCHAR* text) {
  if (!text || !*text) return 0xFFFFFFFFu;
  std::string bytes;
  for (const WCHAR* u = text; *u; ++u) {
    bytes.push_back(static_cast<char>(*u & 0xFF));
    bytes.push_back(static_cast<char>(*u >> 8));
  }
  return cached_crc(CMapCRC::intance()._mapCRC32, bytes);
}
