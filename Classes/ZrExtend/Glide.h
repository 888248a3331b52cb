// The glide of the scroll and tree lists after a finger lets go: each
// frame the speed loses the damping toward 0.
#pragma once

// One frame of the glide; false once the speed reaches or passes 0, which
// ends it.
template <class T>
bool slowGlide(T& speed, T damping) {
  if (speed > 0) {
    speed -= damping;
    return speed > 0;
  }
  speed += damping;
  return speed < 0;
}
