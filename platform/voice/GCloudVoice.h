// The voice SDK's face: the entry point, the engine the app drives and the
// notify interface through which the engine reports, in the order the SDK
// declares them. Every engine operation returns a GCloudVoiceErrno value,
// 0 for success; the outcome of the long ones (the message key, an upload,
// a download, a playback) comes later through the notify receiver, and only
// inside a poll, on the thread that polls.
#pragma once

namespace gcloud_voice {

enum GCloudVoiceMode {
  Messages = 1,
};

enum GCloudVoiceCompleteCode {
  GV_ON_MESSAGE_KEY_APPLIED_SUCC = 0x3001,
  GV_ON_MESSAGE_KEY_APPLIED_TIMEOUT = 0x3002,
  GV_ON_UPLOAD_RECORD_DONE = 0x3005,
  GV_ON_UPLOAD_RECORD_ERROR = 0x3006,
  GV_ON_DOWNLOAD_RECORD_DONE = 0x3007,
  GV_ON_DOWNLOAD_RECORD_ERROR = 0x3008,
  GV_ON_PLAYFILE_DONE = 0x3009,
};

enum GCloudVoiceErrno {
  GCLOUD_VOICE_SUCC = 0,
  // Stopping a recording while nothing records.
  GCLOUD_VOICE_NOT_RECORDING = 0x1001,
  // A file to upload or play that cannot be read, or a recording that
  // cannot be written.
  GCLOUD_VOICE_FILE_ERR = 0x1002,
};

class IGCloudVoiceNotify {
 public:
  virtual ~IGCloudVoiceNotify() = default;
  // The room callbacks; messages mode never calls them.
  virtual void OnJoinRoom(GCloudVoiceCompleteCode, const char*, int) {}
  virtual void OnMemberVoice(const unsigned int*, unsigned int) {}
  virtual void OnMemberVoice(const char*, unsigned int, int) {}
  virtual void OnRoleChanged(GCloudVoiceCompleteCode, const char*, int, int) {}
  virtual void OnStatusUpdate(GCloudVoiceCompleteCode, const char*, int) {}
  virtual void OnQuitRoom(GCloudVoiceCompleteCode, const char*) {}
  virtual void OnApplyMessageKey(GCloudVoiceCompleteCode) {}
  virtual void OnRecording(const unsigned char*, unsigned int) {}
  virtual void OnUploadFile(GCloudVoiceCompleteCode, const char*, const char*) {}
  virtual void OnDownloadFile(GCloudVoiceCompleteCode, const char*, const char*) {}
  virtual void OnPlayRecordedFile(GCloudVoiceCompleteCode, const char*) {}
};

class IGCloudVoiceEngine {
 public:
  virtual int SetAppInfo(const char* appID, const char* appKey, const char* openID) = 0;
  virtual int Init() = 0;
  // None detaches the receiver: later outcomes are dropped.
  virtual int SetNotify(IGCloudVoiceNotify* notify) = 0;
  virtual int SetMode(GCloudVoiceMode mode) = 0;
  // Delivers the outcomes pending when the poll began.
  virtual int Poll() = 0;
  virtual int Pause() = 0;
  virtual int Resume() = 0;
  virtual int ApplyMessageKey(int msTimeout) = 0;
  // The last flag of these is an SDK option the app leaves off.
  virtual int StartRecording(const char* filePath, bool option) = 0;
  virtual int StopRecording() = 0;
  virtual int UploadRecordedFile(const char* filePath, int msTimeout, bool option) = 0;
  virtual int DownloadRecordedFile(const char* fileID, const char* downloadFilePath, int msTimeout,
                                   bool option) = 0;
  virtual int PlayRecordedFile(const char* downloadFilePath) = 0;
  virtual int StopPlayFile() = 0;

 protected:
  // The SDK owns its engine; the app never deletes it.
  ~IGCloudVoiceEngine() = default;
};

// The SDK's engine, or none when the library offers no engine.
IGCloudVoiceEngine* GetVoiceEngine();

}  // namespace gcloud_voice
