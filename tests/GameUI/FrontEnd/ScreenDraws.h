// What the last frame drew of a screen's parts: a part stands in the draw
// record when a textured draw of it or of a node inside it was recorded,
// and it drew where the scene places it. And the platform's screenshot of
// a screen against a reference picture kept beside these tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Utils/UIHelper.h"
#include "Utils/UitlsNatives.h"
#include "platform/engine/Engine.h"
#include "platform/engine/textures/Image.h"

namespace screendraws {

inline bool inside(const engine::Node* node, const engine::Node* part) {
  for (; node; node = node->getParent())
    if (node == part) return true;
  return false;
}

// The textured draws under the part, with the first one's origin.
struct Drawn {
  int draws = 0;
  engine::Vec2 at;
};

inline Drawn drawnOf(const engine::Node* part) {
  Drawn drawn;
  for (const engine::RenderCommand& c :
       engine::Director::getInstance()->getRenderer()->getCommands()) {
    if (!c.texture || !inside(c.node, part)) continue;
    if (drawn.draws++ == 0) drawn.at = {c.transform.tx, c.transform.ty};
    if (c.node == part) drawn.at = {c.transform.tx, c.transform.ty};
  }
  return drawn;
}

// The part drew, placed at that point of its parent.
inline ::testing::AssertionResult drewAt(const engine::Node* part, const engine::Vec2& at) {
  if (!part) return ::testing::AssertionFailure() << "no such part";
  if (drawnOf(part).draws == 0) return ::testing::AssertionFailure() << "nothing drawn";
  const engine::Vec2 placed = part->getPosition();
  if (placed != at)
    return ::testing::AssertionFailure() << "placed at (" << placed.x << ", " << placed.y
                                         << "), not (" << at.x << ", " << at.y << ")";
  return ::testing::AssertionSuccess();
}

// The pixels of a PNG or JPEG file; empty when it does not decode.
struct Pixels {
  int width = 0;
  int height = 0;
  size_t channels = 0;
  std::vector<unsigned char> data;
};

inline Pixels pixelsOf(const std::string& path) {
  const engine::Bytes bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
  Pixels pixels;
  auto* image = new engine::Image;
  if (!bytes.empty() && image->initWithImageData(bytes.data(), bytes.size())) {
    pixels.width = image->getWidth();
    pixels.height = image->getHeight();
    pixels.channels = image->getDataLen() / static_cast<size_t>(pixels.width * pixels.height);
    pixels.data.assign(image->getData(), image->getData() + image->getDataLen());
  }
  image->release();
  return pixels;
}

// The pixels that differ by more than `step` in a channel, out of all.
inline double differing(const Pixels& a, const Pixels& b, int step) {
  size_t off = 0;
  const size_t count = a.data.size() / a.channels;
  for (size_t p = 0; p < count; ++p)
    for (size_t c = 0; c < a.channels; ++c)
      if (std::abs(a.data[p * a.channels + c] - b.data[p * a.channels + c]) > step) {
        ++off;
        break;
      }
  return static_cast<double>(off) / static_cast<double>(count);
}

// The running scene's screenshot, as the screenshot button takes it, named
// "<name>.png", against "reference/<name>.png": the same size, and at most
// one pixel in a hundred off by more than 24 in a channel. `frame` runs a
// frame while the file is awaited. A screenshot that differs, or has no
// reference yet, is kept in the build folder as "<name>.actual.png".
inline ::testing::AssertionResult matchesReference(const std::string& name,
                                                   const std::function<void()>& frame) {
  namespace fs = std::filesystem;
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  const std::string file = writable + name + ".png";
  fs::remove(file);
  utility_handler::setCameraPath(writable.c_str());
  screenCapture(name + ".png", nullptr);
  for (int i = 0; i < 10 && !fs::exists(file); ++i) frame();
  utility_handler::setCameraPath("");
  const Pixels shot = pixelsOf(file);
  if (shot.width <= 0) return ::testing::AssertionFailure() << "no screenshot";
  const std::string kept = std::string(build_settings::kBinaryDir) + "/" + name + ".actual.png";
  fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
  const Pixels reference = pixelsOf(std::string(build_settings::kSourceDir) +
                                    "/tests/GameUI/FrontEnd/reference/" + name + ".png");
  if (reference.width <= 0)
    return ::testing::AssertionFailure() << "no reference picture; the screenshot is " << kept;
  if (shot.width != reference.width || shot.height != reference.height ||
      shot.channels != reference.channels)
    return ::testing::AssertionFailure()
           << shot.width << " x " << shot.height << " against the reference's " << reference.width
           << " x " << reference.height << "; the screenshot is " << kept;
  const double off = differing(shot, reference, 24);
  if (off > 0.01)
    return ::testing::AssertionFailure()
           << off * 100 << " % of the pixels differ; the screenshot is " << kept;
  fs::remove(kept);
  return ::testing::AssertionSuccess();
}

}  // namespace screendraws
