// What the Java side reports and what native code asks of it: the state
// set through the natives, the agent id files, the platform login's one
// receiver on the main thread, the design resolution, the JSON writer and
// the forwarders to the Java side.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Utils/DesignResolution.h"
#include "Utils/Uitls.h"
#include "Utils/UitlsJson.h"
#include "Utils/UitlsNatives.h"
#include "platform/android/JavaSide.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using android::JavaSide;

class UitlsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    JavaSide::instance().reset();
    // FileUtils is shared by the whole process, so its search paths are kept here and put back in
    // TearDown.
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({packaged.path()});
    files()->setWritablePath(writable.path());
  }
  void TearDown() override {
    files()->setSearchPaths(m_paths);
    JavaSide::instance().reset();
    EngineTest::TearDown();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static Uitls* uitls() { return Uitls::shareHinstance(); }

  // As members, both folders exist before SetUp asks for their paths and last until after
  // TearDown.
  TempFolder packaged{"packaged"};
  TempFolder writable{"writable"};

 private:
  std::vector<std::string> m_paths;
};

TEST_F(UitlsTest, CameraPathEndsInASlash) {
  utility_handler::setCameraPath("/sdcard/DCIM");
  EXPECT_EQ(uitls()->getCamarepath(), "/sdcard/DCIM/");
  // A slash is added only where it is missing, so this path must not end in two. An empty path
  // takes the writable folder instead of becoming a bare slash, which would mean the root.
  utility_handler::setCameraPath("/sdcard/Pictures/");
  EXPECT_EQ(uitls()->getCamarepath(), "/sdcard/Pictures/");
  utility_handler::setCameraPath("");
  EXPECT_EQ(uitls()->getCamarepath(), writable.path()) << "an empty path falls back";
  utility_handler::setCameraPath(nullptr);
  EXPECT_EQ(uitls()->getCamarepath(), writable.path()) << "a null Java string reads as empty";
}

TEST_F(UitlsTest, ApkProgressTakesATotalBelowOneAsOne) {
  android::LogCapture log;
  EXPECT_FALSE(uitls()->isDonwLoadAPK());
  EXPECT_EQ(uitls()->getApkDownLoad(), 0.0f);
  // The total of 0 is raised to 1, which avoids dividing by zero: 50 * 100 / 1 = 5000. The result
  // is a percentage without an upper limit; 30 of 120 gives 25.
  utility_handler::downapkprogress(50, 0);
  EXPECT_TRUE(uitls()->isDonwLoadAPK());
  EXPECT_EQ(uitls()->getApkDownLoad(), 5000.0f);
  EXPECT_TRUE(log.contains("setApkDownLoadProgress[50/1]"));
  utility_handler::downapkprogress(30, 120);
  EXPECT_EQ(uitls()->getApkDownLoad(), 25.0f);
}

TEST_F(UitlsTest, AgentIdFromThePackagedFileOrItsSavedCopy) {
  packaged.write("AgentsID", "1052\n");
  EXPECT_EQ(uitls()->getAgentsID(), 1052);
  // Reading the packaged file also saves its text unchanged, line break included, and that copy
  // answers once the packaged file is gone.
  EXPECT_EQ(readFile(writable.file("AgentsID_Data")), "1052\n");
  std::remove(packaged.file("AgentsID").c_str());
  EXPECT_EQ(uitls()->getAgentsID(), 1052) << "the saved copy";
  // Leading digits count and the rest is ignored, so "77abc" gives 77. Text without digits gives
  // 0, and so does a number too large for an int, which is not cut to the largest value.
  const std::pair<const char*, int> texts[] = {
      {"77abc", 77}, {"abc", 0}, {"", 0}, {"99999999999", 0}};
  for (const auto& [text, id] : texts) {
    // The packaged file has been removed above, so each text written here is the one that is read.
    writeFile(writable.file("AgentsID_Data"), text);
    EXPECT_EQ(uitls()->getAgentsID(), id) << text;
  }
  std::remove(writable.file("AgentsID_Data").c_str());
  EXPECT_EQ(uitls()->getAgentsID(), 0) << "neither file";
}

TEST_F(UitlsTest, PlatformLoginReachesItsOneReceiverOnTheMainThread) {
  // The name set here is what platformLogin passes to the Java method as its only argument.
  utility_handler::setPlatfromAndorid("test");
  std::vector<std::string> heard;
  // heard is captured by reference and filled only when a frame runs, so it has to outlive the
  // tick below.
  uitls()->platformLogin(
      [&](const std::string& uid, const std::string& sign) { heard.push_back(uid + "/" + sign); });
  const auto logins = JavaSide::instance().calls("PlatformLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].signature, "(Ljava/lang/String;)V");
  EXPECT_EQ(logins[0].args, std::vector<std::string>{"test"});

  // Two results arrive before a frame runs. The first uses up the receiver, so the second finds
  // none and is stored for the getters instead. A receiver therefore serves one login; the next
  // login has to pass its own.
  utility_handler::setPlatformLoginData("u1", "s1");
  utility_handler::setPlatformLoginData("u2", "s2");
  EXPECT_TRUE(heard.empty()) << "posted, not called at once";
  tick(0);
  EXPECT_EQ(heard, std::vector<std::string>{"u1/s1"}) << "only the first result, once";
  EXPECT_EQ(uitls()->getPlatformUsername(), "u2") << "a result without receiver is stored";
  EXPECT_EQ(uitls()->getPlatformSign(), "s2");
}

TEST_F(UitlsTest, LoginLogNamesTheUserNeverTheSignature) {
  android::LogCapture log;
  utility_handler::setPlatformLoginData("player-7", "secret-signature");
  // The frame runs while the log is still captured, so lines written by the posted part are
  // covered as well.
  tick(0);
  EXPECT_TRUE(log.contains("player-7"));
  EXPECT_FALSE(log.contains("secret-signature"));
}

TEST(DesignResolution, OneSizeForStartUpAndViewChanges) {
  struct Case {
    float width, height, designWidth, designHeight;
  };
  // The design size keeps the frame's shape and is never below 1280 x 720. 2400 x 1080 is wider
  // than 16:9, so the height is 720 and the width 2400 * 720 / 1080 = 1600. 1024 x 768 is
  // narrower, so the width is 1280 and the height 768 * 1280 / 1024 = 960.
  const Case cases[] = {
      {1920, 1080, 1280, 720}, {2400, 1080, 1600, 720}, {1024, 768, 1280, 960},
      {800, 480, 1280, 768},   {2048, 1536, 1280, 960}, {1280, 720, 1280, 720},
  };
  for (const Case& c : cases) {
    const engine::Size size = designResolutionFor(engine::Size(c.width, c.height));
    EXPECT_FLOAT_EQ(size.width, c.designWidth) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(size.height, c.designHeight) << c.width << "x" << c.height;
  }
}

TEST_F(UitlsTest, ViewChangeFitsTheFrameAndTellsTheListeners) {
  int resized = 0;
  director()->getEventDispatcher()->addCustomEventListener(
      "glview_window_resized", [&](engine::EventCustom* event) {
        EXPECT_EQ(event->getUserData(), nullptr);
        ++resized;
      });
  // The frame is set before the call, and the call gets 0, 0: the design size is worked out from
  // the view's frame, not from the arguments.
  director()->getOpenGLView()->setFrameSize(2400, 1080);
  utility_handler::onViewChange(0, 0);
  const engine::GLView* view = director()->getOpenGLView();
  EXPECT_EQ(view->getDesignResolutionSize().width, 1600);
  EXPECT_EQ(view->getDesignResolutionSize().height, 720);
  EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
  EXPECT_EQ(resized, 1);
}

TEST(UitlsJson, ObjectsInCallOrderIndentedByFour) {
  UitlsJson json;
  {
    // The block ends the object before the text is read. Checked inside the block, the text could
    // not be expected to hold the closing brace.
    UitlsJsonObject object(json);
    object.addString("type", "test");
    object.addInt("n", -3);
  }
  EXPECT_STREQ(json.getString(), "{\n    \"type\": \"test\",\n    \"n\": -3\n}");
}

TEST(UitlsJson, AQuoteInATextStaysInsideIt) {
  UitlsJson json;
  {
    UitlsJsonObject object(json);
    // Written without escaping, this value would end its own string early and add a second member
    // named token. One member and an unchanged text after parsing show that the quotes were
    // escaped.
    object.addString("id", "a\",\"token\":\"x");
  }
  rapidjson::Document doc;
  doc.Parse(json.getString());
  ASSERT_FALSE(doc.HasParseError());
  EXPECT_EQ(doc.MemberCount(), 1u);
  EXPECT_STREQ(doc["id"].GetString(), "a\",\"token\":\"x");
}

TEST_F(UitlsTest, ForwardersCallTheirJavaMethods) {
  const std::string s1 = "(Ljava/lang/String;)V";
  const std::string s2 = "(Ljava/lang/String;Ljava/lang/String;)V";
  const std::string s5 =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
      "String;)V";
  uitls()->platformLogout();
  uitls()->GameData_newRoleData("5001", "Aria", "3", "S3", "1");
  uitls()->UMengLoginPlatform("test", "demo");
  uitls()->UMengLogin("demo");
  uitls()->UMengLogout();
  uitls()->UMengPay(6, 60, 2);
  uitls()->RegisterUMengAppkey("key", 1052);
  uitls()->PostSystemTip("saved");
  // One entry for each call above, in the same order. UMengLogin with one argument goes through
  // the two-argument method with an empty first text. UMengPay passes its numbers as ints,
  // RegisterUMengAppkey turns 1052 into text, and only ToastMessage is a static method.
  const std::vector<android::JavaCall> expected = {
      {"PlatformLogout", "()V", {}, false},
      {"Platfrom_newRoleData", s5, {"5001", "Aria", "3", "S3", "1"}, false},
      {"UMengLogin", s2, {"test", "demo"}, false},
      {"UMengLogin", s2, {"", "demo"}, false},
      {"UMengLogout", "()V", {}, false},
      {"UMengPay", "(III)V", {"6", "60", "2"}, false},
      {"RegisterUMengAppkey", s2, {"key", "1052"}, false},
      {"ToastMessage", s1, {"saved"}, true},
  };
  const auto calls = JavaSide::instance().calls();
  // The loop indexes both lists by the same number, so differing lengths must stop the test here.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].method, expected[i].method);
    EXPECT_EQ(calls[i].signature, expected[i].signature) << expected[i].method;
    EXPECT_EQ(calls[i].args, expected[i].args) << expected[i].method;
    EXPECT_EQ(calls[i].isStatic, expected[i].isStatic) << expected[i].method;
  }
}

TEST_F(UitlsTest, WithoutAnActivityNothingIsCalled) {
  // Without an activity there is no object to call, so the forwarders return without recording a
  // call, with or without a receiver passed in.
  JavaSide::instance().setActivityAttached(false);
  uitls()->UMengLogout();
  uitls()->platformLogin([](const std::string&, const std::string&) {});
  EXPECT_TRUE(JavaSide::instance().calls().empty());
}

}  // namespace
