// MD5 digests (RFC 1321) of texts and byte buffers, handed back as 32
// lower-case hexadecimal digits. Used for the salted login password, the
// downloaded update archives and the scripts' digests and signatures.
#pragma once

#include <cstdint>
#include <string>

class c_md5_creator {
 public:
  struct s_ctx {
    uint32_t state[4];
    uint32_t count[2];  // bits processed, low word first
    unsigned char buffer[64];
  };

  // Both write the 16 digest bytes into digest (room for 16 bytes).
  // The text form digests up to the text's terminating zero byte.
  std::string make(const char* text, unsigned char* digest);
  std::string make(const unsigned char* data, unsigned long size, unsigned char* digest);

 private:
  void _update(const unsigned char* input, uint32_t length);
  void _final(unsigned char* digest);
  static void _transform(uint32_t* state, const unsigned char* block);
  static void _encode(unsigned char* out, const uint32_t* in, uint32_t length);
  static void _decode(uint32_t* out, const unsigned char* in, uint32_t length);

  static uint32_t _f(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
  static uint32_t _g(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
  static uint32_t _h(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
  static uint32_t _i(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }
  static uint32_t _rotate_left(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
  static void _ff(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    a = _rotate_left(a + _f(b, c, d) + x + ac, s) + b;
  }
  static void _gg(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    a = _rotate_left(a + _g(b, c, d) + x + ac, s) + b;
  }
  static void _hh(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    a = _rotate_left(a + _h(b, c, d) + x + ac, s) + b;
  }
  static void _ii(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac) {
    a = _rotate_left(a + _i(b, c, d) + x + ac, s) + b;
  }

  s_ctx m_context{};
};
