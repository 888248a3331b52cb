// The hot update through its downloader and the background task pool: the
// tests play the content server by answering the downloader's tasks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Texture/DownloadSettings.h"
#include "Tools/c_md5_creator.h"
#include "Utils/Uitls.h"
#include "Utils/UpdateManager.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/network/Downloader.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"

namespace {

using Report = std::pair<UpdateState, float>;

std::string md5(const std::string& bytes) {
  unsigned char digest[16];
  return c_md5_creator().make(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<unsigned long>(bytes.size()), digest);
}

std::string list(const std::map<std::string, std::string>& entries) {
  std::string xml = "<root>";
  for (const auto& e : entries) xml += "<data key=\"" + e.first + "\" md5=\"" + e.second + "\"/>";
  return xml + "</root>";
}

class Receiver : public UpdateInterface {
 public:
  void onUpdatePercent(UpdateState state, float percent) override {
    reports.emplace_back(state, percent);
  }
  void onUpdateTips(UpdateState state, const std::string& text) override {
    tips.emplace_back(state, text);
  }
  std::vector<Report> reports;
  std::vector<std::pair<UpdateState, std::string>> tips;
};

class HotUpdate : public EngineTest {
 protected:
  static constexpr const char* kBase = "http://127.0.0.1:9/";

  void SetUp() override {
    EngineTest::SetUp();
    clearNeighbourCalls();
    m_settings = getDownloadSettings();
    DownloadSettings settings = m_settings;
    settings.contentServer = kBase;
    setDownloadSettings(settings);
    m_writable = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(root.path());
    Uitls::shareHinstance()->setapplicationId("com.game");
    Uitls::shareHinstance()->setVersionPhone("1.0");
    ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("7"));
    manager = UpdateManager::create(root.path());
    ASSERT_NE(manager, nullptr);
    manager->retain();
    manager->setInterface(&receiver);
  }
  void TearDown() override {
    manager->setInterface(nullptr);
    manager->release();
    engine::FileUtils::getInstance()->setWritablePath(m_writable);
    setDownloadSettings(m_settings);
    EngineTest::TearDown();
  }

  const std::vector<engine::network::DownloadTask>& tasks() const {
    return manager->downloader()->requested();
  }
  const engine::network::DownloadTask* task(const std::string& identifier) const {
    const engine::network::DownloadTask* found = nullptr;
    for (const auto& t : tasks())
      if (t.identifier == identifier) found = &t;
    return found;
  }
  // The server's answer to the task: its body written whole, then the
  // success report.
  void arrive(const std::string& identifier, const std::string& body) {
    const engine::network::DownloadTask* t = task(identifier);
    ASSERT_NE(t, nullptr) << identifier << " was never requested";
    const engine::network::DownloadTask copy = *t;
    std::filesystem::create_directories(std::filesystem::path(copy.storagePath).parent_path());
    writeFile(copy.storagePath, body);
    manager->downloader()->onFileTaskSuccess(copy);
  }
  void fail(const std::string& identifier) {
    const engine::network::DownloadTask copy = *task(identifier);
    manager->downloader()->onTaskError(copy, 1, 404, "HTTP 404");
  }
  void progress(const std::string& identifier, int64_t received, int64_t expected) {
    const engine::network::DownloadTask copy = *task(identifier);
    manager->downloader()->onTaskProgress(copy, received, expected);
  }
  // Up to the published update list.
  void throughVersion(const std::string& version = R"({"version":"1.0","app":"get 1.1",
      "serverlisturl":"http://127.0.0.1:9/list/serverlist.xml","id":"g1"})") {
    manager->update();
    arrive("version.xml", version);
    if (manager->getState() == D_SERVERLIST) arrive("serverlist.xml", "<servers/>");
  }
  bool waitFor(UpdateState state) {
    return tickUntil([&] { return manager->getState() == state; });
  }
  std::vector<std::string> extracted() const {
    std::vector<std::string> paths;
    for (const std::string& call : neighbourCalls())
      if (call.rfind("ZipTool::decompress ", 0) == 0) paths.push_back(call.substr(20));
    return paths;
  }

  TempFolder root;
  Receiver receiver;
  UpdateManager* manager = nullptr;

 private:
  DownloadSettings m_settings;
  std::string m_writable;
};

TEST_F(HotUpdate, WithoutALocalListEveryArchiveIsFetchedExtractedAndTheListSaved) {
  throughVersion();
  EXPECT_EQ(Uitls::shareHinstance()->getGameID(), "g1");
  EXPECT_FALSE(std::filesystem::exists(root.file("temp/version.xml")));
  const std::string a = "archive a", b = "archive b";
  arrive("update.xml", list({{"a.zip", md5(a)}, {"dir/b c.zip", md5(b)}}));
  ASSERT_EQ(manager->getState(), DOWNLOAD_RES);
  arrive("a.zip", a);
  arrive("dir/b c.zip", b);
  ASSERT_TRUE(waitFor(UPDATE_END));

  std::vector<std::pair<std::string, std::string>> requests;
  for (const auto& t : tasks()) requests.emplace_back(t.requestURL, t.storagePath);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"http://127.0.0.1:9/PhoneVersion/com.game.json", root.file("temp/version.xml")},
      {"http://127.0.0.1:9/list/serverlist.xml", root.file("serverlist.xml")},
      {"http://127.0.0.1:9/public/phone/update.xml", root.file("temp/update.xml")},
      // descending key order; parts percent-encoded
      {"http://127.0.0.1:9/public/phone/zip/dir/b%20c.zip", root.file("dir/b c.zip")},
      {"http://127.0.0.1:9/public/phone/zip/a.zip", root.file("a.zip")},
  };
  EXPECT_EQ(requests, expected);
  const std::vector<Report> reports = {{D_VERSION, 0},    {CHECK_VERSION, 0}, {D_SERVERLIST, 0},
                                       {D_UPDATELIST, 0}, {DOWNLOAD_RES, 0},  {DECOMPRESS, 0},
                                       {DECOMPRESS, 0},   {UPDATE_END, 0}};
  EXPECT_EQ(receiver.reports, reports);
  // the archive that arrived last is extracted first
  EXPECT_EQ(extracted(), (std::vector<std::string>{root.file("dir/b c.zip"), root.file("a.zip")}));
  EXPECT_EQ(readFile(root.file("update.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<root>\n"
            "    <data key=\"a.zip\" md5=\"" +
                md5(a) +
                "\"/>\n"
                "    <data key=\"dir/b c.zip\" md5=\"" +
                md5(b) +
                "\"/>\n"
                "</root>\n");
  EXPECT_FALSE(std::filesystem::exists(root.file("a.zip")));
  EXPECT_FALSE(std::filesystem::exists(root.file("dir/b c.zip")));
  EXPECT_FALSE(std::filesystem::exists(root.file("temp/update.xml")));
  EXPECT_EQ(manager->getDownLoadMax(), 2);
}

TEST_F(HotUpdate, IdenticalListsFetchNothingAndLeaveTheLocalListAlone) {
  const std::string local = "<root>\n<data key=\"a.zip\" md5=\"AB\"/></root>";
  root.write("update.xml", local);
  throughVersion();
  receiver.reports.clear();
  arrive("update.xml", list({{"a.zip", "AB"}}));
  EXPECT_EQ(manager->getState(), UPDATE_END);
  EXPECT_EQ(receiver.reports, (std::vector<Report>{{UPDATE_END, 0}}));
  EXPECT_EQ(tasks().size(), 3u);
  EXPECT_EQ(readFile(root.file("update.xml")), local);
  EXPECT_EQ(manager->getDownLoadMax(), 0);
}

TEST_F(HotUpdate, AChangedDigestIsFetchedAndKeysTheServerDroppedStay) {
  root.write("update.xml", list({{"a.zip", "old"}, {"gone.zip", "11"}, {"same.zip", "22"}}));
  throughVersion();
  const std::string a = "new a";
  arrive("update.xml", list({{"a.zip", md5(a)}, {"same.zip", "22"}}));
  EXPECT_EQ(tasks().back().identifier, "a.zip");
  arrive("a.zip", a);
  ASSERT_TRUE(waitFor(UPDATE_END));
  std::map<std::string, std::string> saved;
  ASSERT_TRUE(manager->readUpdate(saved, root.file("update.xml")));
  EXPECT_EQ(saved, (std::map<std::string, std::string>{
                       {"a.zip", md5(a)}, {"gone.zip", "11"}, {"same.zip", "22"}}));
}

TEST_F(HotUpdate, AnOlderAppGetsOneTipAndNothingMore) {
  manager->update();
  arrive("version.xml", R"({"version":"1.0.1","app":"please update"})");
  EXPECT_EQ(manager->getState(), CHECK_VERSION);
  ASSERT_EQ(receiver.tips.size(), 1u);
  EXPECT_EQ(receiver.tips[0], std::make_pair(CHECK_VERSION, std::string("please update")));
  EXPECT_TRUE(Uitls::shareHinstance()->isDonwLoadAPK());
  EXPECT_EQ(Uitls::shareHinstance()->getApkDownLoad(), 0);
  EXPECT_EQ(tasks().size(), 1u);
  manager->update();
  EXPECT_EQ(tasks().size(), 1u) << "the run has ended";
}

TEST_F(HotUpdate, AVersionFileNotJsonOrMistypedCountsAsCurrent) {
  struct Case {
    const char* body;
    const char* serverList;
  };
  const Case cases[] = {
      {"not json", ""},
      {R"({"version": 2, "serverlisturl": 5, "id": "x"})", ""},
      {R"({"version": "0.9", "serverlisturl": "http://h/s.xml"})", "http://h/s.xml"},
  };
  for (const Case& c : cases) {
    UpdateManager* fresh = UpdateManager::create(root.path());
    fresh->retain();
    fresh->update();
    const engine::network::DownloadTask version = fresh->downloader()->requested().back();
    writeFile(version.storagePath, c.body);
    fresh->downloader()->onFileTaskSuccess(version);
    EXPECT_EQ(fresh->getState(), D_SERVERLIST) << c.body;
    EXPECT_EQ(fresh->downloader()->requested().back().requestURL, c.serverList) << c.body;
    fresh->release();
  }
}

TEST_F(HotUpdate, FortyArchivesKeepThirtyTwoInFlightAndExtractInReverseArrival) {
  throughVersion();
  std::map<std::string, std::string> published;
  for (int i = 0; i < 40; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "z%02d.zip", i);
    published[key] = md5(key);
  }
  arrive("update.xml", list(published));
  const size_t before = 3;
  ASSERT_EQ(tasks().size(), before + 32);
  EXPECT_EQ(tasks().back().identifier, "z08.zip");
  // arrive in an order of our own: every arrival lets one more start
  std::vector<std::string> order;
  for (int i = 0; i < 40; ++i) {
    std::vector<std::string> inFlight;
    for (size_t t = before; t < tasks().size(); ++t)
      if (std::find(order.begin(), order.end(), tasks()[t].identifier) == order.end())
        inFlight.push_back(tasks()[t].identifier);
    ASSERT_EQ(inFlight.size(), std::min<size_t>(32, 40 - i)) << "after " << i << " arrivals";
    const std::string next = inFlight[(i * 7) % inFlight.size()];
    order.push_back(next);
    EXPECT_TRUE(extracted().empty());
    arrive(next, next);
  }
  EXPECT_EQ(tasks().size(), before + 40);
  ASSERT_TRUE(waitFor(UPDATE_END));
  std::vector<std::string> reversed;
  for (auto it = order.rbegin(); it != order.rend(); ++it) reversed.push_back(root.file(*it));
  EXPECT_EQ(extracted(), reversed);
}

TEST_F(HotUpdate, AWrongDigestFailsTheUpdateKeepsTheListAndIsFetchedAgainNextRun) {
  const std::string local = list({{"a.zip", "old"}});
  root.write("update.xml", local);
  throughVersion();
  arrive("update.xml", list({{"a.zip", md5("meant")}, {"b.zip", md5("b")}}));
  arrive("b.zip", "b");
  arrive("a.zip", "changed byte");
  ASSERT_TRUE(waitFor(UPDATE_FAIL));
  EXPECT_EQ(receiver.reports.back(), Report(UPDATE_FAIL, 0));
  EXPECT_EQ(readFile(root.file("update.xml")), local);
  EXPECT_FALSE(std::filesystem::exists(root.file("a.zip")));
  EXPECT_TRUE(std::filesystem::exists(root.file("b.zip"))) << "left for the next run";
  EXPECT_FALSE(std::filesystem::exists(root.file("temp/update.xml")));
  EXPECT_TRUE(extracted().empty());

  UpdateManager* next = UpdateManager::create(root.path());
  next->retain();
  next->update();
  auto answer = [&](const std::string& body) {
    const engine::network::DownloadTask t = next->downloader()->requested().back();
    writeFile(t.storagePath, body);
    next->downloader()->onFileTaskSuccess(t);
  };
  answer(R"({"serverlisturl":"http://h/s.xml"})");
  answer("<servers/>");
  answer(list({{"a.zip", md5("meant")}, {"b.zip", md5("b")}}));
  EXPECT_EQ(next->getState(), DOWNLOAD_RES) << "both archives are asked for again";
  next->release();
}

TEST_F(HotUpdate, ADownloadErrorEndsTheRunAndLaterReportsChangeNothing) {
  throughVersion();
  arrive("update.xml", list({{"a.zip", md5("a")}, {"b.zip", md5("b")}}));
  android::LogCapture log;
  fail("b.zip");
  EXPECT_EQ(manager->getState(), DOWNLOAD_FAIL);
  EXPECT_TRUE(log.contains("------- Download error [HTTP 404] -------"));
  EXPECT_EQ(receiver.reports.back(), Report(DOWNLOAD_FAIL, 0));
  const size_t count = receiver.reports.size();
  arrive("a.zip", "a");
  progress("a.zip", 1, 1);
  manager->update();
  EXPECT_EQ(manager->getState(), DOWNLOAD_FAIL);
  EXPECT_EQ(receiver.reports.size(), count);
  EXPECT_TRUE(extracted().empty());
}

TEST_F(HotUpdate, ARefusedKeyIsNeverRequestedAndFailsTheDownload) {
  const char* keys[] = {"../x.zip",   "/x.zip",     "a/../../x", "a\\..\\x",
                        "update.xml", "temp/x.zip", "a//b.zip",  "./x.zip"};
  for (const char* key : keys) {
    UpdateManager* fresh = UpdateManager::create(root.path());
    fresh->retain();
    fresh->update();
    auto answer = [&](const std::string& body) {
      const engine::network::DownloadTask t = fresh->downloader()->requested().back();
      writeFile(t.storagePath, body);
      fresh->downloader()->onFileTaskSuccess(t);
    };
    answer(R"({"serverlisturl":"http://h/s.xml"})");
    answer("<servers/>");
    answer(list({{"fine.zip", "aa"}, {key, "bb"}}));
    EXPECT_EQ(fresh->getState(), DOWNLOAD_FAIL) << key;
    EXPECT_EQ(fresh->downloader()->requested().size(), 3u) << key;
    fresh->release();
  }
}

TEST_F(HotUpdate, ALocalListBlockedByAFolderFailsTheUpdate) {
  std::filesystem::create_directories(root.file("update.xml/inside"));
  throughVersion();
  arrive("update.xml", list({{"a.zip", md5("a")}}));
  arrive("a.zip", "a");
  ASSERT_TRUE(waitFor(UPDATE_FAIL));
  EXPECT_TRUE(std::filesystem::is_directory(root.file("update.xml/inside")));
}

TEST_F(HotUpdate, ProgressSumsTheArchivesAndIgnoresTheSmallFiles) {
  throughVersion();
  progress("serverlist.xml", 5, 10);
  arrive("update.xml", list({{"a.zip", "1"}, {"b.zip", "2"}}));
  receiver.reports.clear();
  progress("a.zip", 10, 0);     // no size known anywhere yet: no report
  progress("a.zip", 0, 100);    // its size is counted once known
  progress("b.zip", 50, 300);   // the sum before b is added: 0
  progress("a.zip", 100, 100);  // 150 of 400
  EXPECT_EQ(receiver.reports,
            (std::vector<Report>{{DOWNLOAD_RES, 0}, {DOWNLOAD_RES, 0}, {DOWNLOAD_RES, 37.5f}}));
}

class PrivateUpdate : public HotUpdate {
 protected:
  void SetUp() override {
    HotUpdate::SetUp();
    throughVersion();
    arrive("update.xml", "<root/>");
    ASSERT_EQ(manager->getState(), UPDATE_END);
    receiver.reports.clear();
  }
  std::string stored() const { return root.file("7.md5"); }
  std::string customZip() const {
    return CMgrResource::getInstance()->getCustomPath("PRIVATE.zip");
  }
};

TEST_F(PrivateUpdate, AnEqualDigestFetchesNoArchive) {
  root.write("7.md5", "abc");
  manager->update();
  EXPECT_EQ(tasks().back().requestURL, "http://127.0.0.1:9/phone/ClientData/7.md5");
  arrive("PRIVATE.MD5", "abc");
  EXPECT_EQ(manager->getState(), UPDATE_PRIVATE_END);
  EXPECT_EQ(
      receiver.reports,
      (std::vector<Report>{{D_PRIVATE_MD5, 0}, {CHECK_PRIVATE_MD5, 0}, {UPDATE_PRIVATE_END, 0}}));
  EXPECT_EQ(tasks().back().identifier, "PRIVATE.MD5");
  EXPECT_FALSE(std::filesystem::exists(root.file("temp/PRIVATE.MD5")));
}

TEST_F(PrivateUpdate, ADifferentDigestFetchesAndExtractsTheArchiveWhateverItsCaseAndSpace) {
  const std::string zip = "private archive";
  std::string published = md5(zip);
  std::transform(published.begin(), published.end(), published.begin(), ::toupper);
  published = "  " + published + "\r\n";
  root.write("7.md5", "older");
  manager->update();
  arrive("PRIVATE.MD5", published);
  EXPECT_EQ(manager->getState(), D_PRIVATE_RES);
  EXPECT_EQ(tasks().back().requestURL, "http://127.0.0.1:9/phone/ClientData/7.zip");
  EXPECT_EQ(tasks().back().storagePath, customZip());
  arrive("PRIVATE.zip", zip);
  ASSERT_TRUE(waitFor(UPDATE_PRIVATE_END));
  EXPECT_EQ(extracted(), std::vector<std::string>{customZip()});
  EXPECT_EQ(readFile(stored()), published);
  EXPECT_FALSE(std::filesystem::exists(customZip()));
  EXPECT_FALSE(std::filesystem::exists(root.file("temp/PRIVATE.MD5")));
  EXPECT_EQ(receiver.reports.back(), Report(UPDATE_PRIVATE_END, 0));
}

TEST_F(PrivateUpdate, AMismatchedArchiveLeavesNoStoredDigestSoTheNextEntryFetchesItAgain) {
  root.write("7.md5", "older");
  manager->update();
  arrive("PRIVATE.MD5", md5("meant"));
  arrive("PRIVATE.zip", "changed");
  ASSERT_TRUE(waitFor(UPDATE_PRIVATE_END));
  EXPECT_TRUE(extracted().empty());
  EXPECT_FALSE(std::filesystem::exists(stored()));
  EXPECT_FALSE(std::filesystem::exists(customZip()));
}

TEST_F(PrivateUpdate, UpdateDoesNothingOnceThePrivateHalfRuns) {
  manager->update();
  const size_t count = tasks().size();
  manager->update();
  EXPECT_EQ(tasks().size(), count);
  EXPECT_EQ(manager->getState(), D_PRIVATE_MD5);
  arrive("PRIVATE.MD5", "x");
  arrive("PRIVATE.zip", "y");
  ASSERT_TRUE(waitFor(UPDATE_PRIVATE_END));
  manager->update();
  EXPECT_EQ(tasks().size(), count + 1);
}

}  // namespace
