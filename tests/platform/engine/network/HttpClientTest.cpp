// The engine's HTTP client against the test server's HTTP side on
// 127.0.0.1: what reaches the server, the completion on the main thread
// with its flag and body, the failures (a status, a cut answer, an answer
// over the cap, another scheme, another authority, the unknown type) and
// the silence after the client is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/network/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"
#include "support/TlsAuthorities.h"
#include "testserver/HttpServer.h"

using engine::network::HttpClient;
using engine::network::HttpClientSettings;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using testserver::HttpBody;
using testserver::HttpServer;

namespace {

// Sends requests through the HttpClient singleton and compares what the completion copied into an
// Outcome with what the local servers recorded. A request starts with one reference that belongs
// to the test, and the client keeps its own while the request is pending, so the test may release
// right after sending. Completions run on the main thread, so nothing arrives until the loop
// ticks. Settings stay with the singleton from one request to the next within a test, and TearDown
// destroys it so that the next test gets a new one.
struct Outcome {
  int calls = 0;
  bool succeed = false;
  std::string body;
  long code = 0;
  std::string tag;
};

// The caller must release the returned request, and the outcome must stay alive until the
// completion has run or the client is destroyed.
HttpRequest* request(HttpRequest::Type type, const std::string& url, const std::string& body,
                     Outcome* outcome) {
  auto* r = new HttpRequest();
  r->setRequestType(type);
  r->setUrl(url);
  // Passing the size lets a body with zero bytes through whole.
  r->setRequestData(body.data(), body.size());
  r->setTag("Post data");
  r->setResponseCallback([outcome](HttpClient*, HttpResponse* response) {
    ++outcome->calls;
    outcome->succeed = response->isSucceed();
    const std::vector<char>& data = *response->getResponseData();
    // The bytes are copied so the test can read them after the callback returns.
    outcome->body.assign(data.begin(), data.end());
    outcome->code = response->getResponseCode();
    outcome->tag = response->getHttpRequest()->getTag();
  });
  return r;
}

class EngineHttp : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site.write("answer", "the answer");
    site.write("big", std::string(4000, 'b'));
    ASSERT_TRUE(http.start(site.path()));
  }
  void TearDown() override {
    // The client goes first, while the engine that runs its completions is still up.
    HttpClient::destroyInstance();
    EngineTest::TearDown();
  }

  // Sends and waits for the completion.
  Outcome roundTrip(HttpRequest::Type type, const std::string& url, const std::string& body = "") {
    Outcome outcome;
    HttpRequest* r = request(type, url, body, &outcome);
    HttpClient::getInstance()->send(r);
    r->release();
    // A fatal check cannot be used in a function that returns a value, so a time-out is recorded
    // and the outcome comes back with no calls.
    EXPECT_TRUE(tickUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
    return outcome;
  }

  TempFolder site{"site"};
  HttpServer http;
};

}  // namespace

TEST_F(EngineHttp, APostReachesTheServerAndItsAnswerTheMainThread) {
  // The length is given because the text holds a zero byte; without it the string would end after
  // six of its ten bytes.
  const std::string body("a=1&b=\0two", 10);
  Outcome o = roundTrip(HttpRequest::Type::POST, http.url("/answer?q=1"), body);
  EXPECT_TRUE(o.succeed);
  EXPECT_EQ(o.body, "the answer");
  EXPECT_EQ(o.code, 200);
  EXPECT_EQ(o.tag, "Post data");
  const std::vector<testserver::HttpRecord> records = http.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].method, "POST");
  // The server records the path without the query.
  EXPECT_EQ(records[0].path, "/answer");
  EXPECT_EQ(records[0].body, body);
  const std::vector<HttpClient::SentRequest> sent = HttpClient::getInstance()->getSentRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, HttpRequest::Type::POST);
  EXPECT_EQ(sent[0].body, body);
}

TEST_F(EngineHttp, EachFailureCompletesOnceWithoutSuccess) {
  Authorities authorities;
  HttpServer https;
  ASSERT_TRUE(https.start(site.path(), &authorities.server));
  site.write("cut", std::string(300, 'c'));
  http.reply("/cut", {200, "", HttpBody::Cut});
  http.reply("/to-ftp", {302, "ftp://127.0.0.1:" + std::to_string(http.port()) + "/answer"});
  struct Case {
    const char* what;
    HttpRequest::Type type;
    std::string url;
    std::string trust;
    bool ok;
    // An ftp address and the unknown type are refused before anything is sent, and an untrusted
    // authority ends the connection before a request, so these expect 0. The redirect counts 1 for
    // its first hop.
    size_t reached;  // requests at the server
  } cases[] = {
      {"GET", HttpRequest::Type::GET, http.url("/answer"), "", true, 1},
      {"404", HttpRequest::Type::GET, http.url("/missing"), "", false, 1},
      {"a cut answer", HttpRequest::Type::POST, http.url("/cut"), "", false, 1},
      {"over the cap", HttpRequest::Type::GET, http.url("/big"), "", false, 1},
      {"a redirect to another scheme", HttpRequest::Type::GET, http.url("/to-ftp"), "", false, 1},
      {"an ftp address", HttpRequest::Type::GET, "ftp://127.0.0.1/answer", "", false, 0},
      {"the unknown type", HttpRequest::Type::UNKNOWN, http.url("/answer"), "", false, 0},
      {"https with the trusted authority", HttpRequest::Type::GET, https.url("/answer"),
       authorities.ours, true, 1},
      {"https with another authority", HttpRequest::Type::GET, https.url("/answer"),
       authorities.other, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpClientSettings settings;
    settings.trustStore = c.trust;
    // The cap lies below the 4000 bytes of /big and above the other answers, so only that case
    // runs into it.
    settings.maxResponseBytes = 1000;
    // Set anew for each case, so the trust store of one does not carry over to the next.
    HttpClient::getInstance()->setSettings(settings);
    // The servers' records add up over the cases, so each case is judged by the difference.
    const size_t before = http.records().size() + https.records().size();
    Outcome o = roundTrip(c.type, c.url);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.succeed, c.ok);
    if (!c.ok) {
      // Even a cut answer, part of which may have arrived, must hand over no body.
      EXPECT_EQ(o.body, "");
    }
    EXPECT_EQ(http.records().size() + https.records().size() - before, c.reached);
  }
}

TEST_F(EngineHttp, NoCompletionRunsAfterTheClientIsDestroyed) {
  http.reply("/held", {200, "", HttpBody::Whole, 0, -1, true});
  site.write("held", "x");
  Outcome held;
  HttpRequest* r = request(HttpRequest::Type::GET, http.url("/held"), "", &held);
  HttpClient::getInstance()->send(r);
  // Makes sure the request is under way at the server, so that destroying the client interrupts a
  // live transfer.
  ASSERT_TRUE(http.waitInFlight(1));
  HttpClient::destroyInstance();
  // Released only after the client is gone; the ticks then give a stray completion its chance to
  // run.
  http.releaseAll();
  ticks(3, 0);
  EXPECT_EQ(held.calls, 0);
  // Only the test's own reference is left, so the client dropped its one without running the
  // callback.
  EXPECT_EQ(r->getReferenceCount(), 1u);
  r->release();
}
