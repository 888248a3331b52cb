// ZrTexture2D: the load status through each operation, the release rule of
// textures without a package, the notices a page texture sends its
// package, the page geometry and the kept compressed buffer.
#include <gtest/gtest.h>

#include <vector>

#include "ZPKFakes.h"
#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using PageTextures = EngineTest;

// Counts the load hook and tells when it dies.
class CountingTexture : public ZrTexture2D {
 public:
  // The counter is optional, but when given it must outlive the texture, because the destructor
  // writes to it.
  explicit CountingTexture(int* deaths = nullptr) : m_deaths(deaths) {}
  ~CountingTexture() override {
    if (m_deaths) ++*m_deaths;
  }
  // The base method is not called, so nothing is loaded and the status stays as the test's own
  // operations leave it.
  void doCallLoadFun() override { ++loadCalls; }
  int loadCalls = 0;

 private:
  int* m_deaths;
};

enum class Op { Free, Upload, Success, WaitLoad, Loading, Error, Clear };

// A failed ASSERT_TRUE returns from this helper only; the calling loop goes on with its next
// operation. Upload and Success are separate steps, so a row can report success without a device
// texture.
void apply(ZrTexture2D* t, Op op) {
  switch (op) {
    case Op::Free:
      t->doFreeStatus();
      break;
    case Op::Upload:
      ASSERT_TRUE(uploadTexture(t, 4, 4));
      break;
    case Op::Success:
      t->doSuccesStatus();
      break;
    case Op::WaitLoad:
      t->doWaitLoadStatus();
      break;
    case Op::Loading:
      t->doLoadingStatus();
      break;
    case Op::Error:
      t->doLoadErrorStatus();
      break;
    case Op::Clear:
      t->clearMemory();
      break;
  }
}

TEST_F(PageTextures, TheStatusFollowsEachOperation) {
  // `ok` needs both TS_OK and a device name: a new texture already has the status TS_OK, yet it
  // counts as free because it has no name. For the same reason a success report without an upload
  // leaves TS_ReadToFree in place.
  struct Row {
    const char* what;
    std::vector<Op> ops;
    emTextureStatus status;
    bool free, ok;
    // Waiting runs the load hook once on a free texture and not at all on a loaded one, which
    // keeps its status.
    int loadCalls;
  };
  const Row rows[] = {
      {"new: no device name", {}, TS_OK, true, false, 0},
      {"marked free", {Op::Free}, TS_ReadToFree, true, false, 0},
      {"uploaded", {Op::Free, Op::Upload, Op::Success}, TS_OK, false, true, 0},
      {"success without a device name", {Op::Free, Op::Success}, TS_ReadToFree, true, false, 0},
      {"wait on a loaded texture",
       {Op::Free, Op::Upload, Op::Success, Op::WaitLoad},
       TS_OK,
       false,
       true,
       0},
      {"wait on a free texture", {Op::Free, Op::WaitLoad}, TS_ReadToLoad, true, false, 1},
      {"loading", {Op::Free, Op::WaitLoad, Op::Loading}, TS_Loading, true, false, 1},
      {"failed upload", {Op::Free, Op::Error}, TS_Error, true, false, 0},
      {"uploaded again after a failure",
       {Op::Free, Op::Error, Op::Upload, Op::Success},
       TS_OK,
       false,
       true,
       0},
      {"memory released", {Op::Free, Op::Upload, Op::Success, Op::Clear}, TS_Free, true, false, 0},
      {"uploaded, then marked free",
       {Op::Free, Op::Upload, Op::Success, Op::Free},
       TS_ReadToFree,
       true,
       false,
       0},
  };
  for (const Row& r : rows) {
    // Textures are reference counted and start at one, so they live on the heap and the release()
    // at the end of the loop destroys them.
    auto* t = new CountingTexture;
    for (Op op : r.ops) apply(t, op);
    EXPECT_EQ(t->getTextureStatus(), r.status) << r.what;
    EXPECT_EQ(t->isFreeStatus(), r.free) << r.what;
    EXPECT_EQ(t->isStatusOK(), r.ok) << r.what;
    EXPECT_EQ(t->loadCalls, r.loadCalls) << r.what;
    t->release();
  }
}

// The device name goes, but the size remembered from the upload stays, and the same object takes a
// second upload. Holders can therefore keep their pointer across a release of the memory.
TEST_F(PageTextures, ClearingMemoryReleasesTheDeviceTextureAndKeepsTheObject) {
  auto* t = new ZrTexture2D;
  ASSERT_TRUE(uploadTexture(t, 8, 8));
  t->doSuccesStatus();
  t->clearMemory();
  EXPECT_EQ(t->getName(), 0u);
  EXPECT_EQ(t->getPixelsWide(), 8);
  ASSERT_TRUE(uploadTexture(t, 8, 8));
  t->doSuccesStatus();
  EXPECT_TRUE(t->isStatusOK());
  t->release();
}

// Without a package the last holder is the owner: a release down to one
// reference frees the device memory of a loaded texture, and the next
// release destroys it.
TEST_F(PageTextures, ATextureWithoutPackageFreesItsMemoryWhenOnlyItsOwnerIsLeft) {
  struct Row {
    bool loaded;
    unsigned int holders;  // besides the owner
    emTextureStatus after;
    bool named;
  };
  // The third row also drops to one reference, but with nothing loaded there is nothing to free,
  // so the status stays TS_ReadToFree and does not become TS_Free.
  const Row rows[] = {
      {true, 2, TS_OK, true},     // 3 -> 2: still shown
      {true, 1, TS_Free, false},  // 2 -> 1: only the owner
      {false, 1, TS_ReadToFree, false},
  };
  for (const Row& r : rows) {
    int deaths = 0;
    auto* t = new CountingTexture(&deaths);
    // A new texture reports TS_OK even without a device name; marking it free gives the row that
    // is not loaded a status that can be told apart.
    t->doFreeStatus();
    if (r.loaded) {
      ASSERT_TRUE(uploadTexture(t, 4, 4));
      t->doSuccesStatus();
    }
    for (unsigned int i = 0; i < r.holders; ++i) t->retain();
    t->release();
    EXPECT_EQ(t->getTextureStatus(), r.after);
    EXPECT_EQ(t->getName() != 0, r.named);
    // Freeing the device memory must not destroy the object, since the owner still holds it.
    EXPECT_EQ(deaths, 0);
    // Starts at 1 because one holder has already let go above. With 2 holders the count goes 3, 2,
    // then 1 here, and the owner's release below ends it.
    for (unsigned int i = 1; i < r.holders; ++i) t->release();
    t->release();
    EXPECT_EQ(deaths, 1);
  }
}

// A page texture tells its package of every retain and release, and never
// frees memory by itself.
TEST_F(PageTextures, APageTextureTellsItsPackageAndNeverFreesItsMemory) {
  // Declared before the texture and so still alive when the last release runs.
  FakePackage package;
  int deaths = 0;
  auto* t = new CountingTexture(&deaths);
  t->setZPKInstance(&package);
  t->doFreeStatus();
  // The reference from `new` was there before the package was set, so the first notice comes from
  // this retain.
  t->retain();
  EXPECT_EQ(package.adds(), 1);
  EXPECT_EQ(package.last(), t);
  ASSERT_TRUE(uploadTexture(t, 4, 4));
  t->doSuccesStatus();
  t->retain();
  t->release();
  t->release();
  EXPECT_EQ(package.adds(), 2);
  // The counts are those left after each release: 3 to 2, then 2 to 1. At 1 a texture without a
  // package would have freed its memory; this one is still loaded.
  EXPECT_EQ(package.countsAtRemove(), (std::vector<unsigned int>{2, 1}));
  EXPECT_TRUE(t->isStatusOK());
  t->release();
  EXPECT_EQ(deaths, 1);
  // The release that destroys the texture sends no notice, so the list keeps its two entries.
  EXPECT_EQ(package.countsAtRemove().size(), 2u);
}

// The sprite references on a page are the use the package counts: a sprite
// holds the page texture once, a package frame not at all.
TEST_F(PageTextures, ASpriteOnAPageFrameRaisesThePageByOne) {
  FakePackage package;
  auto* page = new ZrTexture2D;
  page->setZPKInstance(&package);
  page->retain();  // the package's own
  ASSERT_TRUE(uploadTexture(page, 64, 64));
  page->doSuccesStatus();
  auto* frame = new ZrSpriteFrame;
  frame->initWithTextureEx(page, Rect(0, 0, 16, 16), false, Vec2::ZERO, Size(16, 16));
  frame->setLoadOK(true);
  // One reference is from `new` and one is the package's; the frame has added none. If it did, a
  // page would seem in use as long as its frames exist.
  EXPECT_EQ(page->getReferenceCount(), 2u);
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  scene()->addChild(sprite);
  EXPECT_EQ(page->getReferenceCount(), 3u);
  EXPECT_EQ(frame->getReferenceCount(), 2u);
  sprite->removeFromParent();
  // Removing the sprite drops the scene's reference, but the autorelease pool may still hold it.
  // The tick empties the pool, so the sprite dies and lets go of page and frame.
  tick(0);
  EXPECT_EQ(page->getReferenceCount(), 2u);
  EXPECT_EQ(frame->getReferenceCount(), 1u);
  // The frame holds no reference on the page, so giving it up leaves the page's count at 2.
  frame->clearTexture2D();
  frame->release();
  EXPECT_EQ(page->getReferenceCount(), 2u);
  page->release();
  page->release();
}

TEST_F(PageTextures, PageGeometryComesFromTheIndex) {
  auto* t = new ZrTexture2D;
  // The first pair is the size of the content, the second that of the whole texture in pixels.
  // Their ratio gives the largest texture coordinates: 1000 / 1024 and 500 / 512, both 0.9766. No
  // upload is needed for this, so the device name stays 0.
  t->setWidthHeight(1000, 500, 1024, 512);
  EXPECT_EQ(t->getPixelsWide(), 1024);
  EXPECT_EQ(t->getPixelsHigh(), 512);
  EXPECT_EQ(t->getContentSize(), Size(1000, 500));
  EXPECT_FLOAT_EQ(t->getMaxS(), 1000.0f / 1024);
  EXPECT_FLOAT_EQ(t->getMaxT(), 500.0f / 512);
  EXPECT_EQ(t->getName(), 0u);
  // A pixel size of zero gives the coordinate 0 instead of a division by zero.
  t->setWidthHeight(10, 10, 0, 0);
  EXPECT_EQ(t->getMaxS(), 0);
  t->setTexturePath("/data/map/12/mini.map");
  EXPECT_EQ(t->getTexturePath(), "/data/map/12/mini.map");
  t->setTextureName("/data/resource1/1000-0.pvr.ccz");
  EXPECT_EQ(t->getTextureName(), "/data/resource1/1000-0.pvr.ccz");
  t->release();
}

TEST_F(PageTextures, AKeptBufferIsCopiedOrTakenOverAndFreed) {
  auto* t = new ZrTexture2D;
  EXPECT_FALSE(t->isMemoryZip());
  // A copy: the caller's bytes may go at once (AddressSanitizer watches).
  {
    std::vector<unsigned char> bytes = {'C', 'C', 'Z', '!', 1, 2};
    // With both flags true the bytes are copied, so the buffer is still there after the vector has
    // gone.
    t->setZipData(bytes.data(), static_cast<uint32_t>(bytes.size()), true, true);
  }
  EXPECT_TRUE(t->hasZipData());
  // With both flags false the texture takes the array over. It has to come from new[], and the
  // caller must not delete it.
  t->setZipData(new unsigned char[3]{7, 8, 9}, 3, false, false);
  EXPECT_TRUE(t->isMemoryZip());
  t->deleteZipData();
  EXPECT_FALSE(t->isMemoryZip());
  // A null pointer keeps no buffer, whatever length is given with it.
  t->setZipData(nullptr, 10, false, true);
  EXPECT_FALSE(t->hasZipData());
  t->setZipData(new unsigned char[4]{}, 4, false, false);
  t->release();  // frees the kept buffer
}

TEST_F(PageTextures, TheFlagsAreStoredAsSet) {
  auto* t = new ZrTexture2D;
  EXPECT_FALSE(t->isNoDraw());
  EXPECT_FALSE(t->getOwnLoad());
  // The value is stored as given and not inverted: true here reads back as true from isNoDraw().
  t->setNodeDraw(true);
  t->setOwnLoad(true);
  EXPECT_TRUE(t->isNoDraw());
  EXPECT_TRUE(t->getOwnLoad());
  t->release();
}

}  // namespace
