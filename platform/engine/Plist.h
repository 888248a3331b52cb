// Property lists in their XML form: a dictionary read from text into a value
// map, and a value map written back as text. Only the XML form is read;
// binary plists are refused.
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/Value.h"

namespace engine {

class Plist {
 public:
  // Parses a plist whose top value is a dictionary. On failure the map is
  // empty and `error` (when given) says why.
  static ValueMap parseDictionary(const char* data, size_t size, std::string* error);
  // The map as a complete plist document. NONE values have no plist form and
  // are left out with their keys.
  static std::string writeDictionary(const ValueMap& map);
};

}  // namespace engine
