// The package pipeline on real files for tests: a writable folder whose
// resource index (DB/resourcep.db) the package and data builders make, the
// packages written into it or onto the test server's HTTP side where the
// game downloads them, the package index registered for the test's
// lifetime, and loader queues that the test runs by hand, stage by stage,
// or that count the stages the real loader threads run. Tests that use it
// link the package builder, the data builder and the test server.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DB/CDBResource.h"
#include "DB/CustomFolderSource.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/PackageIndexSource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CThreadInstance.h"
#include "Texture/DownloadSettings.h"
#include "ZrExtend/ZPKIndex.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "support/Packages.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "testserver/HttpServer.h"

namespace testzpk {

enum class Stage { Work, Download, Paint };

// Loader queues that hold every stage until the test runs them, on the
// test's own thread, in the order they were queued.
class ManualQueues : public CThreadQueues {
 public:
  void addThreadInstance(const std::string&, CThreadInstance* job) override {
    m_queued.push_back({Stage::Work, job});
  }
  void addThreadDownLoadZPK(const std::string&, CThreadInstance* job, bool) override {
    m_queued.push_back({Stage::Download, job});
  }
  void addThreadPaintInstance(CThreadInstance* job) override {
    m_queued.push_back({Stage::Paint, job});
  }
  // Runs the queued stages, and those they queue, until none is left.
  void runAll() {
    while (!m_queued.empty()) {
      auto [stage, job] = m_queued.front();
      m_queued.pop_front();
      m_ran.push_back(stage);
      if (stage == Stage::Work) job->doThreadWork();
      if (stage == Stage::Download) job->doThreadDownLoad();
      if (stage == Stage::Paint) job->doThreadPaint();
    }
  }
  // The stages run so far, in order; then forgotten.
  std::vector<Stage> takeRan() { return std::exchange(m_ran, {}); }
  size_t queued() const { return m_queued.size(); }

 private:
  struct Queued {
    Stage stage;
    CThreadInstance* job;
  };
  std::deque<Queued> m_queued;
  std::vector<Stage> m_ran;
};

// The animation cache's loader threads, with each stage counted as it is
// queued; a paint is counted again when it runs on the main thread.
class CountingQueues : public CThreadQueues {
 public:
  CountingQueues() { ZrAnimationCache::getInstance()->init(); }
  void addThreadInstance(const std::string& name, CThreadInstance* job) override {
    ++works;
    ZrAnimationCache::getInstance()->addThreadInstance(name, job);
  }
  void addThreadDownLoadZPK(const std::string& name, CThreadInstance* job, bool first) override {
    ++downloads;
    ZrAnimationCache::getInstance()->addThreadDownLoadZPK(name, job, first);
  }
  void addThreadPaintInstance(CThreadInstance* job) override {
    ++paints;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, job] {
      ++painted;
      job->doThreadPaint();
    });
  }
  std::atomic<int> works{0};
  std::atomic<int> downloads{0};
  std::atomic<int> paints{0};
  std::atomic<int> painted{0};  // main thread
};

// Where a package is written.
enum class At { Local, Remote, Both, Nowhere };

// The writable folder, the site the content server serves, the index, and
// the package index over them, registered while the site lives.
class PackageSite {
 public:
  explicit PackageSite(CThreadQueues& queues) : m_queues(queues) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    files->setWritablePath(writable.path());
    EXPECT_TRUE(http.start(site.path()));
    DownloadSettings settings;
    settings.contentServer = http.url("/");
    settings.connectTimeoutSeconds = 60;
    settings.timeoutSeconds = 60;
    setDownloadSettings(settings);
  }
  ~PackageSite() {
    setPackageIndexSource(nullptr);
    setCustomFolderSource(nullptr);
    m_index.reset();
    setDownloadSettings(DownloadSettings{});
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
  }
  PackageSite(const PackageSite&) = delete;
  PackageSite& operator=(const PackageSite&) = delete;

  // Builds the package, writes it where asked and adds its rows to the index.
  packbuilder::Report add(const packbuilder::Package& package, At at) {
    packbuilder::Bytes file;
    packbuilder::Report report;
    std::string error;
    EXPECT_TRUE(packbuilder::buildPackage(package, file, report, error)) << error;
    if (at == At::Local || at == At::Both) write(localPath(package.folder), file);
    if (at == At::Remote || at == At::Both) write(site.file(remoteName(package, report)), file);
    m_csv.add(package, report);
    return report;
  }
  // The address below the content server that the game downloads it from.
  static std::string remoteName(const packbuilder::Package& package,
                                const packbuilder::Report& report) {
    bool enciphered = false;
    for (const auto& page : package.pages)
      enciphered |= page.container == packbuilder::Container::CCZp;
    if (!enciphered) return "public/phone/resource1/" + std::to_string(package.folder) + ".mpk";
    char name[160];
    std::snprintf(name, sizeof name,
                  "public/resource/windows/resource2/%" PRId64 "/%" PRId64 "/%" PRIX64 ".zpk",
                  package.key, package.folder, static_cast<uint64_t>(report.md5));
    return name;
  }
  std::string localPath(int64_t folder) const {
    return writable.file("resource1/" + std::to_string(folder) + ".zpk");
  }

  // Writes DB/resourcep.db from the rows added, opens it and registers a
  // package index over it.
  ZPKIndex& open() {
    std::filesystem::create_directories(writable.file("DB"));
    databuilder::DataBuilder builder;
    EXPECT_TRUE(builder.addCsv("folders", m_csv.folders()) &&
                builder.addCsv("texture", m_csv.texture()) &&
                builder.addCsv("resource", m_csv.resource()) &&
                builder.write(writable.file("DB/resourcep.db"), build_settings::kDataKey))
        << builder.error();
    EXPECT_TRUE(m_mainIndex.open());
    m_index = std::make_unique<ZPKIndex>(m_mainIndex, m_queues);
    setPackageIndexSource(m_index.get());
    return *m_index;
  }
  ZPKIndex& index() { return *m_index; }
  CDBResource& mainIndex() { return m_mainIndex; }

  // Chooses server `id`, whose custom database folder then holds a custom
  // index of these packages: "folders" rows of key and name only.
  void writeCustomIndex(const std::string& id, const std::vector<packbuilder::Package>& packages,
                        const std::vector<packbuilder::Report>& reports) {
    ASSERT_TRUE(CMgrResource::getInstance()->chooseServer(id));
    setCustomFolderSource(CMgrResource::getInstance());
    packbuilder::IndexCsv csv;
    std::string folders = "key:INTEGER,name:INTEGER\n";
    for (size_t i = 0; i < packages.size(); ++i) {
      csv.add(packages[i], reports[i]);
      folders += std::to_string(packages[i].key) + "," + std::to_string(packages[i].folder) + "\n";
    }
    databuilder::DataBuilder builder;
    std::filesystem::create_directories(CMgrResource::getInstance()->getCustomDBPath());
    EXPECT_TRUE(builder.addCsv("folders", folders) && builder.addCsv("texture", csv.texture()) &&
                builder.addCsv("resource", csv.resource()) &&
                builder.write(CMgrResource::getInstance()->getCustomDBPath() + "resourcep.db",
                              build_settings::kDataKey))
        << builder.error();
  }
  // Where the chosen server's package of that number is read from.
  std::string customPath(int64_t folder) const {
    return writable.file("Custom/" + std::to_string(CMgrResource::getInstance()->getCustomID()) +
                         "/Resource/" + std::to_string(folder) + ".zpk");
  }
  void writeCustom(const packbuilder::Package& package) {
    packbuilder::Bytes file;
    packbuilder::Report report;
    std::string error;
    EXPECT_TRUE(packbuilder::buildPackage(package, file, report, error)) << error;
    write(customPath(package.folder), file);
  }

  static void write(const std::string& path, const packbuilder::Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testpkg::writeAll(path, bytes);
  }

  testdb::DataKeyScope key;
  TempFolder writable{"zpk-writable"};
  TempFolder site{"zpk-site"};
  testserver::HttpServer http;

 private:
  CThreadQueues& m_queues;
  std::string m_oldWritable;
  packbuilder::IndexCsv m_csv;
  CDBResource m_mainIndex;
  std::unique_ptr<ZPKIndex> m_index;
};

// A package of one group: its pages, each with the frames named.
inline packbuilder::Package package(int64_t key, int64_t folder,
                                    std::vector<packbuilder::Page> pages) {
  packbuilder::Package p;
  p.key = key;
  p.folder = folder;
  p.pages = std::move(pages);
  return p;
}

// A page of w x h pixels with one 4 x 3 frame per name, side by side.
inline packbuilder::Page pageWith(uint8_t idx, uint32_t w, uint32_t h,
                                  const std::vector<int64_t>& names,
                                  packbuilder::Container container = packbuilder::Container::CCZ) {
  packbuilder::Page page = testpkg::page(idx, w, h, container);
  int16_t x = 0;
  for (int64_t name : names) {
    page.frames.push_back(testpkg::frame(name, x, 0, 4, 3));
    x = static_cast<int16_t>(x + 4);
  }
  return page;
}

}  // namespace testzpk
