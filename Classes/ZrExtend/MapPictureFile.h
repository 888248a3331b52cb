// A map picture file of the writable folder, a mini map or a background
// chunk: a 4-byte name field, a 64-byte MD5 text, then a picture container
// whose first three signature bytes the file does not keep. The file is
// outside input (the cache folder and the content server), so its head is
// read and checked before its body: a body whose size cannot be that of
// the container its head announces is never read.
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/FileUtils.h"

enum class MapPictureRead {
  Short,      // no more than the head: nothing to show
  OtherMD5,   // the MD5 text is not the one expected
  Oversized,  // larger than the container it announces can be (one log line)
  Read,       // the whole file, its container's signature restored
};

constexpr size_t kMapPictureHead = 68;

MapPictureRead readMapPicture(const std::string& path, const std::string& md5, engine::Bytes* out);
