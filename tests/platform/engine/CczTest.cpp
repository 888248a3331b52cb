// CCZ containers made with zlib: the head's checks, the length cap taken
// before anything is allocated, and damaged streams.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/textures/CCZ.h"
#include "support/EngineFixture.h"
#include "support/PvrFiles.h"

using namespace engine;

namespace {

// Feeds made-up containers to inflateCCZ and checks the outcome, the length, the bytes and the one
// log line a refusal leaves. The bytes come from content, the wrapping from ccz::container, and a
// LogCapture taken before a call collects what that call logs. The length cap lives in the
// Configuration singleton that all tests share, so TearDown puts the default back; the cap test
// counts on finding that default when it starts.
class Ccz : public ::testing::Test {
 protected:
  void TearDown() override {
    Configuration::getInstance()->setMaxPageBytes(Configuration::kDefaultMaxPageBytes);
  }
};

// Byte i is i * 7 + i / 13 cut to eight bits, so byte 100 is 707 mod 256, or 195. The bytes are
// the same on each call, which lets output be compared with input.
Bytes content(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 7 + i / 13);
  return b;
}

TEST_F(Ccz, ContainersAndTheirOutcomes) {
  const Bytes page = content(5000);
  Bytes damaged = ccz::container(page);
  // The flips fall in the middle of the file, so the head still passes its checks and the failure
  // comes from the zlib stream.
  damaged[damaged.size() / 2] ^= 0xff;
  damaged[damaged.size() / 2 + 1] ^= 0x55;
  Bytes headOnly = ccz::container(page);
  // One byte short of the 16-byte head.
  headOnly.resize(15);
  struct Row {
    const char* name;
    Bytes file;
    bool ok;
    size_t length;
    const char* log;
  };
  const Row rows[] = {
      {"version 2", ccz::container(page), true, page.size(), nullptr},
      {"version 0", ccz::container(page, 0), true, page.size(), nullptr},
      {"announced longer than the stream", ccz::container(page, 2, 0, 6000), true, page.size(),
       nullptr},
      {"version 3", ccz::container(page, 3), false, 0, "unsupported compression or version"},
      {"compression 1", ccz::container(page, 2, 1), false, 0, "unsupported compression"},
      {"announced 0", ccz::container(page, 2, 0, 0), false, 0, "announced length 0"},
      {"announced past the cap", ccz::container(page, 2, 0, 0xfffffff0), false, 0,
       "announced length 4294967280 outside"},
      {"announced shorter than the stream", ccz::container(page, 2, 0, 4999), false, 0,
       "damaged zlib stream"},
      {"damaged stream", damaged, false, 0, "damaged zlib stream"},
      {"enciphered", ccz::container(page, 0, 0, -1, 'p'), false, 0, "needs its package's key"},
      {"shorter than its head", headOnly, false, 0, "not a container"},
      {"not a container", content(64), false, 0, "not a container"},
  };
  for (const Row& r : rows) {
    android::LogCapture log;
    std::unique_ptr<unsigned char[]> out;
    size_t len = 0;
    // The table gives the rule for the announced length: 6000 for 5000 bytes passes and yields the
    // real 5000, while 4999 is refused.
    EXPECT_EQ(inflateCCZ(r.file.data(), r.file.size(), out, len), r.ok) << r.name;
    EXPECT_EQ(len, r.length) << r.name;
    if (r.ok) {
      EXPECT_TRUE(std::equal(page.begin(), page.end(), out.get())) << r.name;
      EXPECT_EQ(log.lines().size(), 0u) << r.name;
    } else {
      // A refusal leaves the caller neither buffer nor length.
      EXPECT_EQ(out, nullptr) << r.name;
      EXPECT_EQ(log.count("CCZ: "), 1u) << r.name;
      EXPECT_TRUE(log.contains(r.log)) << r.name;
    }
  }
}

TEST_F(Ccz, TheCapIsTheConfigurationsSetting) {
  EXPECT_EQ(Configuration::getInstance()->getMaxPageBytes(), 4096u * 4096u * 4u + 52u);
  Bytes file = ccz::container(content(1000));
  std::unique_ptr<unsigned char[]> out;
  size_t len = 0;
  // The cap is inclusive: 1000 bytes pass at 1000 and are refused at 999.
  Configuration::getInstance()->setMaxPageBytes(1000);
  EXPECT_TRUE(inflateCCZ(file.data(), file.size(), out, len));
  android::LogCapture log;
  Configuration::getInstance()->setMaxPageBytes(999);
  EXPECT_FALSE(inflateCCZ(file.data(), file.size(), out, len));
  EXPECT_TRUE(log.contains("outside 1..999"));
}

TEST_F(Ccz, AnImageOfARefusedContainerIsEmpty) {
  pvr::Head head;
  // The picture sits in a version 3 container, which inflateCCZ refuses.
  Bytes file = ccz::container(pvr::file(head, content(64)), 3);
  android::LogCapture log;
  auto* image = new Image();
  EXPECT_FALSE(image->initWithImageData(file.data(), file.size()));
  EXPECT_EQ(image->getData(), nullptr);
  image->release();
}

}  // namespace
