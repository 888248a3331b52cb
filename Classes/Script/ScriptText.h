// The framing of stored script files. A script is plain Lua source, or
// enciphered with AES-256 in ECB mode over every whole 16-byte block (a
// shorter tail stays as stored); the first five bytes tell which. An
// optional UTF-8 byte order mark is skipped after deciphering.
#pragma once

#include <cstddef>
#include <string>

// The first-bytes test: true when the buffer looks enciphered. Line feeds,
// carriage returns and printable ASCII pass; a Lua comment ("--") within
// the first five bytes ends the test as plain; any other byte means
// enciphered. Only the bytes the buffer has are examined.
bool isNeedDecrypt(const unsigned char* data, size_t size);

// The text to load from a stored file: deciphered when asked (under the
// process-wide script key), then without its byte order mark.
std::string scriptReading(const unsigned char* data, size_t size, bool decipher);
