// The voice-message service, as far as the local player drives it so far:
// the poll through which the voice engine delivers its callbacks on the
// main thread. Recording, uploading and playing come with the service's own
// Part; until then a poll is only counted.
#pragma once

class AppGCVoice {
 public:
  static AppGCVoice* getInstance();

  void DoPoll() { ++m_polls; }

  int m_polls = 0;

  AppGCVoice(const AppGCVoice&) = delete;
  AppGCVoice& operator=(const AppGCVoice&) = delete;

 private:
  AppGCVoice() = default;
};
