// The engine's downloader against the test server's HTTP side on
// 127.0.0.1: its reports as the main loop runs them, its limit of tasks at
// once, its temporary suffix, its stall time-out, its trust store, and the
// silence after a cancel or after its owner lets go.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/network/Downloader.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"
#include "support/TlsAuthorities.h"
#include "testserver/HttpServer.h"

namespace fs = std::filesystem;
using engine::network::Downloader;
using engine::network::DownloaderHints;
using engine::network::DownloadTask;
using testserver::HttpBody;
using testserver::HttpReply;
using testserver::HttpServer;

namespace {

// Downloads files from local servers into a temporary folder, then checks both the files and the
// reports. The callbacks set by listen copy each report into a Record, and tests wait on it with
// tickUntil, because reports run only while the main loop ticks. Replies marked as held stop a
// transfer at a known point until the test releases them. The callbacks keep a reference to the
// Record, so each test declares it before the Downloader and it outlives it. File contents depend
// on position and seed, so a shifted, shortened or swapped file does not compare equal.
std::string content(size_t size, char seed) {
  std::string out(size, '\0');
  // i * 7 alone would repeat every 256 bytes; i / 251 breaks that, so with seed 'a' byte 0 is 97
  // and byte 256 is 98.
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(seed + i * 7 + i / 251);
  return out;
}

// What the reports said, in the order they ran.
struct Record {
  struct Report {
    std::string kind;  // "success", "progress", "error"
    std::string identifier;
    std::string url;
    std::string storagePath;
    // Filled in for progress reports only.
    int64_t received = 0;
    int64_t expected = 0;
    // Filled in for errors only, so a success keeps 0 in both codes.
    int code = 0;
    int internal = 0;
  };
  std::vector<Report> reports;
  // Counts successes and errors together; a task is expected to end in exactly one of them.
  size_t ends() const {
    size_t n = 0;
    for (const Report& r : reports) n += r.kind != "progress";
    return n;
  }
  // Gives the first end of that task, or null while it has none. The pointer goes stale when
  // another report is added to the vector.
  const Report* end(const std::string& identifier) const {
    for (const Report& r : reports)
      if (r.kind != "progress" && r.identifier == identifier) return &r;
    return nullptr;
  }
};

DownloaderHints hints(uint32_t tasks = 32, uint32_t timeout = 45, std::string trust = "") {
  DownloaderHints h;
  h.countOfMaxProcessingTasks = tasks;
  h.timeoutInSeconds = timeout;
  // The suffix is appended as it stands, with no dot: x.zip is written as x.ziptmp.
  h.tempFileNameSuffix = "tmp";
  h.trustStore = std::move(trust);
  return h;
}

void listen(Downloader& d, Record& record) {
  // The returned reference holds only until the next report is added, so the callbacks fill in the
  // remaining fields at once.
  auto report = [&record](const char* kind, const DownloadTask& t) -> Record::Report& {
    record.reports.push_back({kind, t.identifier, t.requestURL, t.storagePath});
    return record.reports.back();
  };
  // Capturing by value copies the helper, which is a local of listen and would be gone when the
  // callback runs; the copy still refers to the caller's record.
  d.onFileTaskSuccess = [=](const DownloadTask& t) { report("success", t); };
  d.onTaskProgress = [=](const DownloadTask& t, int64_t received, int64_t expected) {
    Record::Report& r = report("progress", t);
    r.received = received;
    r.expected = expected;
  };
  d.onTaskError = [=](const DownloadTask& t, int code, int internal, const std::string&) {
    Record::Report& r = report("error", t);
    r.code = code;
    r.internal = internal;
  };
}

class EngineDownloads : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site.write("file", kFile);
    ASSERT_TRUE(http.start(site.path()));
  }

  const std::string kFile = content(3000, 'a');
  TempFolder site{"site"};
  TempFolder home{"home"};
  // Declared after the folders, so the server is destroyed before the folder it serves.
  HttpServer http;
};

}  // namespace

TEST_F(EngineDownloads, EachOutcomeIsOneReportOnTheMainThread) {
  Authorities authorities;
  HttpServer https;
  ASSERT_TRUE(https.start(site.path(), &authorities.server));
  http.reply("/cut", {200, "", HttpBody::CutAt, 100});
  site.write("cut", kFile);
  http.reply("/to-ftp", {302, "ftp://127.0.0.1:" + std::to_string(http.port()) + "/file"});
  site.write("changed", kFile);
  http.reply("/changed", {200, "", HttpBody::Whole, 0, 10});
  std::string changed = kFile;
  // The same byte that the /changed reply is set to alter: 0xa7 becomes 0x58. The download must
  // succeed with the altered content, as the downloader does not judge it.
  changed[10] = static_cast<char>(changed[10] ^ 0xff);
  struct Case {
    const char* what;
    std::string url;
    std::string trust;
    bool ok;
    int code;               // TransferError, for an error
    // In these cases code 6 comes with the HTTP status and code 5 with the library's code.
    int internal;           // the status or the library's code
    std::string body = "";  // what a success holds, when not kFile
  } cases[] = {
      {"200", http.url("/file"), "", true, 0, 0},
      {"a changed byte is the server's business", http.url("/changed"), "", true, 0, 0, changed},
      {"404", http.url("/missing"), "", false, 6, 404},
      {"a cut after 100 bytes", http.url("/cut"), "", false, 5, 18},
      {"a redirect to another scheme", http.url("/to-ftp"), "", false, 5, 1},
      {"https with the trusted authority", https.url("/file"), authorities.ours, true, 0, 0},
      {"https with another authority", https.url("/file"), authorities.other, false, 5, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = home.file("sub/x.zip");
    // Removing the folder makes each case start without it, so the downloader has to create it,
    // and a file from the case before cannot pass for this one's.
    fs::remove_all(home.file("sub"));
    Record record;
    {
      Downloader d(hints(32, 45, c.trust));
      listen(d, record);
      d.createDownloadFileTask(c.url, target, "x.zip");
      // Waits for exactly one end; two arriving together would never satisfy it.
      ASSERT_TRUE(tickUntil([&] { return record.ends() == 1; }));
    }
    const Record::Report& end = *record.end("x.zip");
    EXPECT_EQ(end.kind, c.ok ? "success" : "error");
    EXPECT_EQ(end.url, c.url);
    EXPECT_EQ(end.storagePath, target);
    EXPECT_EQ(end.code, c.code);
    EXPECT_EQ(end.internal, c.internal);
    // A failed task must leave neither the target nor, as checked below, the file under the
    // suffix.
    EXPECT_EQ(fs::exists(target), c.ok);
    if (c.ok) {
      EXPECT_EQ(readFile(target), c.body.empty() ? kFile : c.body);
    }
    EXPECT_FALSE(fs::exists(target + "tmp"));
  }
}

TEST_F(EngineDownloads, ProgressRunsUpToTheSizeBeforeTheSuccess) {
  const std::string big = content(300000, 'b');
  site.write("big", big);
  Record record;
  Downloader d(hints());
  listen(d, record);
  d.createDownloadFileTask(http.url("/big"), home.file("big"), "big");
  // The file is in place before its reports are posted, and they wait for
  // the main loop: the transfer's thread never runs one.
  ASSERT_TRUE(http.waitRequests(1));
  // This wait must not tick: a tick would run the posted reports, and the check for an empty
  // record would then prove nothing. The deadline keeps a failed transfer from looping forever.
  for (const auto end = testwait::deadline();
       !fs::exists(home.file("big")) && std::chrono::steady_clock::now() < end;)
    std::this_thread::yield();
  EXPECT_TRUE(record.reports.empty());
  ASSERT_TRUE(tickUntil([&] { return record.ends() == 1; }));
  ASSERT_GE(record.reports.size(), 2u);
  // The success comes last, so the report before it is the final progress.
  const Record::Report& last = record.reports[record.reports.size() - 2];
  EXPECT_EQ(last.kind, "progress");
  EXPECT_EQ(last.received, static_cast<int64_t>(big.size()));
  EXPECT_EQ(last.expected, static_cast<int64_t>(big.size()));
  EXPECT_EQ(record.reports.back().kind, "success");
  // The bound leaves out the closing success, whose received count is 0 and would look like a step
  // back.
  for (size_t i = 1; i + 1 < record.reports.size(); ++i)
    EXPECT_GE(record.reports[i].received, record.reports[i - 1].received);
}

TEST_F(EngineDownloads, ThirtyTwoRunAtOnceAndTheRestFollowAsTheyEnd) {
  constexpr int kTasks = 40;
  Record record;
  Downloader d(hints(32));
  listen(d, record);
  for (int i = 0; i < kTasks; ++i) {
    const std::string name = "f" + std::to_string(i);
    site.write(name, content(500, static_cast<char>('a' + i)));
    // The final true holds the answer until it is released, so the tasks pile up at the limit.
    http.reply("/" + name, {200, "", HttpBody::Whole, 0, -1, true});
    d.createDownloadFileTask(http.url("/" + name), home.file(name), name);
  }
  ASSERT_TRUE(http.waitInFlight(32));
  // While the held answers wait, the files are being written under the suffix.
  ASSERT_TRUE(tickUntil([&] { return fs::exists(home.file("f0tmp")); }));
  // Forty tasks were asked for, but the last eight must not have reached the server yet.
  EXPECT_EQ(http.requests().size(), 32u);
  // Freeing one answer ends one task, and its place goes to the 33rd request.
  http.release("/f0");
  ASSERT_TRUE(http.waitRequests(33));
  http.releaseAll();
  ASSERT_TRUE(tickUntil([&] { return record.ends() == kTasks; }));
  // The peak covers the whole run, including the rush after everything is released.
  EXPECT_EQ(http.peakInFlight(), 32u);
  for (int i = 0; i < kTasks; ++i) {
    const std::string name = "f" + std::to_string(i);
    ASSERT_NE(record.end(name), nullptr) << name;
    EXPECT_EQ(record.end(name)->kind, "success");
    EXPECT_EQ(readFile(home.file(name)), content(500, static_cast<char>('a' + i)));
    EXPECT_FALSE(fs::exists(home.file(name + "tmp")));
  }
}

TEST_F(EngineDownloads, AStallLongerThanTheTimeOutFailsWhileASteadyTrickleGoesOn) {
  http.reply("/held", {200, "", HttpBody::Whole, 0, -1, true});
  site.write("held", kFile);
  // The trickle needs a server of its own because the gap is set for a whole server. At 5 ms it
  // stays far below the time-out of one second.
  HttpServer slow;
  slow.setTrickleGap(std::chrono::milliseconds(5));
  site.write("slow", content(400, 's'));
  ASSERT_TRUE(slow.start(site.path()));
  slow.reply("/slow", {200, "", HttpBody::Trickle});
  Record record;
  Downloader d(hints(32, 1));
  listen(d, record);
  d.createDownloadFileTask(http.url("/held"), home.file("held"), "held");
  d.createDownloadFileTask(slow.url("/slow"), home.file("slow"), "slow");
  ASSERT_TRUE(tickUntil([&] { return record.ends() == 2; }));
  EXPECT_EQ(record.end("held")->kind, "error");
  EXPECT_EQ(record.end("held")->internal, 28);
  EXPECT_EQ(record.end("slow")->kind, "success");
  EXPECT_EQ(readFile(home.file("slow")), content(400, 's'));
  // The held answer outlives its failed task, so it is let go before the test ends.
  http.releaseAll();
}

TEST_F(EngineDownloads, NothingReportsAfterACancelOrOnceTheOwnerLetsGo) {
  site.write("held", kFile);
  for (const std::string how : {"cancelAll", "callbacks cleared", "downloader destroyed"}) {
    SCOPED_TRACE(how);
    // A new server for each way starts the request count at zero, which the exact counts below
    // depend on.
    HttpServer server;
    ASSERT_TRUE(server.start(site.path()));
    server.reply("/held", {200, "", HttpBody::Whole, 0, -1, true});
    Record record;
    // One task at a time, so a later task's request shows that the held
    // one's reports are already queued.
    auto d = std::make_unique<Downloader>(hints(1));
    listen(*d, record);
    d->createDownloadFileTask(server.url("/file"), home.file(how + "done"), "done");
    d->createDownloadFileTask(server.url("/held"), home.file(how + "held"), "held");
    // One end and two requests mean that "done" has finished and "held" is waiting at the server,
    // so what follows hits a transfer under way.
    ASSERT_TRUE(tickUntil([&] { return record.ends() == 1 && server.requests().size() == 2; }));
    if (how == "cancelAll") d->cancelAll();
    if (how == "callbacks cleared") {
      d->onFileTaskSuccess = nullptr;
      d->onTaskProgress = nullptr;
      d->onTaskError = nullptr;
    }
    if (how == "downloader destroyed") d.reset();
    // Reports up to here are legitimate; only later ones are searched for "held".
    const size_t before = record.reports.size();
    server.releaseAll();
    if (d) {
      d->createDownloadFileTask(server.url("/file"), home.file(how + "later"), "later");
      // With one task at a time, the third request goes out only after the held task has given up
      // its place.
      ASSERT_TRUE(server.waitRequests(3));
    }
    for (int i = 0; i < 3; ++i) tick(0);
    for (size_t i = before; i < record.reports.size(); ++i)
      EXPECT_NE(record.reports[i].identifier, "held");
    // Clearing the callbacks silences the reports but lets the transfer finish, so the file
    // arrives. Cancelling or destroying leaves no file.
    EXPECT_EQ(fs::exists(home.file(how + "held")), how == "callbacks cleared");
    if (!d) continue;
    // Later tasks report as usual.
    listen(*d, record);
    // Shows that a downloader stays usable after cancelAll, and after its callbacks are set again.
    d->createDownloadFileTask(server.url("/file"), home.file(how + "last"), "last");
    ASSERT_TRUE(tickUntil([&] { return record.end("last") != nullptr; }));
    EXPECT_EQ(record.end("last")->kind, "success");
  }
}
