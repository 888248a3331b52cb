// The voice-notify natives come on Java threads while the main thread
// stores and replaces the callbacks: the callbacks are read and called on
// the main thread only, at the next frame.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/JavaSide.h"
#include "support/EngineFixture.h"

namespace {

class VoiceNotifyThreads : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    android::JavaSide::instance().reset();
    android::JavaSide::instance().setJavaVM(&m_vm);
  }
  void TearDown() override {
    android_StartRecording({});
    android_PlayRecordedFile("", {});
    android::JavaSide::instance().reset();
    android::JavaSide::instance().setJavaVM(nullptr);
    EngineTest::TearDown();
  }

 private:
  android::JavaVM m_vm;
};

TEST_F(VoiceNotifyThreads, NotesFromAJavaThreadReachTheCallbackOnTheMainThreadAtTheNextTick) {
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> heard;
  auto record = [&](const char* name) {
    return [&heard, main, name](const std::string& text) {
      EXPECT_EQ(std::this_thread::get_id(), main);
      heard.push_back(name + (":" + text));
    };
  };
  android_StartRecording(record("upload"));
  android_PlayRecordedFile("f-1", record("done"));
  std::thread java([] {
    android::JNIEnv* env = android::JavaSide::instance().getEnv();
    const android::JavaString id("f-1"), done("");
    voice_notify::onUploadRecordingFile(env, &id);
    voice_notify::onDownloadRecordedFile(env, &id);
    voice_notify::onPlayRecordedFileDone(env, &done);
  });
  java.join();
  EXPECT_TRUE(heard.empty());
  tick(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"upload:f-1", "done:"}));
}

// The main thread replaces the callback every frame while a Java thread
// reports: each report reaches the callback stored when its frame runs.
TEST_F(VoiceNotifyThreads, ReplacingTheCallbackWhileReportsArrive) {
  std::atomic<bool> sent{false};
  int generation = 0;
  std::vector<int> heardBy;
  const auto store = [&] {
    const int g = ++generation;
    android_StartRecording([&heardBy, g](const std::string&) { heardBy.push_back(g); });
  };
  // One callback is stored before the reports start, however soon the
  // Java thread ends.
  store();
  std::thread java([&sent] {
    android::JNIEnv* env = android::JavaSide::instance().getEnv();
    const android::JavaString id("f");
    for (int i = 0; i < 200; ++i) voice_notify::onUploadRecordingFile(env, &id);
    sent = true;
  });
  while (!sent) {
    tick(0);
    store();
  }
  java.join();
  tick(0);
  ASSERT_EQ(heardBy.size(), 200u);
  for (size_t i = 1; i < heardBy.size(); ++i) EXPECT_LE(heardBy[i - 1], heardBy[i]);
}

}  // namespace
