// Draws from several threads at once take the steps of the one sequence:
// together they give exactly the values one thread would have drawn. Run
// under the tsan preset (label "threads").
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/engine/base/Random.h"

using engine::Random;

TEST(RandomThreads, ThreadsShareOneSequence) {
  constexpr int kThreads = 4;
  constexpr int kEach = 2500;
  Random::seed(99);
  std::vector<int> expected;
  for (int i = 0; i < kThreads * kEach; ++i) expected.push_back(Random::rand());

  Random::seed(99);
  std::vector<std::vector<int>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&got, t] {
      for (int i = 0; i < kEach; ++i) got[t].push_back(Random::rand());
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<int> all;
  for (const auto& part : got) all.insert(all.end(), part.begin(), part.end());
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected);
}
