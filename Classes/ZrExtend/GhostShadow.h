// The after-image trail of the treasure companion. While it has frames
// left to draw, every third drawn frame keeps a copy of the target
// sprite's current triangles where the companion (the trail's parent)
// stands, in a ring of five copies reused in turn; each frame it draws the
// copies that hold geometry, oldest first, each at the position it was
// kept, with brightness rising from the oldest (40) to the newest (208).
#pragma once

#include <deque>
#include <memory>

#include "ZrExtend/TrianglesCommandEx.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}

class GhostShadow : public engine::Node {
 public:
  static constexpr int kCopies = 5;

  static GhostShadow* create();
  bool init() override;

  // The sprite whose frames are copied; not held.
  void setTarget(engine::Sprite* target) { _pTarget = target; }
  int getInterval() const { return _interval; }
  void setDrawCount(int frames) { _drowCount = frames; }
  int getDrawCount() const { return _drowCount; }
  // No frames left to draw and every copy emptied.
  void clear();
  // The kept copies, oldest first.
  const std::deque<std::unique_ptr<TrianglesCommandEx>>& getCommands() const {
    return _trianglesCommand;
  }

  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;
  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
            uint32_t flags) override;

 private:
  void updateCommand(const engine::AffineTransform& transform);
  engine::Vec2 companionPosition() const;

  int _interval = 3;
  int _lastinterval = 0;
  int _drowCount = 0;
  engine::Sprite* _pTarget = nullptr;
  std::deque<std::unique_ptr<TrianglesCommandEx>> _trianglesCommand;
};
