/*
 * Turns audio requests into lines of text in one shared list and keeps the music's track, loop
 * flag and volume beside it. A request adds its line first and then changes the state. A preload
 * settles its result at once but reports it later, through a function queued on the director's
 * scheduler, which adds a second line and then calls the caller back. Results set by hand take
 * precedence over the file check and are not themselves recorded.
 */
#include "platform/engine/audio/AudioEngine.h"

#include <cstdio>

#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace engine {

namespace {

// %g keeps up to six significant digits and drops trailing zeros, so 1.0f reads "1" and 0.5f reads
// "0.5".
std::string volumeText(float volume) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
  return text;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine engine;
  return &engine;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  m_calls.push_back("playBackgroundMusic " + path + (loop ? " loop" : " once"));
  m_music = path;
  m_musicLoops = loop;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  m_calls.push_back(std::string("stopBackgroundMusic ") + (releaseData ? "release" : "keep"));
  m_music.clear();
  m_musicLoops = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  m_calls.push_back("setBackgroundMusicVolume " + volumeText(volume));
  m_musicVolume = volume;
}

void AudioEngine::preloadEffect(const std::string& path, PreloadDone done) {
  m_calls.push_back("preloadEffect " + path);
  auto set = m_preloadSuccess.find(path);
  // Settled now rather than at completion: a setPreloadSuccess() made after this call affects
  // later preloads only.
  const bool success =
      set != m_preloadSuccess.end() ? set->second : FileUtils::getInstance()->isFileExist(path);
  // The path is captured by copy because the caller's string may be gone when the function runs;
  // `this` stays valid because the engine is a static.
  Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [this, path, success, done = std::move(done)] {
        // Recorded before the callback, so calls made inside it come after this line.
        m_calls.push_back("preloadEffect " + path + (success ? " done" : " failed"));
        if (done) done(success);
      });
}

unsigned int AudioEngine::playEffect(const std::string& path, float volume) {
  m_calls.push_back("playEffect " + path + " " + volumeText(volume));
  // Ids start at 1, and reset() leaves the counter alone, so an id is not given again after a
  // reset.
  return ++m_lastEffect;
}

void AudioEngine::stopAllEffects() { m_calls.push_back("stopAllEffects"); }

void AudioEngine::setPreloadSuccess(const std::string& path, bool success) {
  m_preloadSuccess[path] = success;
}

// Completions already queued are not cancelled; their lines still arrive in the emptied record.
void AudioEngine::reset() {
  m_music.clear();
  m_musicLoops = false;
  m_musicVolume = 1.0f;
  m_preloadSuccess.clear();
  m_calls.clear();
}

}  // namespace engine
