// Unpacks a zip archive into the folder that holds it. Not built yet: it
// notes the call and unpacks nothing.
#pragma once

#include <string>

class ZipTool {
 public:
  // True when every entry was written; the archive stays in place.
  static bool decompress(const std::string& zipPath);
};
