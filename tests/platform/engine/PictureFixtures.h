// Picture fixtures made by Debian's netpbm and libjpeg-turbo tools: a
// pattern is written as a PAM file, the tools turn it into PNG or JPEG, and
// their own decoders (pngtopam, djpeg) give the pixels to compare with.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

// A netpbm picture: P5 (gray), P6 (RGB) or P7 (PAM, any depth), 8 bits.
struct Netpbm {
  int width = 0;
  int height = 0;
  int depth = 0;
  int maxval = 0;
  std::vector<unsigned char> pixels;  // rows top to bottom, depth bytes each (2 above 255)
};

inline std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline bool runTool(const std::string& command) { return std::system(command.c_str()) == 0; }

// Parses the header fields of P5, P6 and P7 files; false for anything else.
inline bool parseNetpbm(const std::vector<unsigned char>& file, Netpbm& out) {
  std::string text(file.begin(), file.end());
  std::istringstream in(text);
  std::string magic;
  in >> magic;
  if (magic == "P5" || magic == "P6") {
    in >> out.width >> out.height >> out.maxval;
    out.depth = magic == "P5" ? 1 : 3;
    in.get();
  } else if (magic == "P7") {
    std::string key;
    while (in >> key && key != "ENDHDR") {
      if (key == "WIDTH")
        in >> out.width;
      else if (key == "HEIGHT")
        in >> out.height;
      else if (key == "DEPTH")
        in >> out.depth;
      else if (key == "MAXVAL")
        in >> out.maxval;
      else
        std::getline(in, key);
    }
    in.get();
  } else {
    return false;
  }
  size_t bytes =
      static_cast<size_t>(out.width) * out.height * out.depth * (out.maxval > 255 ? 2 : 1);
  size_t start = static_cast<size_t>(in.tellg());
  if (!in || file.size() < start + bytes) return false;
  out.pixels.assign(file.begin() + static_cast<long>(start),
                    file.begin() + static_cast<long>(start + bytes));
  return true;
}

// Writes a PAM file of the given depth (1 gray, 2 gray + alpha, 3 RGB, 4
// RGBA) and maxval 255.
inline void writePam(const std::string& path, int width, int height, int depth,
                     const std::vector<unsigned char>& pixels) {
  static const char* kTuples[] = {"", "GRAYSCALE", "GRAYSCALE_ALPHA", "RGB", "RGB_ALPHA"};
  std::ostringstream head;
  head << "P7\nWIDTH " << width << "\nHEIGHT " << height << "\nDEPTH " << depth
       << "\nMAXVAL 255\nTUPLTYPE " << kTuples[depth] << "\nENDHDR\n";
  std::string h = head.str();
  std::vector<unsigned char> file(h.begin(), h.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  writeBytes(path, file);
}

// A pattern with every channel changing along x and y.
inline std::vector<unsigned char> patternPixels(int width, int height, int depth) {
  std::vector<unsigned char> p;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < depth; ++c)
        p.push_back(static_cast<unsigned char>((x * 37 + y * 11 + c * 71 + x * y) & 0xff));
  return p;
}
