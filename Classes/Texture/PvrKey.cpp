// XXTEA as published: the encoding half of the corrected block TEA.
#include "Texture/PvrKey.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
constexpr size_t kSecureWords = 512;
constexpr size_t kDistance = 64;

void xxteaEncrypt(uint32_t* v, size_t n, const std::array<uint32_t, 4>& key) {
  size_t rounds = 6 + 52 / n;
  uint32_t sum = 0;
  uint32_t z = v[n - 1];
  while (rounds-- > 0) {
    sum += kDelta;
    uint32_t e = (sum >> 2) & 3;
    for (size_t p = 0; p < n; ++p) {
      uint32_t y = v[(p + 1) % n];
      uint32_t mx =
          (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
      z = v[p] += mx;
    }
  }
}

uint32_t loadLittle(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void storeLittle(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

}  // namespace

void PvrKey::setKey(const std::string& text) {
  unsigned int parts[4] = {0, 0, 0, 0};
  std::sscanf(text.c_str(), "%8X%8X%8X%8X", &parts[0], &parts[1], &parts[2], &parts[3]);
  for (size_t i = 0; i < 4; ++i) _uEncryptedPvrKeyParts[i] = parts[i];
  _bEncryptionKeyIsValid = false;
}

const std::array<uint32_t, PvrKey::kStreamWords>& PvrKey::stream() {
  if (!_bEncryptionKeyIsValid) {
    _uEncryptionKey.fill(0);
    xxteaEncrypt(_uEncryptionKey.data(), kStreamWords, _uEncryptedPvrKeyParts);
    _bEncryptionKeyIsValid = true;
  }
  return _uEncryptionKey;
}

void PvrKey::ccDecodeEncodedPvr(unsigned char* words, size_t count) {
  const auto& key = stream();
  size_t b = 0;
  auto xorWord = [&](size_t i) {
    unsigned char* at = words + i * 4;
    storeLittle(at, loadLittle(at) ^ key[b]);
    b = (b + 1) % kStreamWords;
  };
  size_t i = 0;
  for (; i < count && i < kSecureWords; ++i) xorWord(i);
  for (; i < count; i += kDistance) xorWord(i);
}
