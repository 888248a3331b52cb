/*
 * Plays background music and sound effects by name and fetches files that are not on the device
 * yet. getAudioPath turns a name into a path relative to the writable folder and, when the file is
 * absent, queues it; doThreadDownLoad empties that queue and hands finished music back to the main
 * thread. The queue is shared between the two and is touched under its own lock. Muting or
 * disabling music keeps the last track's name, from which it is restarted later.
 */
#include "Sound/AudioPlayer.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "Base/CFGReader.h"
#include "Base/StringHelpers.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CDownloader.h"
#include "Texture/DownloadSettings.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

constexpr const char* kTag = "AudioPlayer";
constexpr const char* kDownloadFolder = "public/soundogg/";

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// Each part of the path percent-encoded, the slashes between them kept.
std::string encodePath(const std::string& path) {
  std::string out;
  // Unsigned, so that a byte above 127 prints as two hex digits: a space becomes %20 and the byte
  // 0xE4 becomes %E4.
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

AudioPlayer* AudioPlayer::getSigletonPtr() {
  // Built on the first call; the language makes that initialization happen once even if threads
  // race for it.
  static AudioPlayer instance;
  return &instance;
}

std::string AudioPlayer::getAudioPath(const std::string& name, bool isEffect) {
  // Without a dot rfind gives npos and the whole name is kept, so "hit.wav" and "hit" both become
  // "hit.ogg".
  std::string file = name.substr(0, name.rfind('.')) + ".ogg";
  replace_str(file, "\\", "/");
  if (!staysBelow(file, "/")) {
    // insert reports true only for a new name, so a refused sound is logged once however often it
    // is asked for.
    if (_refusedNames.insert(name).second)
      android::log_failure(kTag, "refused the sound", name, "its path leaves the sound folder");
    return {};
  }
  std::string folder =
      CFGReader::instance()->get_profile_string("Audio", isEffect ? "SoundEft" : "Background", "");
  replace_str(folder, "\\", "/");
  const std::string path = folder + file;
  if (files()->isFileExist(files()->getWritablePath() + path)) return path;
  // Already requested: the path is returned without queuing it again, and the file may still be
  // absent, so callers check for it.
  if (_mapSoundStatus.count(path)) return path;
  {
    std::lock_guard<c_safe_map<std::string, std::string>> lock(_mapDownLoad);
    // The value tells doThreadDownLoad what to do afterwards: a music name is played, an empty one
    // marks an effect that is only stored.
    _mapDownLoad[path] = isEffect ? std::string() : name;
  }
  _mapSoundStatus[path] = 1;
  ZrAnimationCache::getInstance()->addThreadDownLoadZPK("_AudioPlayer_down", this, true);
  return path;
}

void AudioPlayer::dropMusic(bool releaseData) {
  // Ends a running fade, which would otherwise go on in update and stop the next track.
  _fCloseBGM = 0;
  _lastMusicPath.clear();
  _lastMusic.clear();
  audio()->stopBackgroundMusic(releaseData);
}

void AudioPlayer::playerMusic(const std::string& musicName, bool loop) {
  if (musicName.size() < 3) return;
  if (!_lastMusic.empty()) dropMusic(true);
  if (m_SoundMute || !m_bCanPlayMusic) return;
  // Kept even when the file is missing, because the finished download compares its path with this
  // one before playing.
  _lastMusicPath = getAudioPath(musicName, false);
  if (_lastMusicPath.empty() || !files()->isFileExist(_lastMusicPath)) return;
  _lastMusic = musicName;
  audio()->playBackgroundMusic(files()->getWritablePath() + _lastMusicPath, loop);
}

void AudioPlayer::playerTheme() {
  if (audio()->isBackgroundMusicPlaying()) return;
  if (!_lastMusic.empty()) dropMusic(true);
  // Stored before the mute check, unlike in playerMusic, so the theme asked for while muted is
  // still remembered.
  _lastMusic = kThemeMusic;
  if (m_SoundMute || !m_bCanPlayMusic) return;
  _fCloseBGM = 0;
  _lastMusicPath = kThemeMusic;
  if (!files()->isFileExist(kThemeMusic)) return;
  audio()->playBackgroundMusic(kThemeMusic, true);
  // A fade may have left the engine's volume low, so the stored level is applied again.
  audio()->setBackgroundMusicVolume(_fSoundMusicEffect);
}

void AudioPlayer::stopMusic(bool releaseData) { dropMusic(releaseData); }

void AudioPlayer::startEffect(const std::string& fullPath) {
  audio()->playEffect(fullPath, _fSoundEffect);
}

int AudioPlayer::playerEffect(const std::string& effectFileName, bool) {
  // -1 means sound is off or the name is too short; every other outcome gives 0, whether or not
  // something plays.
  if (m_SoundMute || !m_bCanPlaySound || effectFileName.size() < 3) return -1;
  std::string& path = _mapSound[effectFileName];
  if (path.empty()) path = getAudioPath(effectFileName, true);
  if (path.empty()) return 0;
  const std::string fullPath = files()->getWritablePath() + path;
  if (!files()->isFileExist(fullPath)) return 0;
  // No entry means not preloaded yet, true means ready, and false means the preload failed and is
  // not tried again.
  auto loaded = _mapReloadCode.find(fullPath);
  if (loaded != _mapReloadCode.end()) {
    if (loaded->second) startEffect(fullPath);
    return 0;
  }
  // The first play waits for the preload. The path is captured by value because the callback may
  // outlive this call.
  audio()->preloadEffect(fullPath, [this, fullPath](bool success) {
    _mapReloadCode[fullPath] = success;
    if (success) startEffect(fullPath);
  });
  return 0;
}

void AudioPlayer::setBackgroundVolume(float volume) {
  _fSoundMusicEffect = volume;
  audio()->setBackgroundMusicVolume(volume);
}

// The name is copied: playerMusic clears _lastMusic before it plays.
void AudioPlayer::restartLastMusic() {
  if (_lastMusic.empty()) return;
  const std::string music = _lastMusic;
  playerMusic(music, true);
}

void AudioPlayer::SetSoundMute(bool bMute) {
  if (bMute) {
    m_SoundMute = true;
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic(false);
    return;
  }
  // Only a real change from muted to unmuted restarts the music; otherwise a playing track would
  // begin again.
  const bool was = m_SoundMute;
  m_SoundMute = false;
  if (was) restartLastMusic();
}

void AudioPlayer::SetCanPlayMusic(bool on) {
  if (!on) {
    audio()->stopBackgroundMusic(false);
    m_bCanPlayMusic = false;
    return;
  }
  if (m_bCanPlayMusic) return;
  // Set before the restart, since playerMusic returns early while it is false.
  m_bCanPlayMusic = true;
  restartLastMusic();
}

void AudioPlayer::update(float dt) {
  if (_fCloseBGM <= 0) return;
  // The field is both the fade's state and its volume: from 1.0 it loses 0.3 a second and reaches
  // zero after about 3.3 seconds, when the music is dropped.
  _fCloseBGM = static_cast<float>(static_cast<double>(_fCloseBGM) - 0.3 * static_cast<double>(dt));
  if (_fCloseBGM <= 0) {
    dropMusic(true);
    return;
  }
  audio()->setBackgroundMusicVolume(_fCloseBGM);
}

bool AudioPlayer::doThreadDownLoad() {
  std::map<std::string, std::string> waiting;
  {
    std::lock_guard<c_safe_map<std::string, std::string>> lock(_mapDownLoad);
    // Swapping empties the queue at once, so the lock is not held during the downloads and new
    // requests can come in meanwhile.
    waiting.swap(_mapDownLoad);
  }
  const DownloadSettings settings = getDownloadSettings();
  const std::string writable = files()->getWritablePath();
  for (const auto& [path, music] : waiting) {
    // Without a base the address would name a host "public".
    if (settings.contentServer.empty()) {
      android::log_failure(kTag, "cannot download", path, "no content server is set");
      continue;
    }
    const std::string url = settings.contentServer + kDownloadFolder + encodePath(path);
    CDownloader downloader;
    if (!downloader.DownFile(url.c_str(), (writable + path).c_str(), settings.maxSmallFileBytes))
      continue;
    if (music.empty()) continue;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this, path = path, music = music] {
          // Plays only if this track is still the wanted one; dropMusic clears the path, so music
          // stopped meanwhile stays silent.
          if (path == _lastMusicPath) playerMusic(music, true);
        });
  }
  return true;
}
