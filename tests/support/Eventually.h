// Waiting for what another thread (a loader or the path-search thread)
// makes true: the condition is looked at between frames of the engine's
// main loop, so stages the threads post to the main thread run as they
// would in the game, until it holds or a generous deadline passes.
#pragma once

#include <chrono>
#include <thread>

#include "platform/engine/director/Director.h"
#include "support/Deadline.h"

template <class Condition>
bool tickUntil(Condition done, std::chrono::seconds within = testwait::kDeadline) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    engine::Director::getInstance()->tick(0);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
}
