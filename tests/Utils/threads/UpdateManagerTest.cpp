// The hot update over real sockets: the engine's downloader against the
// test server's HTTP side serving a content folder made by the content
// builder, the extraction on the background task pool, the reports run by
// the main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameLogic/CMgrResource.h"
#include "Texture/DownloadSettings.h"
#include "Utils/Uitls.h"
#include "Utils/UpdateManager.h"
#include "contentbuilder/ContentBuilder.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"
#include "support/TlsAuthorities.h"
#include "testserver/HttpServer.h"

namespace {

testserver::HttpReply notFound() {
  testserver::HttpReply reply;
  reply.status = 404;
  return reply;
}

namespace fs = std::filesystem;
using contentbuilder::ZipEntry;
using Report = std::pair<UpdateState, float>;

// Keeps reports and tips in the order they come. The managers of a test share one receiver, so its
// lists run on from one run to the next unless a test clears them.
class Receiver : public UpdateInterface {
 public:
  void onUpdatePercent(UpdateState state, float percent) override {
    reports.emplace_back(state, percent);
  }
  void onUpdateTips(UpdateState state, const std::string& text) override {
    tips.emplace_back(state, text);
  }
  // The states reported, each run of one state once.
  std::vector<UpdateState> states() const {
    std::vector<UpdateState> out;
    for (const Report& r : reports)
      if (out.empty() || out.back() != r.first) out.push_back(r.first);
    return out;
  }
  std::vector<Report> reports;
  std::vector<std::pair<UpdateState, std::string>> tips;
};

// The states at which runTo stops waiting. CHECK_VERSION is not among them, although a run for an
// app that is too old stays there.
bool ended(UpdateState s) {
  return s == DOWNLOAD_FAIL || s == UPDATE_FAIL || s == UPDATE_END || s == UPDATE_PRIVATE_END;
}

// Runs managers against a local HTTP server. One temporary folder stands for the device's storage
// and another for the server's content; a test publishes files, starts a run with update() and
// drives it with ticks until runTo sees the wanted state.
class HotUpdate : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The settings and the writable path are global to the process, so both are kept here and put
    // back in TearDown.
    m_settings = getDownloadSettings();
    m_writable = files()->getWritablePath();
    files()->setWritablePath(root.path());
    // The application id names the version file, com.game.json, and the phone version is what the
    // published version is compared with.
    Uitls::shareHinstance()->setapplicationId("com.game");
    Uitls::shareHinstance()->setVersionPhone("1.0");
    // The chosen server gives the private files their names, 7.md5 and 7.zip.
    ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("7"));
  }
  void TearDown() override {
    for (UpdateManager* m : m_managers) {
      // Detached before the release: an extraction may keep the manager alive longer, and the
      // receiver must not be called by then.
      m->setInterface(nullptr);
      m->release();
    }
    // Extractions still queued hold their manager until they complete.
    tickUntil([] { return true; });
    server.stop();
    files()->setWritablePath(m_writable);
    setDownloadSettings(m_settings);
    EngineTest::TearDown();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  // Starts from the saved settings, so a trust store set by an earlier call does not carry over.
  // It has to come before publish(), which writes the server's URL into the version file.
  bool serve(const testserver::TlsFiles* tls = nullptr, const std::string& trust = "") {
    if (!server.start(content.path(), tls)) return false;
    DownloadSettings settings = m_settings;
    settings.contentServer = server.url("/");
    settings.trustStore = trust;
    setDownloadSettings(settings);
    return true;
  }
  // The version file, the server list and the published list.
  void publish(const std::map<std::string, std::string>& list, const std::string& version = "1.0") {
    fs::create_directories(content.file("PhoneVersion"));
    contentbuilder::writeVersionFile(
        content.file("PhoneVersion/com.game.json"),
        {version, "get the new app", server.url("/serverlist.xml"), "g1"});
    content.write("serverlist.xml", "<servers/>");
    fs::create_directories(content.file("public/phone"));
    contentbuilder::writeUpdateList(content.file("public/phone/update.xml"), list);
  }
  // An archive on the server; its digest.
  std::string archive(const std::string& key, const std::vector<ZipEntry>& entries) {
    const std::string path = content.file("public/phone/zip/" + key);
    fs::create_directories(fs::path(path).parent_path());
    EXPECT_TRUE(contentbuilder::writeZip(path, entries));
    return contentbuilder::md5OfFile(path);
  }
  // Gives the newest run, creating the first on demand. runTo() goes through here, so after
  // fresh() it watches the new manager and no longer the old one.
  UpdateManager* manager() {
    if (m_managers.empty()) fresh();
    return m_managers.back();
  }
  // A new run, as at the next start of the app.
  UpdateManager* fresh() {
    UpdateManager* m = UpdateManager::create(root.path());
    // This reference is given back in TearDown, so a manager replaced by fresh() stays valid until
    // the test ends.
    m->retain();
    m->setInterface(&receiver);
    m_managers.push_back(m);
    return m;
  }
  // Waiting also stops at any end state, so a run that fails early returns false at once instead
  // of using up the waiting time. The last comparison tells the wanted state from another end.
  bool runTo(UpdateState state) {
    return tickUntil(
               [&] { return ended(manager()->getState()) || manager()->getState() == state; }) &&
           manager()->getState() == state;
  }
  std::vector<std::string> archiveRequests() const {
    std::vector<std::string> out;
    // The prefix is 18 characters long, so substr(18) leaves the key as it was requested, still
    // percent-encoded.
    for (const std::string& path : server.requests())
      if (path.rfind("/public/phone/zip/", 0) == 0) out.push_back(path.substr(18));
    return out;
  }

  TempFolder root{"update-root"};
  TempFolder content{"update-content"};
  testserver::HttpServer server;
  Receiver receiver;

 private:
  std::vector<UpdateManager*> m_managers;
  DownloadSettings m_settings;
  std::string m_writable;
};

TEST_F(HotUpdate, WithoutALocalListEveryArchiveIsFetchedExtractedAndTheListSaved) {
  ASSERT_TRUE(serve());
  const std::string a = archive("a.zip", {{"Script/PublicLoad.lua", "-- one"}});
  const std::string b =
      archive("dir/b c.zip", {{"data/", "", ZipEntry::Kind::Folder}, {"data/t.txt", "two"}});
  publish({{"a.zip", a}, {"dir/b c.zip", b}});
  android::LogCapture log;
  manager()->update();
  ASSERT_TRUE(runTo(UPDATE_END));
  EXPECT_EQ(Uitls::shareHinstance()->getGameID(), "g1");
  std::vector<std::string> requests = server.requests();
  // Three small files, one after the other, then the two archives.
  ASSERT_EQ(requests.size(), 5u);
  // The archives are in flight together and may reach the server in either order, so the requests
  // from the fourth on are sorted before the comparison.
  std::sort(requests.begin() + 3, requests.end());
  EXPECT_EQ(requests,
            (std::vector<std::string>{"/PhoneVersion/com.game.json", "/serverlist.xml",
                                      "/public/phone/update.xml", "/public/phone/zip/a.zip",
                                      // parts percent-encoded
                                      "/public/phone/zip/dir/b%20c.zip"}));
  // The order in which the manager asked is fixed, and the log shows it where the server's list
  // cannot.
  std::vector<std::string> asked;
  for (const auto& line : log.lines())
    if (line.text.rfind("batchDownload[", 0) == 0) asked.push_back(line.text);
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "batchDownload[" + server.url("/public/phone/zip/dir/b%20c.zip]"),
                       "batchDownload[" + server.url("/public/phone/zip/a.zip]")}))
      << "descending key order";
  EXPECT_EQ(receiver.states(),
            (std::vector<UpdateState>{D_VERSION, CHECK_VERSION, D_SERVERLIST, D_UPDATELIST,
                                      DOWNLOAD_RES, DECOMPRESS, UPDATE_END}));
  EXPECT_EQ(readFile(root.file("Script/PublicLoad.lua")), "-- one");
  // An archive is unpacked into the folder its key lies in: data/t.txt from "dir/b c.zip" lands
  // below dir.
  EXPECT_EQ(readFile(root.file("dir/data/t.txt")), "two");
  EXPECT_EQ(readFile(root.file("serverlist.xml")), "<servers/>");
  // The saved list is compared byte for byte: keys ascending, four spaces of indent, the digests
  // as published.
  EXPECT_EQ(readFile(root.file("update.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<root>\n"
            "    <data key=\"a.zip\" md5=\"" +
                a +
                "\"/>\n"
                "    <data key=\"dir/b c.zip\" md5=\"" +
                b +
                "\"/>\n"
                "</root>\n");
  // Archives are removed after extraction, and the temporary copies of the version file and the
  // list go too.
  for (const char* gone : {"a.zip", "dir/b c.zip", "temp/update.xml", "temp/version.xml"})
    EXPECT_FALSE(fs::exists(root.file(gone))) << gone;
  EXPECT_EQ(manager()->getDownLoadMax(), 2);
}

TEST_F(HotUpdate, IdenticalListsFetchNothingAndLeaveTheLocalListAlone) {
  ASSERT_TRUE(serve());
  // Laid out differently from the list the manager writes itself, so any rewriting would show in
  // the final comparison.
  const std::string local = "<root>\n<data key=\"a.zip\" md5=\"AB\"/></root>";
  root.write("update.xml", local);
  publish({{"a.zip", "AB"}});
  manager()->update();
  ASSERT_TRUE(runTo(UPDATE_END));
  EXPECT_EQ(receiver.reports.back(), Report(UPDATE_END, 0));
  // The report before the last belongs to the list download, so the end is reported once and no
  // archive state comes between.
  EXPECT_EQ(receiver.reports[receiver.reports.size() - 2].first, D_UPDATELIST) << "one report";
  // The version file, the server list and the update list; no archive.
  EXPECT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(readFile(root.file("update.xml")), local);
}

TEST_F(HotUpdate, AChangedDigestIsFetchedAndKeysTheServerDroppedStay) {
  ASSERT_TRUE(serve());
  // One key of each kind: a.zip with another digest, gone.zip that the server no longer lists,
  // same.zip unchanged.
  root.write("update.xml",
             "<root><data key=\"a.zip\" md5=\"old\"/><data key=\"gone.zip\" "
             "md5=\"11\"/><data key=\"same.zip\" md5=\"22\"/></root>");
  const std::string a = archive("a.zip", {{"x.txt", "new"}});
  // No archive exists on the server for same.zip, so asking for it would fail the run.
  publish({{"a.zip", a}, {"same.zip", "22"}});
  manager()->update();
  ASSERT_TRUE(runTo(UPDATE_END));
  EXPECT_EQ(archiveRequests(), std::vector<std::string>{"a.zip"});
  std::map<std::string, std::string> saved;
  ASSERT_TRUE(manager()->readUpdate(saved, root.file("update.xml")));
  // The saved list is the local one with the fetched digest put in, not a copy of the published
  // one: gone.zip keeps its entry.
  EXPECT_EQ(saved, (std::map<std::string, std::string>{
                       {"a.zip", a}, {"gone.zip", "11"}, {"same.zip", "22"}}));
}

TEST_F(HotUpdate, AnOlderAppGetsOneTipAndNothingMore) {
  ASSERT_TRUE(serve());
  // The app is at 1.0 and the server at 1.0.1: the missing third part counts as 0, so the app is
  // the older one.
  publish({}, "1.0.1");
  manager()->update();
  // Waits for the tip itself, since this run reaches none of the end states.
  ASSERT_TRUE(tickUntil([&] { return !receiver.tips.empty(); }));
  ticks(3, 0);
  EXPECT_EQ(manager()->getState(), CHECK_VERSION);
  EXPECT_EQ(receiver.tips,
            (std::vector<std::pair<UpdateState, std::string>>{{CHECK_VERSION, "get the new app"}}));
  EXPECT_TRUE(Uitls::shareHinstance()->isDonwLoadAPK());
  EXPECT_EQ(Uitls::shareHinstance()->getApkDownLoad(), 0);
  // Calling update() again in this state starts nothing: the server has still seen a single
  // request.
  manager()->update();
  ticks(3, 0);
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/PhoneVersion/com.game.json"});
}

TEST_F(HotUpdate, AVersionFileNotJsonOrMistypedCountsAsCurrentWithoutAServerList) {
  ASSERT_TRUE(serve());
  // The second body is valid JSON whose values have the wrong types. In both cases there is no
  // version to object to, hence no tip, and no server list address, hence the failure.
  for (const char* body : {"not json", R"({"version": 2, "serverlisturl": 5, "id": 7})"}) {
    content.write("PhoneVersion/com.game.json", body);
    // A manager that has failed is left as it is; each body gets a run of its own.
    UpdateManager* run = fresh();
    run->update();
    ASSERT_TRUE(runTo(DOWNLOAD_FAIL)) << body;
    EXPECT_TRUE(receiver.tips.empty()) << body;
    EXPECT_EQ(run->getServerListUrl(), "") << body;
  }
}

TEST_F(HotUpdate, FortyArchivesKeepThirtyTwoInFlightAndExtractInReverseArrival) {
  ASSERT_TRUE(serve());
  std::map<std::string, std::string> list;
  for (int i = 0; i < 40; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "z%02d.zip", i);
    // every archive holds shared.txt: the one extracted last wins
    list[key] = archive(key, {{std::string(key) + ".txt", key}, {"shared.txt", key}});
    // The last value holds the reply back until release() names its path, so the test decides when
    // each archive arrives.
    server.reply(std::string("/public/phone/zip/") + key,
                 {200, "", testserver::HttpBody::Whole, 0, -1, true});
  }
  publish(list);
  android::LogCapture log;
  manager()->update();
  // 40 archives are wanted but 32 may be in flight; the other 8 wait for a free place.
  ASSERT_TRUE(tickUntil([&] { return server.inFlight() == 32; }));
  // A few more frames give a 33rd request the chance to show up, if there were one.
  ticks(3, 0);
  EXPECT_EQ(archiveRequests().size(), 32u);
  // Release in an order of our own, one arrival at a time.
  std::vector<std::string> arrived;
  for (int i = 0; i < 40; ++i) {
    const std::vector<std::string> asked = archiveRequests();
    std::vector<std::string> waiting;
    for (const std::string& key : asked)
      if (std::find(arrived.begin(), arrived.end(), key) == arrived.end()) waiting.push_back(key);
    // After i arrivals min(40, 32 + i) archives have been asked for and i are done. Up to i = 8
    // that leaves 32 waiting; from i = 9, where 40 - 9 = 31, the number falls.
    ASSERT_EQ(waiting.size(), std::min<size_t>(32, 40 - i)) << "after " << i << " arrivals";
    // The step of 7 mixes the arrivals, so they differ from the order of the requests: for i = 1
    // the entry at index 7 of the 32 waiting is let go.
    const std::string next = waiting[(i * 7) % waiting.size()];
    arrived.push_back(next);
    EXPECT_EQ(log.count("decompressZip["), 0u) << "nothing is extracted before the last arrival";
    server.release("/public/phone/zip/" + next);
    const size_t want = arrived.size();
    // Waits until the arrival is logged and the freed place is taken. The "z" in the search text
    // leaves out the small files, whose names start otherwise. After 8 arrivals 40 requests are
    // out and the count stays there.
    ASSERT_TRUE(tickUntil([&] {
      return log.count("------- Download onSuccess [z") == want &&
             (i == 39 || archiveRequests().size() == std::min<size_t>(40, 32 + want));
    }));
  }
  ASSERT_TRUE(runTo(UPDATE_END));
  EXPECT_EQ(server.peakInFlight(), 32u);
  std::vector<std::string> order;
  for (const auto& line : log.lines()) {
    // The text searched for is 14 characters long; cutting 15 in all from the length also drops
    // the closing bracket, which leaves the archive's path.
    const size_t at = line.text.find("decompressZip[");
    if (at != std::string::npos)
      order.push_back(fs::path(line.text.substr(at + 14, line.text.size() - at - 15)).filename());
  }
  std::vector<std::string> reversed(arrived.rbegin(), arrived.rend());
  EXPECT_EQ(order, reversed);
  // With extraction in reverse arrival the first archive to arrive is unpacked last, so its copy
  // of shared.txt overwrites the others.
  EXPECT_EQ(readFile(root.file("shared.txt")), arrived.front());
  EXPECT_TRUE(fs::exists(root.file("z39.zip.txt")));
}

TEST_F(HotUpdate, A404OrACutArchiveFailsTheDownload) {
  ASSERT_TRUE(serve());
  const std::string a = archive("a.zip", {{"x.txt", std::string(4000, 'x')}});
  publish({{"a.zip", a}});
  testserver::HttpReply cut;
  cut.body = testserver::HttpBody::CutAt;
  cut.cutAt = 100;
  // One reply with an error status, one that breaks off after 100 bytes.
  const testserver::HttpReply replies[] = {notFound(), cut};
  for (const testserver::HttpReply& reply : replies) {
    server.reply("/public/phone/zip/a.zip", reply);
    fresh()->update();
    ASSERT_TRUE(runTo(DOWNLOAD_FAIL)) << reply.status;
    EXPECT_EQ(receiver.reports.back(), Report(DOWNLOAD_FAIL, 0));
    // A failed run must not save a list, or the next run would take the archive for installed.
    EXPECT_FALSE(fs::exists(root.file("update.xml")));
  }
}

TEST_F(HotUpdate, AChangedByteOrAWrongDigestFailsTheUpdateAndTheNextRunFetchesAgain) {
  ASSERT_TRUE(serve());
  const std::string local = "<root><data key=\"a.zip\" md5=\"old\"/></root>";
  struct Case {
    const char* name;
    long changedByte;
    bool wrongDigest;
  };
  // Either the archive's byte 40 is altered on its way while the list is right, or the archive is
  // whole and the list holds 32 zeros. Both must end the same way.
  for (const Case& c : {Case{"a changed byte", 40, false}, Case{"a wrong digest", -1, true}}) {
    // Written again for each case, so each starts from the same local list.
    root.write("update.xml", local);
    const std::string a = archive("a.zip", {{"x.txt", "content"}});
    const std::string b = archive("b.zip", {{"y.txt", "other"}});
    publish({{"a.zip", c.wrongDigest ? std::string(32, '0') : a}, {"b.zip", b}});
    server.reply("/public/phone/zip/a.zip",
                 {200, "", testserver::HttpBody::Whole, 0, c.changedByte});
    fresh()->update();
    ASSERT_TRUE(runTo(UPDATE_FAIL)) << c.name;
    // The local list still says "old", which is what makes the next run fetch a.zip again.
    EXPECT_EQ(readFile(root.file("update.xml")), local) << c.name;
    EXPECT_FALSE(fs::exists(root.file("temp/update.xml"))) << c.name;
    EXPECT_FALSE(fs::exists(root.file("x.txt"))) << c.name;
  }
  // An empty reply setting brings back the plain file, without the changed byte.
  server.reply("/public/phone/zip/a.zip", {});
  publish({{"a.zip", archive("a.zip", {{"x.txt", "content"}})},
           {"b.zip", archive("b.zip", {{"y.txt", "other"}})}});
  const size_t before = archiveRequests().size();
  fresh()->update();
  ASSERT_TRUE(runTo(UPDATE_END));
  // b.zip had the right digest all along, but a failed run records nothing, so it is fetched once
  // more along with a.zip.
  EXPECT_EQ(archiveRequests().size(), before + 2) << "both archives asked for again";
  EXPECT_EQ(readFile(root.file("x.txt")), "content");
}

TEST_F(HotUpdate, AFailureWithOthersInFlightEndsTheRunAndTheirArrivalChangesNothing) {
  ASSERT_TRUE(serve());
  std::map<std::string, std::string> list;
  for (const char* key : {"a.zip", "b.zip", "c.zip"}) {
    list[key] = archive(key, {{std::string(key) + ".txt", key}});
    server.reply(std::string("/public/phone/zip/") + key,
                 {200, "", testserver::HttpBody::Whole, 0, -1, true});
  }
  // Replaces the held reply set in the loop: b.zip fails at once while a.zip and c.zip are still
  // on their way.
  server.reply("/public/phone/zip/b.zip", notFound());
  publish(list);
  manager()->update();
  ASSERT_TRUE(runTo(DOWNLOAD_FAIL));
  // The count right after the failure; late arrivals must not add to it.
  const size_t reports = receiver.reports.size();
  server.releaseAll();
  ASSERT_TRUE(tickUntil([&] { return server.inFlight() == 0; }));
  // Gives the late arrivals some frames in which they could still do harm: reports, a change of
  // state or an extraction.
  ticks(5, 0);
  EXPECT_EQ(manager()->getState(), DOWNLOAD_FAIL);
  EXPECT_EQ(receiver.reports.size(), reports);
  EXPECT_FALSE(fs::exists(root.file("a.zip.txt")));
}

TEST_F(HotUpdate, ARefusedKeyIsNeverRequestedAndFailsTheDownload) {
  ASSERT_TRUE(serve());
  for (const char* key : {"../x.zip", "/x.zip", "a/../../x", "a\\..\\x", "update.xml", "temp/x.zip",
                          "a//b.zip", "./x.zip"}) {
    // A good key stands beside the refused one, to show that a single bad key stops the whole
    // list.
    publish({{"fine.zip", "aa"}, {key, "bb"}});
    fresh()->update();
    ASSERT_TRUE(runTo(DOWNLOAD_FAIL)) << key;
  }
  // Holds over all the rounds, and for fine.zip too: the keys are checked before the first archive
  // is requested.
  EXPECT_TRUE(archiveRequests().empty());
}

TEST_F(HotUpdate, HttpsWithAnotherAuthorityFailsAndWithOursGoesOn) {
  Authorities authorities;
  // The server shows a certificate of one authority while the client trusts another, so the very
  // first download fails.
  ASSERT_TRUE(serve(&authorities.server, authorities.other));
  publish({});
  manager()->update();
  ASSERT_TRUE(runTo(DOWNLOAD_FAIL));
  // Only the trust store changes; the running server and its address stay, so the second run
  // differs in nothing else.
  DownloadSettings settings = getDownloadSettings();
  settings.trustStore = authorities.ours;
  setDownloadSettings(settings);
  fresh()->update();
  // The published list is empty, so the run ends without fetching an archive.
  ASSERT_TRUE(runTo(UPDATE_END));
}

TEST_F(HotUpdate, AServerListRedirectedToAnotherSchemeFails) {
  ASSERT_TRUE(serve());
  publish({});
  // The second value is the redirect's target, here a local file in place of an HTTP address.
  server.reply("/serverlist.xml", {302, "file:///etc/passwd"});
  manager()->update();
  ASSERT_TRUE(runTo(DOWNLOAD_FAIL));
  EXPECT_FALSE(fs::exists(root.file("serverlist.xml")));
}

TEST_F(HotUpdate, ALocalListBlockedByAFolderFailsTheUpdate) {
  ASSERT_TRUE(serve());
  // The folder is not empty, so neither a plain remove nor a rename over it can make room for the
  // list.
  fs::create_directories(root.file("update.xml/inside"));
  // The archive and its digest are right, which leaves the blocked list as the cause of the
  // failure.
  publish({{"a.zip", archive("a.zip", {{"x.txt", "x"}})}});
  manager()->update();
  ASSERT_TRUE(runTo(UPDATE_FAIL));
  EXPECT_TRUE(fs::is_directory(root.file("update.xml/inside")));
}

TEST_F(HotUpdate, ProgressSumsTheArchivesAndIgnoresTheSmallFiles) {
  ASSERT_TRUE(serve());
  std::map<std::string, std::string> list;
  for (const char* key : {"a.zip", "b.zip"}) {
    list[key] = archive(key, {{"x", "x"}});
    // With the replies held, the archives' own downloads cannot finish and move the run on while
    // the test feeds in figures by hand.
    server.reply(std::string("/public/phone/zip/") + key,
                 {200, "", testserver::HttpBody::Whole, 0, -1, true});
  }
  publish(list);
  manager()->update();
  ASSERT_TRUE(runTo(DOWNLOAD_RES));
  receiver.reports.clear();
  UpdateManager* m = manager();
  // The arguments are the full size, then the bytes so far; the last one is the key. A name that
  // is not an archive of this run yields no report.
  m->onProgress(10, 5, "", "serverlist.xml");
  m->onProgress(0, 10, "", "a.zip");     // no size known anywhere yet: no report
  m->onProgress(100, 0, "", "a.zip");    // its size counts once known
  m->onProgress(300, 50, "", "b.zip");   // the sum before b is added: 0
  m->onProgress(100, 100, "", "a.zip");  // 150 of 400
  // The third report comes from a.zip with 100 of 100 and b.zip with 50 of 300: 150 / 400 = 37.5
  // percent.
  EXPECT_EQ(receiver.reports,
            (std::vector<Report>{{DOWNLOAD_RES, 0}, {DOWNLOAD_RES, 0}, {DOWNLOAD_RES, 37.5f}}));
  server.releaseAll();
}

// The second half of the update, for the chosen server's own data. It starts when update() is
// called on a manager that has reached UPDATE_END, so SetUp first takes the public half there with
// an empty list.
class PrivateUpdate : public HotUpdate {
 protected:
  void SetUp() override {
    HotUpdate::SetUp();
    ASSERT_TRUE(serve());
    publish({});
    manager()->update();
    ASSERT_TRUE(runTo(UPDATE_END));
    // Drops the public half's reports, so that states() shows the private half alone.
    receiver.reports.clear();
  }
  // The digest of the last private archive installed, kept in the storage root. An equal digest on
  // the server means there is nothing to fetch.
  std::string stored() const { return root.file("7.md5"); }
  std::string customFile(const std::string& name) const {
    return CMgrResource::getInstance()->getCustomPath(name);
  }
  std::string privateArchive(const std::vector<ZipEntry>& entries) {
    const std::string path = content.file("phone/ClientData/7.zip");
    fs::create_directories(fs::path(path).parent_path());
    EXPECT_TRUE(contentbuilder::writeZip(path, entries));
    return contentbuilder::md5OfFile(path);
  }
  void publishDigest(const std::string& text) {
    fs::create_directories(content.file("phone/ClientData"));
    contentbuilder::writeDigestFile(content.file("phone/ClientData/7.md5"), text);
  }
};

TEST_F(PrivateUpdate, AnEqualDigestFetchesNoArchive) {
  root.write("7.md5", "abc");
  // The text need not be a real digest here: it is only compared with the stored one, and no
  // archive exists that could be checked against it.
  publishDigest("abc");
  manager()->update();
  ASSERT_TRUE(runTo(UPDATE_PRIVATE_END));
  EXPECT_EQ(receiver.states(),
            (std::vector<UpdateState>{D_PRIVATE_MD5, CHECK_PRIVATE_MD5, UPDATE_PRIVATE_END}));
  // The last request is for the digest, so 7.zip was not asked for.
  EXPECT_EQ(server.requests().back(), "/phone/ClientData/7.md5");
  EXPECT_FALSE(fs::exists(root.file("temp/PRIVATE.MD5")));
}

TEST_F(PrivateUpdate, ADifferentDigestFetchesAndExtractsWhateverItsCaseAndSpace) {
  std::string digest = privateArchive({{"DB/private.txt", "mine"}});
  // Upper case and the surrounding white space must not keep the digest from matching the archive.
  std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
  publishDigest("  " + digest + "\r\n");
  root.write("7.md5", "older");
  manager()->update();
  ASSERT_TRUE(runTo(UPDATE_PRIVATE_END));
  EXPECT_EQ(receiver.states(),
            (std::vector<UpdateState>{D_PRIVATE_MD5, CHECK_PRIVATE_MD5, D_PRIVATE_RES,
                                      DECOMPRESS_RES, UPDATE_PRIVATE_END}));
  EXPECT_EQ(server.requests().back(), "/phone/ClientData/7.zip");
  EXPECT_EQ(readFile(customFile("DB/private.txt")), "mine");
  // The server's text is stored as it came, untrimmed and in its own case.
  EXPECT_EQ(readFile(stored()), "  " + digest + "\r\n");
  EXPECT_FALSE(fs::exists(customFile("PRIVATE.zip")));
  EXPECT_FALSE(fs::exists(root.file("temp/PRIVATE.MD5")));
}

TEST_F(PrivateUpdate, AMismatchedOrUnextractableArchiveLeavesNoStoredDigest) {
  struct Case {
    const char* name;
    std::vector<ZipEntry> entries;
    bool rightDigest;
  };
  // The first archive is sound but published under another digest. The second has the right digest
  // and fails only in extraction, because its entry points out of the folder.
  const Case cases[] = {
      {"a mismatched digest", {{"DB/a.txt", "a"}}, false},
      {"a refused entry", {{"../outside.txt", "a"}}, true},
  };
  for (const Case& c : cases) {
    const std::string digest = privateArchive(c.entries);
    publishDigest(c.rightDigest ? digest : std::string(32, 'f'));
    root.write("7.md5", "older");
    // The private half runs once per manager, so each case needs a new one, which has to pass
    // through the public half first.
    UpdateManager* run = fresh();
    publish({});
    run->update();
    ASSERT_TRUE(runTo(UPDATE_END)) << c.name;
    run->update();
    // A failed private archive does not end in a failure state; the missing stored digest is the
    // trace it leaves.
    ASSERT_TRUE(runTo(UPDATE_PRIVATE_END)) << c.name;
    // Even the "older" digest written above is gone, so the next comparison cannot come out equal.
    EXPECT_FALSE(fs::exists(stored())) << c.name << ": fetched again on the next entry";
    EXPECT_FALSE(fs::exists(customFile("PRIVATE.zip"))) << c.name;
    EXPECT_FALSE(fs::exists(customFile("DB/a.txt"))) << c.name;
  }
  EXPECT_FALSE(fs::exists(root.file("../outside.txt")));
}

TEST_F(PrivateUpdate, UpdateDoesNothingWhileThePrivateHalfRunsOrOnceItEnded) {
  publishDigest("x");
  // The held reply keeps the run in D_PRIVATE_MD5 for as long as the test needs.
  server.reply("/phone/ClientData/7.md5", {200, "", testserver::HttpBody::Whole, 0, -1, true});
  manager()->update();
  // Three requests from the public half in SetUp, then the digest.
  ASSERT_TRUE(tickUntil([&] { return server.requests().size() == 4; }));
  // Must be ignored: a restart would send requests again or change the state.
  manager()->update();
  EXPECT_EQ(manager()->getState(), D_PRIVATE_MD5);
  // Its digest is not "x", so the archive will be refused, but the private half still reaches its
  // end.
  privateArchive({{"p.txt", "p"}});
  server.releaseAll();
  ASSERT_TRUE(runTo(UPDATE_PRIVATE_END));
  const size_t requests = server.requests().size();
  manager()->update();
  ticks(3, 0);
  EXPECT_EQ(server.requests().size(), requests);
}

}  // namespace
