// Voice messages over the voice engine: the set-up, then one table of what
// the chat and the role selection do (record, cancel, play, failures) with
// the engine calls they make, the callbacks they hear and the lines they
// print; no engine at all; and the app id and key kept out of every log
// and printed line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "GCloudVoice/AppGCVoice.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/voice/VoiceEngine.h"
#include "support/CaseNames.h"
#include "support/TempFolder.h"

namespace {

using namespace gcloud_voice;

// Drives the voice service against an engine whose calls are recorded and whose results and
// completions can be set. The fixture gives each test a destroyed service, a reset engine, its own
// writable folder and registered app info, and the next getInstance() then runs the set-up.
// Requests only start work; uploads, downloads and playback finish when the engine is polled,
// which is when callbacks run. The scenario table therefore compares three traces of one run: the
// engine calls in order, the callbacks heard and the text printed. Service and engine are
// singletons, so they are cleaned before and after each test.
constexpr const char* kAppId = "987654321";
constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";

// Paths in the expectations start at the writable folder, written "W/".
std::string shortened(std::string text, const std::string& folder) {
  // Replaces every occurrence, so with the folder "/tmp/x/" the text
  // "/tmp/x/gcvoice/recording.dat" becomes "W/gcvoice/recording.dat". The folder must not be
  // empty: an empty string is found at position 0 each time and the loop would never end.
  for (size_t at; (at = text.find(folder)) != std::string::npos;)
    text.replace(at, folder.size(), "W/");
  return text;
}

// What one case saw: the engine's calls as "Op(arg,arg)", the callbacks
// heard as "name:value", the printed lines (back in UTF-8).
struct Seen {
  std::vector<std::string> calls;
  std::vector<std::string> heard;
  std::string printed;
};

// The driver handed to the scenarios. It holds no service of its own: voice() fetches the
// singleton and builds it on first use, so engine results can be set beforehand and still act on
// the set-up.
class VoiceTest {
 public:
  explicit VoiceTest(const std::string& folder) : m_folder(folder) {}

  // The voice service, set up; the calls of its set-up are not kept.
  AppGCVoice* voice() {
    AppGCVoice* voice = AppGCVoice::getInstance();
    // getInstance() has to come first, because building the service is what makes the set-up calls
    // dropped here. Only the first use clears; later uses must keep the calls a case has made.
    if (!m_made) engine().clearCalls();
    m_made = true;
    return voice;
  }
  VoiceEngine& engine() { return VoiceEngine::instance(); }
  // The callback holds a pointer to this object, so the service must be destroyed before it.
  // Values are shortened because a play callback receives a file path.
  VoiceCallback hear(const std::string& name) {
    return [this, name](const std::string& value) {
      heard.push_back(name + ":" + shortened(value, m_folder));
    };
  }
  // Records a message and polls its upload in; the calls made so far are
  // not kept.
  void sendMessage() {
    // Leaves the engine holding a message under the id "voice-1", which the play cases then ask
    // for. Clearing both lists keeps "sent:voice-1" and the recording calls out of their
    // expectations.
    voice()->StartRecording(hear("sent"));
    voice()->StopRecording(true);
    voice()->DoPoll();
    engine().clearCalls();
    heard.clear();
  }
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const VoiceCall& call : VoiceEngine::instance().calls()) {
      std::string text = call.op + "(";
      // The comma goes before every argument but the first, so "a" and "b" give "Op(a,b)" and a
      // call without arguments gives "Op()".
      for (size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
      out.push_back(shortened(text + ")", m_folder));
    }
    return out;
  }

  std::vector<std::string> heard;

 private:
  std::string m_folder;
  bool m_made = false;
};

class AppGCVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Destroying a service makes it call SetNotify(none) on the engine, so the reset comes second
    // and wipes that call too. The folder and the app info follow, before any getInstance(),
    // because the set-up creates "gcvoice" in the folder and passes the app info on.
    AppGCVoice::destroyInstance();
    VoiceEngine::instance().reset();
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    setVoiceAppInfo(kAppId, kAppKey);
  }
  void TearDown() override {
    // Runs while the members below still exist, so callbacks pointing into them go away with the
    // service first.
    AppGCVoice::destroyInstance();
    VoiceEngine::instance().reset();
  }

  // Must stay declared before the next member, whose initializer reads its path; members are built
  // in declaration order.
  TempFolder folder;
  VoiceTest test{folder.path()};
};

TEST_F(AppGCVoiceTest, SetsTheEngineUpInOrder) {
  // Called directly rather than through test.voice(), which would clear the very calls compared
  // below.
  AppGCVoice::getInstance();
  EXPECT_EQ(test.calls(), (std::vector<std::string>{
                              std::string("SetAppInfo(") + kAppId + "," + kAppKey + ",0)",
                              "Init()",
                              "SetNotify(notify)",
                              "SetMode(1)",
                              "ApplyMessageKey(10000)",
                          }));
  EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(folder.file("gcvoice")));
  EXPECT_EQ(AppGCVoice::getInstance()->getOpenID(), "0");
}

TEST_F(AppGCVoiceTest, TheRoleSelectionSetsTheOpenId) {
  EXPECT_EQ(test.voice()->SetOpenID("31"), GCLOUD_VOICE_SUCC);
  EXPECT_EQ(test.voice()->getOpenID(), "31");
  // Only the second SetOpenID meets this result. Both still reach the engine, and the negative id
  // is passed on as the text "-7".
  test.engine().setResult("SetAppInfo", 0x1003);
  EXPECT_EQ(test.voice()->SetOpenID("-7"), 0x1003) << "the engine's answer comes back";
  EXPECT_EQ(test.calls(), (std::vector<std::string>{
                              std::string("SetAppInfo(") + kAppId + "," + kAppKey + ",31)",
                              std::string("SetAppInfo(") + kAppId + "," + kAppKey + ",-7)",
                          }));
}

TEST_F(AppGCVoiceTest, InitVoiceAnswersWhetherTheAppInfoWasTaken) {
  // Set before voice() builds the service, so the set-up's own SetAppInfo gets this result as
  // well.
  test.engine().setResult("SetAppInfo", 0x1003);
  EXPECT_FALSE(test.voice()->InitVoice());
  // An empty optional takes the forced result away, so SetAppInfo succeeds again and only Init
  // fails in the second half.
  test.engine().setResult("SetAppInfo", std::nullopt);
  test.engine().setResult("Init", 0x1003);
  EXPECT_TRUE(test.voice()->InitVoice()) << "only the app info's result counts";
}

TEST_F(AppGCVoiceTest, WithoutAnEngineEveryOperationDoesNothing) {
  // Switched off before the service exists, so the set-up is covered too: the list of calls, never
  // cleared in this test, has to be empty at the end.
  test.engine().setAvailable(false);
  AppGCVoice* voice = AppGCVoice::getInstance();
  EXPECT_FALSE(voice->InitVoice());
  // The 0 returned here does not mean the id was stored; getOpenID() still gives "0" afterwards.
  EXPECT_EQ(voice->SetOpenID("31"), 0);
  EXPECT_EQ(voice->getOpenID(), "0");
  voice->StartRecording(test.hear("sent"));
  voice->StopRecording(true);
  voice->CancelRecording();
  voice->UploadRecordedFile(folder.file("gcvoice/recording.dat"));
  voice->PlayRecordedFile("voice-1", test.hear("played"));
  voice->PlayRecordedFile(folder.file("gcvoice/recorded.dat"));
  voice->StopPlayRecordedFile();
  voice->Pause();
  voice->Resume();
  voice->DoPoll();
  EXPECT_TRUE(test.calls().empty());
  EXPECT_TRUE(test.heard.empty());
}

// One row of the table: run performs the steps, and the other fields are the complete expected
// traces, so an extra call, callback or printed line fails the case as surely as a missing one.
struct Scenario {
  const char* name;
  std::function<void(VoiceTest&)> run;
  std::vector<std::string> calls;
  std::vector<std::string> heard;
  std::string printed;
};

// GoogleTest finds this function through the parameter's namespace, so it has to stay beside the
// type.
void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

// Recording and upload use this file, while downloads and playback use the next one, so playing a
// message does not overwrite what was last recorded.
const char* kRecording = "W/gcvoice/recording.dat";
const char* kRecorded = "W/gcvoice/recorded.dat";

const Scenario kScenarios[] = {
    {"record stop upload poll",
     [](VoiceTest& t) {
       t.voice()->StartRecording(t.hear("sent"));
       t.voice()->StopRecording(true);
       t.voice()->DoPoll();
     },
     {std::string("StartRecording(") + kRecording + ",false)", "StopRecording()",
      std::string("UploadRecordedFile(") + kRecording + ",10000,false)", "Poll()"},
     {"sent:voice-1"},
     ""},
    {"cancel",
     [](VoiceTest& t) {
       t.voice()->StartRecording(t.hear("sent"));
       // Cancelling stops the engine's recording just as a normal stop does, but no upload
       // follows, so the poll has nothing to report to "sent".
       t.voice()->CancelRecording();
       t.voice()->DoPoll();
     },
     {std::string("StartRecording(") + kRecording + ",false)", "StopRecording()", "Poll()"},
     {},
     ""},
    {"failed stop",
     [](VoiceTest& t) {
       t.voice()->StartRecording(t.hear("sent"));
       t.voice()->StopRecording(true);
       // Nothing is being recorded any more, so the engine answers 0x1001. That is printed in
       // hexadecimal without a prefix and no second upload starts, while the first one still
       // completes in the poll.
       t.voice()->StopRecording(true);
       t.voice()->DoPoll();
     },
     {std::string("StartRecording(") + kRecording + ",false)", "StopRecording()",
      std::string("UploadRecordedFile(") + kRecording + ",10000,false)", "StopRecording()",
      "Poll()"},
     {"sent:voice-1"},
     "未成功停止录音 code:1001\n"},
    {"upload refused",
     [](VoiceTest& t) {
       // The upload call itself is refused here, so the line is printed during StopRecording and
       // the poll brings no completion.
       t.engine().setResult("UploadRecordedFile", 0x1002);
       t.voice()->StartRecording(t.hear("sent"));
       t.voice()->StopRecording(true);
       t.voice()->DoPoll();
     },
     {std::string("StartRecording(") + kRecording + ",false)", "StopRecording()",
      std::string("UploadRecordedFile(") + kRecording + ",10000,false)", "Poll()"},
     {},
     "录音文件未能成功上传 code:1002\n"},
    {"upload failed",
     [](VoiceTest& t) {
       // In contrast to a refused call, the upload is accepted and fails in the poll. The line
       // then comes from the completion, where the file id is still empty.
       t.engine().setCompletion(VoiceOutcome::Upload, GV_ON_UPLOAD_RECORD_ERROR);
       t.voice()->StartRecording(t.hear("sent"));
       t.voice()->StopRecording(true);
       t.voice()->DoPoll();
     },
     {std::string("StartRecording(") + kRecording + ",false)", "StopRecording()",
      std::string("UploadRecordedFile(") + kRecording + ",10000,false)", "Poll()"},
     {},
     std::string("OnUploadFile 遇到错误 filePath:") + kRecording + " fileID: code:3006\n"},
    {"message key refused",
     [](VoiceTest& t) {
       // The key was applied for by the set-up, so one poll without any other request is enough to
       // deliver its answer.
       t.engine().setCompletion(VoiceOutcome::MessageKey, GV_ON_MESSAGE_KEY_APPLIED_TIMEOUT);
       t.voice()->DoPoll();
     },
     {"Poll()"},
     {},
     "OnApplyMessageKey 遇到错误 code:3002\n"},
    {"play through download",
     [](VoiceTest& t) {
       t.sendMessage();
       t.voice()->PlayRecordedFile("voice-1", t.hear("played"));
       // Playing takes two polls: the first completes the download and starts PlayRecordedFile,
       // the second ends the playback and runs the callback with the local path, not the message
       // id.
       t.voice()->DoPoll();
       t.voice()->DoPoll();
     },
     {std::string("DownloadRecordedFile(voice-1,") + kRecorded + ",10000,false)", "Poll()",
      std::string("PlayRecordedFile(") + kRecorded + ")", "Poll()"},
     {std::string("played:") + kRecorded},
     ""},
    {"download failed",
     [](VoiceTest& t) {
       t.sendMessage();
       t.engine().setCompletion(VoiceOutcome::Download, GV_ON_DOWNLOAD_RECORD_ERROR);
       t.voice()->PlayRecordedFile("voice-1", t.hear("played"));
       t.voice()->DoPoll();
       // The second poll shows that a failed download leaves nothing behind: no playback starts
       // and "played" stays silent.
       t.voice()->DoPoll();
     },
     {std::string("DownloadRecordedFile(voice-1,") + kRecorded + ",10000,false)", "Poll()",
      "Poll()"},
     {},
     std::string("OnDownloadFile 遇到错误 filePath:") + kRecorded + " fileID:voice-1 code:3008\n"},
    {"play failed",
     [](VoiceTest& t) {
       t.sendMessage();
       // The download still succeeds, so the failure appears only in the second poll. The printed
       // "300a" shows that the code is written in lower-case hexadecimal.
       t.engine().setCompletion(VoiceOutcome::Play, static_cast<GCloudVoiceCompleteCode>(0x300a));
       t.voice()->PlayRecordedFile("voice-1", t.hear("played"));
       t.voice()->DoPoll();
       t.voice()->DoPoll();
     },
     {std::string("DownloadRecordedFile(voice-1,") + kRecorded + ",10000,false)", "Poll()",
      std::string("PlayRecordedFile(") + kRecorded + ")", "Poll()"},
     {},
     std::string("OnPlayRecordedFile 遇到错误 filePath:") + kRecorded + " code:300a\n"},
    {"two plays in a row",
     [](VoiceTest& t) {
       t.sendMessage();
       t.voice()->PlayRecordedFile("voice-1", t.hear("first"));
       // The service keeps one play callback, and this call replaces "first". Both downloads
       // complete in one poll and each starts a playback, yet "second" is heard once; the third
       // poll shows it is not repeated.
       t.voice()->PlayRecordedFile("voice-1", t.hear("second"));
       t.voice()->DoPoll();
       t.voice()->DoPoll();
       t.voice()->DoPoll();
     },
     {std::string("DownloadRecordedFile(voice-1,") + kRecorded + ",10000,false)",
      std::string("DownloadRecordedFile(voice-1,") + kRecorded + ",10000,false)", "Poll()",
      std::string("PlayRecordedFile(") + kRecorded + ")",
      std::string("PlayRecordedFile(") + kRecorded + ")", "Poll()", "Poll()"},
     {std::string("second:") + kRecorded},
     ""},
    {"stopped before the end",
     [](VoiceTest& t) {
       t.sendMessage();
       t.voice()->PlayRecordedFile("voice-1", t.hear("played"));
       t.voice()->DoPoll();
       // Stopping also drops the callback, so the poll after it reports nothing even though
       // playback had begun.
       t.voice()->StopPlayRecordedFile();
       t.voice()->DoPoll();
     },
     {std::string("DownloadRecordedFile(voice-1,") + kRecorded + ",10000,false)", "Poll()",
      std::string("PlayRecordedFile(") + kRecorded + ")", "StopPlayFile()", "Poll()"},
     {},
     ""},
    {"pause and resume",
     [](VoiceTest& t) {
       t.voice()->Pause();
       t.voice()->Resume();
     },
     {"Pause()", "Resume()"},
     {},
     ""},
    // The chat's button records the next message from the first's callback.
    {"callback records again",
     [](VoiceTest& t) {
       // Held on the heap, so a callback run after it was replaced shows.
       t.voice()->StartRecording([&t, tag = std::string("sent:")](const std::string& id) {
         // This replaces the stored callback while it is still running, and the next line then
         // reads the captured tag. The service therefore has to run a callback that outlives the
         // replacement, not the stored one in place.
         t.voice()->StartRecording(t.hear("next"));
         t.heard.push_back(tag + id);
       });
       t.voice()->StopRecording(true);
       t.voice()->DoPoll();
       t.voice()->StopRecording(true);
       t.voice()->DoPoll();
     },
     {std::string("StartRecording(") + kRecording + ",false)", "StopRecording()",
      std::string("UploadRecordedFile(") + kRecording + ",10000,false)", "Poll()",
      std::string("StartRecording(") + kRecording + ",false)", "StopRecording()",
      std::string("UploadRecordedFile(") + kRecording + ",10000,false)", "Poll()"},
     {"sent:voice-1", "next:voice-2"},
     ""},
    {"destruction detaches the notify object",
     [](VoiceTest& t) {
       t.voice()->StartRecording(t.hear("sent"));
       t.voice()->StopRecording(true);
       // The upload is still pending at this point. The engine is polled directly afterwards,
       // because voice() would build a new service and attach its notify object again.
       AppGCVoice::destroyInstance();
       t.engine().Poll();
     },
     {std::string("StartRecording(") + kRecording + ",false)", "StopRecording()",
      std::string("UploadRecordedFile(") + kRecording + ",10000,false)", "SetNotify(none)",
      "Poll()"},
     {},
     ""},
};

class VoiceScenarioTest : public AppGCVoiceTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(VoiceScenarioTest, CallsHeardAndPrinted) {
  const Scenario& scenario = GetParam();
  ::testing::internal::CaptureStdout();
  // Capture has to be on already, since the service is built inside the run and may print from its
  // first poll.
  scenario.run(test);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(test.calls(), scenario.calls);
  EXPECT_EQ(test.heard, scenario.heard);
  // Printed text is converted from GBK before the paths are shortened, so the table can hold plain
  // UTF-8.
  EXPECT_EQ(shortened(GBKToUTF8(printed), folder.path()), scenario.printed);
}

INSTANTIATE_TEST_SUITE_P(Voice, VoiceScenarioTest, ::testing::ValuesIn(kScenarios),
                         PrintedCaseName());

// What the chat button plays is the message it sent.
TEST_F(AppGCVoiceTest, ThePlayedFileIsTheSentMessage) {
  test.sendMessage();
  test.voice()->PlayRecordedFile("voice-1", test.hear("played"));
  // One poll is enough here: the file is written when the download completes, before playback
  // ends.
  test.voice()->DoPoll();
  EXPECT_EQ(readFile(folder.file("gcvoice/recorded.dat")),
            readFile(folder.file("gcvoice/recording.dat")));
  // Two empty reads would also compare equal, so the comparison above proves nothing without this
  // check.
  EXPECT_FALSE(readFile(folder.file("gcvoice/recorded.dat")).empty());
}

TEST_F(AppGCVoiceTest, ErrorsArePrintedInGBK) {
  ::testing::internal::CaptureStdout();
  // No recording is running, so the stop fails at once. The raw bytes are compared, without the
  // conversion the table uses, which pins down the encoding itself.
  test.voice()->StopRecording(false);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "\xCE\xB4\xB3\xC9\xB9\xA6\xCD\xA3\xD6\xB9\xC2\xBC\xD2\xF4 code:1001\n");
}

TEST_F(AppGCVoiceTest, TheAppIdAndKeyAreNeitherLoggedNorPrinted) {
  // Starts before the first voice(), so whatever the set-up logs while passing the app info is
  // captured as well.
  android::LogCapture log;
  ::testing::internal::CaptureStdout();
  test.engine().setCompletion(VoiceOutcome::MessageKey, GV_ON_MESSAGE_KEY_APPLIED_TIMEOUT);
  test.voice()->SetOpenID("31");
  test.voice()->StartRecording(test.hear("sent"));
  test.voice()->StopRecording(true);
  test.voice()->DoPoll();
  test.engine().setCompletion(VoiceOutcome::Play, static_cast<GCloudVoiceCompleteCode>(0x300a));
  test.voice()->PlayRecordedFile("voice-1", test.hear("played"));
  test.voice()->DoPoll();
  test.voice()->DoPoll();
  // A stop with no recording running adds one more error line to the text that is searched.
  test.voice()->StopRecording(true);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(test.heard, std::vector<std::string>{"sent:voice-1"});
  // These two checks prove that the error paths really ran and printed; otherwise the searches
  // below could pass on empty output.
  EXPECT_NE(printed.find("code:3002"), std::string::npos) << printed;
  EXPECT_NE(printed.find("code:300a"), std::string::npos) << printed;
  for (const char* secret : {kAppId, kAppKey}) {
    EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
    EXPECT_FALSE(log.contains(secret)) << secret;
  }
}

}  // namespace
