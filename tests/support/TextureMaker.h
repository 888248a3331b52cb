// Textures for tests: an uploaded RGBA 8888 texture of a given pixel size,
// its pixels a plain colour. The caller owns the one reference.
#pragma once

#include <vector>

#include "platform/engine/director/Director.h"
#include "platform/engine/textures/Texture2D.h"

inline engine::Texture2D* makeTexture(int pixelsWide, int pixelsHigh, bool premultiplied = true) {
  std::vector<unsigned char> pixels(static_cast<size_t>(pixelsWide) * pixelsHigh * 4, 0x80);
  auto* texture = new engine::Texture2D;
  float scale = engine::Director::getInstance()->getContentScaleFactor();
  texture->initWithData(pixels.data(), pixels.size(), engine::PixelFormat::RGBA8888, pixelsWide,
                        pixelsHigh,
                        engine::Size(static_cast<float>(pixelsWide) / scale,
                                     static_cast<float>(pixelsHigh) / scale),
                        premultiplied);
  return texture;
}
