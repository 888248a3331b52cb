// packbuilder: makes resource packages and their index rows.
//
//   packbuilder -o OUTDIR LIST...
//
// Each LIST (see PackList.h) becomes OUTDIR/<package number>.zpk; the index
// rows of all of them go to OUTDIR/folders.csv, texture.csv and
// resource.csv, for tools/databuilder to turn into resourcep.db. What was
// written, and where, is printed.
#include <cstdio>
#include <string>
#include <vector>

#include "packbuilder/PackBuilder.h"
#include "packbuilder/PackList.h"
#include "platform/engine/FileUtils.h"

namespace {

void print(const std::string& name, const packbuilder::Report& report) {
  std::printf("%s md5 %lld key %s bytes %u\n", name.c_str(), static_cast<long long>(report.md5),
              report.keyText.c_str(), report.fileSize);
  for (const auto& page : report.pages) {
    std::printf("  page %u record %u block %u %u pvr %u\n", page.idx, page.recordOffset,
                page.blockOffset, page.blockSize, page.pvrSize);
  }
  for (const auto& frame : report.frames) {
    std::printf("  frame %lld page %u record %u polygon %u %u\n",
                static_cast<long long>(frame.name), frame.page, frame.recordOffset,
                frame.polygonOffset, frame.polygonSize);
  }
}

int usage() {
  std::fprintf(stderr, "usage: packbuilder -o OUTDIR LIST...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> lists;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else {
      lists.push_back(arg);
    }
  }
  if (out.empty() || lists.empty()) return usage();
  if (!engine::FileUtils::getInstance()->createDirectory(out)) {
    std::fprintf(stderr, "packbuilder: cannot make %s\n", out.c_str());
    return 1;
  }
  packbuilder::IndexCsv index;
  std::string error;
  for (const auto& list : lists) {
    packbuilder::Package package;
    packbuilder::Report report;
    if (!packbuilder::readPackList(list, package, error)) {
      std::fprintf(stderr, "packbuilder: %s\n", error.c_str());
      return 1;
    }
    std::string name = std::to_string(package.folder) + ".zpk";
    std::string path = out;
    path.append("/").append(name);
    if (!packbuilder::writePackage(package, path, report, error)) {
      std::fprintf(stderr, "packbuilder: %s: %s\n", list.c_str(), error.c_str());
      return 1;
    }
    print(name, report);
    index.add(package, report);
  }
  if (!index.write(out, error)) {
    std::fprintf(stderr, "packbuilder: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
