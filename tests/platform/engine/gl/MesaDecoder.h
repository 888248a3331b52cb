// Mesa's software GL as a second ETC2/EAC decoder: a desktop GL context on
// a surfaceless EGL display (llvmpipe), compressed blocks uploaded with
// glCompressedTexImage2D and read back decoded with glGetTexImage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MesaDecoder {
 public:
  MesaDecoder();
  ~MesaDecoder();
  MesaDecoder(const MesaDecoder&) = delete;
  MesaDecoder& operator=(const MesaDecoder&) = delete;

  // Empty when the context is up; otherwise why it is not.
  const std::string& error() const { return m_error; }
  std::string renderer() const;

  // The RGBA pixels of a width x height picture of ETC2 RGB (`rgba` false)
  // or ETC2 RGBA (EAC) blocks; empty on a GL error.
  std::vector<unsigned char> decode(const std::vector<unsigned char>& blocks, bool rgba, int width,
                                    int height);

 private:
  void* m_display = nullptr;
  void* m_context = nullptr;
  std::string m_error;
};
