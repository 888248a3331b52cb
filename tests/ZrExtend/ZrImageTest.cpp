// ZrImage: the page buffer it takes over, read in place, and the container
// reader that copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "ZrExtend/ZrImage.h"
#include "platform/android/Log.h"
#include "platform/engine/Engine.h"
#include "support/PvrFiles.h"

using namespace engine;

namespace {

class ZrImages : public ::testing::Test {
 protected:
  // The capabilities belong to a shared singleton. If they were left set, a later test that
  // expects software decoding would find the compressed formats supported.
  void TearDown() override { Configuration::getInstance()->resetDeviceCapabilities(); }
};

// An image of 8 by 8 pixels is 2 by 2 blocks of 4 by 4, so four blocks of 16 bytes. The seed makes
// the content repeatable and lets two pages differ.
Bytes etc2Page(unsigned seed) {
  pvr::Head head;
  head.format = pvr::kETC2A;
  head.width = 8;
  head.height = 8;
  Bytes blocks(size_t{4} * 16);
  std::mt19937 random(seed);
  for (unsigned char& b : blocks) b = static_cast<unsigned char>(random());
  return pvr::file(head, blocks);
}

// A malloc'd copy, as the zip pool hands pages out.
ZrImage::UnzipBuffer heapCopy(const Bytes& b) {
  ZrImage::UnzipBuffer p(static_cast<unsigned char*>(std::malloc(b.size())));
  std::memcpy(p.get(), b.data(), b.size());
  return p;
}

TEST_F(ZrImages, APageIsReadInsideTheBufferItTakesOver) {
  // With these formats listed as supported the data may stay compressed; the next test leaves them
  // out and gets decoded pixels.
  Configuration::getInstance()->setCompressedTextureFormats({0x9274, 0x9278});
  Bytes page = etc2Page(1);
  ZrImage::UnzipBuffer buffer = heapCopy(page);
  // The address is noted before the buffer is moved away, since afterwards the image owns it.
  const unsigned char* at = buffer.get();
  auto* image = new ZrImage();
  ASSERT_TRUE(image->initPvr3WithImageUnzipData(std::move(buffer), page.size()));
  // The header takes 52 bytes and the blocks follow it, so equality here proves that nothing was
  // copied.
  EXPECT_EQ(image->getData(), at + 52);
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::ETC2_RGBA);
  EXPECT_FALSE(image->isUnpacked());

  // A second page replaces the first, which is freed.
  Bytes next = etc2Page(2);
  ZrImage::UnzipBuffer second = heapCopy(next);
  const unsigned char* secondAt = second.get();
  ASSERT_TRUE(image->initPvr3WithImageUnzipData(std::move(second), next.size()));
  EXPECT_EQ(image->getData(), secondAt + 52);
  // An image made with new starts with one reference, so this release destroys it together with
  // the page it holds.
  image->release();
}

TEST_F(ZrImages, APageDecodedInSoftwareHasPixelsOfItsOwn) {
  Bytes page = etc2Page(3);
  ZrImage::UnzipBuffer buffer = heapCopy(page);
  const unsigned char* at = buffer.get();
  auto* image = new ZrImage();
  ASSERT_TRUE(image->initPvr3WithImageUnzipData(std::move(buffer), page.size()));
  EXPECT_TRUE(image->isUnpacked());
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
  // The pixels must start before the page or at or after its end, so not inside the compressed
  // input.
  EXPECT_TRUE(image->getData() < at || image->getData() >= at + page.size());
  EXPECT_EQ(image->getDataLen(), 8u * 8u * 4u);
  image->release();
}

TEST_F(ZrImages, ARefusedPageIsStillFreedWithTheImage) {
  Bytes page = etc2Page(4);
  // Spoils the first byte of the header, so the page is refused after its buffer has been handed
  // over.
  page[0] = 'X';
  android::LogCapture log;
  auto* image = new ZrImage();
  EXPECT_FALSE(image->initPvr3WithImageUnzipData(heapCopy(page), page.size()));
  EXPECT_FALSE(image->initPvr3WithImageUnzipData(nullptr, 10));
  // A real buffer with a length of zero is refused as well, though ownership has already passed to
  // the image.
  EXPECT_FALSE(image->initPvr3WithImageUnzipData(heapCopy(page), 0));
  EXPECT_EQ(image->getData(), nullptr);
  image->release();
}

TEST_F(ZrImages, AContainerIsInflatedAndItsPvrCopied) {
  Bytes container = ccz::container(etc2Page(5));
  auto* image = new ZrImage();
  // The container stays with the test and is read twice by the same image. First no compressed
  // format is supported, so the page is decoded.
  ASSERT_TRUE(image->initPvr3WithImageData(container.data(), container.size()));
  EXPECT_EQ(image->getFileType(), Image::Format::PVR);
  EXPECT_EQ(image->getWidth(), 8);
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);

  // The same bytes now stay compressed: four blocks of 16 bytes, 64 in all, instead of 256 bytes
  // of decoded pixels.
  Configuration::getInstance()->setCompressedTextureFormats({0x9274, 0x9278});
  ASSERT_TRUE(image->initPvr3WithImageData(container.data(), container.size()));
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::ETC2_RGBA);
  EXPECT_EQ(image->getDataLen(), 4u * 16u);
  image->release();
}

TEST_F(ZrImages, OnlyContainersOfPvrPagesAreRead) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0};
  Bytes ofPng = ccz::container(png);
  Bytes page = etc2Page(6);
  Bytes damaged = ccz::container(page, 3);
  android::LogCapture log;
  auto* image = new ZrImage();
  EXPECT_FALSE(image->initPvr3WithImageData(ofPng.data(), ofPng.size()));
  // The container was inflated and its content recognised before the refusal, so the type is set
  // even though the call failed.
  EXPECT_EQ(image->getFileType(), Image::Format::PNG);
  EXPECT_FALSE(image->initPvr3WithImageData(page.data(), page.size()));  // not a container
  EXPECT_FALSE(image->initPvr3WithImageData(damaged.data(), damaged.size()));
  EXPECT_FALSE(image->initPvr3WithImageData(nullptr, 10));
  EXPECT_FALSE(image->initPvr3WithImageData(ofPng.data(), 0));
  EXPECT_FALSE(image->initJpgWithImageData(ofPng.data(), ofPng.size()));
  // None of the refused inputs may leave pixel data behind.
  EXPECT_EQ(image->getData(), nullptr);
  image->release();
}

}  // namespace
