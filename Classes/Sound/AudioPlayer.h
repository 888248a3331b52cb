// The music and the sound switches, as far as the shell and the scenes use
// them so far: the switches and volumes are kept, the theme and the step
// are noted for the tests; nothing plays yet.
#pragma once

#include <string>

class AudioPlayer {
 public:
  static AudioPlayer* getSigletonPtr();

  void SetSoundMute(bool bMute) { m_SoundMute = bMute; }
  void SetCanPlayMusic(bool on) { m_bCanPlayMusic = on; }
  void SetCanPlaySound(bool on) { m_bCanPlaySound = on; }
  void setBackgroundVolume(float volume) { _fSoundMusicEffect = volume; }
  void setEffectVolume(float volume) { _fSoundEffect = volume; }
  void playerTheme();
  void update(float dt);
  // Starts the fade of the music from its volume.
  void setSlowCloseBGM() { _fCloseBGM = _fSoundMusicEffect; }

  bool m_SoundMute = false;
  bool m_bCanPlayMusic = true;
  bool m_bCanPlaySound = true;
  float _fSoundEffect = 0.0f;
  float _fSoundMusicEffect = 1.0f;
  float _fCloseBGM = 0.0f;
  std::string _lastMusic;
};
