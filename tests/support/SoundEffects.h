// Sound effects that really play in a test of their callers: each id gets
// a row in the sound table and its file in the writable folder, effects
// are switched on, and the ids asked of the engine's effect player (a
// preload at the first request, a start after it) are read back in order.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Sound/AudioPlayer.h"
#include "Sound/CSoundMgr.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/audio/AudioEngine.h"
#include "support/TempFolder.h"

class TestSoundEffects {
 public:
  explicit TestSoundEffects(std::initializer_list<int> keys) : m_keys(keys) {
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    for (int key : m_keys) {
      CSoundMgr::getHinstance()->_mapEffectSound[key] = stem(key) + ".wav";
      std::filesystem::create_directories(writable + "Audio/SoundEft");
      writeFile(writable + "Audio/SoundEft/" + stem(key) + ".ogg", "OggS");
    }
    AudioPlayer::getSigletonPtr()->m_SoundMute = false;
    AudioPlayer::getSigletonPtr()->m_bCanPlaySound = true;
    CSoundMgr::getHinstance()->endRound();
    engine::AudioEngine::getInstance()->clearCalls();
  }
  ~TestSoundEffects() {
    for (int key : m_keys) CSoundMgr::getHinstance()->_mapEffectSound.erase(key);
  }
  TestSoundEffects(const TestSoundEffects&) = delete;
  TestSoundEffects& operator=(const TestSoundEffects&) = delete;

  // The ids asked of the effect player since the last call, in order: a
  // preload, or a start that no preload's completion made.
  std::vector<int> played() {
    std::vector<int> ids;
    bool completed = false;
    for (const std::string& line : engine::AudioEngine::getInstance()->calls()) {
      const bool preload = line.rfind("preloadEffect ", 0) == 0;
      const bool done =
          preload && line.size() > 5 && line.compare(line.size() - 5, 5, " done") == 0;
      const bool asked = (preload && !done && line.back() == 'g') ||
                         (line.rfind("playEffect ", 0) == 0 && !completed);
      completed = done;
      const size_t at = line.rfind("/sound-test-");
      if (asked && at != std::string::npos) ids.push_back(std::stoi(line.substr(at + 12)));
    }
    engine::AudioEngine::getInstance()->clearCalls();
    return ids;
  }

 private:
  static std::string stem(int key) { return "sound-test-" + std::to_string(key); }
  std::vector<int> m_keys;
};
