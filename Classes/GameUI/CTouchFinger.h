// The tap marker, as far as the map manager uses it so far: a layer of the
// world scene that the map switches on at every opening and off at every
// close. The marker is not played where a touch begins yet: the switches
// are noted.
#pragma once

#include "platform/engine/nodes/Layer.h"

class CTouchFinger : public engine::Layer {
 public:
  void Active();
  void Inactive();
};
