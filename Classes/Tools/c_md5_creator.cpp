// RFC 1321 as published: the context is set up afresh by every make call, so
// one object serves any number of digests, one at a time. Buffers of 4 GiB
// or more are fed in pieces, since one update takes a 32-bit length.
#include "Tools/c_md5_creator.h"

#include <cstdio>
#include <cstring>

namespace internal {
// Only the first byte is given; the initializer leaves the other 63 zero, so a prefix of any
// length is a single one bit followed by zeros. _final takes between 1 and 64 bytes of it, which
// the array just covers.
const unsigned char _padding[64] = {0x80};
}  // namespace internal

namespace {

constexpr uint32_t kInitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
// A piece of 2^30 bytes fits the 32-bit length and is a multiple of 64, so a full piece leaves the
// buffer position unchanged. Its 2^33 bits add 0 to the low count word and 2 to the high one.
constexpr unsigned long kLargestUpdate = 1ul << 30;

// Each snprintf writes two digits and a zero byte that the next pair overwrites. The last zero
// lands in text[32], hence 33 characters.
std::string toHex(const unsigned char* digest) {
  char text[33];
  for (size_t i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return std::string(text, 32);
}

}  // namespace

// A null text is digested as the empty text.
std::string c_md5_creator::make(const char* text, unsigned char* digest) {
  const char* bytes = text ? text : "";
  return make(reinterpret_cast<const unsigned char*>(bytes), std::strlen(bytes), digest);
}

std::string c_md5_creator::make(const unsigned char* data, unsigned long size,
                                unsigned char* digest) {
  m_context = s_ctx{};
  std::memcpy(m_context.state, kInitialState, sizeof kInitialState);
  // With size 0 the loop is skipped and data is not read; _final then pads the empty message to
  // one block.
  while (size > 0) {
    unsigned long piece = size < kLargestUpdate ? size : kLargestUpdate;
    _update(data, static_cast<uint32_t>(piece));
    data += piece;
    size -= piece;
  }
  // toHex reads the caller's array, not the context, so _final has to fill digest first.
  _final(digest);
  return toHex(digest);
}

void c_md5_creator::_update(const unsigned char* input, uint32_t length) {
  // The bit count also gives the fill level of the buffer: bytes so far modulo 64. It must be read
  // before the count moves on.
  uint32_t index = (m_context.count[0] >> 3) & 0x3F;
  uint32_t bits = length << 3;
  // An unsigned sum smaller than what was added has wrapped, so one is carried into the high word.
  // The shift by 3 drops the top three bits of length; the next line adds them there.
  if ((m_context.count[0] += bits) < bits) ++m_context.count[1];
  m_context.count[1] += length >> 29;
  uint32_t partLength = 64 - index;
  uint32_t i = 0;
  // With 10 bytes waiting and 100 arriving, 54 complete the first block, no further whole block
  // fits, and the last 46 go to the front of the buffer.
  if (length >= partLength) {
    std::memcpy(&m_context.buffer[index], input, partLength);
    _transform(m_context.state, m_context.buffer);
    for (i = partLength; i + 63 < length; i += 64) _transform(m_context.state, &input[i]);
    index = 0;
  }
  if (length > i) std::memcpy(&m_context.buffer[index], &input[i], length - i);
}

void c_md5_creator::_final(unsigned char* digest) {
  unsigned char bits[8];
  // The message length must be saved before padding, because _update counts the padding too.
  _encode(bits, m_context.count, 8);
  uint32_t index = (m_context.count[0] >> 3) & 0x3F;
  // Padding stops 8 bytes short of a block end to leave room for the length. A 3-byte message gets
  // 53 bytes; one of 60 bytes has no room left and gets 60, ending in a second block.
  uint32_t padLength = index < 56 ? 56 - index : 120 - index;
  _update(internal::_padding, padLength);
  // These 8 bytes complete the block and trigger the last _transform, so the state is final only
  // after this call.
  _update(bits, 8);
  _encode(digest, m_context.state, 16);
  m_context = s_ctx{};
}

// Writes each word low byte first, whatever the host's byte order: 0x67452301 becomes 01 23 45 67.
// length counts bytes and must be a multiple of 4.
void c_md5_creator::_encode(unsigned char* out, const uint32_t* in, uint32_t length) {
  for (uint32_t i = 0, j = 0; j < length; ++i, j += 4) {
    out[j] = static_cast<unsigned char>(in[i] & 0xFF);
    out[j + 1] = static_cast<unsigned char>(in[i] >> 8 & 0xFF);
    out[j + 2] = static_cast<unsigned char>(in[i] >> 16 & 0xFF);
    out[j + 3] = static_cast<unsigned char>(in[i] >> 24 & 0xFF);
  }
}

// The reverse of _encode. Assembling words from single bytes lets _transform take blocks straight
// from the caller's input at any alignment.
void c_md5_creator::_decode(uint32_t* out, const unsigned char* in, uint32_t length) {
  for (uint32_t i = 0, j = 0; j < length; ++i, j += 4)
    out[i] = uint32_t(in[j]) | uint32_t(in[j + 1]) << 8 | uint32_t(in[j + 2]) << 16 |
             uint32_t(in[j + 3]) << 24;
}

void c_md5_creator::_transform(uint32_t* state, const unsigned char* block) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3], x[16];
  _decode(x, block, 64);

  _ff(a, b, c, d, x[0], 7, 0xd76aa478);
  _ff(d, a, b, c, x[1], 12, 0xe8c7b756);
  _ff(c, d, a, b, x[2], 17, 0x242070db);
  _ff(b, c, d, a, x[3], 22, 0xc1bdceee);
  _ff(a, b, c, d, x[4], 7, 0xf57c0faf);
  _ff(d, a, b, c, x[5], 12, 0x4787c62a);
  _ff(c, d, a, b, x[6], 17, 0xa8304613);
  _ff(b, c, d, a, x[7], 22, 0xfd469501);
  _ff(a, b, c, d, x[8], 7, 0x698098d8);
  _ff(d, a, b, c, x[9], 12, 0x8b44f7af);
  _ff(c, d, a, b, x[10], 17, 0xffff5bb1);
  _ff(b, c, d, a, x[11], 22, 0x895cd7be);
  _ff(a, b, c, d, x[12], 7, 0x6b901122);
  _ff(d, a, b, c, x[13], 12, 0xfd987193);
  _ff(c, d, a, b, x[14], 17, 0xa679438e);
  _ff(b, c, d, a, x[15], 22, 0x49b40821);

  // Each round visits the 16 words in its own order: the first in sequence, this one from 1 in
  // steps of 5, the third from 5 in steps of 3, the fourth from 0 in steps of 7, all modulo 16.
  _gg(a, b, c, d, x[1], 5, 0xf61e2562);
  _gg(d, a, b, c, x[6], 9, 0xc040b340);
  _gg(c, d, a, b, x[11], 14, 0x265e5a51);
  _gg(b, c, d, a, x[0], 20, 0xe9b6c7aa);
  _gg(a, b, c, d, x[5], 5, 0xd62f105d);
  _gg(d, a, b, c, x[10], 9, 0x02441453);
  _gg(c, d, a, b, x[15], 14, 0xd8a1e681);
  _gg(b, c, d, a, x[4], 20, 0xe7d3fbc8);
  _gg(a, b, c, d, x[9], 5, 0x21e1cde6);
  _gg(d, a, b, c, x[14], 9, 0xc33707d6);
  _gg(c, d, a, b, x[3], 14, 0xf4d50d87);
  _gg(b, c, d, a, x[8], 20, 0x455a14ed);
  _gg(a, b, c, d, x[13], 5, 0xa9e3e905);
  _gg(d, a, b, c, x[2], 9, 0xfcefa3f8);
  _gg(c, d, a, b, x[7], 14, 0x676f02d9);
  _gg(b, c, d, a, x[12], 20, 0x8d2a4c8a);

  _hh(a, b, c, d, x[5], 4, 0xfffa3942);
  _hh(d, a, b, c, x[8], 11, 0x8771f681);
  _hh(c, d, a, b, x[11], 16, 0x6d9d6122);
  _hh(b, c, d, a, x[14], 23, 0xfde5380c);
  _hh(a, b, c, d, x[1], 4, 0xa4beea44);
  _hh(d, a, b, c, x[4], 11, 0x4bdecfa9);
  _hh(c, d, a, b, x[7], 16, 0xf6bb4b60);
  _hh(b, c, d, a, x[10], 23, 0xbebfbc70);
  _hh(a, b, c, d, x[13], 4, 0x289b7ec6);
  _hh(d, a, b, c, x[0], 11, 0xeaa127fa);
  _hh(c, d, a, b, x[3], 16, 0xd4ef3085);
  _hh(b, c, d, a, x[6], 23, 0x04881d05);
  _hh(a, b, c, d, x[9], 4, 0xd9d4d039);
  _hh(d, a, b, c, x[12], 11, 0xe6db99e5);
  _hh(c, d, a, b, x[15], 16, 0x1fa27cf8);
  _hh(b, c, d, a, x[2], 23, 0xc4ac5665);

  _ii(a, b, c, d, x[0], 6, 0xf4292244);
  _ii(d, a, b, c, x[7], 10, 0x432aff97);
  _ii(c, d, a, b, x[14], 15, 0xab9423a7);
  _ii(b, c, d, a, x[5], 21, 0xfc93a039);
  _ii(a, b, c, d, x[12], 6, 0x655b59c3);
  _ii(d, a, b, c, x[3], 10, 0x8f0ccc92);
  _ii(c, d, a, b, x[10], 15, 0xffeff47d);
  _ii(b, c, d, a, x[1], 21, 0x85845dd1);
  _ii(a, b, c, d, x[8], 6, 0x6fa87e4f);
  _ii(d, a, b, c, x[15], 10, 0xfe2ce6e0);
  _ii(c, d, a, b, x[6], 15, 0xa3014314);
  _ii(b, c, d, a, x[13], 21, 0x4e0811a1);
  _ii(a, b, c, d, x[4], 6, 0xf7537e82);
  _ii(d, a, b, c, x[11], 10, 0xbd3af235);
  _ii(c, d, a, b, x[2], 15, 0x2ad7d2bb);
  _ii(b, c, d, a, x[9], 21, 0xeb86d391);

  // The result is added to the old state rather than replacing it, which chains each block to
  // those before it.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}
