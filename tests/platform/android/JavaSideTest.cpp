// The Java side on Linux: calls are recorded with their method, signature
// and arguments; answers come from what the test set; a missing activity
// or method skips the call; the process exit can be made a flag.
#include <gtest/gtest.h>

#include "platform/android/JavaSide.h"

namespace {

using android::JavaSide;

// The tests share the one JavaSide of the process, so each starts from a reset and leaves one
// behind.
class JavaSideTest : public ::testing::Test {
 protected:
  void SetUp() override { java.reset(); }
  void TearDown() override { java.reset(); }
  JavaSide& java = JavaSide::instance();
};

// The record keeps instance and static calls in one list, in the order made; asking with a name
// returns only the calls of that method.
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

// The return value tells whether the call was made, and the answer comes through the pointer. A
// text has three cases: nothing set gives the empty text, a set text is returned as it is, and
// nullopt stands for a Java null.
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
  // Starts at a value other than the expected one, so the comparison proves that the call wrote
  // it. The 3 arrives unchanged; treating 0 as success is left to android_OpenGVoice.
  int result = -1;
  java.setInt("ToOpenGVoice", 3);
  ASSERT_TRUE(java.callInt({"ToOpenGVoice", "(Ljava/lang/String;)I", {"7"}, false}, &result));
  EXPECT_EQ(result, 3);
}

TEST_F(JavaSideTest, MissingActivityOrMethodSkipsTheCall) {
  java.setActivityAttached(false);
  std::optional<std::string> text = "untouched";
  EXPECT_FALSE(java.callText({"GetSignalStrength", "()Ljava/lang/String;", {}, false}, &text));
  // A skipped call leaves the caller's variable alone, so a fallback put there beforehand
  // survives.
  EXPECT_EQ(text, "untouched");
  java.setActivityAttached(true);
  java.removeMethod("UMengLogout");
  EXPECT_FALSE(java.callVoid({"UMengLogout", "()V", {}, false}));
  // Skipped calls leave no trace in the record either.
  EXPECT_TRUE(java.calls().empty());
  java.restoreMethod("UMengLogout");
  EXPECT_TRUE(java.callVoid({"UMengLogout", "()V", {}, false}));
}

// Each part a call needs, taken away alone: an instance call needs all
// four; a static call reaches the activity class without the object.
TEST_F(JavaSideTest, EachMissingPartSkipsTheCallsThatNeedIt) {
  struct Case {
    const char* part;
    void (*take)(JavaSide&);
    bool instanceMade;
    bool staticMade;
  };
  // The functions capture nothing, so they fit plain function pointers.
  const Case cases[] = {
      {"environment", [](JavaSide& j) { j.setEnvironmentAttached(false); }, false, false},
      {"activity", [](JavaSide& j) { j.setActivityAttached(false); }, false, true},
      {"class", [](JavaSide& j) { j.setActivityClassFound(false); }, false, false},
      {"method",
       [](JavaSide& j) {
         // Both methods are removed because the loop tries one instance call and one static call
         // for each case.
         j.removeMethod("UMengLogout");
         j.removeMethod("ToastMessage");
       },
       false, false},
  };
  android::JavaVM vm;
  for (const Case& c : cases) {
    // Undoes what the previous case took away, before the next part is taken.
    java.reset();
    java.setJavaVM(&vm);
    c.take(java);
    EXPECT_EQ(java.callVoid({"UMengLogout", "()V", {}, false}), c.instanceMade) << c.part;
    EXPECT_EQ(java.callVoid({"ToastMessage", "(Ljava/lang/String;)V", {"hi"}, true}), c.staticMade)
        << c.part;
    // No case lets the instance call through, so only a static call can be in the record: one with
    // the activity gone, none in the other three.
    EXPECT_EQ(java.calls().size(), c.staticMade ? 1u : 0u) << c.part;
  }
  java.reset();
  java.setEnvironmentAttached(false);
  EXPECT_EQ(java.getEnv(), nullptr) << "no environment for the natives either";
  // The Java side must not keep the address of vm, which ends with this function.
  java.setJavaVM(nullptr);
}

TEST_F(JavaSideTest, EnvironmentOnlyOnceTheMachineIsSet) {
  // Set to null explicitly, so the check does not depend on a machine left by an earlier test.
  java.setJavaVM(nullptr);
  EXPECT_EQ(java.getEnv(), nullptr);
  android::JavaVM vm;
  java.setJavaVM(&vm);
  EXPECT_EQ(java.getJavaVM(), &vm);
  EXPECT_NE(java.getEnv(), nullptr);
  java.setJavaVM(nullptr);
}

// Java's own conversions: GB2312 is EUC-CN, one "?" for each character it
// lacks (a surrogate pair is one character), U+FFFD for unreadable bytes.
TEST(JavaString, GetBytesInGB2312) {
  const struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"", ""},
      {"abc 123", "abc 123"},
      {"中文", "\xD6\xD0\xCE\xC4"},
      {"一个测试", "\xD2\xBB\xB8\xF6\xB2\xE2\xCA\xD4"},
      {"a們b", "a?b"},  // in GBK, not in GB2312
      {"€", "?"},
      {"x😀y", "x?y"},  // outside the BMP: one character, one "?"
      {"😀😀", "??"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(android::JavaString(c.text).getBytes("GB2312"), c.bytes) << c.text;
}

TEST(JavaString, DecodeAndUtf8) {
  // The results are compared as UTF-16 units, so the emoji U+1F600 is two units, a surrogate pair.
  // Some literals are split because a hex escape takes in all hex digits after it: "\xFFa" would
  // be one escape, not a byte and a letter.
  const struct {
    const char* bytes;
    const char* charset;
    const char16_t* units;
  } cases[] = {
      {"\xD6\xD0\xCE\xC4", "GB2312", u"中文"},
      {"ab\xD6", "GB2312", u"ab\uFFFD"},  // a lead byte cut by the end
      {"\xFF"
       "a",
       "GB2312", u"\uFFFDa"},
      {"a\xFF"
       "b",
       "UTF-8",
       u"a\uFFFD"
       "b"},
      {"\xF0\x9F\x98\x80", "UTF-8", u"\U0001F600"},
  };
  for (const auto& c : cases) {
    const auto s = android::JavaString::decode(c.bytes, c.charset);
    // Must stop here on failure, since the next line reads the value.
    ASSERT_TRUE(s.has_value()) << c.charset;
    EXPECT_EQ(s->units(), c.units) << c.bytes;
  }
  // An unknown charset gives no value in either direction, which is distinct from an empty text.
  EXPECT_FALSE(android::JavaString::decode("a", "NO-SUCH-CHARSET").has_value());
  EXPECT_FALSE(android::JavaString("a").getBytes("NO-SUCH-CHARSET").has_value());
  // The constructor reads its text as UTF-8 and replaces the bad byte at once, so it comes out as
  // EF BF BD, the UTF-8 form of U+FFFD.
  EXPECT_EQ(android::JavaString("a\xFF"
                                "b")
                .utf8(),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(android::JavaString("中文😀").utf8(), "中文😀");
}

TEST(ProcessExit, RecordedExitIsAFlag) {
  // Must come before processExit, which would otherwise end the test program. The mode holds for
  // the whole process and is switched off again at the end.
  android::setProcessExitRecorded(true);
  // Removes an exit recorded by an earlier test, which would fail the next check.
  android::clearRecordedProcessExit();
  EXPECT_FALSE(android::recordedProcessExit().has_value());
  android::processExit(0);
  EXPECT_EQ(android::recordedProcessExit(), 0);
  android::setProcessExitRecorded(false);
}

}  // namespace
