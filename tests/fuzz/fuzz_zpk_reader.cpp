// The package reader on arbitrary files: the input is the whole ".zpk"
// file. It is read, its head and tables parsed, its pages inflated under the
// page key its head gives (so enciphered seeds decode), then cleared and
// reloaded as a package reloads. Pages are capped at 1 MiB to keep inputs
// quick.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "Texture/CTPLoad.h"
#include "platform/engine/base/Configuration.h"

namespace {

class InputFile {
 public:
  InputFile() {
    char pattern[] = "/tmp/fuzz_zpk_XXXXXX";
    int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    m_path = pattern;
  }
  ~InputFile() { std::remove(m_path.c_str()); }
  const std::string& write(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(m_path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
    return m_path;
  }

 private:
  std::string m_path;
};

int64_t folderOf(const uint8_t* data, size_t size) {
  int64_t folder = 0;
  if (size >= 20) std::memcpy(&folder, data + 12, sizeof folder);
  return folder;
}

void checkPages(const CTPLoad& reader) {
  for (uint32_t p = 0; p < 256; ++p) {
    const ccZipMemory* page = reader.searhZipMemory(p);
    if (!page) continue;
    FUZZ_CHECK(page->_pszData != nullptr);
    FUZZ_CHECK(page->_zipSize <= page->_nSize);
    fuzz::touch(page->_pszData, page->_zipSize);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile input;
  engine::Configuration::getInstance()->setMaxPageBytes(1u << 20);
  const std::string& path = input.write(data, size);
  CTPLoad reader;
  if (reader.readFile(path)) {
    reader.readHead();
    reader.setKey(packageKeyText(folderOf(data, size), reader.md5()));
    reader.initPolygonCCZ();
    for (const auto& [name, frame] : reader.getlist()) {
      FUZZ_CHECK(frame->head.llName == name);
      if (frame->head.size >= 1) {
        FUZZ_CHECK(frame->triangles.size() == size_t(frame->polygon.triangles));
        FUZZ_CHECK(frame->vertices.size() == size_t(frame->polygon.vertices));
        FUZZ_CHECK(frame->verticesUV.size() == size_t(frame->polygon.verticesUV));
      } else {
        FUZZ_CHECK(frame->triangles.empty() && frame->vertices.empty());
      }
    }
    FUZZ_CHECK(reader.initInflateCCZ());
    checkPages(reader);
    reader.clear();
    FUZZ_CHECK(reader.readFile(path));
    FUZZ_CHECK(reader.initInflateCCZ());
    checkPages(reader);
  }
  fuzz::quietLog().endInput();
  return 0;
}
