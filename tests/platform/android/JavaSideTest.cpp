// The Java side on Linux: calls are recorded with their method, signature
// and arguments; answers come from what the test set; a missing activity
// or method skips the call; the process exit can be made a flag.
#include <gtest/gtest.h>

#include "platform/android/JavaSide.h"

namespace {

using android::JavaSide;

class JavaSideTest : public ::testing::Test {
 protected:
  void SetUp() override { java.reset(); }
  void TearDown() override { java.reset(); }
  JavaSide& java = JavaSide::instance();
};

TEST_F(JavaSideTest, RecordsCallsInOrder) {
  EXPECT_TRUE(java.callVoid({"UMengLogout", "()V", {}, false}));
  EXPECT_TRUE(java.callVoid({"ToastMessage", "(Ljava/lang/String;)V", {"hi"}, true}));
  const auto calls = java.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "UMengLogout");
  EXPECT_EQ(calls[0].signature, "()V");
  EXPECT_FALSE(calls[0].isStatic);
  EXPECT_EQ(calls[1].args, std::vector<std::string>{"hi"});
  EXPECT_TRUE(calls[1].isStatic);
  EXPECT_EQ(java.calls("ToastMessage").size(), 1u);
}

TEST_F(JavaSideTest, AnswersComeFromSetValues) {
  std::optional<std::string> text;
  ASSERT_TRUE(java.callText({"GetSignalStrength", "()Ljava/lang/String;", {}, false}, &text));
  EXPECT_EQ(text, "") << "a text method without an answer returns the empty text";
  java.setText("GetSignalStrength", "2|4|");
  java.callText({"GetSignalStrength", "()Ljava/lang/String;", {}, false}, &text);
  EXPECT_EQ(text, "2|4|");
  java.setText("GetSignalStrength", std::nullopt);
  java.callText({"GetSignalStrength", "()Ljava/lang/String;", {}, false}, &text);
  EXPECT_FALSE(text.has_value()) << "a null Java string";
  float battery = 0;
  java.setFloat("GetBatteryPercent", 0.25f);
  ASSERT_TRUE(java.callFloat({"GetBatteryPercent", "()F", {}, false}, &battery));
  EXPECT_EQ(battery, 0.25f);
  int result = -1;
  java.setInt("ToOpenGVoice", 3);
  ASSERT_TRUE(java.callInt({"ToOpenGVoice", "(Ljava/lang/String;)I", {"7"}, false}, &result));
  EXPECT_EQ(result, 3);
}

TEST_F(JavaSideTest, MissingActivityOrMethodSkipsTheCall) {
  java.setActivityAttached(false);
  std::optional<std::string> text = "untouched";
  EXPECT_FALSE(java.callText({"GetSignalStrength", "()Ljava/lang/String;", {}, false}, &text));
  EXPECT_EQ(text, "untouched");
  java.setActivityAttached(true);
  java.removeMethod("UMengLogout");
  EXPECT_FALSE(java.callVoid({"UMengLogout", "()V", {}, false}));
  EXPECT_TRUE(java.calls().empty());
  java.restoreMethod("UMengLogout");
  EXPECT_TRUE(java.callVoid({"UMengLogout", "()V", {}, false}));
}

TEST_F(JavaSideTest, EnvironmentOnlyOnceTheMachineIsSet) {
  java.setJavaVM(nullptr);
  EXPECT_EQ(java.getEnv(), nullptr);
  android::JavaVM vm;
  java.setJavaVM(&vm);
  EXPECT_EQ(java.getJavaVM(), &vm);
  EXPECT_NE(java.getEnv(), nullptr);
  java.setJavaVM(nullptr);
}

TEST(ProcessExit, RecordedExitIsAFlag) {
  android::setProcessExitRecorded(true);
  android::clearRecordedProcessExit();
  EXPECT_FALSE(android::recordedProcessExit().has_value());
  android::processExit(0);
  EXPECT_EQ(android::recordedProcessExit(), 0);
  android::setProcessExitRecorded(false);
}

}  // namespace
