// Textures for tests: an upload of RGBA 8888 pixels of a plain colour and a
// given pixel size (content size in points), into a texture of any class,
// and a new uploaded texture whose one reference the caller owns.
#pragma once

#include <vector>

#include "platform/engine/director/Director.h"
#include "platform/engine/textures/Texture2D.h"

inline bool uploadTexture(engine::Texture2D* texture, int pixelsWide, int pixelsHigh,
                          bool premultiplied = true) {
  std::vector<unsigned char> pixels(static_cast<size_t>(pixelsWide) * pixelsHigh * 4, 0x80);
  float scale = engine::Director::getInstance()->getContentScaleFactor();
  return texture->initWithData(
      pixels.data(), pixels.size(), engine::PixelFormat::RGBA8888, pixelsWide, pixelsHigh,
      engine::Size(static_cast<float>(pixelsWide) / scale, static_cast<float>(pixelsHigh) / scale),
      premultiplied);
}

inline engine::Texture2D* makeTexture(int pixelsWide, int pixelsHigh, bool premultiplied = true) {
  auto* texture = new engine::Texture2D;
  uploadTexture(texture, pixelsWide, pixelsHigh, premultiplied);
  return texture;
}
