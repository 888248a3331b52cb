// What the last frame drew of a screen's parts: a part stands in the draw
// record when a textured draw of it or of a node inside it was recorded,
// and it drew where the scene places it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"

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

}  // namespace screendraws
