// The voice messages of the chat, over the voice SDK's engine in messages
// mode: a recording goes to "gcvoice/recording.dat" of the writable folder
// and is uploaded when it stops, its file id reaching the caller's
// callback; a message is downloaded by its file id into
// "gcvoice/recorded.dat" and played, its end reaching the caller's
// callback. The engine reports only inside the poll that the local player
// runs every 0.1 s on the main thread, so everything here runs there.
// Without an engine every operation does nothing. Failures are printed
// only, and nothing is retried.
#pragma once

#include <memory>
#include <string>

#include "GCloudVoice/AppGCVoiceNotify.h"
#include "platform/voice/GCloudVoice.h"

// The voice service's app id and app key, settings the product's start-up
// registers before the first getInstance(). Neither is logged or printed.
void setVoiceAppInfo(const std::string& appId, const std::string& appKey);

class AppGCVoice : public gcloud_voice::IGCloudVoiceNotify {
 public:
  static AppGCVoice* getInstance();
  static void destroyInstance();

  // Sets the engine up; false without an open id or an engine, or when the
  // engine refused the app info.
  bool InitVoice();
  // The open id the player speaks under: the chosen role's id.
  int SetOpenID(const std::string& strRoleID);
  const std::string& getOpenID() const { return m_strOpenID; }

  // `callback` receives the uploaded recording's file id.
  void StartRecording(const VoiceCallback& callback);
  // Uploads the recording when `bUpdate` is true and the stop succeeded.
  void StopRecording(bool bUpdate);
  void CancelRecording();
  void UploadRecordedFile(const std::string& strPathFile);
  // Downloads the message and plays it once downloaded; `callback`
  // receives the played file's path when the playback ends. A new request
  // replaces the callback of the one before.
  void PlayRecordedFile(const std::string& strFileID, const VoiceCallback& callback);
  void PlayRecordedFile(const std::string& strPathFile);
  void StopPlayRecordedFile();
  void Pause();
  void Resume();
  void DoPoll();

  void SetAutoPlayVoice(int iAutoPlay) { m_iAutoPlay = iAutoPlay; }
  int GetAutoPlayVoice() const { return m_iAutoPlay; }

  AppGCVoice(const AppGCVoice&) = delete;
  AppGCVoice& operator=(const AppGCVoice&) = delete;

 private:
  AppGCVoice();
  ~AppGCVoice() override;

  static AppGCVoice* m_pObject;

  std::string m_strAppID;
  std::string m_strAppKey;
  std::string m_strOpenID;
  bool m_bPoll = false;
  int m_iUploadTimeout;
  int m_iDownloadTimeout;
  std::string m_strRecordingPathFile;
  std::string m_strRecordedPathFile;
  gcloud_voice::IGCloudVoiceEngine* m_pGCVoice = nullptr;
  std::unique_ptr<AppGCVoiceNotify> m_pVoiceNotify;
  int m_iAutoPlay = 0;
};
