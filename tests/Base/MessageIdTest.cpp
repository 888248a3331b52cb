// Message ids: the CRC table, ids of known names, short and empty names,
// UTF-16 texts, and one id for a name across threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Base/CMapCRC.h"
#include "Base/message_id.h"

namespace {

// The map is its own mutex: lock_guard locks c_safe_map directly, so the size is not read while
// another thread inserts.
size_t cached_names() {
  auto& m = CMapCRC::intance()._mapCRC;
  std::lock_guard<c_safe_map<std::string, uint32_t>> lock(m);
  return m.size();
}

}  // namespace

TEST(MessageId, TableIsTheNonReflectedCrc32Table) {
  EXPECT_EQ(crc32_table[0], 0x00000000u);
  EXPECT_EQ(crc32_table[1], 0x04C11DB7u);
  EXPECT_EQ(crc32_table[2], 0x09823B6Eu);
  EXPECT_EQ(crc32_table[255], 0xB1F740B4u);
}

// Up to four bytes, the id is the bytes themselves, first byte highest, padded with zeros: "AB"
// gives 0x41420000. Longer names go through the table.
TEST(MessageId, NamesGiveTheirIds) {
  const struct {
    const char* name;
    uint32_t id;
  } cases[] = {
      {"A", 0x41000000u},
      {"AB", 0x41420000u},
      {"ABC", 0x41424300u},
      {"ABCD", 0x41424344u},
      {"abc", 0x61626300u},
      {"NET_SIC_join_game", 0x11280F47u},
      {"NET_SIC_get_delay", 0x76A2284Bu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message_id_crc(c.name), c.id) << c.name;
    EXPECT_EQ(message_id_crc(c.name), c.id) << c.name << " from the cache";
  }
}

TEST(MessageId, FiveBytesIsTheFirstNameThroughTheTable) {
  // ~0x41424344 = 0xBEBDBCBB; one byte shifted in through the table, then complemented.
  const uint32_t r = 0xBEBDBCBBu;
  // r >> 24 is 0xBE, which picks the table entry; (r << 8) | 'E' is 0xBDBCBB45.
  const uint32_t expected = ~(crc32_table[r >> 24] ^ ((r << 8) | 'E'));
  EXPECT_EQ(message_id_crc("ABCDE"), expected);
  EXPECT_NE(message_id_crc("ABCDE"), 0x41424344u);
}

TEST(MessageId, EmptyNameIsAllOnesAndNotCached) {
  // The cache is shared by the whole process and may already hold names from other tests, so the
  // count is compared with itself, not with zero.
  const size_t before = cached_names();
  EXPECT_EQ(message_id_crc(""), 0xFFFFFFFFu);
  EXPECT_EQ(message_id_crc(nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(message_id_crc_32(u""), 0xFFFFFFFFu);
  EXPECT_EQ(cached_names(), before);
}

// Each character adds two bytes, low byte first: "AB" is 41 00 42 00. The expected ids hold on
// little-endian machines.
TEST(MessageId, Utf16TextsHashTheirBytesInMemoryOrder) {
  EXPECT_EQ(message_id_crc_32(u"A"), 0x41000000u);
  EXPECT_EQ(message_id_crc_32(u"AB"), 0x41004200u);
  EXPECT_EQ(message_id_crc_32(u"NET_SIC_join_game"), 0xC93101BFu);
}

TEST(MessageId, Utf16TextsSharingAFirstCharacterDiffer) {
  const uint32_t first = message_id_crc_32(u"\u738B\u4E00");
  const uint32_t second = message_id_crc_32(u"\u738B\u4E8C");
  EXPECT_NE(first, second);
  EXPECT_EQ(message_id_crc_32(u"\u738B\u4E00"), first);
}

TEST(MessageId, ThreadsAgreeOnIds) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so the captured references stay valid; each thread writes only
  // its own slot and needs no lock.
  std::vector<uint32_t> seen(8);
  for (uint32_t& slot : seen)
    threads.emplace_back([&slot] { slot = message_id_crc("NET_SIS_threads_agree"); });
  for (auto& t : threads) t.join();
  for (uint32_t id : seen) EXPECT_EQ(id, seen[0]);
}
