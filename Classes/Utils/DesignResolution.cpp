/*
 * Derives a design size with the frame's own proportions and installs it on the director's view.
 * Because the proportions match, the no-border fit has nothing to crop.
 */
#include "Utils/DesignResolution.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/director/GLView.h"

namespace {

const engine::Size designResolutionSize(1280, 720);

}  // namespace

engine::Size designResolutionFor(const engine::Size& frame) {
  // A 1024 x 768 frame has ratio 0.75 and gives 1280 x 960; 2400 x 1080 has 0.45 and gives 1600 x
  // 720.
  const float ratio = frame.height / frame.width;
  if (static_cast<double>(ratio) >= 0.6)
    return engine::Size(designResolutionSize.width,
                        designResolutionSize.width * frame.height / frame.width);
  return engine::Size(designResolutionSize.height * frame.width / frame.height,
                      designResolutionSize.height);
}

void applyDesignResolution() {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  if (!view) return;
  const engine::Size size = designResolutionFor(view->getFrameSize());
  view->setDesignResolutionSize(size.width, size.height, engine::ResolutionPolicy::NO_BORDER);
}
