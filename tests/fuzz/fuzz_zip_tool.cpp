// ZipTool::decompress on arbitrary archive bytes: the input is the archive,
// extracted in a folder of its own inside a fresh base folder. Whatever the
// entries say, nothing may appear outside that folder, nothing inside it
// may be a link, and the archive itself stays in place.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "Tools/ZipTool.h"

namespace fs = std::filesystem;

namespace {

const fs::path& base() {
  static const fs::path path = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-zip-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] { fs::remove_all(base()); });
    return fs::path(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path root = base() / "root";
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path archive = root / "update.zip";
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  ZipTool::decompress(archive.string());

  for (const auto& e : fs::directory_iterator(base())) FUZZ_CHECK(e.path() == root);
  for (const auto& e : fs::recursive_directory_iterator(root)) FUZZ_CHECK(!e.is_symlink());
  FUZZ_CHECK(fs::file_size(archive) == size);
  fuzz::quietLog().endInput();
  return 0;
}
