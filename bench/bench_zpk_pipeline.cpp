// Pictures made drawable through the real package pipeline from local files:
// 64 packages of two 256 x 256 RGBA 8888 pages with four pictures each, the
// index made by the package and data builders. One pass asks the animation
// cache for every picture's sprite frame (the lookup through the resource
// index), lets the two decode threads decode every package, and ticks the
// main loop until each paint stage has uploaded its pages and every frame
// reports itself loaded. Beside it, in the same run, the baseline reads the
// same 64 files and inflates every page with zlib's uncompress, one by one
// on one thread. A fresh index is made before each pass, outside the timing.
//
// The time shown is the pipeline's; pictures_per_s and
// baseline_pictures_per_s count pictures made drawable (for the baseline,
// pictures whose pages are inflated) per second, and
// pipeline_over_uncompress is the pipeline's time over the baseline's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ArtPixels.h"
#include "Base/DataKey.h"
#include "Beside.h"
#include "BuildSettings.h"
#include "DB/CDBResource.h"
#include "GameLogic/PackageIndexSource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZPKIndex.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "databuilder/DataBuilder.h"
#include "packbuilder/PackBuilder.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"

namespace {

constexpr int kPackages = 64;
constexpr int kPagesPerPackage = 2;
constexpr int kPicturesPerPage = 4;
constexpr uint32_t kSide = 256;

using Clock = std::chrono::steady_clock;
using packbuilder::Bytes;

struct Block {
  uint32_t off;
  uint32_t size;
  uint32_t pvrSize;
};

// The packages on disk, their index, and where each page's stream lies.
class Site {
 public:
  static Site& get() {
    static Site site;
    return site;
  }
  ~Site() { std::filesystem::remove_all(m_dir); }

  std::vector<std::string> names;  // every picture
  std::vector<std::string> files;  // every package file
  std::vector<std::vector<Block>> blocks;

 private:
  Site() {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchzpk.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern + "/" : "./";
    engine::FileUtils::getInstance()->setWritablePath(m_dir);
    setSqliteKey(build_settings::kDataKey);
    packbuilder::IndexCsv csv;
    for (int n = 0; n < kPackages; ++n) {
      packbuilder::Package package;
      package.key = 1 + n / 8;
      package.folder = 2000 + n;
      for (int p = 0; p < kPagesPerPackage; ++p) {
        packbuilder::Page page;
        page.idx = static_cast<uint8_t>(p);
        page.width = page.height = kSide;
        page.pixels = artPixels(kSide, uint32_t(n * kPagesPerPackage + p));
        for (int k = 0; k < kPicturesPerPage; ++k) {
          packbuilder::Frame frame;
          frame.name = package.folder * 1000 + p * kPicturesPerPage + k + 1;
          frame.x = static_cast<int16_t>(k * 64);
          frame.width = frame.height = frame.sourceWidth = frame.sourceHeight = 64;
          page.frames.push_back(frame);
          names.push_back(std::to_string(frame.name));
        }
        package.pages.push_back(std::move(page));
      }
      const std::string path = m_dir + "resource1/" + std::to_string(package.folder) + ".zpk";
      std::filesystem::create_directories(m_dir + "resource1");
      packbuilder::Report report;
      std::string error;
      if (!packbuilder::writePackage(package, path, report, error)) fail(error);
      csv.add(package, report);
      files.push_back(path);
      blocks.emplace_back();
      for (const auto& page : report.pages)
        blocks.back().push_back({page.blockOffset, page.blockSize, page.pvrSize});
    }
    std::filesystem::create_directories(m_dir + "DB");
    databuilder::DataBuilder builder;
    if (!builder.addCsv("folders", csv.folders()) || !builder.addCsv("texture", csv.texture()) ||
        !builder.addCsv("resource", csv.resource()) ||
        !builder.write(m_dir + "DB/resourcep.db", build_settings::kDataKey))
      fail(builder.error());
  }
  [[noreturn]] static void fail(const std::string& why) {
    std::fprintf(stderr, "bench_zpk_pipeline: %s\n", why.c_str());
    std::exit(1);
  }

  std::string m_dir;
};

// One pass of the pipeline over a fresh index; false when a picture did
// not become drawable in time.
bool pipeline(const std::vector<std::string>& names) {
  std::vector<ZrSpriteFrame*> frames;
  frames.reserve(names.size());
  ZrAnimationCache* cache = ZrAnimationCache::getInstance();
  for (const std::string& name : names) frames.push_back(cache->createSpriteFrameZPK(name));
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  for (size_t ready = 0; ready < frames.size();) {
    engine::Director::getInstance()->tick(0);
    while (ready < frames.size()) {
      frames[ready]->load();
      if (!frames[ready]->isLoadOK()) break;
      ++ready;
    }
    if (Clock::now() > deadline) return false;
  }
  return true;
}

// The same files read and every page inflated, one by one on this thread.
bool baseline(const Site& site, std::vector<Bytes>& out) {
  for (size_t f = 0; f < site.files.size(); ++f) {
    std::FILE* in = std::fopen(site.files[f].c_str(), "rb");
    if (!in) return false;
    Bytes bytes(std::filesystem::file_size(site.files[f]));
    const bool read = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    std::fclose(in);
    if (!read) return false;
    for (size_t p = 0; p < site.blocks[f].size(); ++p) {
      const Block& b = site.blocks[f][p];
      Bytes& pvr = out[f * kPagesPerPackage + p];
      uLongf length = b.pvrSize;
      if (uncompress(pvr.data(), &length, bytes.data() + b.off + 16, b.size - 16) != Z_OK)
        return false;
    }
  }
  return true;
}

void BM_PicturesMadeDrawable(benchmark::State& state) {
  Site& site = Site::get();
  ZrAnimationCache::getInstance()->init();
  std::vector<Bytes> inflated(site.files.size() * kPagesPerPackage);
  for (size_t i = 0; i < inflated.size(); ++i) inflated[i].resize(site.blocks[0][0].pvrSize);
  double pipelineSeconds = 0;
  double baselineSeconds = 0;
  for (auto _ : state) {
    CDBResource mainIndex;
    if (!mainIndex.open()) {
      state.SkipWithError("no resource index");
      break;
    }
    auto index = std::make_unique<ZPKIndex>(mainIndex, *ZrAnimationCache::getInstance());
    setPackageIndexSource(index.get());
    const auto start = Clock::now();
    const bool drawable = pipeline(site.names);
    const auto middle = Clock::now();
    const bool inflatedAll = baseline(site, inflated);
    const auto end = Clock::now();
    setPackageIndexSource(nullptr);
    index.reset();
    if (!drawable || !inflatedAll) {
      state.SkipWithError(drawable ? "baseline failed" : "pictures not drawable in time");
      break;
    }
    const double seconds = std::chrono::duration<double>(middle - start).count();
    state.SetIterationTime(seconds);
    pipelineSeconds += seconds;
    baselineSeconds += std::chrono::duration<double>(end - middle).count();
  }
  const double pictures = double(state.iterations()) * double(site.names.size());
  if (pipelineSeconds > 0 && baselineSeconds > 0) {
    state.counters["pictures_per_s"] = pictures / pipelineSeconds;
    state.counters["baseline_pictures_per_s"] = pictures / baselineSeconds;
    bench::reportBeside(state, "pipeline_over_uncompress", pipelineSeconds, baselineSeconds);
  }
}

}  // namespace

BENCHMARK(BM_PicturesMadeDrawable)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
