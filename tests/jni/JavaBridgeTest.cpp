// The calls into the Java side that the shell makes: names, signatures and
// arguments as the Java side declares them, and the fallbacks when a part
// a call needs is missing or a Java string is null.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "support/EngineFixture.h"

namespace {

using android::JavaCall;
using android::JavaSide;

constexpr const char* s1 = "(Ljava/lang/String;)V";
constexpr const char* s2 = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* sText = "()Ljava/lang/String;";

// JavaSide is one object for the whole process, so what a test removes, detaches or answers would
// leak into the next one. The fixture resets it on both sides of each test and lends it a machine
// of its own.
class JavaBridge : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    java().reset();
    java().setJavaVM(&m_vm);
  }
  void TearDown() override {
    // Nothing a test stored outlives it.
    java().reset();
    // A callback is stored only when its Java call goes through, and that holds for an empty one
    // too. The reset above must therefore come first: it puts back a method or environment the
    // test took away, so that these two calls can replace what is stored.
    android_StartRecording({});
    android_PlayRecordedFile("", {});
    // The two calls above were recorded like any others; this clears them.
    java().reset();
    // The Java side holds the address of m_vm, which ends with the fixture, so the address is
    // withdrawn here.
    java().setJavaVM(nullptr);
    EngineTest::TearDown();
  }
  static JavaSide& java() { return JavaSide::instance(); }
  // Asked for anew at each use, because the answer changes during a test: once the environment is
  // detached it is null.
  static android::JNIEnv* env() { return java().getEnv(); }

 private:
  android::JavaVM m_vm;
};

// One row per native function: what it sends, what it hands back with the
// Java side whole, and its fallback.
struct Row {
  // Results of every type are turned into text here, so that one loop can compare them all.
  std::function<std::string()> call;
  JavaCall expected;
  std::string result;
  // For calls without a result this equals the result, both being empty. There the number of
  // recorded calls alone tells a made call from a skipped one.
  std::string fallback;
};

// Lets a call without a result stand in a row, as one that returns the empty text.
std::string none(const std::function<void()>& f) {
  f();
  return "";
}

// The table behind the two tests that walk through every call. Each row is independent of the
// others, since both tests clear the record before running one; a new native function needs a row
// here and, if it returns something, an answer in setAnswers().
std::vector<Row> everyCall() {
  // The digit in these names is the number of String parameters: s5 takes five, s9 nine.
  const std::string s5 =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
      "String;Ljava/lang/String;)V";
  const std::string s6 =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
      "String;Ljava/lang/String;Ljava/lang/String;)V";
  const std::string s8 =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
      "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
      "lang/String;)V";
  const std::string s9 =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
      "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
      "lang/String;Ljava/lang/String;)V";
  // The inner lambda copies the function pointer, so the row can be run after this function has
  // returned.
  auto text = [](std::string (*f)()) { return [f] { return f(); }; };
  // Numbers are recorded as text: android_UMengPay(6, 60, 2) is expected as "6", "60", "2". The
  // battery row formats its floats with std::to_string, so 0.4f is compared as "0.400000" and the
  // fallback 1.0f as "1.000000". Method names are spelled as the Java side has them, which is not
  // always as the native function does: android_PlatfromPay calls PlatformPay, while
  // android_Platfrom_buy calls Platfrom_buy.
  return {
      {[] {
         return none([] { AndroidAppWebPay::GetInstance()->android_WebPayToUrl("https://pay/1"); });
       },
       {"ToWebUrl", s1, {"https://pay/1"}, false},
       "",
       ""},
      {[] { return none([] { android_UMengLogin("qq", "acc"); }); },
       {"UMengLogin", s2, {"qq", "acc"}, false},
       "",
       ""},
      {[] { return none([] { android_UMengPay(6, 60, 2); }); },
       {"UMengPay", "(III)V", {"6", "60", "2"}, false},
       "",
       ""},
      {[] { return none(android_UMengLogout); }, {"UMengLogout", "()V", {}, false}, "", ""},
      {[] { return none([] { android_RegisterUMengAppkey("key", "1052"); }); },
       {"RegisterUMengAppkey", s2, {"key", "1052"}, false},
       "",
       ""},
      {[] {
         // The nine values all differ, so two arguments passed in the wrong order would show in
         // the comparison.
         return none(
             [] { android_PlatfromPay("1", "Aria", "12", "6", "3", "S3", "p1", "Gold", "x"); });
       },
       {"PlatformPay", s9, {"1", "Aria", "12", "6", "3", "S3", "p1", "Gold", "x"}, false},
       "",
       ""},
      {[] { return none([] { android_Platfrom_newRoleData("1", "Aria", "3", "S3", "2"); }); },
       {"Platfrom_newRoleData", s5, {"1", "Aria", "3", "S3", "2"}, false},
       "",
       ""},
      {[] { return none([] { android_Platfrom_JoinGame("1", "Aria", "3", "S3", "12", "900"); }); },
       {"Platfrom_JoinGame", s6, {"1", "Aria", "3", "S3", "12", "900"}, false},
       "",
       ""},
      {[] {
         return none(
             [] { android_Platfrom_buy("1", "Aria", "3", "1", "Sword", "2", "Gold", "x"); });
       },
       {"Platfrom_buy", s8, {"1", "Aria", "3", "1", "Sword", "2", "Gold", "x"}, false},
       "",
       ""},
      {[] { return none([] { android_PlatfromLogin("test"); }); },
       {"PlatformLogin", s1, {"test"}, false},
       "",
       ""},
      {[] { return none(android_PlatfromLoginout); }, {"PlatformLogout", "()V", {}, false}, "", ""},
      {[] { return none([] { android_copyToClipboard("复制"); }); },
       {"CopyToClipboard", s1, {"复制"}, false},
       "",
       ""},
      {text(android_getFrClipboard), {"GetFrClipboard", sText, {}, false}, "粘贴", ""},
      {[] { return std::to_string(android_getBatteryPercent()); },
       {"GetBatteryPercent", "()F", {}, false},
       std::to_string(0.4f),
       std::to_string(1.0f)},
      {text(android_getSignalStrength), {"GetSignalStrength", sText, {}, false}, "2|3|", ""},
      {text(android_getIMEI), {"GetIMEI", sText, {}, false}, "86001", ""},
      {text(android_getAndroidID), {"GetAndroidID", sText, {}, false}, "a1b2", ""},
      {text(android_getOAID), {"GetOAID", sText, {}, false}, "oa-9", ""},
      {[] { return android_OpenGVoice("77") ? "true" : "false"; },
       {"ToOpenGVoice", "(Ljava/lang/String;)I", {"77"}, false},
       "true",
       "false"},
      {[] { return none([] { android_StartRecording([](const std::string&) {}); }); },
       {"StartRecording", "()V", {}, false},
       "",
       ""},
      {[] { return none(android_StopRecording); }, {"StopRecording", "()V", {}, false}, "", ""},
      {[] { return none(android_CancelRecording); }, {"CancelRecording", "()V", {}, false}, "", ""},
      {[] { return none([] { android_PlayRecordedFile("f1", [](const std::string&) {}); }); },
       {"PlayRecordedFile", s1, {"f1"}, false},
       "",
       ""},
      {[] { return none(android_StopPlayRecordedFile); },
       {"StopPlayRecordedFile", "()V", {}, false},
       "",
       ""},
      {[] { return none([] { android_ToastMessage("已保存"); }); },
       {"ToastMessage", s1, {"已保存"}, true},
       "",
       ""},
      {[] { return none([] { android_updateTips("新版本"); }); },
       {"updateTips", s1, {"新版本"}, true},
       "",
       ""},
      {[] { return none([] { android_saveImage("/cam/a.jpg", "a.jpg"); }); },
       {"saveImage", s2, {"/cam/a.jpg", "a.jpg"}, true},
       "",
       ""},
  };
}

// These answers and the result column of everyCall() must change together. ToOpenGVoice answers 0
// because that is the one value android_OpenGVoice turns into true.
void setAnswers() {
  JavaSide& j = JavaSide::instance();
  j.setText("GetFrClipboard", "粘贴");
  j.setFloat("GetBatteryPercent", 0.4f);
  j.setText("GetSignalStrength", "2|3|");
  j.setText("GetIMEI", "86001");
  j.setText("GetAndroidID", "a1b2");
  j.setText("GetOAID", "oa-9");
  j.setInt("ToOpenGVoice", 0);
}

TEST_F(JavaBridge, EveryCallWithTheJavaSideWhole) {
  setAnswers();
  android::LogCapture capture;
  for (const Row& row : everyCall()) {
    // Only the record is cleared. A full reset would mean setting the answers again for each row.
    java().clearCalls();
    EXPECT_EQ(row.call(), row.result) << row.expected.method;
    const auto calls = java().calls();
    // An assertion, not an expectation, because calls[0] is read next. A row that makes no call or
    // two ends the test here, and the rows after it are not run.
    ASSERT_EQ(calls.size(), 1u) << row.expected.method;
    EXPECT_EQ(calls[0].method, row.expected.method);
    EXPECT_EQ(calls[0].signature, row.expected.signature) << row.expected.method;
    EXPECT_EQ(calls[0].args, row.expected.args) << row.expected.method;
    EXPECT_EQ(calls[0].isStatic, row.expected.isStatic) << row.expected.method;
  }
  EXPECT_TRUE(capture.lines().empty()) << "no call or argument is logged";
}

// The static calls reach the activity class without an activity object.
TEST_F(JavaBridge, EachMissingPartGivesTheFallbacksAndCallsNothing) {
  // staticMade says whether a static call still goes through with that part gone; instance calls
  // fail in all four cases. Only the method row uses the name passed to take.
  const struct {
    const char* part;
    std::function<void(const std::string& method)> take;
    bool staticMade;
  } parts[] = {
      {"environment", [](const std::string&) { java().setEnvironmentAttached(false); }, false},
      {"activity", [](const std::string&) { java().setActivityAttached(false); }, true},
      {"class", [](const std::string&) { java().setActivityClassFound(false); }, false},
      {"method", [](const std::string& m) { java().removeMethod(m); }, false},
  };
  for (const auto& part : parts) {
    for (const Row& row : everyCall()) {
      // Brings back the part taken for the previous row. The answers are set again after it, and
      // only then is the next part taken.
      java().reset();
      setAnswers();
      part.take(row.expected.method);
      // With the activity gone, ToastMessage is static and still made, so one call is expected.
      // UMengLogin is not, so none is, and GetBatteryPercent gives "1.000000" instead of
      // "0.400000".
      const bool made = row.expected.isStatic && part.staticMade;
      EXPECT_EQ(row.call(), made ? row.result : row.fallback)
          << part.part << " " << row.expected.method;
      EXPECT_EQ(java().calls().size(), made ? 1u : 0u) << part.part << " " << row.expected.method;
    }
  }
}

// Here the calls are made and Java answers null, unlike the test above, where no call happens.
// Both end in the empty text.
TEST_F(JavaBridge, NullJavaStringsYieldTheEmptyText) {
  for (const char* method :
       {"GetFrClipboard", "GetSignalStrength", "GetIMEI", "GetAndroidID", "GetOAID"})
    java().setText(method, std::nullopt);
  EXPECT_EQ(android_getFrClipboard(), "");
  EXPECT_EQ(android_getSignalStrength(), "");
  EXPECT_EQ(android_getIMEI(), "");
  EXPECT_EQ(android_getAndroidID(), "");
  EXPECT_EQ(android_getOAID(), "");
  EXPECT_EQ(jstring2string(env(), nullptr), "");
  // One call for each of the five getters; converting a null string directly adds none.
  EXPECT_EQ(java().calls().size(), 5u);
}

TEST_F(JavaBridge, NullPaymentAddressMakesNoCall) {
  // A null pointer is stopped before the Java side, whereas the empty text below is passed on.
  AndroidAppWebPay::GetInstance()->android_WebPayToUrl(nullptr);
  EXPECT_TRUE(java().calls().empty());
  // The next GetInstance() has to work after the instance was destroyed.
  AndroidAppWebPay::DestroyInstance();
  AndroidAppWebPay::GetInstance()->android_WebPayToUrl("");
  EXPECT_EQ(java().calls("ToWebUrl").size(), 1u) << "an empty address is still an address";
  AndroidAppWebPay::DestroyInstance();
}

// The Java method returns an int and the native function a bool. Positive and negative values
// alike count as failure, so a plain conversion to bool would give the opposite answer.
TEST_F(JavaBridge, OpenGVoiceIsTrueOnlyForZero) {
  for (const auto& [answer, open] :
       {std::pair{0, true}, {1, false}, {-1, false}, {0x3001, false}}) {
    java().setInt("ToOpenGVoice", answer);
    EXPECT_EQ(android_OpenGVoice("77"), open) << answer;
  }
}

TEST_F(JavaBridge, CallbacksAreStoredOnlyWhenTheCallWasMadeAndASecondReplacesTheFirst) {
  std::vector<std::string> heard;
  // Makes a callback that writes its own name before the text, so the list shows which one was
  // called. The name is copied because the callback runs in a later frame; heard is only referred
  // to and ends with the test body, after which TearDown replaces the callbacks.
  auto as = [&heard](std::string name) {
    return [&heard, name](const std::string& text) { heard.push_back(name + ":" + text); };
  };
  const android::JavaString file("f-1");
  voice_notify::onUploadRecordingFile(env(), &file);
  tick(0);
  EXPECT_TRUE(heard.empty()) << "nothing stored";

  // With the methods gone the two calls below are not made, so neither "lost" callback may be
  // kept. The notifications that follow would reveal it.
  java().removeMethod("StartRecording");
  java().removeMethod("PlayRecordedFile");
  android_StartRecording(as("lost"));
  android_PlayRecordedFile("f-1", as("lost"));
  voice_notify::onUploadRecordingFile(env(), &file);
  voice_notify::onPlayRecordedFileDone(env(), &file);
  tick(0);
  EXPECT_TRUE(heard.empty()) << "no call made, nothing stored";

  // Puts the removed methods back, so that the next callbacks are stored.
  java().reset();
  android_StartRecording(as("first"));
  android_StartRecording(as("second"));
  android_PlayRecordedFile("f-1", as("done"));
  const android::JavaString empty("");
  voice_notify::onUploadRecordingFile(env(), &file);
  voice_notify::onUploadRecordingFile(env(), &empty);
  // No callback hears of a download: the expected list below has no entry for it.
  voice_notify::onDownloadRecordedFile(env(), &file);
  voice_notify::onPlayRecordedFileDone(env(), &empty);
  EXPECT_TRUE(heard.empty()) << "not before the next frame";
  tick(0);
  // Entries come in the order reported. Both uploads go to the second callback, as the first was
  // replaced, and an empty text is still delivered, giving "second:". The playback report goes to
  // its own callback.
  EXPECT_EQ(heard, (std::vector<std::string>{"second:f-1", "second:", "done:"}));
}

TEST_F(JavaBridge, VoiceNotifyTextIsGB2312) {
  std::string heard;
  android_StartRecording([&heard](const std::string& text) { heard = text; });
  const android::JavaString id("语音一😀");
  voice_notify::onUploadRecordingFile(env(), &id);
  tick(0);
  // Each of the three Chinese characters becomes two bytes and the emoji, which GB2312 lacks, one
  // "?": seven bytes in all.
  EXPECT_EQ(heard, "\xD3\xEF\xD2\xF4\xD2\xBB?");
}

TEST_F(JavaBridge, StringConversionThroughGB2312) {
  const android::JavaString gbk("中文們€");
  // The last two characters are not in GB2312, so each turns into "?". The loss is final: the way
  // back below yields a plain question mark.
  EXPECT_EQ(jstring2string(env(), &gbk), "\xD6\xD0\xCE\xC4??");
  const auto back = string2jstring(env(), "\xD6\xD0\xCE\xC4?");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->utf8(), "中文?");
  // From here env() returns null, so both conversions are given a null environment: one answers
  // with the empty text, the other with no value.
  java().setEnvironmentAttached(false);
  EXPECT_EQ(jstring2string(env(), &gbk), "") << "no environment";
  EXPECT_FALSE(string2jstring(env(), "a").has_value());
}

}  // namespace
