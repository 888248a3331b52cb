/*
 * Turns the voice engine's completion codes into calls of the stored callbacks or into one printed
 * error line. Each report is tested against its own success code first, and a failure returns
 * before a callback runs. A finished download goes back into AppGCVoice to start the playback,
 * whose end arrives here as a separate report. Callbacks stay stored after they run, so a later
 * report of the same kind calls them again until a setter replaces them.
 */
#include "GCloudVoice/AppGCVoiceNotify.h"

#include <cstdio>

#include "Base/TextEncoding.h"
#include "GCloudVoice/AppGCVoice.h"

using namespace gcloud_voice;

namespace {

std::string text(const char* value) { return value ? value : ""; }

// Through a copy: a callback may store the next one (a new recording or
// playback started from it) while it runs.
void call(VoiceCallback callback, const char* value) {
  // An empty std::function would throw when called, so a report without a stored callback is
  // dropped here.
  if (callback) callback(text(value));
}

}  // namespace

void printVoiceError(const char* message, const char* filePath, const char* fileID, int code) {
  std::string line = UTF8ToGBK(message);
  if (filePath) line += " filePath:" + std::string(filePath);
  if (fileID) line += " fileID:" + std::string(fileID);
  std::printf("%s code:%x\n", line.c_str(), static_cast<unsigned>(code));
  std::fflush(stdout);
}

void AppGCVoiceNotify::OnApplyMessageKey(GCloudVoiceCompleteCode code) {
  if (code != GV_ON_MESSAGE_KEY_APPLIED_SUCC)
    printVoiceError("OnApplyMessageKey 遇到错误", nullptr, nullptr, code);
}

void AppGCVoiceNotify::OnRecording(const unsigned char*, unsigned int) {}

void AppGCVoiceNotify::OnUploadFile(GCloudVoiceCompleteCode code, const char* filePath,
                                    const char* fileID) {
  if (code != GV_ON_UPLOAD_RECORD_DONE) {
    // A null path or id becomes an empty string here, so its label is still printed; only a null
    // argument leaves the label out.
    printVoiceError("OnUploadFile 遇到错误", text(filePath).c_str(), text(fileID).c_str(), code);
    return;
  }
  call(m_pCallbackUploadDone, fileID);
}

void AppGCVoiceNotify::OnDownloadFile(GCloudVoiceCompleteCode code, const char* filePath,
                                      const char* fileID) {
  if (code != GV_ON_DOWNLOAD_RECORD_DONE) {
    printVoiceError("OnDownloadFile 遇到错误", text(filePath).c_str(), text(fileID).c_str(), code);
    return;
  }
  // The download callback runs before the playback is asked for, so whatever it changes is already
  // in place when PlayRecordedFile starts.
  call(m_pCallbackDownloadDone, fileID);
  AppGCVoice::getInstance()->PlayRecordedFile(text(filePath));
}

void AppGCVoiceNotify::OnPlayRecordedFile(GCloudVoiceCompleteCode code, const char* filePath) {
  if (code != GV_ON_PLAYFILE_DONE) {
    printVoiceError("OnPlayRecordedFile 遇到错误", text(filePath).c_str(), nullptr, code);
    return;
  }
  call(m_pCallbackPlayRecordedDone, filePath);
}

void AppGCVoiceNotify::setUploadDoneCallback(const VoiceCallback& callback) {
  m_pCallbackUploadDone = callback;
}

void AppGCVoiceNotify::setDownloadDoneCallback(const VoiceCallback& callback) {
  m_pCallbackDownloadDone = callback;
}

void AppGCVoiceNotify::setPlayRecordedDoneCallback(const VoiceCallback& callback) {
  m_pCallbackPlayRecordedDone = callback;
}
