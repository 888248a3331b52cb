// The readers of compressed pictures on arbitrary bytes: PVR v3 (in place
// and copying), PKM 2.0, the general loader with CCZ containers, and
// ZrImage's container reader. The first byte sets the device: bit 0 ETC1,
// bit 1 PVRTC, bit 2 both ETC2 codes listed, bit 3 BGRA 8888, bit 4 S3TC;
// bits 5-7 pick the reader. The rest is the file. Every level of an
// accepted picture is read whole and uploaded.
#include <memory>

#include "FuzzSupport.h"
#include "ZrExtend/ZrImage.h"
#include "platform/engine/Engine.h"

namespace {

void useDevice(uint8_t flags) {
  engine::Configuration* conf = engine::Configuration::getInstance();
  conf->setSupportsETC(flags & 1);
  conf->setSupportsPVRTC(flags & 2);
  conf->setCompressedTextureFormats(flags & 4 ? std::vector<uint32_t>{0x9274, 0x9278}
                                              : std::vector<uint32_t>{});
  conf->setSupportsBGRA8888(flags & 8);
  conf->setSupportsS3TC(flags & 16);
  // Containers may announce up to 1 MiB here, so each input stays quick.
  conf->setMaxPageBytes(1u << 20);
}

bool read(ZrImage& image, int reader, const uint8_t* data, size_t size) {
  switch (reader) {
    case 0:
      return image.initWithPVRv3DataForData(data, size);
    case 1:
      return image.initWithPVRData(data, size);
    case 2:
      return image.initWithETC2Data(data, size);
    case 3:
      return image.initPvr3WithImageData(data, static_cast<ssize_t>(size));
    default:
      return image.initWithImageData(data, size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  useDevice(data[0]);
  auto* image = new ZrImage();
  if (read(*image, data[0] >> 5, data + 1, size - 1)) {
    FUZZ_CHECK(image->getData() != nullptr);
    FUZZ_CHECK(image->getNumberOfMipmaps() >= 1);
    FUZZ_CHECK(image->getWidth() >= 1 && image->getHeight() >= 1);
    for (int i = 0; i < image->getNumberOfMipmaps(); ++i)
      fuzz::touch(image->getMipmaps()[i].address, image->getMipmaps()[i].len);
    if (image->isUnpacked())
      FUZZ_CHECK(image->getDataLen() == engine::getLevelBytes(image->getRenderFormat(),
                                                              image->getWidth(),
                                                              image->getHeight()));
    auto* texture = new engine::Texture2D();
    if (texture->initWithImage(image)) FUZZ_CHECK(texture->getName() != 0);
    texture->release();
  } else {
    FUZZ_CHECK(image->getData() == nullptr);
  }
  image->release();
  fuzz::quietLog().endInput();
  return 0;
}
