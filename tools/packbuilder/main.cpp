// packbuilder: makes resource packages and their index rows, and the
// background chunk files of maps.
//
//   packbuilder -o OUTDIR [--chunk NAME MD5 PICTURE.png]... [--page NAME PICTURE.png]...
//               [LIST...]
//
// Each LIST (see PackList.h) becomes OUTDIR/<package number>.zpk; the index
// rows of all of them go to OUTDIR/folders.csv, texture.csv and
// resource.csv, for tools/databuilder to turn into resourcep.db. Each
// --chunk becomes OUTDIR/NAME.pvr.ccz, the picture behind the head of NAME
// and the map's MD5 text, as the content server delivers it. Each --page
// becomes OUTDIR/NAME.pvr.ccz, the picture alone as a page file (the
// floating numbers' texture is one). Everything is
// made in memory first, so a bad list or picture writes nothing; a failed
// write takes back what this run wrote (and OUTDIR, when it made it). What
// was written, and where, is printed.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "packbuilder/PackBuilder.h"
#include "packbuilder/PackList.h"
#include "platform/engine/FileUtils.h"

namespace {

struct Output {
  std::string name;
  packbuilder::Bytes bytes;
  std::string printed;  // the lines that say what it holds
};

std::string describe(const std::string& name, const packbuilder::Report& report) {
  char line[256];
  std::snprintf(line, sizeof line, "%s md5 %lld key %s bytes %u\n", name.c_str(),
                static_cast<long long>(report.md5), report.keyText.c_str(), report.fileSize);
  std::string text = line;
  for (const auto& page : report.pages) {
    std::snprintf(line, sizeof line, "  page %u record %u block %u %u pvr %u\n", page.idx,
                  page.recordOffset, page.blockOffset, page.blockSize, page.pvrSize);
    text += line;
  }
  for (const auto& frame : report.frames) {
    std::snprintf(line, sizeof line, "  frame %lld page %u record %u polygon %u %u\n",
                  static_cast<long long>(frame.name), frame.page, frame.recordOffset,
                  frame.polygonOffset, frame.polygonSize);
    text += line;
  }
  return text;
}

packbuilder::Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The packages of the lists and their index files.
bool makePackages(const std::vector<std::string>& lists, std::vector<Output>& outputs,
                  std::string& error) {
  packbuilder::IndexCsv index;
  for (const auto& list : lists) {
    packbuilder::Package package;
    packbuilder::Report report;
    Output out;
    if (!packbuilder::readPackList(list, package, error)) return false;
    if (!packbuilder::buildPackage(package, out.bytes, report, error)) {
      error = list + ": " + error;
      return false;
    }
    out.name = std::to_string(package.folder) + ".zpk";
    out.printed = describe(out.name, report);
    index.add(package, report);
    outputs.push_back(std::move(out));
  }
  outputs.push_back({"folders.csv", bytesOf(index.folders()), ""});
  outputs.push_back({"texture.csv", bytesOf(index.texture()), ""});
  outputs.push_back({"resource.csv", bytesOf(index.resource()), ""});
  return true;
}

// Each --chunk: NAME MD5 PICTURE.png.
using Chunk = std::array<std::string, 3>;

bool makeChunks(const std::vector<Chunk>& chunks, std::vector<Output>& outputs,
                std::string& error) {
  for (const auto& [name, md5, picture] : chunks) {
    packbuilder::Page page;
    Output out;
    if (!packbuilder::readPng(picture, page, error) ||
        !packbuilder::buildMapChunk(page, name, md5, out.bytes, error)) {
      error = "--chunk " + name + ": " + error;
      return false;
    }
    out.name = name + ".pvr.ccz";
    out.printed = out.name + " bytes " + std::to_string(out.bytes.size()) + "\n";
    outputs.push_back(std::move(out));
  }
  return true;
}

// Each --page: NAME PICTURE.png.
using PageFile = std::array<std::string, 2>;

bool makePageFiles(const std::vector<PageFile>& pages, std::vector<Output>& outputs,
                   std::string& error) {
  for (const auto& [name, picture] : pages) {
    packbuilder::Page page;
    Output out;
    if (!packbuilder::readPng(picture, page, error) ||
        !packbuilder::buildPageFile(page, out.bytes, error)) {
      error = "--page " + name + ": " + error;
      return false;
    }
    out.name = name + ".pvr.ccz";
    out.printed = out.name + " bytes " + std::to_string(out.bytes.size()) + "\n";
    outputs.push_back(std::move(out));
  }
  return true;
}

// Writes every output or, failing, removes what it wrote.
bool writeAll(const std::string& folder, const std::vector<Output>& outputs, std::string& error) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const bool madeFolder = !files->isDirectoryExist(folder);
  if (madeFolder && !files->createDirectory(folder)) {
    error = "cannot make " + folder;
    return false;
  }
  for (size_t i = 0; i < outputs.size(); ++i) {
    const std::string path = folder + "/" + outputs[i].name;
    if (files->writeDataToFile(outputs[i].bytes, path)) continue;
    error = "cannot write " + path;
    for (size_t done = 0; done < i; ++done) files->removeFile(folder + "/" + outputs[done].name);
    if (madeFolder) files->removeDirectory(folder);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> lists;
  std::vector<Chunk> chunks;
  std::vector<PageFile> pages;
  CLI::App app{
      "Makes resource packages and their index rows, and the background chunk files of "
      "maps.",
      "packbuilder"};
  app.add_option("-o", out, "The folder to write into (made when missing)")
      ->required()
      ->type_name("OUTDIR");
  app.add_option("--chunk", chunks,
                 "Write OUTDIR/NAME.pvr.ccz: the picture as a map's background chunk, its head "
                 "naming NAME (at most 4 bytes) and the map's MD5 text (at most 64 bytes)")
      ->allow_extra_args(false)
      ->type_name("NAME MD5 PICTURE.png");
  app.add_option("--page", pages, "Write OUTDIR/NAME.pvr.ccz: the picture alone as a page file")
      ->allow_extra_args(false)
      ->type_name("NAME PICTURE.png");
  app.add_option("LIST", lists,
                 "A package list: OUTDIR/<package number>.zpk, its rows in OUTDIR/folders.csv, "
                 "texture.csv and resource.csv")
      ->type_name("");
  app.callback([&] {
    if (lists.empty() && chunks.empty() && pages.empty())
      throw CLI::ValidationError("LIST", "none given");
  });
  if (const auto code = commandline::parse(app, argc, argv)) return *code;
  std::vector<Output> outputs;
  std::string error;
  if ((!lists.empty() && !makePackages(lists, outputs, error)) ||
      !makeChunks(chunks, outputs, error) || !makePageFiles(pages, outputs, error) ||
      !writeAll(out, outputs, error)) {
    std::fprintf(stderr, "packbuilder: %s\n", error.c_str());
    return 1;
  }
  for (const Output& output : outputs) std::fputs(output.printed.c_str(), stdout);
  return 0;
}
