/*
 * Records voice messages to a file, uploads them, and downloads and plays those of others through
 * the voice SDK's engine. One shared object, made on first use, copies the registered app id and
 * key and sets the engine up in its constructor, so setVoiceAppInfo has to run before the first
 * getInstance. Uploads and downloads finish later: their callbacks are kept in the notify object,
 * and DoPoll must be called regularly for the engine to deliver them.
 */
#include "GCloudVoice/AppGCVoice.h"

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

using namespace gcloud_voice;

namespace {

constexpr int kTimeoutMs = 10000;

struct VoiceAppInfo {
  bool registered = false;
  std::string appId;
  std::string appKey;
};

// A local static is built on first use, so registration works even from another file's static
// initialiser.
VoiceAppInfo& appInfo() {
  static VoiceAppInfo info;
  return info;
}

}  // namespace

// An existing AppGCVoice keeps its own copies, so a later call counts only after destroyInstance
// and a new getInstance.
void setVoiceAppInfo(const std::string& appId, const std::string& appKey) {
  appInfo() = {true, appId, appKey};
}

AppGCVoice* AppGCVoice::m_pObject = nullptr;

AppGCVoice* AppGCVoice::getInstance() {
  if (!m_pObject) m_pObject = new AppGCVoice;
  return m_pObject;
}

void AppGCVoice::destroyInstance() {
  AppGCVoice* object = m_pObject;
  m_pObject = nullptr;
  delete object;
}

// The open id starts as "0" because InitVoice refuses an empty one; SetOpenID puts the role's id
// in its place later.
AppGCVoice::AppGCVoice()
    : m_strAppID(appInfo().appId),
      m_strAppKey(appInfo().appKey),
      m_strOpenID("0"),
      m_iUploadTimeout(kTimeoutMs),
      m_iDownloadTimeout(kTimeoutMs) {
  if (!appInfo().registered)
    android::log_failure("voice", "set up", "the voice service",
                         "no app id and app key registered");
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath() + "gcvoice/";
  if (!files->isDirectoryExist(folder)) files->createDirectory(folder);
  m_strRecordingPathFile = folder + "recording.dat";
  m_strRecordedPathFile = folder + "recorded.dat";
  m_pGCVoice = GetVoiceEngine();
  m_pVoiceNotify = std::make_unique<AppGCVoiceNotify>();
  InitVoice();
}

// The engine is the SDK's and outlives us; it only loses its receiver.
AppGCVoice::~AppGCVoice() {
  m_strOpenID.clear();
  // The engine holds a bare pointer to the notify object, which is freed with this object's
  // members, so it must be detached first.
  if (m_pGCVoice) m_pGCVoice->SetNotify(nullptr);
}

// The app info has to be set before Init. The result reports SetAppInfo alone, and polling is
// switched on whatever it was.
bool AppGCVoice::InitVoice() {
  if (m_strOpenID.empty() || !m_pGCVoice) return false;
  const int result =
      m_pGCVoice->SetAppInfo(m_strAppID.c_str(), m_strAppKey.c_str(), m_strOpenID.c_str());
  m_pGCVoice->Init();
  m_pGCVoice->SetNotify(m_pVoiceNotify.get());
  m_pGCVoice->SetMode(Messages);
  m_pGCVoice->ApplyMessageKey(kTimeoutMs);
  m_bPoll = true;
  return result == GCLOUD_VOICE_SUCC;
}

int AppGCVoice::SetOpenID(const std::string& strRoleID) {
  if (!m_pGCVoice) return 0;
  m_strOpenID = strRoleID;
  return m_pGCVoice->SetAppInfo(m_strAppID.c_str(), m_strAppKey.c_str(), m_strOpenID.c_str());
}

// The callback belongs to the upload, so it is stored before recording begins.
void AppGCVoice::StartRecording(const VoiceCallback& callback) {
  if (!m_pVoiceNotify || !m_pGCVoice) return;
  m_pVoiceNotify->setUploadDoneCallback(callback);
  m_pGCVoice->StartRecording(m_strRecordingPathFile.c_str(), false);
}

// With bUpdate false the recording is stopped but not sent. A failed stop is logged and uploads
// nothing.
void AppGCVoice::StopRecording(bool bUpdate) {
  if (!m_pGCVoice) return;
  const int code = m_pGCVoice->StopRecording();
  if (code != GCLOUD_VOICE_SUCC) {
    printVoiceError("未成功停止录音", nullptr, nullptr, code);
    return;
  }
  if (bUpdate) UploadRecordedFile(m_strRecordingPathFile);
}

void AppGCVoice::CancelRecording() { StopRecording(false); }

void AppGCVoice::UploadRecordedFile(const std::string& strPathFile) {
  if (!m_pGCVoice) return;
  const int code = m_pGCVoice->UploadRecordedFile(strPathFile.c_str(), m_iUploadTimeout, false);
  if (code != GCLOUD_VOICE_SUCC) printVoiceError("录音文件未能成功上传", nullptr, nullptr, code);
}

// Starts only the download. Each one is written to the same path, m_strRecordedPathFile.
void AppGCVoice::PlayRecordedFile(const std::string& strFileID, const VoiceCallback& callback) {
  if (m_pVoiceNotify) m_pVoiceNotify->setPlayRecordedDoneCallback(callback);
  if (!m_pGCVoice) return;
  m_pGCVoice->DownloadRecordedFile(strFileID.c_str(), m_strRecordedPathFile.c_str(),
                                   m_iDownloadTimeout, false);
}

void AppGCVoice::PlayRecordedFile(const std::string& strPathFile) {
  if (m_pGCVoice) m_pGCVoice->PlayRecordedFile(strPathFile.c_str());
}

void AppGCVoice::StopPlayRecordedFile() {
  if (m_pGCVoice) m_pGCVoice->StopPlayFile();
}

void AppGCVoice::Pause() {
  if (m_pGCVoice) m_pGCVoice->Pause();
}

void AppGCVoice::Resume() {
  if (m_pGCVoice) m_pGCVoice->Resume();
}

void AppGCVoice::DoPoll() {
  if (m_pGCVoice && m_bPoll) m_pGCVoice->Poll();
}
