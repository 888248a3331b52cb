// The zip memory pool: best-fit lending from a free list sorted by
// capacity, returns after equal capacities, the idle release on the driven
// engine clock (across its 32-bit wrap too), file reads and the CCZ inflate
// with the page cap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Texture/CZipMemory.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Configuration.h"
#include "support/CaseNames.h"
#include "support/Packages.h"
#include "support/TempFolder.h"

namespace {

constexpr int32_t kNew = -1;

struct LendCase {
  std::vector<uint32_t> free;  // front to back
  uint32_t request;
  int32_t lent;  // index into `free` of the record lent, or kNew
  uint32_t lentSize;
  std::vector<uint32_t> left;
};

void PrintTo(const LendCase& c, std::ostream* os) {
  *os << "request " << c.request << " of " << ::testing::PrintToString(c.free);
}

class Lending : public ::testing::TestWithParam<LendCase> {};

// Records made in list order get ids 0, 1, 2, ...; returned in that order
// they stand in that order.
std::vector<ZipMemoryPtr> lendAll(CZipMemory& pool, const std::vector<uint32_t>& sizes) {
  std::vector<ZipMemoryPtr> records;
  for (uint32_t size : sizes) records.push_back(pool.getMemory(size));
  return records;
}

// The smallest capacity that holds the request wins, and among equals the one nearest the front:
// 3000 from 8000, 4000, 4000, 1000 takes index 1. If none is large enough, the front record, which
// is the largest, grows: 5000 from 2000, 1000 gives index 0 at 5000 and leaves 1000. A request of
// 0 takes the smallest record, or makes an empty one when the pool has none.
TEST_P(Lending, TakesTheBestFitOrGrowsTheLargest) {
  const LendCase& c = GetParam();
  CZipMemory pool;
  // The records are all out at the same time, so none is reused for the next size and the pool
  // ends up with one for each size listed. The list must run from large to small, as the pool
  // keeps it that way.
  lendAll(pool, c.free).clear();
  ASSERT_EQ(pool.getFreeSizes(), c.free);
  ZipMemoryPtr record = pool.getMemory(c.request);
  ASSERT_NE(record, nullptr);
  if (c.lent == kNew) {
    EXPECT_EQ(record->_id, int32_t(c.free.size()));
  } else {
    EXPECT_EQ(record->_id, c.lent);
  }
  EXPECT_EQ(record->_nSize, c.lentSize);
  EXPECT_EQ(record->_pszData == nullptr, c.lentSize == 0);
  if (c.lentSize) std::memset(record->_pszData, 0xAB, c.lentSize);
  EXPECT_EQ(pool.getFreeSizes(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    ZipMemory, Lending,
    ::testing::Values(LendCase{{8000, 4000, 4000, 1000}, 3000, 1, 4000, {8000, 4000, 1000}},
                      LendCase{{2000, 1000}, 5000, 0, 5000, {1000}}, LendCase{{}, 0, kNew, 0, {}},
                      LendCase{{}, 700, kNew, 700, {}},
                      LendCase{{4000, 4000}, 4000, 0, 4000, {4000}},
                      LendCase{{8000, 1000}, 1000, 1, 1000, {8000}},
                      LendCase{{8000, 1000}, 0, 1, 1000, {8000}},
                      LendCase{{8000, 1000}, 8001, 0, 8001, {1000}}),
    PrintedCaseName());

TEST(ZipMemory, AReturnedRecordStandsAfterThoseOfItsSize) {
  CZipMemory pool;
  std::vector<ZipMemoryPtr> records = lendAll(pool, {4000, 4000, 4000, 5000, 1000});
  // Returned in the order of their ids, 0 to 4, the records end up as 3, 0, 1, 2, 4: the 5000
  // moves to the front and each 4000 goes behind its equals. The loop below keeps what it borrows,
  // so no record can be lent twice.
  for (auto& record : records) record.reset();
  EXPECT_EQ(pool.getFreeSizes(), (std::vector<uint32_t>{5000, 4000, 4000, 4000, 1000}));
  EXPECT_EQ(pool.getMaxMemory(), 18000u);
  std::vector<int32_t> order;
  for (auto& record : records) {
    record = pool.getMemory(4000);
    order.push_back(record->_id);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4}))
      << "the three of 4000 in return order, then the 5000, then the 1000 grown";
}

TEST(ZipMemory, ARecordWhoseBufferWasHandedOnComesBackEmpty) {
  CZipMemory pool;
  ZipMemoryPtr record = pool.getMemory(4096);
  std::free(record->_pszData);  // as an image that takes the pixels frees them later
  // The pointer must be cleared when the buffer goes, as null tells the pool that the record has
  // no memory left. Its capacity then counts as 0 instead of the 4096 it had, and the next
  // borrower gets a new buffer.
  record->_pszData = nullptr;
  record.reset();
  EXPECT_EQ(pool.getFreeSizes(), (std::vector<uint32_t>{0}));
  ZipMemoryPtr again = pool.getMemory(4096);
  ASSERT_NE(again->_pszData, nullptr);
  std::memset(again->_pszData, 1, 4096);
}

class IdleRelease : public ::testing::Test {
 protected:
  void fill(CZipMemory& pool, const std::vector<uint32_t>& sizes) {
    lendAll(pool, sizes).clear();  // the last return stamps the pool's time
  }
};

TEST_F(IdleRelease, FreesTheLargestOnce2001MsAfterTheLastActivity) {
  // From the second start the clock reads 499 after 2000 ms, so comparing the times directly would
  // go wrong. The unsigned difference is still 2000, and one more millisecond makes it 2001.
  for (uint32_t start : {1000u, 0xFFFFFFFFu - 1500u}) {  // the second wraps
    engine::Clock::setMillis(start);
    CZipMemory pool;
    fill(pool, {3000, 2000, 1000});
    engine::Clock::advanceMillis(2000);
    pool.update();
    EXPECT_EQ(pool.getFreeSizes().size(), 3u) << start;
    engine::Clock::advanceMillis(1);
    pool.update();
    EXPECT_EQ(pool.getFreeSizes(), (std::vector<uint32_t>{2000, 1000})) << start;
    pool.update();
    EXPECT_EQ(pool.getFreeSizes().size(), 2u) << "at most one per 2001 ms";
  }
}

TEST_F(IdleRelease, KeepsTwoFreeRecordsHoweverLongIdle) {
  engine::Clock::setMillis(0);
  CZipMemory pool;
  fill(pool, {3000, 2000});
  for (int i = 0; i < 5; ++i) {
    engine::Clock::advanceMillis(100000);
    pool.update();
  }
  EXPECT_EQ(pool.getFreeSizes().size(), 2u);
}

TEST_F(IdleRelease, FreesNothingWhileARecordIsLent) {
  engine::Clock::setMillis(0);
  CZipMemory pool;
  fill(pool, {3000, 2000, 1000, 500});
  // The request takes the record of exactly 500. Three free records are more than the two that are
  // always kept, and 5000 ms have passed, so it is the lent record alone that holds the release
  // back.
  ZipMemoryPtr lent = pool.getMemory(500);
  engine::Clock::advanceMillis(5000);
  pool.update();
  EXPECT_EQ(pool.getFreeSizes().size(), 3u);
  lent.reset();
  engine::Clock::advanceMillis(2001);
  pool.update();
  EXPECT_EQ(pool.getFreeSizes(), (std::vector<uint32_t>{2000, 1000, 500}));
}

TEST(ZipMemory, ReadsAWholeFileIntoALentOrAnOwnRecord) {
  TempFolder folder;
  // The explicit length keeps the zero byte in the middle; without it the string would end after 8
  // characters instead of 14.
  std::string path = folder.write("page.bin", std::string("zip pool\0bytes", 14));
  CZipMemory pool;
  for (bool bNew : {false, true}) {
    ZipMemoryPtr record = pool.getFileData(path, "rb", bNew);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->_nSize, 14u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record->_pszData), 14),
              std::string("zip pool\0bytes", 14));
  }
  EXPECT_EQ(pool.getFileData(folder.path() + "missing.bin", "rb", false), nullptr);
}

class CCZInflate : public ::testing::Test {
 protected:
  void SetUp() override {
    packbuilder::Package package;
    package.folder = 3;
    package.pages = {testpkg::page(0, 16, 8)};
    packbuilder::Report report = testpkg::write(package, m_folder.path() + "3.zpk");
    // Cuts the block of page 0 out of a written package, so that the pool's inflate can be tested
    // without the package reader. The block is the 16-byte container head and the zlib stream.
    testpkg::Bytes file = testpkg::readAll(m_folder.path() + "3.zpk");
    auto begin = file.begin() + report.pages[0].blockOffset;
    m_block.assign(begin, begin + report.pages[0].blockSize);
    m_pvr = testpkg::pvrOf(package.pages[0]);
  }
  void TearDown() override {
    engine::Configuration::getInstance()->setMaxPageBytes(
        engine::Configuration::kDefaultMaxPageBytes);
  }

  TempFolder m_folder;
  testpkg::Bytes m_block;
  testpkg::Bytes m_pvr;
};

TEST_F(CCZInflate, InflatesIntoALentOrAFreshRecord) {
  CZipMemory pool;
  // The first pass returns its record before the second asks for a fresh one, so the second meets
  // a pool that already holds memory.
  for (bool bNew : {false, true}) {
    ZipMemoryPtr page = pool.ccInflateCCZFile(m_block.data(), uint32_t(m_block.size()), bNew);
    ASSERT_NE(page, nullptr);
    // _zipSize is the inflated length; the capacity in _nSize can be larger when the record is a
    // lent one.
    ASSERT_EQ(page->_zipSize, m_pvr.size());
    EXPECT_EQ(testpkg::Bytes(page->_pszData, page->_pszData + page->_zipSize), m_pvr);
  }
}

TEST_F(CCZInflate, RefusesALengthAboveTheLargestPage) {
  // One byte below the page's length is the nearest limit that refuses it. The check must come
  // before memory is taken, or a returned record would show up in the free list, which is expected
  // to be empty.
  engine::Configuration::getInstance()->setMaxPageBytes(uint32_t(m_pvr.size() - 1));
  android::LogCapture log;
  CZipMemory pool;
  EXPECT_EQ(pool.ccInflateCCZFile(m_block.data(), uint32_t(m_block.size()), false), nullptr);
  EXPECT_TRUE(log.contains("above the limit"));
  EXPECT_TRUE(pool.getFreeSizes().empty()) << "nothing was allocated";
}

}  // namespace
