// The director's texture cache and the sprite-frame cache over real files:
// a picture made by netpbm's pamtopng, sheets written as plists. Also the
// sprite batch that copies sprites' quads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "support/EngineFixture.h"
#include "support/PvrFiles.h"
#include "support/TempFolder.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

// Loads pictures and sprite sheets from a temporary folder through the texture and frame caches,
// then checks what is shared, who holds it and when it is dropped. The search paths belong to a
// shared FileUtils, so SetUp saves them and points them at the temporary folder alone, and
// TearDown puts them back. makePng and plist write the input files. Several tests count
// references, so the order of release, tick and check matters in them.
class Caches : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_savedPaths = fu()->getSearchPaths();
    fu()->setSearchPaths({m_res.path()});
  }
  void TearDown() override {
    EngineTest::TearDown();
    fu()->setSearchPaths(m_savedPaths);
  }
  static FileUtils* fu() { return FileUtils::getInstance(); }
  static TextureCache* textures() { return Director::getInstance()->getTextureCache(); }
  static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }

  // A PNG of the given size, made by pamtopng.
  void makePng(const std::string& name, int w, int h) {
    // Names such as "ui/logo.png" need their folder made before the tool can write there.
    std::filesystem::create_directories(std::filesystem::path(m_res.path() + name).parent_path());
    std::string pam = m_res.path() + name + ".pam";
    writePam(pam, w, h, 4, patternPixels(w, h, 4));
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // without the picture.
    ASSERT_TRUE(runTool("pamtopng " + pam + " > '" + m_res.path() + name + "'"));
  }

  // Wraps ready-made frame entries in a complete sheet. With an empty texture name the key is left
  // out altogether, and the picture has to come from the caller.
  static std::string plist(const std::string& frames, int format, const std::string& texture) {
    std::string meta = "<key>format</key><integer>" + std::to_string(format) + "</integer>";
    if (!texture.empty()) meta += "<key>textureFileName</key><string>" + texture + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + meta + "</dict></dict></plist>\n";
  }

  TempFolder m_res;
  std::vector<std::string> m_savedPaths;
};

TEST_F(Caches, APictureIsDecodedOnceAndKeptUnderItsFullPath) {
  makePng("ui/logo.png", 12, 6);
  Texture2D* texture = textures()->addImage("ui/logo.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 12);
  EXPECT_EQ(texture->getPixelsHigh(), 6);
  // The one reference is the cache's own; the caller gets a borrowed pointer.
  EXPECT_EQ(texture->getReferenceCount(), 1u);
  // The relative name and the full path resolve to the same entry, so nothing is loaded a second
  // time and the count stays at 1.
  EXPECT_EQ(textures()->addImage(m_res.path() + "ui/logo.png"), texture);
  EXPECT_EQ(textures()->getTextureForKey("ui/logo.png"), texture);
  EXPECT_EQ(textures()->getTextureCount(), 1u);
  Sprite* sprite = Sprite::create("ui/logo.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), texture);
  EXPECT_EQ(sprite->getContentSize(), Size(12, 6));
}

// The floating numbers' sheet lies over a compressed PVR page.
TEST_F(Caches, ASheetOverACompressedPvrPage) {
  pvr::Head head;
  head.width = 8;
  head.height = 4;
  // 128 bytes are 8 x 4 pixels of four bytes each, wrapped in a ccz container.
  Bytes page = ccz::container(pvr::file(head, Bytes(128, 0x7f)));
  m_res.write("fonts/fontnumbers.pvr.ccz", std::string(page.begin(), page.end()));
  // This sheet names no picture, so the texture comes from the second argument of the call below.
  m_res.write("fonts/fontnumbers.plist",
              plist("<key>white_0.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                    "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                    "<key>sourceSize</key><string>{4,4}</string></dict>",
                    2, ""));
  ASSERT_TRUE(
      frames()->addSpriteFramesWithFile("fonts/fontnumbers.plist", "fonts/fontnumbers.pvr.ccz"));
  Texture2D* texture = textures()->getTextureForKey("fonts/fontnumbers.pvr.ccz");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA8888);
  EXPECT_EQ(texture->getPixelsWide(), 8);
  EXPECT_EQ(frames()->getSpriteFrameByName("white_0.png")->getTexture(), texture);
}

TEST_F(Caches, AMissingOrBrokenPictureGivesNoTexture) {
  // This file exists but cannot be decoded, while "missing.png" is not there at all. Both must end
  // the same way: nullptr, nothing kept in the cache, and the name in the log.
  m_res.write("broken.png", "not a picture");
  android::LogCapture capture;
  EXPECT_EQ(textures()->addImage("missing.png"), nullptr);
  EXPECT_EQ(textures()->addImage("broken.png"), nullptr);
  EXPECT_EQ(textures()->getTextureCount(), 0u);
  EXPECT_TRUE(capture.contains("missing.png"));
  EXPECT_TRUE(capture.contains("broken.png"));
}

// "Unused" means only the cache holds the texture.
TEST_F(Caches, RemovingUnusedTexturesKeepsThoseSomethingElseHolds) {
  makePng("a.png", 4, 4);
  makePng("b.png", 4, 4);
  Texture2D* a = textures()->addImage("a.png");
  textures()->addImage("b.png");
  Image* image = new Image;
  std::vector<unsigned char> rgba(64, 0xff);  // 4 x 4 RGBA
  ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 4, 4, true));
  // A texture made from an image in memory has no path, so it is kept under the key given here.
  // The image came from new and is the test's to release; the texture does not need it afterwards.
  Texture2D* own = textures()->addImage(image, "scrollbar");
  image->release();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(textures()->getTextureForKey("scrollbar"), own);

  // The sprite's reference is what saves "a.png" from the sweep. The other two textures are held
  // by the cache alone and go.
  Sprite* user = Sprite::createWithTexture(a);
  scene()->addChild(user);
  textures()->removeUnusedTextures();
  EXPECT_EQ(textures()->getTextureCount(), 1u);
  EXPECT_EQ(textures()->getTextureForKey("a.png"), a);
  EXPECT_EQ(textures()->getTextureForKey("b.png"), nullptr);
  EXPECT_EQ(textures()->getTextureForKey("scrollbar"), nullptr);

  user->removeFromParent();
  // As long as the removed sprite lives, its texture still counts as used, so a frame passes
  // before the second sweep.
  tick(0);
  textures()->removeUnusedTextures();
  EXPECT_EQ(textures()->getTextureCount(), 0u);
}

// Format 2: frame, offset, rotation and source size in pixels, beside the
// sheet's picture; an entry that is not a dictionary is skipped.
TEST_F(Caches, ASheetAddsItsFramesOverItsTexture) {
  makePng("fonts/numbers.png", 32, 16);
  m_res.write("fonts/numbers.plist",
              plist("<key>yellow_1.png</key><dict><key>frame</key><string>{{0,0},{16,8}}</string>"
                    "<key>offset</key><string>{1,-1}</string><key>rotated</key><false/>"
                    "<key>sourceSize</key><string>{18,10}</string></dict>"
                    "<key>red_2.png</key><dict><key>frame</key><string>{{16,0},{8,16}}</string>"
                    "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                    "<key>sourceSize</key><string>{8,16}</string></dict>"
                    "<key>bad</key><string>oops</string>",
                    2, "numbers.png"));
  android::LogCapture capture;
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("fonts/numbers.plist"));
  // The faulty entry is named in the log, but it does not spoil the sheet: the two good frames are
  // added and the load reports success.
  EXPECT_TRUE(capture.contains("bad"));
  EXPECT_EQ(frames()->size(), 2u);
  // The sheet says just "numbers.png"; the picture is looked for beside the sheet, hence the
  // "fonts/" in its key.
  Texture2D* texture = textures()->getTextureForKey("fonts/numbers.png");
  ASSERT_NE(texture, nullptr);
  SpriteFrame* yellow = frames()->getSpriteFrameByName("yellow_1.png");
  ASSERT_NE(yellow, nullptr);
  EXPECT_EQ(yellow->getTexture(), texture);
  EXPECT_EQ(yellow->getRectInPixels(), Rect(0, 0, 16, 8));
  EXPECT_EQ(yellow->getOffsetInPixels(), Vec2(1, -1));
  EXPECT_EQ(yellow->getOriginalSizeInPixels(), Size(18, 10));
  EXPECT_FALSE(yellow->isRotated());
  EXPECT_TRUE(frames()->getSpriteFrameByName("red_2.png")->isRotated());
  EXPECT_EQ(frames()->getSpriteFrameByName("bad"), nullptr);
  EXPECT_EQ(texture->getReferenceCount(), 3u);  // the cache's and each frame's

  // The sprite takes the source size of 18 x 10 and not the 16 x 8 piece cut from the sheet, so a
  // trimmed glyph keeps its full extent.
  Sprite* glyph = Sprite::createWithSpriteFrame(yellow);
  EXPECT_EQ(glyph->getContentSize(), Size(18, 10));
}

// Format 3 carries polygon meshes; a mesh the builder refuses leaves the
// frame a rectangle. The texture may also be given by the caller.
TEST_F(Caches, AFormatThreeSheetBringsPolygons) {
  // The two meshes share the same three corners. "ok" joins corners 0, 1 and 2, while "broken"
  // asks for corner 7, which does not exist.
  m_res.write("mesh.plist",
              plist("<key>ok</key><dict><key>textureRect</key><string>{{0,0},{8,8}}</string>"
                    "<key>spriteSize</key><string>{8,8}</string>"
                    "<key>spriteOffset</key><string>{0,0}</string>"
                    "<key>spriteSourceSize</key><string>{8,8}</string>"
                    "<key>textureRotated</key><false/>"
                    "<key>vertices</key><string>0 0 8 0 8 8</string>"
                    "<key>verticesUV</key><string>0 0 8 0 8 8</string>"
                    "<key>triangles</key><string>0 1 2</string></dict>"
                    "<key>broken</key><dict><key>textureRect</key><string>{{0,0},{8,8}}</string>"
                    "<key>spriteSize</key><string>{8,8}</string>"
                    "<key>spriteSourceSize</key><string>{8,8}</string>"
                    "<key>vertices</key><string>0 0 8 0 8 8</string>"
                    "<key>verticesUV</key><string>0 0 8 0 8 8</string>"
                    "<key>triangles</key><string>0 1 7</string></dict>",
                    3, ""));
  // The test owns the texture it makes and has to release it at the end; the frames hold
  // references of their own.
  Texture2D* texture = makeTexture(16, 16);
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("mesh.plist", texture));
  EXPECT_EQ(frames()->getSpriteFrameByName("ok")->getPolygonInfo().getVertCount(), 3u);
  // The frame is still there, just without a mesh.
  EXPECT_FALSE(frames()->getSpriteFrameByName("broken")->hasPolygonInfo());
  texture->release();
}

TEST_F(Caches, ASheetWithoutItsPictureOrFramesAddsNothing) {
  // Three ways to fail: a picture that cannot be found, a format number that is not supported, and
  // no sheet at all. The second is given a texture, so only its format can be the cause.
  m_res.write("lonely.plist", plist("", 2, "nowhere.png"));
  m_res.write("odd.plist", plist("", 7, ""));
  Texture2D* texture = makeTexture(4, 4);
  EXPECT_FALSE(frames()->addSpriteFramesWithFile("lonely.plist"));
  EXPECT_FALSE(frames()->addSpriteFramesWithFile("odd.plist", texture));
  EXPECT_FALSE(frames()->addSpriteFramesWithFile("absent.plist"));
  EXPECT_EQ(frames()->size(), 0u);
  texture->release();
}

TEST_F(Caches, AFrameAddedUnderATakenNameReplacesTheOldOne) {
  Texture2D* texture = makeTexture(4, 4);
  SpriteFrame* first = SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2));
  SpriteFrame* second = SpriteFrame::createWithTexture(texture, Rect(2, 2, 2, 2));
  frames()->addSpriteFrame(first, "f");
  frames()->addSpriteFrame(second, "f");
  // The counts are taken after a frame has passed, so that they show only lasting holders. By then
  // the first frame has gone, along with its hold on the texture, and its pointer must not be
  // used.
  tick(0);
  EXPECT_EQ(frames()->getSpriteFrameByName("f"), second);
  EXPECT_EQ(second->getReferenceCount(), 1u);
  EXPECT_EQ(texture->getReferenceCount(), 2u);  // ours and the second frame's
  texture->release();
}

// The batch copies a sprite's quad where the sprite stands when inserted.
TEST_F(Caches, TheBatchCopiesQuadsWhereTheSpritesStood) {
  Texture2D* texture = makeTexture(32, 32);
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->getCapacity(), 29u);
  Sprite* glyph = Sprite::createWithTexture(texture, Rect(0, 0, 10, 20));
  // Anchored at the middle of its left edge, the 10 x 20 sprite at (0, 0) covers x 0 to 10 and y
  // -10 to 10. That gives the first quad its lower left corner at (0, -10); placed at x 10, the
  // second has its upper right corner at (20, 10).
  glyph->setAnchorPoint(Vec2(0, 0.5f));
  glyph->setPosition(0, 0);
  batch->insertQuadFromSprite(glyph, 0);
  glyph->setPosition(10, 0);
  batch->insertQuadFromSprite(glyph, 1);
  // Moving the sprite afterwards must leave both quads alone.
  glyph->setPosition(50, 50);
  ASSERT_EQ(batch->getTotalQuads(), 2u);
  EXPECT_EQ(batch->getQuads()[0].bl.vertices, (Vec3{0, -10, 0}));
  EXPECT_EQ(batch->getQuads()[1].tr.vertices, (Vec3{20, 10, 0}));

  Texture2D* other = makeTexture(4, 4);
  android::LogCapture capture;
  // Two inserts that must be refused: a sprite with another texture, and an index of 5 when the
  // batch holds only two quads. Each leaves one line in the log and the batch unchanged.
  batch->insertQuadFromSprite(Sprite::createWithTexture(other), 0);
  batch->insertQuadFromSprite(glyph, 5);
  EXPECT_EQ(batch->getTotalQuads(), 2u);
  EXPECT_EQ(capture.lines().size(), 2u);

  scene()->addChild(batch);
  tick(0);
  const auto& commands = director()->getRenderer()->getCommands();
  // Both quads are drawn with one command. Its rectangle encloses them, x 0 to 20 and y -10 to 10,
  // and two quads of four corners make 8 vertices.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].texture, texture);
  EXPECT_EQ(commands[0].rect, Rect(0, -10, 20, 20));
  EXPECT_EQ(commands[0].vertexCount, 8u);
  // An empty batch stays in the scene but must not send a command.
  batch->removeAllQuads();
  tick(0);
  EXPECT_TRUE(director()->getRenderer()->getCommands().empty());
  EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
  texture->release();
  other->release();
}

}  // namespace
