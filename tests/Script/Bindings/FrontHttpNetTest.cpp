// The scripts' HTTP requests against the test server's HTTP side on
// 127.0.0.1: post_to_url and UI_LuaHttpConnection as the server receives
// them (method, path, body), the answer handed to Lua on a later frame,
// the failures that call nothing, the addresses that send nothing, HTTPS
// against another authority, and UI_SocialOpenNet's web pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontFixture.h"
#include "Texture/DownloadSettings.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/network/HttpClient.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"
#include "support/TlsAuthorities.h"
#include "testserver/HttpServer.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using testserver::HttpBody;
using testserver::HttpServer;

// An application whose callbacks do nothing; a test creates one to read back the addresses opened
// through it.
class TestApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// Serves a temporary folder over HTTP and records the script function Rows.Answer, so a test can
// compare what the server received with what Lua was called with.
class ScriptHttp : public front::FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    // Saved before the first assertion: TearDown runs even when SetUp fails, and it writes this
    // value back.
    m_saved = getDownloadSettings();
    site.write("answer", "the answer");
    site.write("cut", std::string(400, 'c'));
    ASSERT_TRUE(http.start(site.path()));
    http.reply("/cut", {200, "", HttpBody::Cut});
    run("Recorders('Rows.Answer')");
    clearCalls();
  }
  void TearDown() override {
    // The client goes first, while the Lua state its answers would be handed to still exists.
    HttpClient::destroyInstance();
    setDownloadSettings(m_saved);
    FrontTest::TearDown();
  }

  // Ticks until every request sent has completed.
  void settle() {
    // A failed assertion here leaves only this helper, not the test that called it. The tests read
    // calls() straight afterwards, so a completed request must have made its call by then.
    ASSERT_TRUE(tickUntil([] { return HttpClient::getInstance()->pendingCount() == 0; }));
  }

  // Members are destroyed in reverse order, so the server goes before the folder it serves.
  TempFolder site{"site"};
  HttpServer http;

 private:
  DownloadSettings m_saved;
};

// The server records the path without the query: "/answer?x=1" arrives as "/answer". The body
// comes through unchanged.
TEST_F(ScriptHttp, PostToUrlSendsThePostAndIgnoresTheAnswer) {
  run("post_to_url('" + http.url("/answer?x=1") + "', 'a=1&b=2')");
  settle();
  const std::vector<testserver::HttpRecord> records = http.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].method, "POST");
  EXPECT_EQ(records[0].path, "/answer");
  EXPECT_EQ(records[0].body, "a=1&b=2");
  EXPECT_TRUE(calls().empty());
}

TEST_F(ScriptHttp, TheAnswerReachesTheFunctionOnALaterFrameAsItCame) {
  site.write("gbk", "\xd2\xbb");
  // No frame is ticked between this call and the check after it, so a function called from within
  // the request itself would be caught. The two GBK bytes must arrive unconverted.
  run("UI_LuaHttpConnection('GET', '" + http.url("/gbk") + "', '', 'Rows.Answer')");
  EXPECT_TRUE(calls().empty()) << "nothing before a later frame";
  settle();
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Answer(\xd2\xbb)"});
  clearCalls();
  run("UI_LuaHttpConnection('POST', '" + http.url("/answer") + "', 'q=7', 'Rows.Answer')");
  settle();
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Answer(the answer)"});
  const std::vector<testserver::HttpRecord> records = http.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].method, "GET");
  EXPECT_EQ(records[1].method, "POST");
  EXPECT_EQ(records[1].body, "q=7");
}

TEST_F(ScriptHttp, FailuresAndOtherAddressesCallNothing) {
  Authorities authorities;
  HttpServer https;
  ASSERT_TRUE(https.start(site.path(), &authorities.server));
  DownloadSettings settings = getDownloadSettings();
  // The server presents a certificate of one authority while the client trusts the other, so the
  // connection fails before any answer. TearDown puts the former settings back.
  settings.trustStore = authorities.other;
  setDownloadSettings(settings);
  android::LogCapture log;
  struct Case {
    const char* what;
    std::string method;
    std::string url;
    size_t sent;  // requests handed to the client
  } cases[] = {
      {"a 404", "GET", http.url("/missing"), 1},
      {"a cut answer", "GET", http.url("/cut"), 1},
      {"a lower-case method", "get", http.url("/answer"), 1},
      {"https with another authority", "GET", https.url("/answer"), 1},
      {"a file address", "GET", "file:///etc/passwd", 0},
      {"an ftp address", "GET", "ftp://127.0.0.1/answer", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The client's list and the log are emptied for each case, so the counts below belong to that
    // case alone. With nothing sent, settle has nothing to wait for.
    HttpClient::getInstance()->clearSentRequests();
    log.clear();
    run("UI_LuaHttpConnection('" + c.method + "', '" + c.url + "', '', 'Rows.Answer')");
    settle();
    const std::vector<HttpClient::SentRequest> sent = HttpClient::getInstance()->getSentRequests();
    EXPECT_EQ(sent.size(), c.sent);
    if (c.sent == 0) {
      EXPECT_EQ(log.count("only http and https"), 1u);
    }
    // Methods are matched by exact case: "get" is handed to the client with an unknown type,
    // counts as sent, and still calls nothing.
    if (c.method == "get") {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].type, HttpRequest::Type::UNKNOWN);
      EXPECT_EQ(sent[0].tag, "Post data");
    }
    EXPECT_TRUE(calls().empty());
  }
  run("post_to_url('ftp://127.0.0.1/answer', 'x')");
  EXPECT_TRUE(HttpClient::getInstance()->getSentRequests().empty());
  // Of the four requests handed over in the loop, the lower-case one never arrives and the HTTPS
  // one goes to the other server, which leaves two.
  EXPECT_EQ(http.records().size(), 2u) << "the 404 and the cut answer reached the server";
}

TEST_F(ScriptHttp, SocialOpenNetOpensOnlyWebPages) {
  // The application must exist before the scripts run, as it collects the opened addresses. Of the
  // four calls, the script address and the empty text leave no entry, and the other two keep their
  // order.
  TestApplication app;
  run("UI_SocialOpenNet('https://forum.example/a') UI_SocialOpenNet('javascript:alert(1)')");
  run("UI_SocialOpenNet('http://forum.example/b') UI_SocialOpenNet('')");
  EXPECT_EQ(app.getOpenedURLs(),
            (std::vector<std::string>{"https://forum.example/a", "http://forum.example/b"}));
}

}  // namespace
