// The sound table and the players on real files: the table made by the
// data builder, sound files in the writable folder, the engine's audio
// record, and the download job run by hand against the test server's HTTP
// side (on the loader threads in SoundDownloadThreadsTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "platform/android/Log.h"
#include "support/SoundFixture.h"
#include "support/TableFiles.h"

namespace {

using Calls = std::vector<std::string>;

// The tests ask for sounds, move time on with tick() and compare the engine's record, calls(), as
// whole lists of text lines, so an extra or misplaced call fails as well as a lacking one. The
// helpers here put a sound file in place; a test that wants a missing file skips them and gets a
// queued download instead.
class Sound : public SoundTest {
 protected:
  // An effect of the table whose file is in place; its full path.
  std::string effect(int key, const std::string& name) {
    // The table keeps the name as given while the file gets the extension .ogg: "hit.mp3" is
    // stored under the key, and the file is Audio/SoundEft/hit.ogg.
    sounds()->_mapEffectSound[key] = name;
    return present("Audio/SoundEft/" + name.substr(0, name.rfind('.')) + ".ogg");
  }
  // Takes the name without its extension and leaves the table alone, since music is mostly asked
  // for by name.
  std::string music(const std::string& stem) {
    return present("Audio/Background/" + stem + ".ogg");
  }
};

TEST_F(Sound, TheTableIsReadFromTheWritableFolderALaterRowWinning) {
  testdb::DataKeyScope key;
  std::filesystem::create_directories(writable.path() + "DB");
  // Key 7 stands in the first and the third row, so the map has to end with 'hit2.mp3'. The Note
  // column has no place in the map and must not disturb the reading.
  ASSERT_TRUE(testdb::buildFromSql(
      writable.path() + "DB/SoundEffectsData.db", build_settings::kDataKey,
      "CREATE TABLE SoundEffectsData (Key INTEGER, MusicFile TEXT, Note TEXT);"
      "INSERT INTO SoundEffectsData VALUES (7, 'hit.mp3', 'a'), (9, 'lvl.mp3', 'b'), "
      "(7, 'hit2.mp3', 'c');"));
  sounds()->initDB();
  EXPECT_EQ(sounds()->_mapEffectSound,
            (std::map<int, std::string>{{7, "hit2.mp3"}, {9, "lvl.mp3"}}));
}

TEST_F(Sound, PathsResolveBelowTheirKindsFolder) {
  struct Case {
    const char* name;
    bool isEffect;
    const char* path;  // "" refused
  };
  // The extension is cut at the last dot, and backslashes count as slashes. In "../x" the last dot
  // is the second character, so the cut leaves "." and adding ".ogg" gives "..ogg", a plain file
  // name. "../x.mp3" keeps "../x", which would lead out of the folder, and is refused.
  const Case cases[] = {
      {"abc.mp3", false, "Audio/Background/abc.ogg"},
      {"abc.mp3", true, "Audio/SoundEft/abc.ogg"},
      {"abc", true, "Audio/SoundEft/abc.ogg"},
      {"a.b.wav", true, "Audio/SoundEft/a.b.ogg"},
      {"fx\\hit.wav", true, "Audio/SoundEft/fx/hit.ogg"},
      {"../x", false, "Audio/Background/..ogg"},  // the cut leaves one name
      {"../x.mp3", false, ""},
      {"..\\x.mp3", true, ""},
      {"a/../../x.mp3", true, ""},
      {"/x.mp3", false, ""},
      {"\\x.mp3", true, ""},
  };
  // Asking for the path of a file that is not there also queues its download, which the checks
  // after the loop rely on.
  for (const Case& c : cases) {
    EXPECT_EQ(player()->getAudioPath(c.name, c.isEffect), c.path) << c.name;
  }
  const auto queued = waiting();
  // Six of the eleven names are accepted, but "abc.mp3" and "abc" as effects give the same path,
  // which leaves five entries.
  EXPECT_EQ(queued.size(), 5u) << "only the paths that stay below are queued";
  EXPECT_EQ(queued.at("Audio/Background/abc.ogg"), "abc.mp3") << "music keeps its name";
  // An effect is queued without a name: unlike music, it is not started when its file arrives.
  EXPECT_EQ(queued.at("Audio/SoundEft/abc.ogg"), "");
}

TEST_F(Sound, ARefusedNameNeitherPlaysNorDownloadsAndIsLoggedOnce) {
  android::LogCapture log;
  player()->playerMusic("../up.mp3", true);
  player()->playerMusic("../up.mp3", true);
  // A refused name gives 0, the same as a file still to be downloaded; -1 is kept for effects that
  // are off or named too short.
  EXPECT_EQ(player()->playerEffect("/abs.wav", false), 0);
  EXPECT_EQ(player()->playerEffect("/abs.wav", false), 0);
  tick(0);
  EXPECT_EQ(calls(), Calls{});
  EXPECT_TRUE(waiting().empty());
  // A refused name must not leave a status entry behind either, or the map would hold paths that
  // can never load.
  EXPECT_TRUE(player()->_mapSoundStatus.empty());
  EXPECT_EQ(log.count("../up.mp3"), 1u);
  EXPECT_EQ(log.count("/abs.wav"), 1u);
}

TEST_F(Sound, AnIdPlaysOncePerFrameAtTheEffectVolume) {
  const std::string hit = effect(5, "hit.mp3");
  // Three requests within one frame count as one. That one starts the preload, and the effect
  // itself is played when the preload completes during the tick.
  for (int i = 0; i < 3; ++i) sounds()->playSoundEffect(5);
  EXPECT_EQ(calls(), Calls{"preloadEffect " + hit}) << "the preload completes in a later frame";
  tick(0);
  EXPECT_EQ(calls(), (Calls{"preloadEffect " + hit, "preloadEffect " + hit + " done",
                            "playEffect " + hit + " 0"}))
      << "effects are at volume 0 until it is set";
  audio()->clearCalls();
  sounds()->playSoundEffect(5);
  EXPECT_EQ(calls(), Calls{}) << "still the same frame";
  // endRound() is what opens the next frame for the per-id limit. The tick above did not, so the
  // request before this line was dropped.
  sounds()->endRound();
  player()->setEffectVolume(0.5f);
  sounds()->playSoundEffect(5);
  EXPECT_EQ(calls(), Calls{"playEffect " + hit + " 0.5"}) << "preloaded once";
}

TEST_F(Sound, IdsOutsideOneTo1999AndUnknownIdsAreIgnored) {
  // The ids out of range get a table row and a file too, so that their silence can come from the
  // range check alone. Of the four only 1999 is within 1 to 1999.
  for (int key : {0, 2000, -1, 1999}) effect(key, "id" + std::to_string(key) + ".mp3");
  for (int key : {0, 2000, -1, 1999, 4}) sounds()->playSoundEffect(key);
  EXPECT_EQ(calls(), Calls{"preloadEffect " + full("Audio/SoundEft/id1999.ogg")});
  // The table is consulted before the counter is raised: id 4 is in range but has no row, so its
  // count stays 0.
  EXPECT_EQ(sounds()->_cbCount[4], 0) << "an unknown id leaves its counter";
  EXPECT_EQ(sounds()->_cbCount[1999], 1);
}

TEST_F(Sound, ADelayedEffectPlaysThroughTheRunningScenesActions) {
  const std::string hit = effect(12, "step.mp3");
  sounds()->playSoundEffect(12, 0.5f);
  // The delay is 0.5 s. After 0.25 s nothing has happened; the next tick brings the sum to 0.55 s
  // and the effect is requested, which at first gives just its preload.
  tick(0.25f);
  EXPECT_EQ(calls(), Calls{});
  tick(0.3f);
  EXPECT_EQ(calls(), Calls{"preloadEffect " + hit});
}

TEST_F(Sound, AFailedPreloadIsNeverTriedAgain) {
  const std::string bad = effect(3, "bad.mp3");
  audio()->setPreloadSuccess(bad, false);
  sounds()->playSoundEffect(3);
  tick(0);
  // Without a new frame the second request would be dropped by the per-frame limit, and the test
  // would pass without showing that the failure is remembered.
  sounds()->endRound();
  sounds()->playSoundEffect(3);
  tick(0);
  EXPECT_EQ(calls(), (Calls{"preloadEffect " + bad, "preloadEffect " + bad + " failed"}));
}

TEST_F(Sound, EffectsAreOffWhenMutedOrSwitchedOffOrNamedShort) {
  effect(3, "hit.mp3");
  player()->SetCanPlaySound(false);
  EXPECT_EQ(player()->playerEffect("hit.mp3", false), -1);
  player()->SetCanPlaySound(true);
  player()->SetSoundMute(true);
  EXPECT_EQ(player()->playerEffect("hit.mp3", false), -1);
  // Unmuting adds no line to the record, as there is no track to restart.
  player()->SetSoundMute(false);
  EXPECT_EQ(player()->playerEffect("ab", false), -1);
  EXPECT_EQ(calls(), (Calls{"stopAllEffects", "stopBackgroundMusic keep"})) << "the mute's stops";
  EXPECT_EQ(player()->playerEffect("missing.mp3", false), 0) << "its download is queued";
  EXPECT_EQ(waiting().count("Audio/SoundEft/missing.ogg"), 1u);
}

TEST_F(Sound, TheSameTrackAgainStopsAndRestartsIt) {
  const std::string town = music("town");
  player()->playerMusic("town.mp3", true);
  // Asking for the track that is playing is not ignored: it is released and started again with the
  // new loop setting, here "once".
  player()->playerMusic("town.mp3", false);
  EXPECT_EQ(calls(), (Calls{"playBackgroundMusic " + town + " loop", "stopBackgroundMusic release",
                            "playBackgroundMusic " + town + " once"}));
  EXPECT_EQ(player()->_lastMusic, "town.mp3");
}

TEST_F(Sound, MusicOffForgetsTheTrackAndOnPlaysNothingUntilAsked) {
  music("town");
  const std::string field = music("field");
  player()->playerMusic("town.mp3", true);
  player()->SetCanPlayMusic(false);
  // A track asked for while music is off is not remembered, so switching music on has nothing to
  // start. The theme differs: it is remembered.
  player()->playerMusic("field.mp3", true);
  EXPECT_EQ(player()->_lastMusic, "");
  audio()->clearCalls();
  player()->SetCanPlayMusic(true);
  EXPECT_EQ(calls(), Calls{});
  player()->playerMusic("field.mp3", true);
  EXPECT_EQ(calls(), Calls{"playBackgroundMusic " + field + " loop"});
}

TEST_F(Sound, MuteAndUnmuteRestartTheTrackLooping) {
  const std::string town = music("town");
  // Started without looping on purpose: the restart after the mute loops all the same, so the
  // first setting is not carried over.
  player()->playerMusic("town.mp3", false);
  audio()->clearCalls();
  player()->SetSoundMute(true);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  player()->SetSoundMute(false);
  player()->SetSoundMute(false);
  EXPECT_EQ(calls(),
            (Calls{"stopAllEffects", "stopBackgroundMusic keep", "stopBackgroundMusic release",
                   "playBackgroundMusic " + town + " loop"}))
      << "the restart stops the kept track first; a second unmute changes nothing";
  // Switching music off stops it with "keep", so the engine still holds the track and its loop
  // flag. The two checks below read those; they do not say that it is playing.
  player()->SetCanPlayMusic(false);
  player()->SetCanPlayMusic(true);
  EXPECT_EQ(audio()->backgroundMusic(), town);
  EXPECT_TRUE(audio()->isBackgroundMusicLooping());
}

TEST_F(Sound, TheThemePlaysThroughTheSearchPathsUnlessMusicPlays) {
  // The theme is played by its relative name, found through the search paths, and not by a full
  // path below Audio/Background as other tracks are.
  writable.write(AudioPlayer::kThemeMusic, "OggS");
  // The volume is set before the record is cleared, so the volume line expected below comes from
  // playerTheme() itself, which sets it again after starting the track.
  player()->setBackgroundVolume(0.4f);
  audio()->clearCalls();
  player()->playerTheme();
  EXPECT_EQ(calls(),
            (Calls{"playBackgroundMusic ogg/zida.ogg loop", "setBackgroundMusicVolume 0.4"}));
  const std::string town = music("town");
  player()->playerMusic("town.mp3", true);
  audio()->clearCalls();
  player()->playerTheme();
  EXPECT_EQ(calls(), Calls{});
  EXPECT_EQ(player()->_lastMusic, "town.mp3");
}

TEST_F(Sound, TheThemeIsRememberedWhileMusicIsOff) {
  player()->SetCanPlayMusic(false);
  player()->playerTheme();
  EXPECT_EQ(player()->_lastMusic, AudioPlayer::kThemeMusic);
  // The theme has no download path to wait for, so only its name is kept.
  EXPECT_EQ(player()->_lastMusicPath, "");
  EXPECT_EQ(calls(), Calls{"stopBackgroundMusic keep"});
}

TEST_F(Sound, TheFadeStepsInFramesAndEndsTheMusic) {
  struct Case {
    float volume;
    int lastFrame;  // the frame that stops the music
  };
  // The frame counts fit a fade of 0.3 a second, which is 0.005 a frame at 60 frames. From 1.0
  // that is 200 steps and from 0.5 it is 100; rounding leaves a little above 0 after them, so one
  // more frame ends the track.
  for (const Case c : {Case{1.0f, 201}, Case{0.5f, 101}}) {
    // The fade empties the remembered track and changes the volume, so each case starts from fresh
    // players. The file is put in place after the reset.
    resetPlayers();
    music("town");
    player()->setBackgroundVolume(c.volume);
    player()->playerMusic("town.mp3", true);
    player()->setSlowCloseBGM();
    float last = c.volume;
    int frames = 0;
    // The cap turns a fade that does not end into a wrong frame count instead of a hanging test.
    while (audio()->isBackgroundMusicPlaying() && frames < 1000) {
      player()->update(1.0f / 60);
      ++frames;
      // The frame that stops the track is left out, so last holds the final volume at which it
      // still played, which must not be negative.
      if (audio()->isBackgroundMusicPlaying()) {
        EXPECT_LT(audio()->getBackgroundMusicVolume(), last);
        last = audio()->getBackgroundMusicVolume();
      }
    }
    EXPECT_EQ(frames, c.lastFrame) << c.volume;
    EXPECT_GE(last, 0.0f);
    // Back at 0, no fade is pending, and the next track is not faded out by a leftover.
    EXPECT_EQ(player()->_fCloseBGM, 0.0f);
    EXPECT_EQ(player()->_lastMusic, "");
    EXPECT_EQ(calls().back(), "stopBackgroundMusic release");
  }
}

// A fade that lands on 0 exactly ends too: else the track would play on
// silently, to come back at the next volume change.
TEST_F(Sound, AFadeLandingOnZeroEndsTheMusicToo) {
  music("town");
  player()->setBackgroundVolume(0.75f);
  player()->playerMusic("town.mp3", true);
  player()->setSlowCloseBGM();
  // One update of 2.5 s at 0.3 a second takes off 0.75, the whole volume, so it lands on 0 with no
  // step below it.
  player()->update(2.5f);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(player()->_lastMusic, "");
}

TEST_F(Sound, TheTableStartsAndStopsMusicByIdAndStopsNoEffect) {
  const std::string town = music("town");
  effect(8, "hit.mp3");
  sounds()->_mapEffectSound[20] = "town.mp3";
  // Neither 0 nor 21 has a row in the table, so both requests leave no line in the record.
  sounds()->playSoundBackGround(0);
  sounds()->playSoundBackGround(21);
  sounds()->playSoundBackGround(20);
  // Stopping a single effect leaves no line in the record; the list below goes from the start of
  // the music straight to its release.
  sounds()->stopSoundEffect(8);
  sounds()->stopBackGround();
  EXPECT_EQ(calls(),
            (Calls{"playBackgroundMusic " + town + " loop", "stopBackgroundMusic release"}));
  EXPECT_EQ(player()->_lastMusic, "");
}

TEST_F(Sound, AMissingTrackPlaysOnceDownloadedUnlessAnotherWasAsked) {
  served("Audio/Background/login.ogg");
  served("Audio/Background/late.ogg");
  const std::string town = music("town");
  player()->playerMusic("login.mp3", true);
  // While the file is missing only its path is remembered. The name is filled in once the track
  // really starts, so an empty name together with a path means a track still waited for.
  EXPECT_EQ(player()->_lastMusic, "");
  EXPECT_EQ(player()->_lastMusicPath, "Audio/Background/login.ogg");
  EXPECT_EQ(calls(), Calls{});
  // The job runs on this thread and just fetches the file. Starting the track is left to the next
  // tick, which is why the record is looked at after it.
  EXPECT_TRUE(player()->doThreadDownLoad());
  EXPECT_EQ(readFile(full("Audio/Background/login.ogg")), "OggS served");
  tick(0);
  EXPECT_EQ(calls(), Calls{"playBackgroundMusic " + full("Audio/Background/login.ogg") + " loop"});
  EXPECT_EQ(player()->_lastMusic, "login.mp3");

  player()->playerMusic("late.mp3", true);
  // The file for this track is in place, so it starts at once and replaces the remembered path.
  // When the other download comes in, its path no longer matches and it is not started.
  player()->playerMusic("town.mp3", true);
  player()->doThreadDownLoad();
  audio()->clearCalls();
  tick(0);
  EXPECT_EQ(calls(), Calls{}) << "another track was asked for meanwhile";
  EXPECT_EQ(audio()->backgroundMusic(), town);
}

TEST_F(Sound, ADownloadedEffectWaitsForItsNextRequest) {
  served("Audio/SoundEft/hit.ogg");
  sounds()->_mapEffectSound[6] = "hit.mp3";
  sounds()->playSoundEffect(6);
  player()->doThreadDownLoad();
  tick(0);
  EXPECT_EQ(calls(), Calls{});
  // Opens a new frame: the request above has used up this id's turn, and another in the same frame
  // would be ignored.
  sounds()->endRound();
  sounds()->playSoundEffect(6);
  EXPECT_EQ(calls(), Calls{"preloadEffect " + full("Audio/SoundEft/hit.ogg")});
}

TEST_F(Sound, AFailedDownloadIsNeverRetriedAndTheAddressIsEncoded) {
  android::LogCapture log;
  player()->playerMusic("my song.mp3", true);
  player()->playerEffect("登录.wav", false);
  // Nothing is served, so both downloads fail. One call works through the whole queue, as the two
  // requests below show.
  player()->doThreadDownLoad();
  tick(0);
  player()->playerMusic("my song.mp3", true);
  player()->playerEffect("登录.wav", false);
  EXPECT_TRUE(waiting().empty()) << "each path is queued once per process";
  // The path is sent as UTF-8 with percent escapes: the space becomes %20 and each of the two
  // Chinese characters three escaped bytes, while the slashes stay as they are.
  EXPECT_EQ(http.requests(),
            (std::vector<std::string>{"/public/soundogg/Audio/Background/my%20song.ogg",
                                      "/public/soundogg/Audio/SoundEft/%E7%99%BB%E5%BD%95.ogg"}));
  EXPECT_EQ(calls(), Calls{});
}

TEST_F(Sound, WithoutAContentServerNothingIsFetched) {
  served("Audio/Background/login.ogg");
  // Settings without a server address. The file is served above, so an empty request list can only
  // come from the settings.
  setDownloadSettings(DownloadSettings{});
  android::LogCapture log;
  player()->playerMusic("login.mp3", true);
  player()->doThreadDownLoad();
  tick(0);
  EXPECT_TRUE(http.requests().empty());
  EXPECT_EQ(log.count("Audio/Background/login.ogg: no content server is set"), 1u);
  EXPECT_EQ(calls(), Calls{});
}

}  // namespace
