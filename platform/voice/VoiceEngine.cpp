// One lock guards the engine's state; outcomes are handed to the receiver
// outside it, so a receiver may call the engine again (a download's report
// starts its playback).
#include "platform/voice/VoiceEngine.h"

#include <algorithm>

#include "platform/engine/FileUtils.h"

namespace gcloud_voice {
namespace {

// A null argument becomes the word "null", because building a std::string from a null pointer is
// undefined behaviour.
std::string text(const char* value) { return value ? value : "null"; }
std::string flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// The availability is read afresh on each call, so a pointer handed out earlier stays usable after
// the engine is made unavailable.
IGCloudVoiceEngine* GetVoiceEngine() {
  VoiceEngine& engine = VoiceEngine::instance();
  return engine.isAvailable() ? &engine : nullptr;
}

VoiceEngine& VoiceEngine::instance() {
  // The heap object is never destroyed, so code that runs during program exit can still call the
  // engine.
  static VoiceEngine* engine = new VoiceEngine;  // the SDK's own, never released
  return *engine;
}

void VoiceEngine::setAvailable(bool available) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_available = available;
}

bool VoiceEngine::isAvailable() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_available;
}

// A set code of 0 is not the same as none: with 0 set for "ApplyMessageKey" the call returns
// success but queues no outcome, while none lets it queue one again.
void VoiceEngine::setResult(const std::string& op, std::optional<int> code) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (code)
    m_results[op] = *code;
  else
    m_results.erase(op);
}

// The code is read when an outcome is queued, not when it is delivered, so outcomes already
// pending keep the code they have.
void VoiceEngine::setCompletion(VoiceOutcome kind, GCloudVoiceCompleteCode code) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_completions[kind] = code;
}

std::vector<VoiceCall> VoiceEngine::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

std::vector<VoiceCall> VoiceEngine::calls(const std::string& op) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<VoiceCall> out;
  std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out),
               [&](const VoiceCall& call) { return call.op == op; });
  return out;
}

// Empties the call log only; set results, pending outcomes and kept uploads stay.
void VoiceEngine::clearCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
}

bool VoiceEngine::isRecording() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_recording;
}

void VoiceEngine::reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_available = true;
  m_results.clear();
  m_completions.clear();
  m_calls.clear();
  m_notify = nullptr;
  m_recording = false;
  m_recordingPath.clear();
  // With the counter at zero and the kept uploads gone, numbering starts over: the next recording
  // is number 1 and the next upload gets "voice-1".
  m_recordings = 0;
  m_kept.clear();
  m_pending.clear();
}

// The caller must already hold m_mutex, which is not recursive. The call is logged before the
// lookup, so operations with a set result show up in the log too.
std::optional<int> VoiceEngine::record(const char* op, std::vector<std::string> args) {
  m_calls.push_back({op, std::move(args)});
  auto set = m_results.find(op);
  if (set == m_results.end()) return std::nullopt;
  return set->second;
}

// Reads m_completions without locking, so the caller must hold m_mutex.
GCloudVoiceCompleteCode VoiceEngine::completion(VoiceOutcome kind) const {
  auto set = m_completions.find(kind);
  if (set != m_completions.end()) return set->second;
  switch (kind) {
    case VoiceOutcome::MessageKey:
      return GV_ON_MESSAGE_KEY_APPLIED_SUCC;
    case VoiceOutcome::Upload:
      return GV_ON_UPLOAD_RECORD_DONE;
    case VoiceOutcome::Download:
      return GV_ON_DOWNLOAD_RECORD_DONE;
    // Play leaves the switch for the return below it, which also gives the function a value on
    // every path.
    case VoiceOutcome::Play:
      break;
  }
  return GV_ON_PLAYFILE_DONE;
}

int VoiceEngine::SetAppInfo(const char* appID, const char* appKey, const char* openID) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return record("SetAppInfo", {text(appID), text(appKey), text(openID)})
      .value_or(GCLOUD_VOICE_SUCC);
}

int VoiceEngine::Init() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return record("Init", {}).value_or(GCLOUD_VOICE_SUCC);
}

int VoiceEngine::SetNotify(IGCloudVoiceNotify* notify) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The log shows only whether a receiver was given, not which one. With a set result the previous
  // receiver stays attached.
  if (auto set = record("SetNotify", {notify ? "notify" : "none"})) return *set;
  m_notify = notify;
  return GCLOUD_VOICE_SUCC;
}

int VoiceEngine::SetMode(GCloudVoiceMode mode) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return record("SetMode", {std::to_string(mode)}).value_or(GCLOUD_VOICE_SUCC);
}

int VoiceEngine::Poll() {
  std::vector<Outcome> due;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A set result returns before the swap, so the pending outcomes stay queued for a later poll
    // that runs normally.
    if (auto set = record("Poll", {})) return *set;
    // Swapping takes the whole queue at once and leaves an empty one, so what a receiver queues
    // during delivery lands in the next batch.
    due.swap(m_pending);
  }
  for (Outcome& outcome : due) deliver(std::move(outcome));
  return GCLOUD_VOICE_SUCC;
}

void VoiceEngine::deliver(Outcome outcome) {
  IGCloudVoiceNotify* notify;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The receiver is read again for each outcome, so one that detaches itself inside a callback
    // gets none of the rest of the batch. The lock ends with this block because the callback may
    // call the engine, which takes it again.
    notify = m_notify;
  }
  if (!notify) return;
  switch (outcome.kind) {
    case VoiceOutcome::MessageKey:
      notify->OnApplyMessageKey(outcome.code);
      return;
    case VoiceOutcome::Upload:
      notify->OnUploadFile(outcome.code, outcome.path.c_str(), outcome.fileId.c_str());
      return;
    case VoiceOutcome::Download:
      // The downloaded file is written here, during the poll, and before the report, so the
      // receiver can open it at once. A failed write turns the success code into the error code.
      // Without a receiver the function has already returned and no file is written.
      if (outcome.code == GV_ON_DOWNLOAD_RECORD_DONE &&
          !engine::FileUtils::getInstance()->writeDataToFile(outcome.bytes, outcome.path))
        outcome.code = GV_ON_DOWNLOAD_RECORD_ERROR;
      notify->OnDownloadFile(outcome.code, outcome.path.c_str(), outcome.fileId.c_str());
      return;
    case VoiceOutcome::Play:
      notify->OnPlayRecordedFile(outcome.code, outcome.path.c_str());
      return;
  }
}

int VoiceEngine::Pause() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return record("Pause", {}).value_or(GCLOUD_VOICE_SUCC);
}

int VoiceEngine::Resume() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return record("Resume", {}).value_or(GCLOUD_VOICE_SUCC);
}

int VoiceEngine::ApplyMessageKey(int msTimeout) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The timeout is only logged; nothing here waits for it. A timeout report comes from setting
  // that code with setCompletion.
  if (auto set = record("ApplyMessageKey", {std::to_string(msTimeout)})) return *set;
  m_pending.push_back({VoiceOutcome::MessageKey, completion(VoiceOutcome::MessageKey), {}, {}, {}});
  return GCLOUD_VOICE_SUCC;
}

int VoiceEngine::StartRecording(const char* filePath, bool option) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (auto set = record("StartRecording", {text(filePath), flag(option)})) return *set;
  // Nothing is written yet; the path is kept until the recording stops.
  m_recording = true;
  m_recordingPath = text(filePath);
  return GCLOUD_VOICE_SUCC;
}

int VoiceEngine::StopRecording() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (auto set = record("StopRecording", {})) return *set;
  if (!m_recording) return GCLOUD_VOICE_NOT_RECORDING;
  // Cleared before the write, so a failed write still ends the recording and a second stop reports
  // that nothing records.
  m_recording = false;
  // Each recording's bytes differ, so a played message can be told apart.
  const std::string voice = "voice message " + std::to_string(++m_recordings) + "\n";
  const std::vector<unsigned char> bytes(voice.begin(), voice.end());
  if (!engine::FileUtils::getInstance()->writeDataToFile(bytes, m_recordingPath))
    return GCLOUD_VOICE_FILE_ERR;
  return GCLOUD_VOICE_SUCC;
}

int VoiceEngine::UploadRecordedFile(const char* filePath, int msTimeout, bool option) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string path = text(filePath);
  if (auto set = record("UploadRecordedFile", {path, std::to_string(msTimeout), flag(option)}))
    return *set;
  std::vector<unsigned char> bytes;
  std::string why;
  // An unreadable file is refused through the return value alone; no outcome is queued for it.
  if (!engine::FileUtils::getInstance()->readWholeFile(path, &bytes, &why))
    return GCLOUD_VOICE_FILE_ERR;
  Outcome outcome{VoiceOutcome::Upload, completion(VoiceOutcome::Upload), path, {}, {}};
  if (outcome.code == GV_ON_UPLOAD_RECORD_DONE) {
    // Kept uploads are never removed one by one, so size plus one is always a new id: with two
    // kept, the next is "voice-3". An upload set to fail keeps no bytes, uses up no number and is
    // reported with an empty id.
    outcome.fileId = "voice-" + std::to_string(m_kept.size() + 1);
    m_kept[outcome.fileId] = std::move(bytes);
  }
  m_pending.push_back(std::move(outcome));
  return GCLOUD_VOICE_SUCC;
}

int VoiceEngine::DownloadRecordedFile(const char* fileID, const char* downloadFilePath,
                                      int msTimeout, bool option) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string id = text(fileID);
  const std::string path = text(downloadFilePath);
  if (auto set =
          record("DownloadRecordedFile", {id, path, std::to_string(msTimeout), flag(option)}))
    return *set;
  Outcome outcome{VoiceOutcome::Download, completion(VoiceOutcome::Download), path, id, {}};
  if (outcome.code == GV_ON_DOWNLOAD_RECORD_DONE) {
    // An unknown id still returns success from this call; the error arrives with the poll. For a
    // known id the bytes are copied, so the same id can be downloaded again.
    auto kept = m_kept.find(id);
    if (kept == m_kept.end())
      outcome.code = GV_ON_DOWNLOAD_RECORD_ERROR;
    else
      outcome.bytes = kept->second;
  }
  m_pending.push_back(std::move(outcome));
  return GCLOUD_VOICE_SUCC;
}

// The caller must hold m_mutex. Outcomes of the other kinds keep their order in the queue.
void VoiceEngine::dropPlayback() {
  std::erase_if(m_pending, [](const Outcome& o) { return o.kind == VoiceOutcome::Play; });
}

int VoiceEngine::PlayRecordedFile(const char* downloadFilePath) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string path = text(downloadFilePath);
  if (auto set = record("PlayRecordedFile", {path})) return *set;
  // Checked before the earlier playback is dropped, so asking for a missing file leaves that
  // playback pending.
  if (!engine::FileUtils::getInstance()->isFileExist(path)) return GCLOUD_VOICE_FILE_ERR;
  dropPlayback();
  m_pending.push_back({VoiceOutcome::Play, completion(VoiceOutcome::Play), path, {}, {}});
  return GCLOUD_VOICE_SUCC;
}

// Succeeds also when no playback is pending.
int VoiceEngine::StopPlayFile() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (auto set = record("StopPlayFile", {})) return *set;
  dropPlayback();
  return GCLOUD_VOICE_SUCC;
}

}  // namespace gcloud_voice
