// A render target: draws made between begin() and end() go into it instead
// of the screen (the renderer stamps them with it), and end() paints them
// into its pixels (Painter.h), over what they held (clear, transparent
// black, at first). Its point (0, 0) is the scene's. The node shows its
// picture through a sprite of its texture, which end() brings up to date.
// Sizes are in points; the pixels are points times the content scale
// factor.
//
// Saving writes a real JPEG (no alpha) or PNG (with alpha) of the pixel
// size at the start of a later frame, then calls back with the full path;
// a relative name is put under the writable path, an absolute one used as
// it is. A failed write is logged and not called back. The render texture
// stays alive until the save has run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/textures/Image.h"

namespace engine {

class Sprite;

class RenderTexture : public Node {
 public:
  using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;

  // RGBA8888 pixels; null for an empty size.
  static RenderTexture* create(int width, int height);
  ~RenderTexture() override;
  using Node::init;
  bool init(int width, int height);

  void begin();
  void end();

  Sprite* getSprite() const { return m_sprite; }

  // JPEG or PNG; false (nothing is queued) for another format.
  bool saveToFile(const std::string& fileName, Image::Format format, SaveCallback callback);
  // The pixels as a new image (RGBA8888, rows top to bottom) of one
  // reference the caller owns.
  Image* newImage() const;

  void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) override;

 private:
  Sprite* m_sprite = nullptr;  // held
  int m_pixelsWide = 0;
  int m_pixelsHigh = 0;
  std::vector<unsigned char> m_pixels;  // RGBA8888
  size_t m_firstCommand = 0;            // the renderer's count at begin()
};

}  // namespace engine
