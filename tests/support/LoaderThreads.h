// The loader threads of the animation cache for a test program: started by
// each test that needs them, and ended once after the last test, while the
// libraries their jobs used (OpenSSL through SQLCipher) are still set up, so
// that each thread's state in them is given back. Include it in one source
// of the program.
#pragma once

#include <gtest/gtest.h>

#include "GameLogic/ZrAnimationCache.h"

class LoaderThreadsEnd : public ::testing::Environment {
 public:
  void TearDown() override { ZrAnimationCache::getInstance()->SetThreadEnd(); }
};

inline ::testing::Environment* const g_loaderThreadsEnd =
    ::testing::AddGlobalTestEnvironment(new LoaderThreadsEnd);
