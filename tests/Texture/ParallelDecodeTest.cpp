// Two packages enciphered under different page keys decode at the same time
// on two threads, each reader with its own key stream, borrowing from the
// one shared zip pool.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Texture/CTPLoad.h"
#include "support/Deadline.h"
#include "support/Packages.h"
#include "support/TempFolder.h"

namespace {

using packbuilder::Container;

struct Built {
  std::string path;
  packbuilder::Package package;
};

Built build(const TempFolder& folder, int64_t number) {
  Built built;
  built.package.key = 1;
  built.package.folder = number;
  for (uint8_t p = 0; p < 4; ++p) {
    built.package.pages.push_back(testpkg::page(p, 128, 64 + 16 * p, Container::CCZp));
    built.package.pages.back().pixels =
        testpkg::patternPixels(128, 64 + 16 * p, uint32_t(number) + p);
    built.package.pages.back().frames.push_back(testpkg::frame(number * 1000 + p, 0, 0, 8, 8));
  }
  built.path = folder.path() + std::to_string(number) + ".zpk";
  testpkg::write(built.package, built.path);
  return built;
}

// Both threads have their bytes and key before either inflates.
class StartLine {
 public:
  void arriveAndWait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_arrived;
    m_cv.notify_all();
    m_cv.wait_for(lock, testwait::kDeadline, [&] { return m_arrived == 2; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  int m_arrived = 0;
};

TEST(ParallelDecode, TwoPackagesWithTheirOwnKeysDecodeAtOnce) {
  TempFolder folder;
  Built built[2] = {build(folder, 2001), build(folder, 2002)};
  CTPLoad readers[2];
  StartLine start;
  auto decode = [&](int i) {
    CTPLoad& reader = readers[i];
    if (!reader.readFile(built[i].path)) return;
    reader.readHead();
    reader.setKey(packageKeyText(built[i].package.folder, reader.md5()));
    reader.initPolygonCCZ();
    start.arriveAndWait();
    reader.initInflateCCZ();
  };
  std::thread first(decode, 0);
  std::thread second(decode, 1);
  first.join();
  second.join();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(readers[i].getlist().size(), 4u);
    for (uint32_t p = 0; p < 4; ++p) {
      ccZipMemory* page = readers[i].searhZipMemory(p);
      ASSERT_NE(page, nullptr) << i << " page " << p;
      EXPECT_EQ(testpkg::Bytes(page->_pszData, page->_pszData + page->_zipSize),
                testpkg::pvrOf(built[i].package.pages[p]));
    }
  }
}

}  // namespace
