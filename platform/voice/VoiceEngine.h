// The voice SDK's engine on Linux. It records every call with its
// arguments as text, in call order, for tests and the host to read, and
// behaves as the SDK does in messages mode:
// - A recording goes to the file it was started with, written when it
//   stops; stopping while nothing records is refused.
// - An upload keeps the file's bytes under a new file id; a download of a
//   kept id writes them to its destination; a playback plays one file at a
//   time, a new one ending the one before without a report.
// - The outcomes (the message key, uploads, downloads, playbacks) wait for
//   the next poll and are delivered inside it, on the polling thread, to
//   the notify receiver of that moment; an outcome queued during a poll
//   waits for the poll after. With no receiver they are dropped.
// Tests set what an operation returns and with which code an outcome is
// reported, and whether the SDK offers an engine at all. Every operation
// is safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/voice/GCloudVoice.h"

namespace gcloud_voice {

struct VoiceCall {
  std::string op;
  std::vector<std::string> args;
};

enum class VoiceOutcome { MessageKey, Upload, Download, Play };

class VoiceEngine final : public IGCloudVoiceEngine {
 public:
  static VoiceEngine& instance();

  // GetVoiceEngine gives this engine while it is available (from the
  // start), none otherwise.
  void setAvailable(bool available);
  bool isAvailable() const;
  // From now on the operation (by name) returns the code and does nothing
  // but being recorded; none gives it back its own behaviour.
  void setResult(const std::string& op, std::optional<int> code);
  // The code the outcomes of that kind are reported with from now on; by
  // default the kind's success code.
  void setCompletion(VoiceOutcome kind, GCloudVoiceCompleteCode code);

  std::vector<VoiceCall> calls() const;
  // The recorded calls of one operation, in order.
  std::vector<VoiceCall> calls(const std::string& op) const;
  void clearCalls();
  bool isRecording() const;
  // Back to the start: available, nothing set, recorded, pending or kept,
  // no receiver.
  void reset();

  int SetAppInfo(const char* appID, const char* appKey, const char* openID) override;
  int Init() override;
  int SetNotify(IGCloudVoiceNotify* notify) override;
  int SetMode(GCloudVoiceMode mode) override;
  int Poll() override;
  int Pause() override;
  int Resume() override;
  int ApplyMessageKey(int msTimeout) override;
  int StartRecording(const char* filePath, bool option) override;
  int StopRecording() override;
  int UploadRecordedFile(const char* filePath, int msTimeout, bool option) override;
  int DownloadRecordedFile(const char* fileID, const char* downloadFilePath, int msTimeout,
                           bool option) override;
  int PlayRecordedFile(const char* downloadFilePath) override;
  int StopPlayFile() override;

  VoiceEngine(const VoiceEngine&) = delete;
  VoiceEngine& operator=(const VoiceEngine&) = delete;

 private:
  struct Outcome {
    VoiceOutcome kind;
    GCloudVoiceCompleteCode code;
    std::string path;
    std::string fileId;
    std::vector<unsigned char> bytes;
  };

  VoiceEngine() = default;
  // Records the call; the code a test set for the operation, if any.
  std::optional<int> record(const char* op, std::vector<std::string> args);
  GCloudVoiceCompleteCode completion(VoiceOutcome kind) const;
  void dropPlayback();
  void deliver(Outcome outcome);

  mutable std::mutex m_mutex;
  bool m_available = true;
  std::map<std::string, int> m_results;
  std::map<VoiceOutcome, GCloudVoiceCompleteCode> m_completions;
  std::vector<VoiceCall> m_calls;
  IGCloudVoiceNotify* m_notify = nullptr;
  bool m_recording = false;
  std::string m_recordingPath;
  int m_recordings = 0;
  std::map<std::string, std::vector<unsigned char>> m_kept;
  std::vector<Outcome> m_pending;
};

}  // namespace gcloud_voice
