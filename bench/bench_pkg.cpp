// Page inflate throughput of the package reader: CTPLoad::initInflateCCZ
// over a 16-page package of 1024 x 1024 RGBA 8888 pages, plain ("CCZ!") and
// enciphered ("CCZp"), beside zlib's own uncompress of the same 16 streams
// in the same run. Each pass gets fresh file bytes (a "CCZp" block decodes
// in place), which is not timed. The time shown is the reader's; the
// counters give inflated MB (10^6 bytes) per second for the reader and for
// zlib, and reader_over_zlib, the reader's throughput over zlib's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ArtPixels.h"
#include "Beside.h"
#include "Texture/CTPLoad.h"
#include "packbuilder/PackBuilder.h"

namespace {

constexpr uint32_t kSide = 1024;
constexpr int kPages = 16;

using Clock = std::chrono::steady_clock;
using packbuilder::Bytes;
using packbuilder::Container;

// One package on disk with what the zlib baseline needs from it, so the baseline never has to
// parse the file.
struct PackageFile {
  std::string path;
  std::vector<Bytes> streams;  // each page's zlib stream, deciphered
  uint32_t pvrSize = 0;
};

class Packages {
 public:
  // The first call builds both packages and later calls reuse them, so the two benchmarks share
  // one set of files, which lasts until the program exits.
  static Packages& get() {
    static Packages packages;
    return packages;
  }
  ~Packages() { std::filesystem::remove_all(m_dir); }
  // The comparison serves as the index: false gives 0 for CCZ, true gives 1 for CCZp. The
  // constructor fills the array by the same rule.
  const PackageFile& of(Container container) const { return m_files[container == Container::CCZp]; }

 private:
  Packages() {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchpkg.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : ".";
    packbuilder::Package package;
    package.key = 1;
    package.folder = 1001;
    for (int p = 0; p < kPages; ++p) {
      packbuilder::Page page;
      page.idx = static_cast<uint8_t>(p);
      page.width = page.height = kSide;
      page.pixels = artPixels(kSide, uint32_t(p));
      page.frames.push_back({});
      page.frames.back().name = 1001000 + p;
      package.pages.push_back(std::move(page));
    }
    // The same page pixels are written twice with only the container changed, so the two
    // benchmarks differ in enciphering alone.
    for (Container container : {Container::CCZ, Container::CCZp}) {
      for (auto& page : package.pages) page.container = container;
      PackageFile& file = m_files[container == Container::CCZp];
      file.path = m_dir + (container == Container::CCZp ? "/enciphered.zpk" : "/plain.zpk");
      packbuilder::Report report;
      std::string error;
      if (!packbuilder::writePackage(package, file.path, report, error)) {
        std::fprintf(stderr, "bench_pkg: %s\n", error.c_str());
        std::exit(1);
      }
      // Only the plain file holds its zlib streams in readable form, so they are cut from it and
      // copied to the other entry after the loop.
      if (container == Container::CCZ) streamsOf(file, report);
    }
    m_files[1].streams = m_files[0].streams;  // the same streams, before enciphering
    m_files[1].pvrSize = m_files[0].pvrSize;
  }

  static void streamsOf(PackageFile& file, const packbuilder::Report& report) {
    std::FILE* in = std::fopen(file.path.c_str(), "rb");
    Bytes bytes(report.fileSize);
    if (!in || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) std::exit(1);
    std::fclose(in);
    for (const auto& page : report.pages) {
      // Each block starts with a 16-byte header and the zlib stream fills the rest: a block of
      // 1016 bytes yields a stream of 1000.
      auto begin = bytes.begin() + page.blockOffset + 16;
      file.streams.emplace_back(begin, begin + (page.blockSize - 16));
      // The last page's value remains. The benchmark sizes every output buffer with it, so all
      // pages must unpack to the same size.
      file.pvrSize = page.pvrSize;
    }
  }

  std::string m_dir;
  PackageFile m_files[2];
};

void BM_InflatePages(benchmark::State& state, Container container) {
  const PackageFile& file = Packages::get().of(container);
  CTPLoad reader;
  if (!reader.readFile(file.path)) {
    state.SkipWithError("no package");
    return;
  }
  reader.readHead();
  // The key text depends on the md5 of the file just read, so this must follow readFile. 1001 is
  // the folder the package was built with.
  reader.setKey(packageKeyText(1001, reader.md5()));
  reader.initPolygonCCZ();
  std::vector<Bytes> out(kPages, Bytes(file.pvrSize));
  double readerSeconds = 0;
  double zlibSeconds = 0;
  for (auto _ : state) {
    // The head, key and polygon steps ran once before the loop and are not repeated, so the reader
    // has to keep their results across clear().
    reader.clear();
    reader.readFile(file.path);
    auto start = Clock::now();
    reader.initInflateCCZ();
    auto read = Clock::now();
    for (int p = 0; p < kPages; ++p) {
      // uncompress takes the buffer's capacity here and overwrites it with the size written, so it
      // is set again for each page.
      uLongf length = file.pvrSize;
      uncompress(out[p].data(), &length, file.streams[p].data(), file.streams[p].size());
    }
    // Taken before the page checks below, so the lookups count towards neither side.
    auto raw = Clock::now();
    for (int p = 0; p < kPages; ++p) {
      if (!reader.searhZipMemory(uint32_t(p))) state.SkipWithError("a page did not inflate");
    }
    double seconds = std::chrono::duration<double>(read - start).count();
    state.SetIterationTime(seconds);
    readerSeconds += seconds;
    zlibSeconds += std::chrono::duration<double>(raw - read).count();
  }
  // Both sides unpack the same amount: 10 iterations of 16 pages of 4,000,000 bytes would be 640
  // MB.
  double megabytes = double(state.iterations()) * kPages * file.pvrSize / 1e6;
  state.counters["reader_MBps"] = megabytes / readerSeconds;
  state.counters["zlib_MBps"] = megabytes / zlibSeconds;
  bench::reportBeside(state, "reader_over_zlib", readerSeconds, zlibSeconds, true);
}

}  // namespace

// With manual time the two-second minimum counts the reader's seconds only, so a run takes longer
// on the clock.
BENCHMARK_CAPTURE(BM_InflatePages, plain, Container::CCZ)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_InflatePages, enciphered, Container::CCZp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
