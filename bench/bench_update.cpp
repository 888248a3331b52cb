// The hot update's digest of a downloaded archive: c_md5_creator over 40 MB
// of random bytes (the size of a large update archive), beside libcrypto's
// MD5 of the same bytes in the same run. An iteration is one digest of the
// 40 MB; the counter md5_over_libcrypto is the worker's time over
// libcrypto's, and the two digests must agree.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Beside.h"
#include "Tools/c_md5_creator.h"

namespace {

constexpr size_t kArchiveBytes = 40u << 20;

const std::vector<unsigned char>& archive() {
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
  const std::vector<unsigned char>& bytes = archive();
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
