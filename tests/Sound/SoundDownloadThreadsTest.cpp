// The sound downloads on the animation cache's real loader threads against
// the test server's HTTP side, while the main thread keeps asking for
// sounds: the track plays once its file is in, the effects on their next
// request, and each path is fetched once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "GameLogic/ZrAnimationCache.h"
#include "support/Eventually.h"
#include "support/LoaderThreads.h"
#include "support/SoundFixture.h"

namespace {

class SoundDownloads : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ZrAnimationCache::getInstance()->init();
  }
};

TEST_F(SoundDownloads, TheLoginTrackAndTheEffectsComeInOnTheLoaderThreads) {
  served("Audio/Background/login.ogg");
  constexpr int kEffects = 12;
  for (int key = 1; key <= kEffects; ++key) {
    served("Audio/SoundEft/fx" + std::to_string(key) + ".ogg");
    sounds()->_mapEffectSound[key] = "fx" + std::to_string(key) + ".wav";
  }
  player()->setEffectVolume(0.5f);
  player()->playerMusic("login.mp3", true);
  const std::string login = "playBackgroundMusic " + full("Audio/Background/login.ogg") + " loop";
  // The effects started so far, each once however often it played.
  auto played = [&] {
    std::set<std::string> started;
    for (const std::string& line : calls())
      if (line.rfind("playEffect ", 0) == 0) started.insert(line);
    return started.size();
  };
  ASSERT_TRUE(tickUntil([&] {
    sounds()->endRound();
    for (int key = 1; key <= kEffects; ++key) sounds()->playSoundEffect(key);
    return played() == kEffects && !player()->_lastMusic.empty();
  }));
  EXPECT_EQ(std::count(calls().begin(), calls().end(), login), 1);
  EXPECT_EQ(player()->_lastMusic, "login.mp3");
  EXPECT_EQ(http.requests().size(), kEffects + 1u) << "each path is fetched once";
  for (int key = 1; key <= kEffects; ++key)
    EXPECT_TRUE(std::filesystem::exists(full("Audio/SoundEft/fx" + std::to_string(key) + ".ogg")));
}

}  // namespace
