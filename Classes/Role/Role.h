// What the lower subsystems read of a role that stands on the map: whether
// it shows, whether it is dead, and how far its body animation has come.
// The role classes implement it.
#pragma once

class Role {
 public:
  virtual ~Role() = default;
  // True when the role's display node is visible.
  virtual bool isVisible() const = 0;
  // True while the role's dead attribute is 1.
  virtual bool isDead() const = 0;
  // The frame counter of the body animation (1 for its first frame); -1
  // when the role has no body actor in its current display state.
  virtual int getBodyFrame() const = 0;
};
