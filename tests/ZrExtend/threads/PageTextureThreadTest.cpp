// A page texture made and first retained on another thread, as a decode
// thread does under its package's page lock, while the main thread reads
// its status; then uploaded and used on the main thread. Run under the
// tsan preset.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "../ZPKFakes.h"
#include "support/Deadline.h"
#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using PageTextureThreads = EngineTest;

// The package's page table: a texture entered under its lock.
struct PageTable {
  std::mutex mutex;
  std::condition_variable ready;
  ZrTexture2D* page = nullptr;
};

TEST_F(PageTextureThreads, APageMadeAndRetainedOnADecodeThreadIsUsedOnTheMainThread) {
  FakePackage package;
  PageTable table;
  std::atomic<ZrTexture2D*> published{nullptr};
  std::thread decode([&] {
    std::lock_guard<std::mutex> lock(table.mutex);
    auto* page = new ZrTexture2D;
    page->setZPKInstance(&package);
    page->setTextureName("resource1/1000-0.pvr.ccz");
    page->doFreeStatus();
    page->setWidthHeight(32, 32, 32, 32);
    published = page;
    page->retain();  // the package's reference
    table.page = page;
    table.ready.notify_all();
  });
  // The status is read while the decode thread may still be setting it.
  while (!published.load()) std::this_thread::yield();
  ZrTexture2D* early = published.load();
  EXPECT_TRUE(early->isFreeStatus());
  EXPECT_FALSE(early->isStatusOK());

  ZrTexture2D* page = nullptr;
  {
    std::unique_lock<std::mutex> lock(table.mutex);
    ASSERT_TRUE(table.ready.wait_for(lock, testwait::kDeadline, [&] { return table.page; }));
    page = table.page;
  }
  decode.join();
  EXPECT_EQ(package.adds(), 1);
  EXPECT_EQ(page->getReferenceCount(), 2u);
  EXPECT_EQ(page->getPixelsWide(), 32);
  ASSERT_TRUE(uploadTexture(page, 32, 32));
  page->doSuccesStatus();
  EXPECT_TRUE(page->isStatusOK());
  Sprite* sprite = Sprite::createWithTexture(page);
  scene()->addChild(sprite);
  EXPECT_EQ(page->getReferenceCount(), 3u);
  sprite->removeFromParent();
  tick(0);
  EXPECT_EQ(page->getReferenceCount(), 2u);
  page->release();
  page->release();
}

}  // namespace
