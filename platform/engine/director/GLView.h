// The view: the window's frame size in pixels and the design resolution the
// scenes are laid out in. Nothing is drawn; the sizes are real.
//
// Policies: EXACT_FIT stretches the design area to the frame; SHOW_ALL fits
// it whole (the smaller scale); NO_BORDER fills the frame (the larger
// scale), so part of the design area may lie outside the visible area.
#pragma once

#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL };

// The graphics context attributes asked for before the view exists.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisamplingCount = 0;
};

class GLView : public Ref {
 public:
  // A view whose frame starts at the default window size, 960 x 640.
  static GLView* create(const std::string& viewName);
  bool init(const std::string& viewName);

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const std::string& getViewName() const { return m_viewName; }
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return m_frameSize; }
  // Until a design resolution is set, it equals the frame size.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return m_designSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // A window pixel (origin top-left, y down) as a point of the scene.
  Vec2 screenToScene(const Vec2& pixel) const;

 private:
  void updateScale();

  std::string m_viewName;
  Size m_frameSize{960, 640};
  Size m_designSize{960, 640};
  bool m_designSet = false;
  ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
  float m_scaleX = 1;
  float m_scaleY = 1;
};

}  // namespace engine
