// Unpacks a downloaded update archive into the folder that holds it; the
// hot update is its one caller, on the background worker.
//
// What an archive may ask is bounded: an entry whose name is empty,
// absolute, has a ".." part or a backslash, or is 512 bytes or longer is
// refused (never cut short) and fails the whole extraction before anything
// of it is written, so nothing lands outside the folder. A link entry
// becomes a plain file holding its text. Each file is written under a
// temporary name beside its target and renamed over it only once it was
// written, closed, and its size and CRC-32 matched the archive's record;
// a failed or short write fails the extraction and leaves the old file
// whole. Files finished before a failure stay.
#pragma once

#include <string>

class ZipTool {
 public:
  // True when every entry of the archive has been written; false, with one
  // log line, at the first failure. The archive itself stays in place.
  static bool decompress(const std::string& zipPath);
};
