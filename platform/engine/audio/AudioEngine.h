// The engine's audio, on Linux: one background-music player and one effect
// player. Nothing sounds; what plays is kept as state (the track, its loop
// flag, the volume) and every call is recorded as one line of text, in call
// order, for tests and the host to read.
//
// An effect is preloaded before its first use: the completion comes on the
// main thread at the start of a later frame, with the success set for the
// path, or by default whether the file exists. Effects play once and are
// not tracked after they start; stopping them all is recorded.
// Main thread only, the record's readers included.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  using PreloadDone = std::function<void(bool success)>;

  static AudioEngine* getInstance();

  void playBackgroundMusic(const std::string& path, bool loop);
  // With releaseData the track's data is let go as well.
  void stopBackgroundMusic(bool releaseData);
  bool isBackgroundMusicPlaying() const { return !m_music.empty(); }
  // The track playing; empty when none.
  const std::string& backgroundMusic() const { return m_music; }
  bool isBackgroundMusicLooping() const { return m_musicLoops; }
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return m_musicVolume; }

  void preloadEffect(const std::string& path, PreloadDone done);
  // Plays the effect once at the volume; the effect's id.
  unsigned int playEffect(const std::string& path, float volume);
  void stopAllEffects();

  // What the preload of this path answers from now on.
  void setPreloadSuccess(const std::string& path, bool success);
  // The calls so far, one line each: "playBackgroundMusic PATH loop|once",
  // "stopBackgroundMusic release|keep", "setBackgroundMusicVolume V",
  // "preloadEffect PATH", "preloadEffect PATH done|failed" (the completion),
  // "playEffect PATH V", "stopAllEffects".
  const std::vector<std::string>& calls() const { return m_calls; }
  void clearCalls() { m_calls.clear(); }
  // Back to the start: no music, volume 1, no set successes, no calls.
  void reset();

 private:
  AudioEngine() = default;

  std::string m_music;
  bool m_musicLoops = false;
  float m_musicVolume = 1.0f;
  unsigned int m_lastEffect = 0;
  std::map<std::string, bool> m_preloadSuccess;
  std::vector<std::string> m_calls;
};

}  // namespace engine
