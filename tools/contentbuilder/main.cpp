// contentbuilder: the content server's files of the hot update.
//
//   contentbuilder archive OUT.zip FOLDER         every file below FOLDER
//   contentbuilder list OUT.xml KEY=ARCHIVE...    an update list of the archives' digests
//   contentbuilder digest OUT.md5 ARCHIVE         the archive's digest file
//   contentbuilder version OUT.json [--version V] [--app TEXT] [--serverlisturl URL] [--id ID]
//
// Each prints what it wrote; a failure prints why and ends with 1.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "contentbuilder/ContentBuilder.h"

namespace {

// Turns the outcome into the exit code of the process. `what` is already built when this is
// called, even after a failed write, and is then left unprinted.
int done(bool ok, const std::string& out, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "contentbuilder: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %s\n", out.c_str(), what.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The content server's files of the hot update", "contentbuilder"};
  app.require_subcommand(1);
  // All subcommands store their "out" argument in this one variable. That works because exactly
  // one subcommand is required, so only one of them fills it.
  std::string out, folder, archive;
  std::vector<std::string> pairs;
  // The version options write straight into these fields, so an option that is not given leaves
  // the field as VersionFile set it up.
  contentbuilder::VersionFile version;

  CLI::App* zip = app.add_subcommand("archive", "a zip archive of every file below a folder");
  zip->add_option("out", out, "the archive")->required();
  zip->add_option("folder", folder, "the folder")->required()->check(CLI::ExistingDirectory);
  CLI::App* list = app.add_subcommand("list", "an update list of archives' digests");
  list->add_option("out", out, "the list")->required();
  list->add_option("pairs", pairs, "KEY=ARCHIVE")->required();
  CLI::App* digest = app.add_subcommand("digest", "the digest file of an archive");
  digest->add_option("out", out, "the digest file")->required();
  digest->add_option("archive", archive, "the archive")->required()->check(CLI::ExistingFile);
  CLI::App* ver = app.add_subcommand("version", "a version file");
  ver->add_option("out", out, "the version file")->required();
  ver->add_option("--version", version.version, "the published app version");
  ver->add_option("--app", version.app, "the tip for an older app");
  ver->add_option("--serverlisturl", version.serverlisturl, "the server list's address");
  ver->add_option("--id", version.id, "the game id");
  if (auto code = commandline::parse(app, argc, argv)) return *code;

  if (zip->parsed()) {
    const auto entries = contentbuilder::entriesOfFolder(folder);
    // The archive must be written before the summary is put together, because the md5 printed
    // there is read back from the finished file.
    const bool ok = contentbuilder::writeZip(out, entries);
    return done(ok, out,
                std::to_string(entries.size()) + " files, md5 " + contentbuilder::md5OfFile(out));
  }
  if (list->parsed()) {
    std::map<std::string, std::string> digests;
    for (const std::string& pair : pairs) {
      // Only the first "=" splits, so a path may hold more of them but a key may not: "a=b=c.zip"
      // gives the key "a" and the path "b=c.zip".
      const size_t eq = pair.find('=');
      const std::string md5 =
          eq == std::string::npos ? "" : contentbuilder::md5OfFile(pair.substr(eq + 1));
      // An argument without "=" and an archive without a digest both end here, before any list is
      // written.
      if (md5.empty()) {
        std::fprintf(stderr, "contentbuilder: %s is not KEY=ARCHIVE\n", pair.c_str());
        return 1;
      }
      // A repeated key keeps the digest of its last archive, and the count printed below is that
      // of the distinct keys.
      digests[pair.substr(0, eq)] = md5;
    }
    return done(contentbuilder::writeUpdateList(out, digests), out,
                std::to_string(digests.size()) + " entries");
  }
  if (digest->parsed()) {
    const std::string md5 = contentbuilder::md5OfFile(archive);
    return done(contentbuilder::writeDigestFile(out, md5), out, md5);
  }
  // The version subcommand needs no test: one subcommand is required and the other three have
  // returned.
  return done(contentbuilder::writeVersionFile(out, version), out, "version " + version.version);
}
