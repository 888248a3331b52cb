// RegisterLuaRechargePay's globals through the real host: the table of
// rows in Script/RegisterLuaRechargePay.lua, then what only the log, the
// standard output and the recharge window show: no key, signature or
// signed address leaves the process except to the Java side, and the web
// view opens only on the recharge window.
#include <gtest/gtest.h>

#include <string>

#include "FrontFixture.h"
#include "platform/android/Log.h"
#include "platform/engine/ui/WebView.h"

namespace {

using front::FrontTest;

class Recharge : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    folder.write("AgentsID", "8");
  }
};

TEST_F(Recharge, EveryRowOfTheRechargeTable) { runRows("Script/RegisterLuaRechargePay.lua"); }

TEST_F(Recharge, NoKeyOrSignatureReachesTheLogOrTheStandardOutput) {
  android::LogCapture log;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run("T_SetPay(70, 5, '') Recharge_ToPay(1, 3, 600) Recharge_ToPay(2, 3, 600)");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(javaArgs("ToWebUrl").size(), 2u);
  for (const std::string& secret :
       {std::string(front::kAliKey), std::string(front::kWechatKey),
        std::string("83ace1ec6aeb7d4a65129cb506c6efb3"), std::string("Sign="),
        std::string("4db35a70e67fe73d76868f4039f8bba2")}) {
    EXPECT_FALSE(log.contains(secret)) << secret;
    EXPECT_EQ(out.find(secret), std::string::npos) << secret;
    EXPECT_EQ(err.find(secret), std::string::npos) << secret;
  }
}

TEST_F(Recharge, TheWebViewOpensOnlyOnTheRechargeWindow) {
  WebPay::GetInstance()->ToWebView("https://pay.test.invalid/page");
  ZrLayer* window = makeWindow("RechargeUI", engine::Rect(0, 0, 200, 200));
  const size_t before = window->getChildrenCount();
  host->AddLayerData("RechargeUI", window);
  WebPay::GetInstance()->ToWebView("ftp://pay.test.invalid/page");
  EXPECT_EQ(window->getChildrenCount(), before) << "another scheme opens nothing";
  WebPay::GetInstance()->ToWebView("https://pay.test.invalid/page");
  ASSERT_EQ(window->getChildrenCount(), before + 1);
  auto* view = dynamic_cast<engine::ui::WebView*>(window->getChildren().back());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getLoadedURLs(), std::vector<std::string>{"https://pay.test.invalid/page"});
  EXPECT_EQ(view->getContentSize().width, 800);
  EXPECT_EQ(view->getContentSize().height, 600);
  EXPECT_EQ(view->getPosition().x, 640);
  EXPECT_EQ(view->getPosition().y, 390);
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(view->navigate("https://pay.test.invalid/next")) << "every navigation starts";
  view->failLoading("https://pay.test.invalid/next");  // ignored
}

}  // namespace
