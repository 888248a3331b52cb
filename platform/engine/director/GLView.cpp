// Scales and the visible area follow from the frame, the design size and
// the policy; they are recomputed whenever one of these changes.
#include "platform/engine/director/GLView.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// Relates frame pixels to design points. The setters store the frame, the design size and the
// policy, then updateScale derives the two scale factors that the visible area and the touch
// conversion read. The context attributes are separate, shared by all views, and copied in and out
// under the mutex.
std::mutex g_attrsMutex;
GLContextAttrs g_attrs;

}  // namespace

GLView* GLView::create(const std::string& viewName) { return engine::create<GLView>(viewName); }

bool GLView::init(const std::string& viewName) {
  m_viewName = viewName;
  return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
  std::lock_guard<std::mutex> lock(g_attrsMutex);
  g_attrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
  std::lock_guard<std::mutex> lock(g_attrsMutex);
  return g_attrs;
}

void GLView::setFrameSize(float width, float height) {
  m_frameSize = Size(width, height);
  // Until a design size is set, it follows the frame, so one point is one pixel.
  if (!m_designSet) m_designSize = m_frameSize;
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  m_designSize = Size(width, height);
  m_designSet = true;
  m_policy = policy;
  updateScale();
}

void GLView::updateScale() {
  // For a 1920 x 1080 frame and a 960 x 640 design, sx is 2 and sy 1.6875: NO_BORDER takes 2 and
  // crops the height, SHOW_ALL takes 1.6875 and leaves bars at the sides.
  float sx = m_frameSize.width / m_designSize.width;
  float sy = m_frameSize.height / m_designSize.height;
  switch (m_policy) {
    case ResolutionPolicy::EXACT_FIT:
      m_scaleX = sx, m_scaleY = sy;
      break;
    case ResolutionPolicy::NO_BORDER:
      m_scaleX = m_scaleY = std::max(sx, sy);
      break;
    case ResolutionPolicy::SHOW_ALL:
      m_scaleX = m_scaleY = std::min(sx, sy);
      break;
  }
}

Size GLView::getVisibleSize() const {
  if (m_policy != ResolutionPolicy::NO_BORDER) return m_designSize;
  // In that example NO_BORDER shows 960 x 540 points, and the origin below becomes (0, 50).
  return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
}

Vec2 GLView::getVisibleOrigin() const {
  if (m_policy != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
  Size visible = getVisibleSize();
  return Vec2((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
}

Vec2 GLView::screenToScene(const Vec2& pixel) const {
  // The design area is centred in the frame.
  float viewW = m_designSize.width * m_scaleX;
  float viewH = m_designSize.height * m_scaleY;
  // These margins are positive for bars and negative where the design is cropped.
  float left = (m_frameSize.width - viewW) / 2;
  float top = (m_frameSize.height - viewH) / 2;
  // Screen y grows downwards and scene y upwards, hence the flip. With viewH 1280 and top -100,
  // pixel y 0 gives (1280 - 100) / 2 = 590, the upper visible edge.
  return Vec2((pixel.x - left) / m_scaleX, (viewH - (pixel.y - top)) / m_scaleY);
}

}  // namespace engine
