// The engine's audio: the music's state and the record of every call; an
// effect's preload completes in a later frame, with the success set for its
// path or else whether its file exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/audio/AudioEngine.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using Calls = std::vector<std::string>;

// Drives the audio engine and checks its state and its record of calls, which is a list of
// readable strings. The audio engine is a single shared instance, so each test starts and ends
// with a reset. The reset comes after the base SetUp and before the base TearDown, while the
// engine fixture is in place.
class Audio : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    audio->reset();
  }
  void TearDown() override {
    audio->reset();
    EngineTest::TearDown();
  }
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
};

TEST_F(Audio, MusicPlaysUntilStoppedAndEveryCallIsRecorded) {
  audio->playBackgroundMusic("a.ogg", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->isBackgroundMusicLooping());
  audio->setBackgroundMusicVolume(0.25f);
  audio->stopBackgroundMusic(false);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("b.ogg", false);
  EXPECT_EQ(audio->backgroundMusic(), "b.ogg");
  audio->stopBackgroundMusic(true);
  audio->playEffect("e.ogg", 0.5f);
  audio->stopAllEffects();
  // The volume set during the first song survives both stops and the start of another song.
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
  // Only calls that change something appear: the queries made in between leave no entry. The flags
  // show up as words, loop or once and keep or release.
  EXPECT_EQ(audio->calls(),
            (Calls{"playBackgroundMusic a.ogg loop", "setBackgroundMusicVolume 0.25",
                   "stopBackgroundMusic keep", "playBackgroundMusic b.ogg once",
                   "stopBackgroundMusic release", "playEffect e.ogg 0.5", "stopAllEffects"}));
}

TEST_F(Audio, APreloadCompletesInALaterFrameWithItsSuccess) {
  TempFolder folder;
  const std::string present = folder.write("here.ogg", "OggS");
  const std::string missing = folder.path() + "gone.ogg";
  const std::string refused = folder.write("refused.ogg", "OggS");
  // This file does exist, so only the success set here can make its preload fail.
  audio->setPreloadSuccess(refused, false);
  std::vector<std::string> done;
  for (const std::string& path : {present, missing, refused})
    audio->preloadEffect(path,
                         [&done, path](bool ok) { done.push_back(path + (ok ? " ok" : " no")); });
  // No callback may run inside preloadEffect itself. One frame then delivers all three, in the
  // order they were requested.
  EXPECT_TRUE(done.empty());
  tick(0);
  EXPECT_EQ(done, (Calls{present + " ok", missing + " no", refused + " no"}));
  EXPECT_EQ(audio->calls().back(), "preloadEffect " + refused + " failed");
}

}  // namespace
