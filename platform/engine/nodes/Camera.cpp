// One camera for the whole process.
#include "platform/engine/nodes/Camera.h"

#include "platform/engine/nodes/Node.h"

namespace engine {

Camera* Camera::getDefaultCamera() {
  static Camera* camera = new Camera;  // lives as long as the process
  return camera;
}

Camera* Camera::getVisitingCamera() { return getDefaultCamera(); }

bool isScreenPointInRect(const Vec2& screenPoint, const Camera* camera,
                         const AffineTransform& worldToNode, const Rect& rect, Vec2* nodePoint) {
  // A null camera stands for the default one.
  const Camera* cam = camera ? camera : Camera::getDefaultCamera();
  Vec2 p = worldToNode.apply(cam->screenToWorld(screenPoint));
  // Written before the test, so the caller gets the point even when it lies outside.
  if (nodePoint) *nodePoint = p;
  return rect.containsPoint(p);
}

bool isScreenPointInNode(const Vec2& screenPoint, const Node* node, const Camera* camera) {
  if (!node) return false;
  // The rectangle starts at the node's own origin: for a size of 100 by 50, the node-space point
  // (100, 50) still counts and (101, 50) does not.
  const Size& s = node->getContentSize();
  return isScreenPointInRect(screenPoint, camera, node->getWorldToNodeTransform(),
                             Rect(0, 0, s.width, s.height), nullptr);
}

}  // namespace engine
