// A decode thread reads pages (asking the device's capabilities), makes a
// texture for each and retains it, and posts the upload to the main thread,
// while the main thread changes the capabilities, uploads, reads names and
// releases. Run under the tsan preset (label "threads").
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "support/Deadline.h"
#include "support/EngineFixture.h"
#include "support/PvrFiles.h"

using namespace engine;

namespace {

using TextureThreads = EngineTest;

TEST_F(TextureThreads, ADecodeThreadMakesAndRetainsPagesTheMainThreadUploads) {
  android::LogCapture log;
  constexpr int kPages = 40;
  pvr::Head head;
  head.format = pvr::kETC2A;
  head.width = 16;
  head.height = 16;
  Bytes page = pvr::file(head, Bytes(size_t{16} * 16, 0x6b));

  std::mutex mutex;
  std::condition_variable done;
  int uploaded = 0;
  std::atomic<int> named{0};
  int refusable = 0;  // ETC2 pages uploaded while ETC2 was not listed
  std::thread decoder([&] {
    for (int i = 0; i < kPages; ++i) {
      auto* image = new Image();
      if (!image->initWithPVRv3DataForData(page.data(), page.size())) {
        image->release();
        continue;
      }
      auto* texture = new Texture2D();
      texture->retain();  // the page's owner and the pending upload
      director()->getScheduler()->performFunctionInMainThread([&, image, texture] {
        if (image->isCompressed() && !Configuration::getInstance()->supportsETC2()) ++refusable;
        if (texture->initWithImage(image) && texture->getName() != 0) named.fetch_add(1);
        image->release();
        texture->release();
        texture->release();
        std::lock_guard<std::mutex> lock(mutex);
        ++uploaded;
        done.notify_all();
      });
    }
  });

  auto deadline = testwait::deadline();
  for (int frame = 0;; ++frame) {
    Configuration::getInstance()->setCompressedTextureFormats(
        frame % 2 ? std::vector<uint32_t>{0x9274, 0x9278} : std::vector<uint32_t>{});
    tick(0.016f);
    std::unique_lock<std::mutex> lock(mutex);
    if (uploaded == kPages || std::chrono::steady_clock::now() > deadline) break;
    done.wait_for(lock, std::chrono::milliseconds(10), [&] { return uploaded == kPages; });
  }
  decoder.join();
  Configuration::getInstance()->resetDeviceCapabilities();
  EXPECT_EQ(uploaded, kPages);
  // A page decoded while ETC2 was listed may reach a device without it:
  // that upload is refused; every other one gets a name. Which frames the
  // uploads fall in is the threads' business, so the count is read from
  // the uploads themselves.
  EXPECT_EQ(named.load(), kPages - refusable);
}

}  // namespace
