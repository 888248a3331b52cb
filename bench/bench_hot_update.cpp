// The hot update's worker, in one run: ZipTool::decompress of a 500-file,
// 40 MB archive (each file written through a temporary, synced, checked
// and renamed) beside a bare minizip loop extracting the same archive into
// another folder with plain writes (ziptool_over_minizip); and the digest
// of a downloaded archive, c_md5_creator over 40 MB of random bytes, beside
// libcrypto's MD5 of the same bytes (md5_over_libcrypto; the two digests
// must agree).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <stdlib.h>
#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Beside.h"
#include "Tools/ZipTool.h"
#include "Tools/c_md5_creator.h"
#include "contentbuilder/ContentBuilder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 500;
constexpr size_t kFileBytes = 80000;  // 500 of them: 40 MB

// Tables and scripts compress to about a third; these bytes do too.
std::string fileBytes(int n) {
  std::string out(kFileBytes, '\0');
  uint32_t x = 2463534242u + static_cast<uint32_t>(n);
  for (size_t i = 0; i < out.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    out[i] = static_cast<char>(i % 3 == 0 ? (x & 0xff) : 'a' + (x % 4));
  }
  return out;
}

class Archive {
 public:
  static Archive& get() {
    static Archive archive;
    return archive;
  }
  ~Archive() { fs::remove_all(m_dir); }
  const std::string& path() const { return m_path; }
  const std::string& elsewhere() const { return m_elsewhere; }

 private:
  Archive() {
    std::string pattern = (fs::temp_directory_path() / "benchzip.XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : ".";
    fs::create_directories(m_dir + "/update");
    m_path = m_dir + "/update/update.zip";
    m_elsewhere = m_dir + "/bare/";
    std::vector<contentbuilder::ZipEntry> entries;
    for (int i = 0; i < kFiles; ++i)
      entries.push_back({"DB/" + std::to_string(i % 10) + "/f" + std::to_string(i), fileBytes(i)});
    if (!contentbuilder::writeZip(m_path, entries)) m_path.clear();
  }

  std::string m_dir;
  std::string m_path;
  std::string m_elsewhere;
};

// minizip's own loop: every entry read into a buffer and written as it
// comes, its folders made first.
bool bareExtract(const std::string& archive, const std::string& into) {
  unzFile zip = unzOpen64(archive.c_str());
  if (!zip) return false;
  bool ok = unzGoToFirstFile(zip) == UNZ_OK;
  char name[512];
  char buffer[8192];
  while (ok) {
    unz_file_info64 info;
    ok = unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
         unzOpenCurrentFile(zip) == UNZ_OK;
    if (!ok) break;
    const fs::path target = into + name;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    FILE* out = std::fopen(target.c_str(), "wb");
    int got = 0;
    while (out && (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
      std::fwrite(buffer, 1, static_cast<size_t>(got), out);
    ok = out && got == 0 && std::fclose(out) == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    if (!ok) break;
    const int next = unzGoToNextFile(zip);
    if (next == UNZ_END_OF_LIST_OF_FILE) break;
    ok = next == UNZ_OK;
  }
  unzClose(zip);
  return ok;
}

void BM_Decompress(benchmark::State& state) {
  const Archive& archive = Archive::get();
  if (archive.path().empty()) {
    state.SkipWithError("cannot make the archive");
    return;
  }
  bench::runBeside(
      state, "ziptool_over_minizip", [&] { return ZipTool::decompress(archive.path()); },
      [&] { return bareExtract(archive.path(), archive.elsewhere()); });
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFiles * kFileBytes));
}
BENCHMARK(BM_Decompress)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr size_t kArchiveBytes = 40u << 20;

const std::vector<unsigned char>& digestBytes() {
  static const std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> made(kArchiveBytes);
    std::mt19937 random(7);
    for (unsigned char& b : made) b = static_cast<unsigned char>(random());
    return made;
  }();
  return bytes;
}

std::string hex(const unsigned char* digest, unsigned length) {
  std::string text;
  char pair[3];
  for (unsigned i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    text += pair;
  }
  return text;
}

void BM_ArchiveDigest(benchmark::State& state) {
  const std::vector<unsigned char>& bytes = digestBytes();
  std::string ours, theirs;
  bench::runBeside(
      state, "md5_over_libcrypto",
      [&] {
        unsigned char digest[16];
        ours = c_md5_creator().make(bytes.data(), static_cast<unsigned long>(bytes.size()), digest);
        benchmark::DoNotOptimize(ours);
        return true;
      },
      [&] {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned length = 0;
        if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr))
          return false;
        theirs = hex(digest, length);
        benchmark::DoNotOptimize(theirs);
        return true;
      });
  if (ours != theirs) state.SkipWithError("the digests differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ArchiveDigest)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
