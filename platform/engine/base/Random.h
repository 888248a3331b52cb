// The process-wide random generator: one sequence for the whole program,
// as the C library's rand() gives on the phone. Reseeding restarts it, so
// a test that fixes the seed fixes every draw after it, whoever draws.
// Safe from any thread; each draw is one step of the sequence.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // The largest value rand() gives.
  static constexpr int kMax = 0x7fffffff;

  // Restarts the sequence from the seed.
  static void seed(uint32_t value);
  // The next value of the sequence, in 0 ... kMax.
  static int rand();

  Random() = delete;
};

}  // namespace engine
