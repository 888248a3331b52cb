// The background music and the sound effects, through the engine's two
// players: one track at a time, effects preloaded once and then started
// directly, the player's mute and on/off switches and volumes.
//
// A sound name resolves to "<folder>/<name up to its last dot>.ogg" below
// the audio folder of its kind, in the writable folder; a name whose path
// would leave that folder (a ".." part, a leading "/") resolves to nothing
// and never plays nor downloads. A missing file is downloaded from the
// content server's "public/soundogg/" by this player itself, as a job in
// the loader's first download queue; a path is queued once per process,
// so a failed download is not retried. A finished music download plays
// the track when it is still the one asked for.
//
// Main thread, except doThreadDownLoad on a download thread; the two share
// only _mapDownLoad, under its own lock.
#pragma once

#include <map>
#include <set>
#include <string>

#include "Base/c_safe_map.h"
#include "Texture/CThreadInstance.h"

class AudioPlayer : public CThreadInstance {
 public:
  // The title theme: the app's own file, never downloaded.
  static constexpr const char* kThemeMusic = "ogg/zida.ogg";

  static AudioPlayer* getSigletonPtr();

  // The relative path of the sound (empty when its name is refused); a
  // missing file is queued for download.
  std::string getAudioPath(const std::string& name, bool isEffect);
  void playerMusic(const std::string& musicName, bool loop);
  void playerTheme();
  void stopMusic(bool releaseData);
  // -1 when muted, effects are off or the name is shorter than 3 bytes;
  // else 0. Effects never loop.
  int playerEffect(const std::string& effectFileName, bool loop);
  // Effects are not stopped one by one.
  void stopEffect(const std::string&) {}
  void setBackgroundVolume(float volume);
  // For effects started from now on.
  void setEffectVolume(float volume) { _fSoundEffect = volume; }
  void SetSoundMute(bool bMute);
  void SetCanPlayMusic(bool on);
  void SetCanPlaySound(bool on) { m_bCanPlaySound = on; }
  // Fades the music out from its volume, over the next updates.
  void setSlowCloseBGM() { _fCloseBGM = _fSoundMusicEffect; }
  void update(float dt);
  bool doThreadDownLoad() override;

  // Full path to whether its preload succeeded.
  std::map<std::string, bool> _mapReloadCode;
  // Relative path to the music name (empty for an effect), waiting for
  // its download.
  c_safe_map<std::string, std::string> _mapDownLoad;
  // Relative paths queued once (1).
  std::map<std::string, int> _mapSoundStatus;
  std::string _lastMusic;
  std::string _lastMusicPath;
  bool m_SoundMute = false;
  bool m_bCanPlayMusic = true;
  bool m_bCanPlaySound = true;
  // Effect name to relative path.
  std::map<std::string, std::string> _mapSound;
  float _fSoundEffect = 0.0f;
  float _fSoundMusicEffect = 1.0f;
  // The fade's current volume; 0 when none runs.
  float _fCloseBGM = 0.0f;

 private:
  // Stops the track and forgets it.
  void dropMusic(bool releaseData);
  void restartLastMusic();
  void startEffect(const std::string& fullPath);

  // Refused names, each logged once.
  std::set<std::string> _refusedNames;
};
