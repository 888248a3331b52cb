// The voice engine on Linux: every call recorded; outcomes wait for the
// next poll and come inside it, on the polling thread; recordings, uploads,
// downloads and playbacks move real files; tests set results and codes.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/voice/VoiceEngine.h"
#include "support/TempFolder.h"

namespace {

using namespace gcloud_voice;

// Writes down each report as text, and the thread it came on.
class Reports : public IGCloudVoiceNotify {
 public:
  // The key report has no path or id, so it passes empty strings, which add leaves out: code
  // 0x3001 is heard as "key 3001".
  void OnApplyMessageKey(GCloudVoiceCompleteCode code) override { add("key", code, "", ""); }
  void OnUploadFile(GCloudVoiceCompleteCode code, const char* path, const char* id) override {
    add("upload", code, path, id);
  }
  void OnDownloadFile(GCloudVoiceCompleteCode code, const char* path, const char* id) override {
    add("download", code, path, id);
  }
  void OnPlayRecordedFile(GCloudVoiceCompleteCode code, const char* path) override {
    add("play", code, path, "");
  }

  // Oldest first, one entry for each report; tests clear it when only later reports matter.
  std::vector<std::string> heard;
  // Overwritten by each report, so it holds the thread of the last one only.
  std::thread::id thread;

 private:
  // Joins the name, the code in hex without a prefix, then path and id, each after a space and
  // only if not empty. Both become std::string on the way in, so the engine must not pass null for
  // them.
  void add(const char* what, int code, const std::string& path, const std::string& id) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(code));
    heard.push_back(std::string(what) + " " + hex + (path.empty() ? "" : " " + path) +
                    (id.empty() ? "" : " " + id));
    thread = std::this_thread::get_id();
  }
};

// The engine is one instance shared by all tests, so it is reset both before and after each of
// them.
class VoiceEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before SetNotify, so that the SetNotify call is the first one on record,
    // which RecordsEveryCallWithItsArguments counts on.
    voice.reset();
    voice.SetNotify(&reports);
  }
  void TearDown() override { voice.reset(); }

  // Records a message into `path` and uploads it; its file id once polled.
  std::string sendMessage(const std::string& path) {
    EXPECT_EQ(voice.StartRecording(path.c_str(), false), GCLOUD_VOICE_SUCC);
    EXPECT_EQ(voice.StopRecording(), GCLOUD_VOICE_SUCC);
    EXPECT_EQ(voice.UploadRecordedFile(path.c_str(), 10000, false), GCLOUD_VOICE_SUCC);
    // Drops earlier reports, so that the count after the poll covers this poll alone.
    reports.heard.clear();
    voice.Poll();
    EXPECT_EQ(reports.heard.size(), 1u);
    // A failed EXPECT does not leave the function, so an empty list is handled here rather than
    // calling back() on it.
    const std::string report = reports.heard.empty() ? "" : reports.heard.back();
    reports.heard.clear();
    // The id is the last word of the report: one ending in " voice-1" gives "voice-1". Without a
    // space rfind gives npos, npos + 1 wraps to 0 and the whole text is returned.
    return report.substr(report.rfind(' ') + 1);
  }

  VoiceEngine& voice = VoiceEngine::instance();
  Reports reports;
  TempFolder folder;
};

TEST_F(VoiceEngineTest, TheEntryPointGivesTheEngineOrNone) {
  EXPECT_EQ(GetVoiceEngine(), &voice);
  voice.setAvailable(false);
  EXPECT_EQ(GetVoiceEngine(), nullptr);
}

TEST_F(VoiceEngineTest, RecordsEveryCallWithItsArguments) {
  voice.SetAppInfo("111", "k", "0");
  voice.SetMode(Messages);
  voice.ApplyMessageKey(10000);
  voice.DownloadRecordedFile("id", "/p", 500, false);
  voice.SetNotify(nullptr);
  const std::vector<VoiceCall> calls = voice.calls();
  // One call from SetUp and the five above.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].op, "SetNotify");
  // The receiver is recorded as a word, "notify" for a pointer and "none" for null, not as an
  // address.
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"notify"});
  EXPECT_EQ(calls[1].args, (std::vector<std::string>{"111", "k", "0"}));
  EXPECT_EQ(calls[2].args, std::vector<std::string>{"1"});
  EXPECT_EQ(calls[3].args, std::vector<std::string>{"10000"});
  EXPECT_EQ(calls[4].args, (std::vector<std::string>{"id", "/p", "500", "false"}));
  EXPECT_EQ(calls[5].args, std::vector<std::string>{"none"});
  EXPECT_EQ(voice.calls("SetMode").size(), 1u);
}

TEST_F(VoiceEngineTest, OutcomesComeOnlyInsideTheNextPoll) {
  voice.ApplyMessageKey(10000);
  EXPECT_TRUE(reports.heard.empty());
  voice.Poll();
  EXPECT_EQ(reports.heard, std::vector<std::string>{"key 3001"});
  voice.Poll();
  EXPECT_EQ(reports.heard.size(), 1u) << "an outcome is delivered once";
}

// A receiver that asks again from inside a report hears the answer one
// poll later, never inside the same poll.
TEST_F(VoiceEngineTest, AnOutcomeQueuedDuringAPollWaitsForTheNext) {
  class AsksAgain : public Reports {
   public:
    void OnApplyMessageKey(GCloudVoiceCompleteCode code) override {
      Reports::OnApplyMessageKey(code);
      // The base class has already added this report, so the size is 1 only for the first one. The
      // second makes it 2 and asks nothing more, which ends the chain.
      if (heard.size() == 1) VoiceEngine::instance().ApplyMessageKey(10000);
    }
  } again;
  voice.SetNotify(&again);
  voice.ApplyMessageKey(10000);
  voice.Poll();
  EXPECT_EQ(again.heard.size(), 1u);
  voice.Poll();
  EXPECT_EQ(again.heard.size(), 2u);
}

TEST_F(VoiceEngineTest, OutcomesComeOnThePollingThread) {
  voice.ApplyMessageKey(10000);
  std::thread poller([&] { voice.Poll(); });
  // Taken before the join, because a joined std::thread gives back the empty id.
  const std::thread::id pollerId = poller.get_id();
  // The join also makes the poller's writes to reports visible here, so they can be read without a
  // lock.
  poller.join();
  EXPECT_EQ(reports.heard.size(), 1u);
  EXPECT_EQ(reports.thread, pollerId);
}

TEST_F(VoiceEngineTest, WithoutAReceiverOutcomesAreDropped) {
  voice.ApplyMessageKey(10000);
  voice.SetNotify(nullptr);
  voice.Poll();
  voice.SetNotify(&reports);
  // Polls again with a receiver in place: silence now shows that the earlier poll used the outcome
  // up instead of keeping it.
  voice.Poll();
  EXPECT_TRUE(reports.heard.empty());
}

TEST_F(VoiceEngineTest, ASecondStopWithNothingRecordingIsRefused) {
  const std::string path = folder.file("recording.dat");
  EXPECT_EQ(voice.StopRecording(), GCLOUD_VOICE_NOT_RECORDING);
  voice.StartRecording(path.c_str(), false);
  EXPECT_TRUE(voice.isRecording());
  EXPECT_EQ(voice.StopRecording(), GCLOUD_VOICE_SUCC);
  EXPECT_FALSE(voice.isRecording());
  // Still message 1: the refused stop above did not use up a number.
  EXPECT_EQ(readFile(path), "voice message 1\n");
  EXPECT_EQ(voice.StopRecording(), GCLOUD_VOICE_NOT_RECORDING);
}

TEST_F(VoiceEngineTest, ARecordingThatCannotBeWrittenFailsItsStop) {
  const std::string path = folder.file("missing/folder/recording.dat");
  voice.StartRecording(path.c_str(), false);
  // The parent folder does not exist; the error comes from the stop, which is where the file is
  // written.
  EXPECT_EQ(voice.StopRecording(), GCLOUD_VOICE_FILE_ERR);
}

TEST_F(VoiceEngineTest, ADownloadedMessageHoldsTheUploadedBytes) {
  const std::string first = sendMessage(folder.file("a.dat"));
  // Records over the same path on purpose: the first id must still give the first bytes, so the
  // upload has to keep the content and not just the path.
  const std::string second = sendMessage(folder.file("a.dat"));
  EXPECT_EQ(first, "voice-1");
  EXPECT_EQ(second, "voice-2");
  const std::string into = folder.file("recorded.dat");
  voice.DownloadRecordedFile(first.c_str(), into.c_str(), 10000, false);
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(into)) << "written in the poll";
  voice.Poll();
  EXPECT_EQ(reports.heard, std::vector<std::string>{"download 3007 " + into + " voice-1"});
  EXPECT_EQ(readFile(into), "voice message 1\n");
}

TEST_F(VoiceEngineTest, FailuresAreReportedWithTheirCodes) {
  const std::string into = folder.file("recorded.dat");
  voice.DownloadRecordedFile("voice-9", into.c_str(), 10000, false);
  voice.Poll();
  EXPECT_EQ(reports.heard, std::vector<std::string>{"download 3008 " + into + " voice-9"})
      << "an id the service never kept";
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(into));

  // A missing local file is refused by the call itself, while the unknown id above was reported
  // only in the poll.
  EXPECT_EQ(voice.UploadRecordedFile(folder.file("none.dat").c_str(), 10000, false),
            GCLOUD_VOICE_FILE_ERR);
  EXPECT_EQ(voice.PlayRecordedFile(folder.file("none.dat").c_str()), GCLOUD_VOICE_FILE_ERR);

  const std::string path = folder.file("a.dat");
  voice.setCompletion(VoiceOutcome::Upload, GV_ON_UPLOAD_RECORD_ERROR);
  voice.StartRecording(path.c_str(), false);
  voice.StopRecording();
  voice.UploadRecordedFile(path.c_str(), 10000, false);
  voice.setCompletion(VoiceOutcome::Play, static_cast<GCloudVoiceCompleteCode>(0x300a));
  voice.PlayRecordedFile(path.c_str());
  // Removes the download report heard earlier in this test.
  reports.heard.clear();
  voice.Poll();
  // Two outcomes waiting for one poll arrive in the order of their calls, each with the code set
  // for its kind.
  EXPECT_EQ(reports.heard, (std::vector<std::string>{"upload 3006 " + path, "play 300a " + path}));
}

TEST_F(VoiceEngineTest, OnePlaybackAtATime) {
  const std::string a = folder.write("a.dat", "a");
  const std::string b = folder.write("b.dat", "b");
  voice.PlayRecordedFile(a.c_str());
  voice.PlayRecordedFile(b.c_str());
  voice.Poll();
  // The second play takes the place of the first, so only b is reported.
  EXPECT_EQ(reports.heard, std::vector<std::string>{"play 3009 " + b});
  voice.PlayRecordedFile(a.c_str());
  EXPECT_EQ(voice.StopPlayFile(), GCLOUD_VOICE_SUCC);
  voice.Poll();
  // The one entry is still b's report from before.
  EXPECT_EQ(reports.heard.size(), 1u) << "a stopped playback ends without a report";
}

TEST_F(VoiceEngineTest, ASetResultIsReturnedAndTheOperationDoesNothing) {
  voice.setResult("StartRecording", 0x2001);
  EXPECT_EQ(voice.StartRecording(folder.file("a.dat").c_str(), false), 0x2001);
  EXPECT_FALSE(voice.isRecording());
  EXPECT_EQ(voice.calls("StartRecording").size(), 1u) << "still recorded";
  // An empty optional removes the set result, and the operation works again.
  voice.setResult("StartRecording", std::nullopt);
  EXPECT_EQ(voice.StartRecording(folder.file("a.dat").c_str(), false), GCLOUD_VOICE_SUCC);
  EXPECT_TRUE(voice.isRecording());
}

}  // namespace
