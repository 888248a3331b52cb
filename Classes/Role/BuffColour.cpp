/*
 * Reads a colour over a white default, so "{10,20" gives (10, 20, 255).
 */
#include "Role/BuffColour.h"

#include "Role/CreatureText.h"

BuffColour readBuffColour(std::string_view text) {
  int32_t rgb[3] = {255, 255, 255};
  scanBracedInts(text, rgb, 3);
  return {rgb[0], rgb[1], rgb[2]};
}
