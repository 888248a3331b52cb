// The render texture: draws between begin and end go into it, and a save
// writes a real JPEG of its pixel size, read back by libjpeg-turbo's djpeg,
// then calls back at a later frame.
#include <gtest/gtest.h>

#include <string>

#include "PictureFixtures.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

class RenderTextures : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_savedWritable = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->setWritablePath(m_dir.path() + "writable/");
  }
  void TearDown() override {
    FileUtils::getInstance()->setWritablePath(m_savedWritable);
    EngineTest::TearDown();
  }
  TempFolder m_dir;
  std::string m_savedWritable;
};

// What djpeg decodes from the file: width, height and channels.
Netpbm decoded(const std::string& path) {
  std::string out = path + ".ppm";
  Netpbm picture;
  if (runTool("djpeg -pnm '" + path + "' > '" + out + "'")) parseNetpbm(readBytes(out), picture);
  return picture;
}

TEST_F(RenderTextures, DrawsBetweenBeginAndEndGoIntoTheTarget) {
  Texture2D* texture = makeTexture(8, 8);
  RenderTexture* target = RenderTexture::create(64, 32);
  ASSERT_NE(target, nullptr);
  Sprite* sprite = Sprite::createWithTexture(texture);
  scene()->addChild(sprite);
  Renderer* renderer = director()->getRenderer();
  renderer->clear();
  target->begin();
  scene()->visit(renderer, AffineTransform::IDENTITY, 0);
  target->end();
  sprite->visit(renderer, AffineTransform::IDENTITY, 0);
  ASSERT_EQ(renderer->getCommands().size(), 2u);
  EXPECT_EQ(renderer->getCommands()[0].target, target);
  EXPECT_EQ(renderer->getCommands()[1].target, nullptr);
  texture->release();
}

TEST_F(RenderTextures, ShownOnScreenItIsASpriteOfItsTexture) {
  RenderTexture* target = RenderTexture::create(20, 10);
  target->setPosition(100, 100);
  scene()->addChild(target);
  tick(0);
  const auto& commands = director()->getRenderer()->getCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].texture, target->getSprite()->getTexture());
  EXPECT_EQ(commands[0].rect, Rect(0, 0, 20, 10));
  EXPECT_EQ(commands[0].transform.tx, 100);
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

// The screenshot's path: an absolute name is used as it is, the JPEG has
// the pixel size (points times the content scale factor) and no alpha, and
// the callback comes at the next frame with the full path.
TEST_F(RenderTextures, ASaveWritesAJpegOfThePixelSizeAndCallsBackAtALaterFrame) {
  director()->setContentScaleFactor(2);
  RenderTexture* target = RenderTexture::create(30, 20);
  target->retain();
  std::string path = m_dir.path() + "shot.png";
  int calls = 0;
  std::string called;
  ASSERT_TRUE(
      target->saveToFile(path, Image::Format::JPG, [&](RenderTexture* rt, const std::string& p) {
        EXPECT_EQ(rt, target);
        ++calls;
        called = p;
      }));
  EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path));
  EXPECT_EQ(calls, 0);
  tick(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(called, path);
  Netpbm picture = decoded(path);
  EXPECT_EQ(picture.width, 60);
  EXPECT_EQ(picture.height, 40);
  EXPECT_EQ(picture.depth, 3);
  ASSERT_FALSE(picture.pixels.empty());
  EXPECT_LT(picture.pixels[0], 16);
  Image* pixels = target->newImage();
  EXPECT_EQ(pixels->getWidth(), 60);
  EXPECT_EQ(pixels->getHeight(), 40);
  EXPECT_EQ(pixels->getRenderFormat(), PixelFormat::RGBA8888);
  pixels->release();
  tick(0);
  EXPECT_EQ(calls, 1);
  target->release();
}

// The save keeps the render texture alive until it has run.
TEST_F(RenderTextures, ARelativeNameGoesUnderTheWritablePathAndTheTargetLivesUntilTheSave) {
  FileUtils::getInstance()->createDirectory(m_dir.path() + "writable/");
  RenderTexture* target = RenderTexture::create(4, 4);
  std::string called;
  target->saveToFile("cap.jpg", Image::Format::JPG,
                     [&](RenderTexture*, const std::string& p) { called = p; });
  EXPECT_EQ(target->getReferenceCount(), 2u);
  tick(0);
  EXPECT_EQ(called, m_dir.path() + "writable/cap.jpg");
  EXPECT_EQ(decoded(called).width, 4);
}

TEST_F(RenderTextures, AFailedOrRefusedSaveDoesNotCallBack) {
  RenderTexture* target = RenderTexture::create(4, 4);
  int calls = 0;
  auto count = [&](RenderTexture*, const std::string&) { ++calls; };
  EXPECT_FALSE(target->saveToFile(m_dir.path() + "x.pvr", Image::Format::PVR, count));
  android::LogCapture capture;
  EXPECT_TRUE(target->saveToFile(m_dir.path() + "no/such/folder/x.jpg", Image::Format::JPG, count));
  tick(0);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(capture.contains("x.jpg"));
}

}  // namespace
