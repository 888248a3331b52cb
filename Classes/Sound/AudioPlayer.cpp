#include "Sound/AudioPlayer.h"

#include "Base/NeighbourCalls.h"

AudioPlayer* AudioPlayer::getSigletonPtr() {
  static AudioPlayer instance;
  return &instance;
}

void AudioPlayer::playerTheme() {
  noteNeighbourCall("AudioPlayer::playerTheme");
  _lastMusic = "ogg/zida.ogg";
}

void AudioPlayer::update(float) { noteNeighbourCall("AudioPlayer::update"); }
