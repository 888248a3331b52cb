// Path and tap helpers; no state beyond the time of the previous tap.
#include "Tools/Tools.h"

namespace Tools {

std::string basename(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(0, cut);
}

}  // namespace Tools
