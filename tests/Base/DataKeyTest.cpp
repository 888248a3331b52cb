// The data key: a setting with the shape of the build default, carried by
// no file of the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "BuildSettings.h"

namespace fs = std::filesystem;

TEST(DataKey, TheBuildDefaultHasTheKeyShape) {
  // Six lower-case letters, a dot, seven lower-case letters, a digit, a
  // symbol and a digit: 17 characters.
  const std::string key = build_settings::kDataKey;
  EXPECT_EQ(key.size(), 17u);
  EXPECT_TRUE(std::regex_match(key, std::regex(R"([a-z]{6}\.[a-z]{7}[0-9][!-/:-@\[-`{-~][0-9])")));
}

TEST(DataKey, NoSourceFileCarriesTheKey) {
  const std::string key = build_settings::kDataKey;
  const fs::path root = build_settings::kSourceDir;
  const fs::path setting = root / "CMakeLists.txt";  // the one place the default lives
  std::string carriers;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == ".git" || name.rfind("build", 0) == 0 || name == ".cache")) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || it->path() == setting) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find(key) != std::string::npos) carriers += it->path().string() + " ";
  }
  EXPECT_EQ(carriers, "");
}
