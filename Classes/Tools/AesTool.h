// AES-256 in ECB mode over whole 16-byte blocks, in place, under one
// process-wide key: the cipher of enciphered script files. A tail shorter
// than a block stays as it was, so a buffer never changes size. Beside it,
// the file maker the log file relies on.
#pragma once

#include <string>

class AesTool {
 public:
  // Takes a key text of 0 to 63 bytes: its bytes, padded with zeros to 32,
  // are the key (bytes past the 32nd do not count). A longer or missing text
  // is refused and the earlier key stays in force.
  static bool InitAesKey(const char* key);
  // Both leave a null buffer or one shorter than a block untouched, and do
  // nothing but log before a key has been set.
  static void EncryptBuff(unsigned char* buffer, unsigned long size);
  static void DecryptBuff(unsigned char* buffer, unsigned long size);
};

// Makes sure a file exists at the path: true when it does or was created
// empty with its missing folders; true for an empty path; false for a path
// without a folder part, or when the folder or the file cannot be made.
bool DoMkFile(const std::string& path);
