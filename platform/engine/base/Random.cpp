// A Mersenne twister behind one mutex; the process starts with the seed 1,
// as the C library's rand() does before any srand().
#include "platform/engine/base/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

std::mutex g_mutex;

std::mt19937& generator() {
  static std::mt19937 engine(1);
  return engine;
}

}  // namespace

void Random::seed(uint32_t value) {
  std::lock_guard<std::mutex> lock(g_mutex);
  generator().seed(value);
}

int Random::rand() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The top 31 bits, so every value is a non-negative int.
  return static_cast<int>(generator()() >> 1);
}

}  // namespace engine
