// The cipher of enciphered ("CCZp") page blocks. A page key is 128 bits,
// given as 32 hexadecimal digits. Its key stream is 1024 words, all zero,
// encrypted in place with XXTEA (Wheeler and Needham's corrected block TEA:
// delta 0x9E3779B9, 6 + 52 / 1024 = 6 rounds) under the key. Decoding XORs
// the block's words with the stream: every word of the first 512, then every
// 64th word (512, 576, 640, ...); the stream index advances by one per XORed
// word and wraps from 1023 to 0. XOR is its own inverse, so the same pass
// enciphers a plain block.
//
// Words are little-endian 32-bit values at any byte alignment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class PvrKey {
 public:
  static constexpr size_t kStreamWords = 1024;

  // Reads four 8-digit hexadecimal numbers ("%8X%8X%8X%8X"); parts the text
  // does not give are 0. The stream is rebuilt on next use.
  void setKey(const std::string& text);
  const std::array<uint32_t, 4>& parts() const { return _uEncryptedPvrKeyParts; }

  // The key stream, built on first use after a new key.
  const std::array<uint32_t, kStreamWords>& stream();
  // XORs `count` words starting at `words` with the stream, as above.
  void ccDecodeEncodedPvr(unsigned char* words, size_t count);

 private:
  std::array<uint32_t, 4> _uEncryptedPvrKeyParts{};
  std::array<uint32_t, kStreamWords> _uEncryptionKey{};
  bool _bEncryptionKeyIsValid = false;
};
