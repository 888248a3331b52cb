// Package sprites over real packages: what a sprite draws before and after
// its page is loaded (the draw record), the size it keeps, its references,
// its touch test, the nine-patch that waits for its frame, and the
// nine-piece frame's tiling as one table of (size, corner sizes, pictures
// present) against the pieces drawn. And a sprite over a texture without a
// package.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTexture2D.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"
#include "support/TextureMaker.h"

using engine::Rect;
using engine::RenderCommand;
using engine::Size;
using engine::Vec2;
using testzpk::At;

namespace {

// Runs sprites, nine-patches and nine-piece frames over packages built in memory, with loading
// held back until a test asks for it. The usual path is to open a package, create a node, call
// loadAll to run the queued work, and tick so that waiting nodes take their frames and draw. What
// was drawn is then read from the renderer's commands of the latest tick, by node or by texture.
// Reference counts on the page show when a sprite lets go of it.
class PackageSprites : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
  }
  void TearDown() override {
    // Nodes leave the scene and a tick drains the autorelease pool before the site goes, so no
    // sprite is left using a page of a package that is being taken down.
    scene()->removeAllChildren();
    tick(0);
    site.reset();
    EngineTest::TearDown();
  }

  // Package 101: page 0 with 1010001 (a triangle mesh) and 1010002.
  void openSample() {
    packbuilder::Page page = testzpk::pageWith(0, 16, 8, {1010001, 1010002});
    // The first picture is 8 x 8 untrimmed and its mesh covers half of that. The lists are the
    // corner indices, the corners in the picture and the corners in the page, where the picture
    // takes up 4 x 3.
    page.frames[0].sourceWidth = 8;
    page.frames[0].sourceHeight = 8;
    page.frames[0].polygon = {{0, 1, 2}, {0, 0, 8, 0, 0, 8}, {0, 0, 4, 0, 0, 3}};
    site->add(testzpk::package(10, 101, {page}), At::Local);
    site->open();
  }
  CZPKData* package(const std::string& name) {
    // The search result is used unchecked, so the name must belong to an open package.
    return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true)->getZPKData();
  }
  void loadAll() {
    queues.runAll();
    queues.takeRan();
  }
  static std::vector<RenderCommand> drawsOf(const engine::Node* node) {
    std::vector<RenderCommand> out;
    // Inside this fixture's tests this member hides the free function of the same name that counts
    // by texture.
    for (const RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == node) out.push_back(c);
    return out;
  }

  // Declared before the site, which is built over it, so that it is destroyed after the site.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

using ZrSpriteTest = EngineTest;

// Counts the commands of the latest tick that use the texture, whichever node drew them.
size_t drawsOf(const engine::Texture2D* texture) {
  size_t n = 0;
  for (const RenderCommand& c : engine::Director::getInstance()->getRenderer()->getCommands()) {
    n += c.texture == texture;
  }
  return n;
}

// Nothing drawn before the pixels are on the device, its own reference on
// the texture held until the first draw after that, and no texture after
// clearTexture2D.
TEST_F(ZrSpriteTest, DrawsOnceTheTextureIsLoaded) {
  auto* texture = new ZrTexture2D();
  // The size is known before there are pixels, which is what lets the sprite take its place at
  // once.
  texture->setWidthHeight(32, 16, 32, 16);
  texture->doFreeStatus();
  ZrSprite* sprite = ZrSprite::createWithTexture(texture);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(32, 16)) << "its place before its pixels";
  scene()->addChild(sprite);
  tick(0);
  EXPECT_EQ(drawsOf(texture), 0u);
  EXPECT_EQ(texture->getReferenceCount(), 3u) << "owner, engine sprite, the sprite's own";
  ASSERT_TRUE(uploadTexture(texture, 32, 16));
  texture->doSuccesStatus();
  tick(0);
  EXPECT_EQ(drawsOf(texture), 1u);
  EXPECT_EQ(texture->getReferenceCount(), 2u) << "its own reference went at the first draw";
  // The engine sprite's reference goes here, leaving the owner's. At that point the pixels are
  // given up while the texture object stays, so it can still be asked for its status and must
  // still be released.
  sprite->clearTexture2D();
  tick(0);
  EXPECT_EQ(drawsOf(texture), 0u);
  EXPECT_EQ(texture->getReferenceCount(), 1u);
  EXPECT_FALSE(texture->isStatusOK()) << "the owner alone: its memory went back";
  texture->release();
}

TEST_F(PackageSprites, ASpriteOnALoadedPageDrawsAtOnceAndDropsItsExtraReferenceThen) {
  openSample();
  // Asking for the frame requests its page, and loadAll then loads it, so the sprite made below
  // finds the page ready and has nothing to wait for.
  ZrAnimationCache::getInstance()->createSpriteFrameZPK("1010002");
  loadAll();
  ZrTexture2D* page = package("1010002")->getPublicTexture2D(0, false);
  ASSERT_TRUE(page->isStatusOK());
  // The cache and package may hold references of their own, so the checks compare with this count
  // and not with fixed numbers.
  const unsigned before = page->getReferenceCount();
  ZrSprite* sprite = ZrSprite::create("1010002");
  scene()->addChild(sprite);
  EXPECT_FALSE(sprite->hasPendingFrame());
  EXPECT_TRUE(sprite->isLoadOK());
  EXPECT_EQ(page->getReferenceCount(), before + 2) << "the engine sprite's and the waiting one";
  tick(0);
  const auto draws = drawsOf(sprite);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, page);
  // This is the trimmed picture's place in the page, next to the 4-wide first picture, and not the
  // 6 x 7 untrimmed size.
  EXPECT_EQ(draws[0].rect, Rect(4, 0, 4, 3));
  EXPECT_EQ(page->getReferenceCount(), before + 1) << "dropped at the first draw";
  EXPECT_TRUE(package("1010002")->isTexture2DUsed());
}

TEST_F(PackageSprites, ASpriteWaitingForItsPageDrawsNothingAndKeepsTheSizeItsOwnerSets) {
  openSample();
  ZrSprite* sprite = ZrSprite::create("1010002");
  ASSERT_NE(sprite, nullptr);
  scene()->addChild(sprite);
  EXPECT_TRUE(sprite->hasPendingFrame());
  EXPECT_EQ(sprite->getContentSize(), Size(6, 7)) << "the untrimmed size at once";
  // A size set while the sprite waits must survive the arrival of the frame, which would otherwise
  // bring its own; the texture rectangle still comes from the frame.
  sprite->setContentSize(Size(20, 30));
  tick(0);
  EXPECT_TRUE(drawsOf(sprite).empty());
  loadAll();
  // Loading alone draws nothing: the commands are still those of the last tick, and the sprite
  // takes its frame during the next one.
  EXPECT_TRUE(drawsOf(sprite).empty());
  tick(0);
  EXPECT_FALSE(sprite->hasPendingFrame());
  ASSERT_EQ(drawsOf(sprite).size(), 1u) << "drawn from the frame after the upload";
  EXPECT_EQ(drawsOf(sprite)[0].texture, package("1010002")->getPublicTexture2D(0, false));
  EXPECT_EQ(sprite->getContentSize(), Size(20, 30));
  EXPECT_EQ(sprite->getTextureRect(), Rect(4, 0, 4, 3));
}

// A name that leads to no picture still gives a usable node without a texture, so callers need no
// null check for it. A null frame is different and gives no sprite at all.
TEST_F(PackageSprites, AnEmptyOrUnknownNameGivesAnEmptySprite) {
  openSample();
  for (const char* name : {"", "7777777"}) {
    ZrSprite* sprite = ZrSprite::create(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_FALSE(sprite->hasPendingFrame());
    EXPECT_FALSE(sprite->isTouchTest(Vec2(0, 0)));
    ZrScale9Sprite* patch = ZrScale9Sprite::create(name);
    ASSERT_NE(patch, nullptr) << name;
    EXPECT_EQ(patch->getTexture(), nullptr);
  }
  EXPECT_EQ(ZrSprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(PackageSprites, TheTouchTestFollowsThePicturesMesh) {
  openSample();
  ZrSprite* mesh = ZrSprite::create("1010001");
  ZrSprite* quad = ZrSprite::create("1010002");
  loadAll();
  scene()->addChild(mesh);
  scene()->addChild(quad);
  tick(0);
  // The mesh: the triangle (0,0)-(8,0)-(0,8) of the 8 x 8 picture, y down:
  // its upper left half.
  EXPECT_TRUE(mesh->isTouchTest(Vec2(1, 6)));
  // Touch points have y up and the mesh has y down. The hit at (1, 6) is (1, 2) in the mesh, and 1
  // + 2 is below 8; this one is (6, 6), inside the 8 x 8 picture but beyond the slanted edge, as 6
  // + 6 exceeds 8.
  EXPECT_FALSE(mesh->isTouchTest(Vec2(6, 2)));
  EXPECT_FALSE(mesh->isTouchTest(Vec2(9, 1)));
  EXPECT_TRUE(quad->isTouchTest(Vec2(3, 3)));
  EXPECT_FALSE(quad->isTouchTest(Vec2(30, 3)));
  // The page is loaded by now, so the patch has its mesh at once and needs no tick. One without a
  // picture is not hit anywhere.
  ZrScale9Sprite* patch = ZrScale9Sprite::create("1010001");
  EXPECT_TRUE(patch->isTouchTest(Vec2(1, 6)));
  EXPECT_FALSE(ZrScale9Sprite::create()->isTouchTest(Vec2(1, 1)));
}

// Grey is a change of shader program, so it shows in the next draw and not in the pixels. Turning
// it off must bring back the usual program.
TEST_F(PackageSprites, GreyAndClear) {
  openSample();
  ZrSprite* sprite = ZrSprite::create("1010002");
  loadAll();
  scene()->addChild(sprite);
  tick(0);
  sprite->setGray(true);
  EXPECT_TRUE(sprite->getGray());
  tick(0);
  EXPECT_EQ(drawsOf(sprite)[0].program,
            engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::GRAYSCALE));
  sprite->setGray(false);
  tick(0);
  EXPECT_EQ(drawsOf(sprite)[0].program, engine::GLProgramCache::getInstance()->getGLProgram(
                                            engine::GLProgram::POSITION_TEXTURE_COLOR_NO_MVP));
  sprite->clearTexture2D();
  tick(0);
  EXPECT_TRUE(drawsOf(sprite).empty());
  EXPECT_EQ(sprite->getTexture(), nullptr);
}

TEST_F(PackageSprites, ANinePatchWaitsForItsFrameAndKeepsTheSizeAndAnchorSetMeanwhile) {
  openSample();
  ZrSpriteFrame* frame = ZrAnimationCache::getInstance()->createSpriteFrameZPK("1010002");
  ZrScale9Sprite* patch = ZrScale9Sprite::createWithSpriteFrame(frame);
  ASSERT_NE(patch, nullptr);
  EXPECT_TRUE(patch->hasPendingFrame());
  EXPECT_EQ(patch->getContentSize(), Size(6, 7));
  // Size and anchor are set before the frame has arrived; applying the frame later must not put
  // back 6 x 7 or the default anchor.
  patch->setContentSize(Size(40, 12));
  patch->setAnchorPoint(Vec2(0, 1));
  scene()->addChild(patch);
  tick(0);
  EXPECT_TRUE(drawsOf(patch).empty());
  loadAll();
  tick(0);
  EXPECT_FALSE(patch->hasPendingFrame());
  EXPECT_FALSE(drawsOf(patch).empty());
  EXPECT_EQ(patch->getContentSize(), Size(40, 12));
  EXPECT_EQ(patch->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(patch->getTexture(), package("1010002")->getPublicTexture2D(0, false));
  patch->setGray(true);
  EXPECT_TRUE(patch->getGray());
}

// The nine pictures 9000001 to 9000009 in reading order: corners cw x ch,
// the top and bottom edges tw x ch, the left and right edges cw x th, the
// centre tw x th, each drawn whole (no trim).
packbuilder::Package ninePieces(int16_t cw, int16_t ch, int16_t tw, int16_t th, int present) {
  // The pictures lie on a grid of 20 x 20 cells, with k % 3 as the column and k / 3 as the row:
  // picture 9000006 has k = 5 and sits at (40, 20). Sizes above 20 would make neighbours overlap.
  packbuilder::Page page = testpkg::page(0, 64, 64);
  const int16_t widths[3] = {cw, tw, cw}, heights[3] = {ch, th, ch};
  // Pictures are present from the first name on without gaps, so a count of 7 lacks the bottom
  // edge and the bottom right corner.
  for (int k = 0; k < present; ++k) {
    packbuilder::Frame f;
    f.name = 9000001 + k;
    f.x = static_cast<int16_t>((k % 3) * 20);
    f.y = static_cast<int16_t>((k / 3) * 20);
    f.width = f.sourceWidth = widths[k % 3];
    f.height = f.sourceHeight = heights[k / 3];
    page.frames.push_back(f);
  }
  return testzpk::package(90, 900, {page});
}

// What the pieces of one picture drew: how many, and the farthest one (the
// last tile of a run; the top-right tile of the centre).
struct Drawn {
  // A default value stands for a picture that drew nothing, which is what {} means in the tables.
  int count = 0;
  Vec2 last;
  Size lastRect;
  bool operator==(const Drawn&) const = default;
};

// GoogleTest finds this by the argument's type and uses it to print a mismatch as numbers instead
// of raw bytes.
void PrintTo(const Drawn& d, std::ostream* os) {
  *os << d.count << " at (" << d.last.x << ", " << d.last.y << ") " << d.lastRect.width << " x "
      << d.lastRect.height;
}

TEST_F(PackageSprites, TheNinePieceFrameTilesItsEdgesAndCentreWithWholePictures) {
  site->add(ninePieces(4, 3, 5, 4, 9), At::Local);
  site->open();
  using Pieces = std::array<Drawn, 9>;
  struct Case {
    const char* what;
    Size size;
    // The entries are in the order of the picture names. In the first case the last centre tile
    // starts at x = 4 + 4 * 5 = 24 and y = 3 + 3 * 4 = 15, which leaves 2 x 2 before the far edges
    // at 26 and 17.
    Pieces pieces;
  } cases[] = {
      // Runs of 22 (x from 4 to 26) and 14 (y from 3 to 17): 5 tiles of 5
      // with a last one of 2, and 4 tiles of 4 with a last one of 2.
      {"30 x 20",
       {30, 20},
       {{{1, {0, 20}, {4, 3}},
         {5, {24, 17}, {2, 3}},
         {1, {30, 20}, {4, 3}},
         {4, {0, 15}, {4, 2}},
         {20, {24, 15}, {2, 2}},
         {4, {26, 15}, {4, 2}},
         {1, {0, 0}, {4, 3}},
         {5, {24, 0}, {2, 3}},
         {1, {30, 0}, {4, 3}}}}},
      // Runs of 10 and 8: whole tiles only, the last "cut" to a full one.
      {"an exact multiple",
       {18, 14},
       {{{1, {0, 14}, {4, 3}},
         {2, {9, 11}, {5, 3}},
         {1, {18, 14}, {4, 3}},
         {2, {0, 7}, {4, 4}},
         {4, {9, 7}, {5, 4}},
         {2, {14, 7}, {4, 4}},
         {1, {0, 0}, {4, 3}},
         {2, {9, 0}, {5, 3}},
         {1, {18, 0}, {4, 3}}}}},
      // Smaller than its corners: no run has room.
      {"smaller than the corners",
       {6, 5},
       {{{1, {0, 5}, {4, 3}},
         {},
         {1, {6, 5}, {4, 3}},
         {},
         {},
         {},
         {1, {0, 0}, {4, 3}},
         {},
         {1, {6, 0}, {4, 3}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCLuaScale9Sprite* frame = CCLuaScale9Sprite::create();
    frame->loadZPK("9000001");
    frame->setSize(c.size);
    scene()->addChild(frame);
    loadAll();
    tick(0);
    // Asking for a name again gives the same frame object, so a drawn piece can be matched to its
    // picture by pointer.
    std::array<ZrSpriteFrame*, 9> pictures{};
    for (int k = 0; k < 9; ++k)
      pictures[size_t(k)] =
          ZrAnimationCache::getInstance()->createSpriteFrameZPK(std::to_string(9000001 + k));
    Pieces drawn{};
    for (const RenderCommand& draw : director()->getRenderer()->getCommands()) {
      // Keeps only the pieces that belong to this frame.
      if (!draw.node || draw.node->getParent() != frame->getPicNode()) continue;
      auto* piece = static_cast<const ZrSprite*>(draw.node);
      auto k =
          std::find(pictures.begin(), pictures.end(), piece->getSpriteFrame()) - pictures.begin();
      ASSERT_LT(k, 9);
      Drawn& d = drawn[size_t(k)];
      const Vec2 at = piece->getPosition();
      // Tiles run right and up, so the largest x + y is the last one. The test for a first piece
      // is needed because a corner at (0, 0) is not beyond the default position, and its rectangle
      // would stay empty.
      if (d.count == 0 || at.x + at.y > d.last.x + d.last.y) {
        d.last = at;
        d.lastRect = draw.rect.size;
      }
      ++d.count;
    }
    for (int k = 0; k < 9; ++k) EXPECT_EQ(drawn[size_t(k)], c.pieces[size_t(k)]) << "piece " << k;
    frame->removeFromParent();
  }
}

TEST_F(PackageSprites, FewerThanNinePicturesPlaceTheCornersAndRunsThatExist) {
  struct Case {
    int present;
    // With seven pictures the centre and the right edge are present but draw nothing, while the
    // top row, the left edge and the bottom left corner are laid out as usual.
    std::vector<int> pieces;  // per picture present, the pieces drawn
  } cases[] = {
      {3, {1, 5, 1}},
      {7, {1, 5, 1, 4, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    // The old site is gone before the new one is built; assignment alone would build the new one
    // while the old one still stood, with the same picture names in both.
    site.reset();
    site = std::make_unique<testzpk::PackageSite>(queues);
    site->add(ninePieces(4, 3, 5, 4, c.present), At::Local);
    site->open();
    CCLuaScale9Sprite* frame = CCLuaScale9Sprite::create();
    EXPECT_EQ(frame->GetNodeType(), NT_9Sprite);
    frame->loadZPK("9000001");
    frame->setSize(Size(30, 20));
    scene()->addChild(frame);
    loadAll();
    tick(0);
    std::vector<int> counts(size_t(c.present), 0);
    // Counts the child nodes and not the draw commands, so a piece is included whether or not it
    // was drawn.
    for (engine::Node* piece : frame->getPicNode()->getChildren()) {
      auto* sprite = static_cast<ZrSprite*>(piece);
      for (int k = 0; k < c.present; ++k) {
        if (sprite->getSpriteFrame() ==
            ZrAnimationCache::getInstance()->createSpriteFrameZPK(std::to_string(9000001 + k)))
          ++counts[size_t(k)];
      }
    }
    EXPECT_EQ(counts, c.pieces);
    frame->SetGray(true);
    EXPECT_TRUE(frame->IsGray());
    frame->setOpacity(100);
    // Read from the piece itself, so the opacity must have been passed down and not merely blended
    // in when drawing.
    EXPECT_EQ(frame->getPicNode()->getChildren().front()->getOpacity(), 100);
    frame->removeFromParent();
    // The frame has left the scene and one more tick has passed before the next case replaces the
    // site, the same order that TearDown keeps.
    tick(0);
  }
}

TEST_F(PackageSprites, TheNinePieceFrameLaysOutAgainOnEverySizeOnceLoaded) {
  site->add(ninePieces(4, 3, 5, 4, 9), At::Local);
  site->open();
  CCLuaScale9Sprite* frame = CCLuaScale9Sprite::create();
  EXPECT_EQ(frame->getAnchorPoint(), Vec2(0, 0));
  frame->loadZPK("9000001");
  // The size is set before the picture has loaded and must be remembered for the layout that
  // follows the load.
  frame->setSize(Size(30, 20));
  scene()->addChild(frame);
  tick(0);
  EXPECT_TRUE(frame->getPicNode()->getChildren().empty()) << "nothing before the picture loads";
  EXPECT_FALSE(frame->IsGray());
  loadAll();
  tick(0);
  // Four corners, two runs of 5, two runs of 4 and a centre of 5 x 4: 4 + 10 + 8 + 20 = 42.
  EXPECT_EQ(frame->getPicNode()->getChildrenCount(), 42u);
  // Once the pictures are loaded, a new size is laid out within the call, with no tick in between.
  // At 6 x 5 just the corners are left.
  frame->setSizeEx(Size(6, 5));
  EXPECT_EQ(frame->getPicNode()->getChildrenCount(), 4u);
  // An unknown name does not clear the frame: the four pieces already there stay, even though the
  // new size would have room for more.
  frame->loadZPK("7777777");
  frame->setSize(Size(30, 20));
  EXPECT_EQ(frame->getPicNode()->getChildrenCount(), 4u) << "no picture: nothing laid out";
}

}  // namespace
