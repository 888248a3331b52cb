// ZrSprite over a texture without a package: nothing drawn before the
// pixels are on the device, its own reference on the texture held until
// the first draw after that, and no texture after clearTexture2D.
#include <gtest/gtest.h>

#include "ZrExtend/ZrSprite.h"
#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using ZrSpriteTest = EngineTest;

size_t drawsOf(const Texture2D* texture) {
  size_t n = 0;
  for (const RenderCommand& c : Director::getInstance()->getRenderer()->getCommands()) {
    n += c.texture == texture;
  }
  return n;
}

TEST_F(ZrSpriteTest, DrawsOnceTheTextureIsLoaded) {
  auto* texture = new ZrTexture2D();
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
  sprite->clearTexture2D();
  tick(0);
  EXPECT_EQ(drawsOf(texture), 0u);
  EXPECT_EQ(texture->getReferenceCount(), 1u);
  EXPECT_FALSE(texture->isStatusOK()) << "the owner alone: its memory went back";
  texture->release();
}

}  // namespace
