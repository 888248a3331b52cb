// The CCZ container of compressed pictures: a 16-byte head ("CCZ!", a
// compression type, a version, 4 reserved bytes and the inflated length,
// big-endian) and a zlib stream. Enciphered containers ("CCZp") need their
// package's key and are read by the package reader, not here.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

bool isCCZ(const unsigned char* data, size_t length);

// Inflates a "CCZ!" container: compression type 0 (zlib) and version 2 or
// below only. The announced length must be above 0 and within the
// configuration's page cap before anything is allocated; `outLength` is
// what the stream really gave. False, with one log line, otherwise.
bool inflateCCZ(const unsigned char* data, size_t length, std::unique_ptr<unsigned char[]>& out,
                size_t& outLength);

}  // namespace engine
