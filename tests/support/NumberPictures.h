// The floating numbers' pictures for tests: "fonts/fontnumbers.pvr.ccz", a
// page made by the package builder's page writer, and the sheet
// "fonts/fontnumbers.plist" naming its frames: the digits and both signs
// of the colour sets "yellow", "red", "green" and "white", and word
// pictures 1, 2, 3, 5 and 20. Every glyph has a width of its own, so a
// test finds each glyph's place from the widths. One frame can be left
// out of the sheet. Tests that use it link the package builder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "packbuilder/PackBuilder.h"
#include "support/Packages.h"
#include "support/TempFolder.h"

namespace numberpics {

constexpr int kPageWidth = 256;
constexpr int kPageHeight = 128;

struct Glyph {
  int x, y, width, height;
};

// Every frame of the sheet by name.
inline std::map<std::string, Glyph> glyphs() {
  std::map<std::string, Glyph> all;
  int y = 0;
  for (const char* key : {"yellow", "red", "green", "white"}) {
    int x = 0;
    auto add = [&](const std::string& name, int width) {
      all[std::string("fonts/") + key + "/" + name] = {x, y, width, 16};
      x += width;
    };
    for (int d = 0; d <= 9; ++d) add(std::to_string(d) + ".png", 10 + d);
    add("-.png", 8);
    add("+.png", 12);
    y += 16;
  }
  int x = 0;
  for (int word : {1, 2, 3, 5, 20}) {
    const int width = 30 + word;
    all["fonts/words/words_" + std::to_string(word) + ".png"] = {x, y, width, 20};
    x += width;
  }
  return all;
}

inline float width(const std::string& name) { return static_cast<float>(glyphs().at(name).width); }

inline std::string sheet(const std::string& leftOut) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      "<key>frames</key><dict>";
  for (const auto& [name, g] : glyphs()) {
    if (name == leftOut) continue;
    const std::string size = std::to_string(g.width) + "," + std::to_string(g.height);
    text.append("<key>").append(name).append("</key><dict><key>frame</key><string>{{");
    text.append(std::to_string(g.x)).append(",").append(std::to_string(g.y)).append("},{");
    text.append(size).append("}}</string><key>offset</key><string>{0,0}</string>");
    text.append("<key>rotated</key><false/><key>sourceSize</key><string>{");
    text.append(size).append("}</string></dict>");
  }
  text.append(
      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
      "<key>textureFileName</key><string>fontnumbers.pvr.ccz</string></dict></dict></plist>\n");
  return text;
}

// Writes both files under `folder` (a search path's root).
inline void write(const std::string& folder, const std::string& leftOut = "") {
  std::filesystem::create_directories(folder + "/fonts");
  packbuilder::Page page = testpkg::page(0, kPageWidth, kPageHeight);
  packbuilder::Bytes file;
  std::string error;
  ASSERT_TRUE(packbuilder::buildPageFile(page, file, error)) << error;
  writeFile(folder + "/fonts/fontnumbers.pvr.ccz", std::string(file.begin(), file.end()));
  writeFile(folder + "/fonts/fontnumbers.plist", sheet(leftOut));
}

}  // namespace numberpics
