// The downloader against the test server's HTTP side on 127.0.0.1: plain
// and over TLS with authorities the openssl command makes for the test,
// with the server's faults, awkward save paths and a disk that is full.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Texture/CDownloader.h"
#include "Texture/DownloadSettings.h"
#include "Texture/DownloaderMsg.h"
#include "platform/android/Log.h"
#include "support/TempFolder.h"
#include "support/TlsAuthorities.h"
#include "testserver/HttpServer.h"

namespace fs = std::filesystem;
using testserver::HttpBody;
using testserver::HttpServer;

namespace {

// Bytes that differ from place to place, so a shifted or cut copy shows.
std::string content(size_t size, char seed) {
  std::string out(size, '\0');
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(seed + i * 7 + i / 251);
  return out;
}

DownloadSettings settingsWith(const std::string& trustStore, long timeoutSeconds = 60) {
  DownloadSettings s;
  s.trustStore = trustStore;
  s.connectTimeoutSeconds = 60;
  s.timeoutSeconds = timeoutSeconds;
  return s;
}

class Downloads : public ::testing::Test {
 protected:
  void SetUp() override {
    site.write("file", kFile);
    ASSERT_TRUE(http.start(site.path()));
    setDownloadSettings(settingsWith(""));
    DownloaderMsg::getInstance()->getCurProgress();
  }
  void TearDown() override { setDownloadSettings(DownloadSettings{}); }

  const std::string kFile = content(3000, 'a');
  TempFolder site{"site"};
  HttpServer http;
};

enum class SaveAt : char { Plain, Backslashes, Folder, FullDisk };

constexpr uint64_t kCap = 1u << 20;
enum class Trust : char { Device, Ours, Other };

}  // namespace

TEST_F(Downloads, EachOutcomeAsTheFileTheCallerFinds) {
  Authorities authorities;
  HttpServer https;
  ASSERT_TRUE(https.start(site.path(), &authorities.server));
  const std::string big = content(100000, 'b');
  const std::string small = content(10, 's');
  site.write("big", big);
  site.write("small", small);
  for (const char* name : {"cut", "trickle", "chunked", "overlong", "endless", "huge"})
    site.write(name, kFile);
  http.reply("/broken", {500, "", HttpBody::Whole});
  http.reply("/moved", {302, http.url("/file")});
  http.reply("/to-https", {302, https.url("/file")});
  http.reply("/cut", {200, "", HttpBody::Cut});
  http.reply("/trickle", {200, "", HttpBody::Trickle});
  http.reply("/chunked", {200, "", HttpBody::Chunked});
  http.reply("/overlong", {200, "", HttpBody::Overlong});
  http.reply("/endless", {200, "", HttpBody::Endless});
  http.reply("/huge", {200, "", HttpBody::Huge});
  http.reply("/loop-a", {302, http.url("/loop-b")});
  http.reply("/loop-b", {301, http.url("/loop-a")});
  http.reply("/to-ftp", {302, "ftp://127.0.0.1:" + std::to_string(http.port()) + "/file"});

  struct Case {
    const char* what;
    std::string url;
    SaveAt at;
    bool ok;  // and the file then holds kFile; else it holds what it held
    const char* logged;
    Trust trust = Trust::Device;
    int timeoutSeconds = 60;
    uint64_t cap = kCap;
  } cases[] = {
      {"200 replaces the file", http.url("/file"), SaveAt::Plain, true, ""},
      {"404", http.url("/missing"), SaveAt::Plain, false, "failed to get code[0]"},
      {"500", http.url("/broken"), SaveAt::Plain, false, "failed to get code[0]"},
      {"a redirect onward", http.url("/moved"), SaveAt::Plain, true, ""},
      {"a close mid-body", http.url("/cut"), SaveAt::Plain, false, "failed to get code[18]"},
      {"data slower than the total time-out", http.url("/trickle"), SaveAt::Plain, false,
       "failed to get code[28]", Trust::Device, 1},
      {"a redirect loop", http.url("/loop-a"), SaveAt::Plain, false, "failed to get code[47]"},
      {"a redirect to another scheme", http.url("/to-ftp"), SaveAt::Plain, false,
       "failed to get code[1]"},
      {"no size announced", http.url("/chunked"), SaveAt::Plain, true, ""},
      {"https with the test's authority", https.url("/file"), SaveAt::Plain, true, "", Trust::Ours},
      {"a redirect to https", http.url("/to-https"), SaveAt::Plain, true, "", Trust::Ours},
      {"https with another authority", https.url("/file"), SaveAt::Plain, false,
       "failed to get code[60]", Trust::Other},
      {"https with the device's authorities", https.url("/file"), SaveAt::Plain, false,
       "failed to get code[60]"},
      {"backslashes: the temporary under the slash form", http.url("/missing"), SaveAt::Backslashes,
       false, "failed to get code[0]"},
      {"backslashes: the file at the path as given", http.url("/file"), SaveAt::Backslashes, true,
       ""},
      {"a full disk under the write", http.url("/big"), SaveAt::FullDisk, false,
       "failed to get code[23]"},
      {"a full disk at the close", http.url("/small"), SaveAt::FullDisk, false, "cannot close"},
      {"a save path that is a folder", http.url("/file"), SaveAt::Folder, false, "rename"},
      {"no address", "", SaveAt::Plain, false, "#### the url invalid"},
      {"an answer just at the cap", http.url("/file"), SaveAt::Plain, true, "", Trust::Device, 60,
       kFile.size()},
      {"an announced length over the cap", http.url("/file"), SaveAt::Plain, false,
       "failed to get code[63]", Trust::Device, 60, kFile.size() - 1},
      {"a 2 GiB length announced", http.url("/huge"), SaveAt::Plain, false,
       "failed to get code[63]"},
      {"far more than announced", http.url("/overlong"), SaveAt::Plain, true, ""},
      {"chunks without end", http.url("/endless"), SaveAt::Plain, false,
       "the answer is longer than 1048576 bytes"},
      {"chunks past the cap", http.url("/chunked"), SaveAt::Plain, false,
       "the answer is longer than 2999 bytes", Trust::Device, 60, kFile.size() - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home("home");
    fs::create_directories(home.file("pkg"));
    const std::string save = home.file(c.at == SaveAt::Backslashes ? "pkg\\1.zpk" : "pkg/1.zpk");
    const std::string temp = home.file("pkg/1.zpk.tmp");
    if (c.at == SaveAt::Folder)
      fs::create_directories(save);
    else
      writeFile(save, "old");
    if (c.at == SaveAt::FullDisk) fs::create_symlink("/dev/full", temp);
    const std::string trust = c.trust == Trust::Ours    ? authorities.ours
                              : c.trust == Trust::Other ? authorities.other
                                                        : "";
    setDownloadSettings(settingsWith(trust, c.timeoutSeconds));

    android::LogCapture log;
    CDownloader downloader;
    EXPECT_EQ(downloader.DownFile(c.url.c_str(), save.c_str(), c.cap), c.ok);

    if (c.ok) {
      EXPECT_EQ(readFile(save), kFile);
    } else if (c.at == SaveAt::Folder) {
      EXPECT_TRUE(fs::is_directory(save));
    } else {
      EXPECT_EQ(readFile(save), "old");
    }
    // Whatever happened, nothing is left beside the file.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
    EXPECT_EQ(log.lines().size(), c.ok ? 0u : 1u);
  }
}

TEST_F(Downloads, ProgressReportsTheAnnouncedSizeOnceAndThenZeros) {
  const std::string big = content(100000, 'p');
  site.write("big", big);
  TempFolder home("home");
  CDownloader downloader;
  ASSERT_TRUE(downloader.DownFile(http.url("/big").c_str(), home.file("big").c_str(), kCap));

  DownloaderMsg* msg = DownloaderMsg::getInstance();
  EXPECT_EQ(msg->getProgressNum(), 100000);
  const DownloadProgress first = msg->getCurProgress();
  EXPECT_EQ(first.progress, 100);
  EXPECT_EQ(first.dltotal, 100000);
  EXPECT_EQ(first.type, ResType_Map);
  const DownloadProgress second = msg->getCurProgress();
  EXPECT_EQ(second.progress, 0);
  EXPECT_EQ(second.dltotal, 0);
  EXPECT_EQ(msg->getProgressNum(), 0);
}

TEST_F(Downloads, ATransferWithoutASizeReportsNoProgress) {
  http.reply("/file", {200, "", HttpBody::Chunked});
  TempFolder home("home");
  CDownloader downloader;
  ASSERT_TRUE(downloader.DownFile(http.url("/file").c_str(), home.file("file").c_str(), kCap));
  EXPECT_EQ(readFile(home.file("file")), kFile);
  const DownloadProgress got = DownloaderMsg::getInstance()->getCurProgress();
  EXPECT_EQ(got.progress, 0);
  EXPECT_EQ(got.dltotal, 0);
}

TEST_F(Downloads, FourDownloadsAtOnceOnFourThreads) {
  const std::vector<std::string> names = {"f0", "f1", "f2", "f3"};
  std::vector<std::string> files;
  for (size_t i = 0; i < names.size(); ++i) {
    files.push_back(content(50000 + i, static_cast<char>('k' + i)));
    site.write(names[i], files.back());
  }
  // No answer leaves before all four requests are in.
  http.gather(names.size());
  TempFolder home("home");
  std::vector<std::future<bool>> done;
  for (const std::string& name : names)
    done.push_back(std::async(std::launch::async, [&] {
      CDownloader downloader;
      return downloader.DownFile(http.url("/" + name).c_str(), home.file("d/" + name).c_str(),
                                 kCap);
    }));
  // The progress bar reads on its own thread meanwhile.
  DownloaderMsg* msg = DownloaderMsg::getInstance();
  for (auto& d : done) {
    while (d.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      msg->getProgressNum();
      msg->getCurProgress();
    }
  }
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(done[i].get()) << names[i];
    EXPECT_EQ(readFile(home.file("d/" + names[i])), files[i]) << names[i];
  }
  EXPECT_EQ(http.requests().size(), names.size());
}

TEST(DownloaderFileData, HandsOverTheWholeFileOrNothing) {
  TempFolder folder;
  const std::string bytes = content(5000, 'r');
  const std::string path = folder.write("data.bin", bytes);
  stuDownReadFile out;
  ASSERT_TRUE(CDownloader::getFileData(path, out));
  ASSERT_EQ(out.nSize, bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.pszBuffer.get()), out.nSize), bytes);

  EXPECT_FALSE(CDownloader::getFileData(folder.file("missing.bin"), out));
  EXPECT_EQ(out.pszBuffer, nullptr);
  EXPECT_EQ(out.nSize, 0u);
  folder.write("empty.bin", "");
  EXPECT_FALSE(CDownloader::getFileData(folder.file("empty.bin"), out));
}
