// The camera through which touches are dispatched and nodes drawn. The
// stand-in has one default 2D camera that looks straight at the scene, so a
// screen point in scene coordinates is the same point in the world.
#pragma once

#include "platform/engine/base/AffineTransform.h"
#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

class Camera : public Ref {
 public:
  static Camera* getDefaultCamera();
  // The camera that draws or dispatches right now: always the default one.
  static Camera* getVisitingCamera();

  Vec2 screenToWorld(const Vec2& screenPoint) const { return screenPoint; }
};

// True when the screen point, seen through the camera and taken into a
// node's space by worldToNode, lies in the rectangle (edges included). The
// point in node space goes to `nodePoint` when given.
bool isScreenPointInRect(const Vec2& screenPoint, const Camera* camera,
                         const AffineTransform& worldToNode, const Rect& rect, Vec2* nodePoint);
// The same against the node's content rectangle.
bool isScreenPointInNode(const Vec2& screenPoint, const Node* node, const Camera* camera = nullptr);

}  // namespace engine
