// The voice engine's reports of the messages mode, handed to the callbacks
// the callers stored: the file id of a finished upload, the file id of a
// finished download (which then plays) and the path of a finished playback.
// A failure is only printed; no callback hears of it. The engine reports
// inside its poll, which runs on the main thread, so no lock is taken.
#pragma once

#include <functional>
#include <string>

#include "platform/voice/GCloudVoice.h"

using VoiceCallback = std::function<void(const std::string&)>;

class AppGCVoiceNotify : public gcloud_voice::IGCloudVoiceNotify {
 public:
  void OnApplyMessageKey(gcloud_voice::GCloudVoiceCompleteCode code) override;
  void OnRecording(const unsigned char* pAudioData, unsigned int nDataLength) override;
  void OnUploadFile(gcloud_voice::GCloudVoiceCompleteCode code, const char* filePath,
                    const char* fileID) override;
  void OnDownloadFile(gcloud_voice::GCloudVoiceCompleteCode code, const char* filePath,
                      const char* fileID) override;
  void OnPlayRecordedFile(gcloud_voice::GCloudVoiceCompleteCode code,
                          const char* filePath) override;

  void setUploadDoneCallback(const VoiceCallback& callback);
  void setDownloadDoneCallback(const VoiceCallback& callback);
  void setPlayRecordedDoneCallback(const VoiceCallback& callback);

 private:
  VoiceCallback m_pCallbackUploadDone;
  VoiceCallback m_pCallbackDownloadDone;
  VoiceCallback m_pCallbackPlayRecordedDone;
};

// One error line of the voice service on standard output, in GBK as the
// service's texts go: the message (given in UTF-8), the file path and the
// file id when given, and the code in hexadecimal.
void printVoiceError(const char* message, const char* filePath, const char* fileID, int code);
