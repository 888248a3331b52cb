// The in-app web view's record: what it was asked to load, its place, and
// the start and failure callbacks a page's navigation reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/WebView.h"
#include "support/EngineFixture.h"

using engine::ui::WebView;

TEST_F(EngineTest, AWebViewRecordsItsAddressesAndAsksItsCallbacks) {
  WebView* view = WebView::create();
  ASSERT_NE(view, nullptr);
  view->setContentSize(engine::Size(800, 600));
  view->setPosition(engine::Vec2(640, 390));
  view->loadURL("https://pay.example/a");
  EXPECT_EQ(view->getLoadedURLs(), std::vector<std::string>{"https://pay.example/a"});
  EXPECT_TRUE(view->navigate("https://pay.example/b"));  // no callback: it may go on

  std::vector<std::string> started, failed;
  view->setOnShouldStartLoading([&](WebView* v, const std::string& url) {
    EXPECT_EQ(v, view);
    started.push_back(url);
    return url.rfind("https:", 0) == 0;
  });
  view->setOnDidFailLoading([&](WebView*, const std::string& url) { failed.push_back(url); });
  EXPECT_TRUE(view->navigate("https://pay.example/c"));
  EXPECT_FALSE(view->navigate("intent://x"));
  view->failLoading("https://pay.example/c");
  EXPECT_EQ(started, (std::vector<std::string>{"https://pay.example/c", "intent://x"}));
  EXPECT_EQ(failed, std::vector<std::string>{"https://pay.example/c"});
  scene()->addChild(view);
  EXPECT_EQ(view->getContentSize().width, 800);
  EXPECT_EQ(view->getPosition().x, 640);
}
