// The process-wide random generator: a fixed seed fixes the sequence, a
// reseed restarts it, and every value is a non-negative int.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/base/Random.h"

using engine::Random;

namespace {

std::vector<int> draws(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::rand());
  return out;
}

}  // namespace

TEST(Random, ASeedFixesTheSequenceAndAReseedRestartsIt) {
  Random::seed(2024);
  const std::vector<int> first = draws(50);
  Random::seed(2024);
  EXPECT_EQ(draws(20), std::vector<int>(first.begin(), first.begin() + 20));
  Random::seed(2024);  // midway: back to the start
  EXPECT_EQ(draws(50), first);
  Random::seed(2025);
  EXPECT_NE(draws(50), first);
}

TEST(Random, ValuesAreNonNegativeIntsThatSpreadOverTheRange) {
  Random::seed(7);
  int low = 0;
  for (int v : draws(4000)) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, Random::kMax);
    low += v < Random::kMax / 2;
  }
  // A fair half below the middle: 2000 +- 5 standard deviations.
  EXPECT_GT(low, 1840);
  EXPECT_LT(low, 2160);
}
