// Names a parameterised suite's cases from the case as the suite prints it
// (its PrintTo): letters and digits kept, every other run of characters one
// underscore. ctest then shows the same short name on every build.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct PrintedCaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name;
    bool gap = false;
    for (const char c : ::testing::PrintToString(info.param)) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        if (gap && !name.empty()) name += '_';
        name += c;
        gap = false;
      } else {
        gap = true;
      }
    }
    return name;
  }
};
