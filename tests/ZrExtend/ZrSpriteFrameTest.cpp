// ZrSpriteFrame: no reference on its page texture (its clone takes one),
// the loaded test, the one notice its first release sends, and the polygon
// it shares or clears.
#include <gtest/gtest.h>

#include "ZPKFakes.h"
#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using PackageFrames = EngineTest;

// Checks package frames without a real package: a FakeElement takes the package's side and counts
// the notices and load requests it gets, and the page's reference count shows who holds it. This
// helper makes the page, uploading the pixels before the status says they are there. It returns
// the page with the single reference from new, so the caller must release it, and a count of 1 in
// the tests means that nobody else holds the page.
ZrTexture2D* loadedPage(int size) {
  auto* page = new ZrTexture2D;
  uploadTexture(page, size, size);
  page->doSuccesStatus();
  return page;
}

TEST_F(PackageFrames, AFrameHoldsNoReferenceOnItsPageAndItsCloneOne) {
  // With a factor of 2 the pixel values given to the frame read back halved in points: (8, 4, 20,
  // 10) becomes (4, 2, 10, 5).
  director()->setContentScaleFactor(2);
  ZrTexture2D* page = loadedPage(64);
  auto* frame = new ZrSpriteFrame;
  EXPECT_TRUE(frame->initWithTextureEx(page, Rect(8, 4, 20, 10), true, Vec2(2, -2), Size(24, 14)));
  // The frame has a bare pointer, so the page's owner must keep the page alive for as long as the
  // frame uses it.
  EXPECT_EQ(page->getReferenceCount(), 1u);
  EXPECT_EQ(frame->getTexture(), page);
  EXPECT_EQ(frame->getRect(), Rect(4, 2, 10, 5));
  EXPECT_EQ(frame->getOffset(), Vec2(1, -1));
  EXPECT_EQ(frame->getOriginalSize(), Size(12, 7));
  EXPECT_TRUE(frame->isRotated());

  FakeElement element;
  frame->setZPKDataElement(&element);
  frame->setLoadOK(true);
  PolygonInfo mesh;
  // One triangle is enough to give the frame a mesh that its clone must then lack.
  ASSERT_TRUE(PolygonBuilder::build("p", Size(64, 64), Size(24, 14), {0, 0, 24, 0, 24, 14},
                                    {0, 0, 24, 0, 24, 14}, {0, 1, 2}, &mesh));
  frame->setPolygonInfoData(mesh);

  ZrSpriteFrame* copy = frame->clone();
  EXPECT_EQ(page->getReferenceCount(), 2u);
  EXPECT_EQ(copy->getTexture(), page);
  EXPECT_EQ(copy->getRectInPixels(), Rect(8, 4, 20, 10));
  EXPECT_EQ(copy->getOffsetInPixels(), Vec2(2, -2));
  EXPECT_EQ(copy->getOriginalSizeInPixels(), Size(24, 14));
  EXPECT_TRUE(copy->isRotated());
  EXPECT_EQ(copy->getZPKDataElement(), nullptr);
  // The clone's page is loaded, so false here means that the flag itself was not copied.
  EXPECT_FALSE(copy->isLoadOK());
  EXPECT_FALSE(copy->hasPolygonInfo());
  // The clone is autoreleased; this tick frees it, and its reference on the page goes with it.
  tick(0);
  EXPECT_EQ(page->getReferenceCount(), 1u);

  frame->clearTexture2D();
  EXPECT_EQ(frame->getTexture(), nullptr);
  // Unbinding first means the release below has no element to notify.
  frame->setZPKDataElement(nullptr);
  frame->release();
  EXPECT_EQ(page->getReferenceCount(), 1u);
  page->release();
}

// Unlike initWithTextureEx, this way of making a frame retains the page, so the count is 2 until
// the tick frees the autoreleased frame. A null texture gives a real frame with no texture and an
// empty rectangle, not a null result.
TEST_F(PackageFrames, CreateWithTextureIsTheEngineInitialisation) {
  ZrTexture2D* page = loadedPage(16);
  ZrSpriteFrame* frame = ZrSpriteFrame::createWithTexture(page, Rect(0, 0, 4, 4));
  EXPECT_EQ(page->getReferenceCount(), 2u);
  EXPECT_EQ(frame->getTexture(), page);
  ZrSpriteFrame* none = ZrSpriteFrame::createWithTexture(nullptr, Rect::ZERO);
  EXPECT_EQ(none->getTexture(), nullptr);
  EXPECT_EQ(none->getRect(), Rect::ZERO);
  tick(0);
  EXPECT_EQ(page->getReferenceCount(), 1u);
  page->release();
}

// Without a texture the flag alone decides; with one, the page must be loaded as well.
TEST_F(PackageFrames, LoadedMeansTheFlagAndALoadedPage) {
  struct Row {
    const char* what;
    bool texture, pageLoaded, flag, expected;
  };
  const Row rows[] = {
      {"no texture, flag set", false, false, true, true},
      {"no texture, flag unset", false, false, false, false},
      {"loaded page, flag set", true, true, true, true},
      {"loaded page, flag unset", true, true, false, false},
      {"freed page, flag set", true, false, true, false},
  };
  for (const Row& r : rows) {
    ZrTexture2D* page = loadedPage(8);
    // The helper returns a loaded page, so the freed case has its memory cleared afterwards.
    if (!r.pageLoaded) page->clearMemory();
    auto* frame = new ZrSpriteFrame;
    frame->initWithTextureEx(r.texture ? page : nullptr, Rect(0, 0, 8, 8), false, Vec2::ZERO,
                             Size(8, 8));
    frame->setLoadOK(r.flag);
    EXPECT_EQ(frame->isLoadOK(), r.expected) << r.what;
    // The frame goes before the page, since it points at the page without holding it.
    frame->release();
    page->release();
  }
}

// Only the first release after the frame was bound reaches the package;
// the last release, which destroys the frame, reports too when it is that
// first one.
TEST_F(PackageFrames, AFrameTellsItsPackageOnceAfterItWasBound) {
  struct Row {
    int extraRetains;
    int releases;
    int notices;
  };
  const Row rows[] = {{2, 1, 1}, {2, 3, 1}, {0, 1, 1}};
  for (const Row& r : rows) {
    FakeElement element;
    auto* frame = new ZrSpriteFrame;
    frame->setZPKDataElement(&element);
    // The frame starts with one reference from new, so two extra retains make three: one release
    // leaves it alive, and three destroy it.
    for (int i = 0; i < r.extraRetains; ++i) frame->retain();
    for (int i = 0; i < r.releases; ++i) frame->release();
    EXPECT_EQ(element.notices, r.notices);
    // Only here is the frame still alive and fit to be looked at. The first release has unbound
    // it, so a load asks nobody, and the remaining releases send no second notice.
    if (r.releases <= r.extraRetains) {
      EXPECT_EQ(frame->getZPKDataElement(), nullptr);
      frame->load();
      EXPECT_EQ(element.asks, 0);
      for (int i = r.releases; i <= r.extraRetains; ++i) frame->release();
      EXPECT_EQ(element.notices, r.notices);
    }
  }
}

// A load on an unbound frame does nothing. Once bound, two loads make two requests, so the frame
// does not merge repeated ones.
TEST_F(PackageFrames, LoadAsksTheElement) {
  FakeElement element;
  auto* frame = new ZrSpriteFrame;
  frame->load();
  frame->setZPKDataElement(&element);
  EXPECT_EQ(frame->getZPKDataElement(), &element);
  frame->load();
  frame->load();
  EXPECT_EQ(element.asks, 2);
  frame->setZPKDataElement(nullptr);
  frame->release();
}

TEST_F(PackageFrames, APolygonIsSharedOrCleared) {
  PolygonInfo mesh;
  ASSERT_TRUE(PolygonBuilder::build("1000005", Size(32, 32), Size(8, 8), {0, 0, 8, 0, 8, 8},
                                    {0, 0, 8, 0, 8, 8}, {0, 1, 2}, &mesh));
  auto* frame = new ZrSpriteFrame;
  // A new frame without a mesh answers false too, so this tells that a polygon was cleared, not
  // that there is none.
  EXPECT_FALSE(frame->isClearPolygon());
  frame->setPolygonInfoData(mesh);
  EXPECT_EQ(frame->getPolygonInfo().getTriangles(), mesh.getTriangles());
  EXPECT_EQ(frame->getPolygonInfo().name, "1000005");
  EXPECT_EQ(frame->getPolygonInfo().rect, mesh.rect);
  frame->clearPolygon();
  EXPECT_TRUE(frame->isClearPolygon());
  EXPECT_FALSE(frame->hasPolygonInfo());
  frame->release();
}

}  // namespace
